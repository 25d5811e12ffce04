/*
 * Fills the shared table from which the algorithm grid takes its row pictures, captions and
 * descriptions. The entries are built-in texts, so language texts have to be applied after the
 * filling, not before it.
 */
#include "ui/grids/alg/AlgFeatureTable.h"

// Empty until initAlgFeatureTexts runs. Being a map, it is walked in row order, and pointers to
// its descriptors stay valid when an entry is assigned anew.
std::map<AlgFeatures, ObjGridColDescr> algFeatureTable;

void initAlgFeatureTexts() {
    struct Row {
        AlgFeatures key;
        int32_t image;
        const char* caption;
        const char* description;
    };
    // The list must have exactly one entry per key. With one too few the last element would be
    // zero-filled: its key would be 0, so it would replace the Speed row, and its caption would be
    // null. One too many does not compile.
    static const Row rows[ALG_FEATURE_COUNT] = {
        {afSpeed, 94, "Speed", "Speed of algorithm, slower algotithm is little better for quality."},
        {afFast, 95, "fast", "Fastest parameters, all excess and muli-combination of blocks are turn off."},
        {afNorm, 96, "norm",
         "Normal parameters, all excess are turn off and muli-combination of blocks are simple."},
        {afSlow, 97, "slow",
         "Slow parameters, muli-combination of blocks are fully turn on and excess are simple."},
        {afFull, 98, "full",
         "Slowest parameters, don't use it, all excess and muli-combination of blocks are fully turn on."},
        {afStyle, 154, "Style", "Style of items packing (kind of algorithm)."},
        {afPlanes, 155, "Planes", "Pack items by planes of boxes with same height."},
        {afPlanesRec, -156, "Rec", "Recursively fill top of each plane."},
        {afPlanesBot, -157, "Bot", "Fill plane with minimal bottom at first."},
        {afPlanesSqr, -158, "Sqr", "Fill plane with maximal square at first."},
        {afRows, 159, "Rows", "Pack items by rows of boxes from bottom to top."},
        {afRowsAny, -160, "Any", "In one row can be placed any number of items."},
        {afRowsAll, -161, "All", "In one row must be placed all avalible items."},
        {afFeatures, 12, "Features", "Turn on/off features of algorithm."},
        {afGroup, 34, "Group", "Take care about group of item."},
        {afTypify, 222, "Typify", "Consider items with same size and properties as items of one type."},
        {afPallet, 3, "Pallet", "Pack items in vehicle by using a only pallets, only boxes or both."},
        {afCompact, 99, "Compact", "Direction of compactization."},
        {afTare, 182, "Tare", "Pack bulk items throu tare."},
        {afDoorArea, 171, "D.Area",
         "Distance before door of freihgt car, wich need to be pecked under door height."},
        {afRules, 152, "Rules", "Rules of items packing."},
        {afOverfall, 148, "Ovrfall",
         "Availible distance between height of items for packing another item on its top."},
        {afChink, 151, "Chink",
         "Availible distance between items (size of chink) for packing another item on its top."},
        {afBreak, 153, "Break",
         "Availible size of break of items bound for packing another item on its top."},
        {afBlocks, 92, "Blocks", "Maximum block staff (0 means no restriction)."},
    };
    // Each descriptor is replaced whole, so a text assigned from a language earlier is lost here.
    for (const Row& row : rows)
        algFeatureTable[row.key] = ObjGridColDescr(row.key, row.image, row.caption, row.description);
}
