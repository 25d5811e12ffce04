#pragma once
// The report tree's text catalogue: caption, description and picture of each of its 40 nodes, shared by
// the report frames and the main window's step-style and step-direction menus. Languages replace the
// texts through their container "FrameRep", keyed by the built-in English caption.

#include "ui/grids/ObjGridColDescr.h"

#include <cstdint>
#include <map>

class TextContainer;

// The nodes of the report tree. Ids 2 to 8 are the step levels -1 to 5 (id = level + 3), ids 10 to 12
// the step directions 0 to 2 (id = direction + 10).
enum TreeNodeID : int8_t {
    tniMain = 0,
    tniStepStyle = 1,
    tniStylePlanes = 2,
    tniStyleMulti = 3,
    tniStyleUnified = 4,
    tniStyleSingle = 5,
    tniStyleXLayers = 6,
    tniStyleYLayers = 7,
    tniStyleZLayers = 8,
    tniStepDir = 9,
    tniDirX = 10,
    tniDirY = 11,
    tniDirZ = 12,
    tniSettings = 13,
    tniInfo = 14,
    tniRecommend = 15,
    tniTask = 16,
    tniTaskVehicles = 17,
    tniTaskPallets = 18,
    tniTaskItems = 19,
    tniTable = 20,
    tniTableVehicles = 21,
    tniTableVehItems = 22,
    tniTableVehSteps = 23,
    tniTablePallets = 24,
    tniTablePalItems = 25,
    tniTableRows = 26,
    tniTableRow = 27,
    tniSteps = 28,
    tniStepsVehicles = 29,
    tniStepsVehItems = 30,
    tniStepsVehSteps = 31,
    tniStepsPallets = 32,
    tniStepsPalItems = 33,
    tniStepsRows = 34,
    tniStepsRow = 35,
    tniRest = 36,
    tniRestVehicles = 37,
    tniRestPallets = 38,
    tniRestItems = 39,
};

inline constexpr int treeNodeCount = 40;

// The step level of a style entry and back, the step direction of a direction entry and back.
constexpr TreeNodeID styleLevelNode(int level) {
    return static_cast<TreeNodeID>(level + 3);
}
constexpr TreeNodeID styleDirectionNode(int direction) {
    return static_cast<TreeNodeID>(direction + 10);
}

// The catalogue: empty until initFrameRepTexts, then the 40 entries for the program's life.
extern std::map<TreeNodeID, ObjGridColDescr> FrameRepTexts;

// Sets the 40 built-in entries (back) to their built-in texts; entries 29 to 35 copy 21 to 27.
void initFrameRepTexts();
// The entry's caption, description and two further texts from the container's element under its key,
// when the container holds one; key, number and picture stay.
void refreshFrameRepEntry(ObjGridColDescr& entry, const TextContainer& container);
// Every entry's texts into the container's element under its key (made when missing), in id order:
// of entries sharing a key, the highest id writes last.
void collectFrameRepTexts(TextContainer& container);
