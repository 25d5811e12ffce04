#pragma once
// The rows of the algorithm-settings grid: for each setting row its picture, built-in English caption
// (also its key in the language texts and help) and description. The grid shows row r for key r.

#include "ui/grids/ObjGridColDescr.h"

#include <cstdint>
#include <map>

enum AlgFeatures : int8_t {
    afSpeed = 0,
    afFast = 1,
    afNorm = 2,
    afSlow = 3,
    afFull = 4,
    afStyle = 5,
    afPlanes = 6,
    afPlanesRec = 7,
    afPlanesBot = 8,
    afPlanesSqr = 9,
    afRows = 10,
    afRowsAny = 11,
    afRowsAll = 12,
    afFeatures = 13,
    afGroup = 14,
    afTypify = 15,
    afPallet = 16,
    afCompact = 17,
    afTare = 18,
    afDoorArea = 19,
    afRules = 20,
    afOverfall = 21,
    afChink = 22,
    afBreak = 23,
    afBlocks = 24,
};

inline constexpr int ALG_FEATURE_COUNT = 25;

extern std::map<AlgFeatures, ObjGridColDescr> algFeatureTable;

// Sets all 25 rows with their built-in texts, replacing what the table held.
void initAlgFeatureTexts();
