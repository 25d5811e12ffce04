/*
 * Keeps one global map of node texts and moves those texts to and from a language's container. A
 * compiled-in table fills the map first; before that, collecting has nothing to write. A
 * translation then overwrites an entry's texts in place, and collecting reads whatever the entries
 * hold at that moment, translated or built in. The key stays fixed throughout, because it links an
 * entry to its container element.
 */
#include "ui/reports/FrameRepTexts.h"

#include "ui/lang/TextContainer.h"

std::map<TreeNodeID, ObjGridColDescr> FrameRepTexts;

namespace {

// A row's place in the table is its node id, so inserting or moving a row shifts the texts of the
// nodes after it. The seven empty rows only hold places 29 to 35; their null captions are never
// read.
struct BuiltInEntry {
    int32_t image;
    const char* caption;
    const char* description;
};

// Ids 0 to 28 and 36 to 39; 29 to 35 copy 21 to 27.
const BuiltInEntry builtInEntries[treeNodeCount] = {
    {103, "%s", "Main template."},
    {106, "Style of steps", "Style of steps."},
    {150, "Planes", "Flat set of blocks and items."},
    {91, "Multi blocks", "Complex blocks, wich conatains items of different types."},
    {92, "Unified blocks", "Simple block, wich contains items of same type."},
    {31, "Single items", "Single items, this style suppose big number of steps."},
    {107, "X-Layers", "Layers of unified blocks along X direction."},
    {108, "Y-Layers", "Layers of unified blocks along Y direction."},
    {109, "Z-Layers", "Layers of unified blocks along Z direction."},
    {110, "Direction of steps", "Direction of steps of packing."},
    {111, "X-Direction", "Pack steps along X direction."},
    {112, "Y-Direction", "Pack steps along Y direction."},
    {113, "Z-Direction", "Pack steps along Z direction."},
    {4, "Settings", "Show algorithm settings."},
    {74, "Info", "Common information."},
    {163, "Recommend", "Recommendations for result of packing."},
    {114, "Task", "Information about original task."},
    {2, "Vehicles List", "Original list of vehicles."},
    {3, "Pallets List", "Original list of pallets."},
    {1, "Items List", "Original list of items."},
    {75, "Table", "Table of packed items."},
    {2, "Vehicles", "Results of vehicle packing."},
    {31, "Items", "Information about one packed item in vehicle."},
    {1, "Steps", "Information about one packed step in vehicle."},
    {3, "Pallets", "Results of pallet packing."},
    {1, "Items", "Information about one packed item in pallete."},
    {159, "Rows", "Results of packing by rows."},
    {1, "Row", "Information about one packed row of items."},
    {77, "Steps", "Graphic steps of packing."},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {105, "Rest", "Show information about rest of packing."},
    {2, "Vehicle's Rest", "Rest of vehicles."},
    {3, "Pallet's Rest", "Rest of pallets."},
    {1, "Item's Rest", "Rest of items."},
};

constexpr int firstCopy = tniStepsVehicles;
constexpr int lastCopy = tniStepsRow;
// 29 - 21 = 8, so id 31 takes its entry from id 23. This holds only while both groups list their
// nodes in the same order.
constexpr int copyOffset = tniStepsVehicles - tniTableVehicles;

} // namespace

void initFrameRepTexts() {
    for (int id = 0; id < treeNodeCount; ++id) {
        auto& entry = FrameRepTexts[static_cast<TreeNodeID>(id)];
        if (id >= firstCopy && id <= lastCopy) {
            // Ids rise, so the source is already filled when its copy is made. The second lookup
            // leaves the reference valid, as a std::map keeps its elements in place.
            entry = FrameRepTexts[static_cast<TreeNodeID>(id - copyOffset)];
            continue;
        }
        const BuiltInEntry& builtIn = builtInEntries[id];
        entry = ObjGridColDescr(id, builtIn.image, builtIn.caption, builtIn.description);
    }
}

void refreshFrameRepEntry(ObjGridColDescr& entry, const TextContainer& container) {
    // A key that the container lacks leaves the entry's current texts as they are.
    auto found = container.find(entry.key);
    if (found != container.end())
        entry.assignTexts(found->second);
}

void collectFrameRepTexts(TextContainer& container) {
    for (const auto& [id, entry] : FrameRepTexts) {
        TextElement& element = container[entry.key];
        element.name = entry.caption;
        element.desc = entry.description;
        element.amin = entry.minMessage;
        element.amax = entry.maxMessage;
    }
}
