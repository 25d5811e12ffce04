// The report tree's text catalogue: the built-in entries, the copies, the step offsets and the
// language refresh and collection.
#include "ui/reports/FrameRepTexts.h"
#include "ui/lang/TextContainer.h"

#include <gtest/gtest.h>

namespace {

// Checks the global FrameRepTexts map, keyed by TreeNodeID, as initFrameRepTexts builds it and as
// the language functions change it. The map outlives a test and some tests rewrite its entries, so
// SetUp rebuilds it before each one. Texts travel both ways: refreshFrameRepEntry takes them from
// a TextContainer into an entry, collectFrameRepTexts writes them from the map into a container,
// and both match by the entry's key.
class FrameRepTextsTest : public ::testing::Test {
protected:
    void SetUp() override { initFrameRepTexts(); }
};

// The column is compared too, so a copied entry has to carry its source's column rather than its
// own id.
void expectSameEntry(const ObjGridColDescr& a, const ObjGridColDescr& b) {
    EXPECT_EQ(a.column, b.column);
    EXPECT_EQ(a.image, b.image);
    EXPECT_EQ(a.key, b.key);
    EXPECT_EQ(a.caption, b.caption);
    EXPECT_EQ(a.description, b.description);
    EXPECT_EQ(a.minMessage, b.minMessage);
    EXPECT_EQ(a.maxMessage, b.maxMessage);
}

TEST_F(FrameRepTextsTest, HoldsFortyEntriesAndTheCopiesEqualTheirSources) {
    ASSERT_EQ(FrameRepTexts.size(), 40u);
    // With the size fixed at 40 and each id from 0 to 39 found, the map can hold no other id.
    for (int id = 0; id < 40; ++id) {
        auto found = FrameRepTexts.find(static_cast<TreeNodeID>(id));
        ASSERT_NE(found, FrameRepTexts.end()) << id;
        EXPECT_GT(found->second.image, 0) << id;
        EXPECT_EQ(found->second.key, found->second.caption) << id;
        // Ids 29 to 35 are copies and keep the column of the entry eight below: entry 29 has
        // column 21, so the equality would fail for them.
        if (id < 29 || id > 35) {
            EXPECT_EQ(found->second.column, id);
        }
    }
    // Pairs 29 with 21 up to 35 with 27. The loop above has found these ids, so operator[] adds no
    // default entry here.
    for (int id = 29; id <= 35; ++id)
        expectSameEntry(FrameRepTexts[static_cast<TreeNodeID>(id)],
                        FrameRepTexts[static_cast<TreeNodeID>(id - 8)]);
    EXPECT_EQ(FrameRepTexts[tniStyleMulti].description,
              "Complex blocks, wich conatains items of different types.");
    EXPECT_EQ(FrameRepTexts[tniTablePalItems].description, "Information about one packed item in pallete.");
    EXPECT_EQ(FrameRepTexts[tniSettings].key, "Settings");
    EXPECT_EQ(FrameRepTexts[tniRestVehicles].caption, "Vehicle's Rest");
}

TEST_F(FrameRepTextsTest, StepStyleAndDirectionEntriesFollowTheirOffsets) {
    struct Case {
        int value;
        TreeNodeID id;
        int32_t image;
        const char* caption;
    };
    // The values start at -1, and the pictures don't follow them (91, 92, then 31), so each case
    // lists its own.
    const Case levels[] = {
        {-1, tniStylePlanes, 150, "Planes"},        {0, tniStyleMulti, 91, "Multi blocks"},
        {1, tniStyleUnified, 92, "Unified blocks"}, {2, tniStyleSingle, 31, "Single items"},
        {3, tniStyleXLayers, 107, "X-Layers"},      {4, tniStyleYLayers, 108, "Y-Layers"},
        {5, tniStyleZLayers, 109, "Z-Layers"}};
    for (const Case& c : levels) {
        EXPECT_EQ(styleLevelNode(c.value), c.id);
        EXPECT_EQ(FrameRepTexts[c.id].image, c.image);
        EXPECT_EQ(FrameRepTexts[c.id].caption, c.caption);
    }
    const Case directions[] = {
        {0, tniDirX, 111, "X-Direction"}, {1, tniDirY, 112, "Y-Direction"}, {2, tniDirZ, 113, "Z-Direction"}};
    for (const Case& c : directions) {
        EXPECT_EQ(styleDirectionNode(c.value), c.id);
        EXPECT_EQ(FrameRepTexts[c.id].image, c.image);
        EXPECT_EQ(FrameRepTexts[c.id].caption, c.caption);
    }
}

TEST_F(FrameRepTextsTest, MainTitleTakesTheReportNameAsItsFormat) {
    // The root's caption is itself the placeholder, left open here for the report's name.
    EXPECT_EQ(FrameRepTexts[tniMain].titleHtml(), "<img src=\"idx:103\"> <b>%s</b>");
    for (const auto& [id, entry] : FrameRepTexts)
        if (id != tniMain) {
            EXPECT_EQ(entry.caption.find('%'), std::string::npos) << int(id);
        }
}

TEST_F(FrameRepTextsTest, OneLanguageElementServesEveryEntryOfItsKey) {
    TextContainer container;
    container["Items"] = TextElement("Posten", "Ein Posten.", 0);
    container["Steps"] = TextElement("Schritte", "Die Schritte.", 0);
    for (auto& [id, entry] : FrameRepTexts)
        refreshFrameRepEntry(entry, container);
    for (TreeNodeID id : {tniTableVehItems, tniTablePalItems, tniStepsVehItems, tniStepsPalItems}) {
        EXPECT_EQ(FrameRepTexts[id].caption, "Posten");
        EXPECT_EQ(FrameRepTexts[id].description, "Ein Posten.");
        // The key outlives the new caption. If it turned into "Posten", the next refresh would
        // look for an element of that name.
        EXPECT_EQ(FrameRepTexts[id].key, "Items");
    }
    for (TreeNodeID id : {tniTableVehSteps, tniSteps, tniStepsVehSteps})
        EXPECT_EQ(FrameRepTexts[id].caption, "Schritte");
    EXPECT_EQ(FrameRepTexts[tniStepsVehItems].image, 31);

    // A language without the element keeps what the entry has, until the catalogue is built again.
    TextContainer empty;
    refreshFrameRepEntry(FrameRepTexts[tniTableVehItems], empty);
    EXPECT_EQ(FrameRepTexts[tniTableVehItems].caption, "Posten");
    // A rebuild has to overwrite entries already there: one that only added missing ids would
    // leave "Posten" in place.
    initFrameRepTexts();
    EXPECT_EQ(FrameRepTexts.size(), 40u);
    EXPECT_EQ(FrameRepTexts[tniTableVehItems].caption, "Items");
    EXPECT_EQ(FrameRepTexts[tniTableVehItems].description, "Information about one packed item in vehicle.");
}

TEST_F(FrameRepTextsTest, CollectingWritesEveryKeyWithTheHighestIdLast) {
    TextContainer container;
    // Set before collecting to show that an existing element is filled in, not replaced: it gains
    // its name and keeps its help.
    container["Settings"].help = "kept";
    collectFrameRepTexts(container);
    EXPECT_EQ(container["Items"].desc, "Information about one packed item in pallete.");
    EXPECT_EQ(container["Steps"].desc, "Information about one packed step in vehicle.");
    EXPECT_EQ(container["Settings"].name, "Settings");
    EXPECT_EQ(container["Settings"].help, "kept");
    EXPECT_EQ(container["%s"].desc, "Main template.");
    // 40 entries, of which "Items" x4, "Steps" x3 and the four other copies share keys.
    EXPECT_EQ(container.size(), 40u - 3u - 2u - 4u);
}

} // namespace
