/*
 * Writes boxes, positions and packed sets to XML text, reads them back into fresh objects and
 * compares the two. Reading returns a log: it is empty when everything fitted, and otherwise names
 * what was refused while the target keeps its old value. The fixture registers the creators before
 * the tests run. Besides plain values, the tests follow references through the text: a missing
 * object stays missing, and an object listed twice comes back as one.
 */
#include "engine/model/boxes/BoxPos2dImpl.h"
#include "engine/model/boxes/OneBoxPackedSet.h"
#include "engine/model/boxes/PackedSetList.h"
#include "engine/model/boxes/tBoxImpl.h"
#include "framework/object/RootFactory.h"
#include "support/BoxFixtures.h"
#include "support/DocumentHelpers.h"
#include "support/ModelCreators.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

class BoxDocumentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::registerCreators(); }
};

// Replaces the first match only. A missing match fails the test but returns the text unchanged, so
// the caller goes on with unaltered input.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

TEST_F(BoxDocumentTest, BoxesRoundTrip) {
    Ptr<BoxImpl3d> box(new BoxImpl3d);
    box->pos_value = Point3l(-5, 10, 20);
    box->size_value[0] = 13600;
    box->size_value[1] = 2450;
    box->size_value[2] = 2700;
    // Bit 15 is set on purpose of the check: a value read back as a signed 16-bit number would be
    // -32767 and not match.
    box->dir_value = 0x8001;
    box->freezable_value = -7;
    const std::string text = writeXmlText(box.get());
    Ptr<BoxImpl3d> back(new BoxImpl3d);
    EXPECT_TRUE(readXmlText(text, back.get()).empty());
    EXPECT_EQ(back->pos(), Point3l(-5, 10, 20));
    EXPECT_EQ(back->size(1), 2450u);
    EXPECT_EQ(back->size(2), 2700u);
    EXPECT_EQ(back->dir(), 0x8001);
    EXPECT_EQ(back->freezable(), -7);
    EXPECT_FALSE(back->vehicle());

    Ptr<BoxImpl2d> flat(new BoxImpl2d);
    flat->pos_value = Point2l(3, 4);
    flat->size_value[0] = 7;
    flat->size_value[1] = 5;
    Ptr<BoxImpl2d> flatBack(new BoxImpl2d);
    EXPECT_TRUE(readXmlText(writeXmlText(flat.get()), flatBack.get()).empty());
    EXPECT_EQ(flatBack->pos(), Point3l(3, 4, 0));
    EXPECT_EQ(flatBack->size(0), 7u);
    EXPECT_EQ(flatBack->size(1), 5u);

    // Three coordinates do not fit a flat box: it keeps its own.
    const auto log = readXmlText(text, flat.get());
    EXPECT_EQ(flat->pos(), Point3l(3, 4, 0));
    // The marker may stand anywhere in a line, and each line adds at most 1 however often it holds
    // the marker.
    size_t resizes = 0;
    for (const auto& line : log)
        resizes += line.find("|BlockResize|") != std::string::npos;
    EXPECT_EQ(resizes, 2u) << ::testing::PrintToString(log);
}

TEST_F(BoxDocumentTest, PositionsRoundTrip) {
    const Ptr<BoxPos3dImpl> p = place(makeItem(400, 500, 600, 12.5), 13, -1, 2, 3);
    const std::string text = writeXmlText(p.get());
    Ptr<BoxPos3dImpl> back(new BoxPos3dImpl);
    EXPECT_TRUE(readXmlText(text, back.get()).empty());
    ASSERT_TRUE(back->item_value);
    // The item read back equals the written one in its values but is a separate object.
    EXPECT_FALSE(sameObject(back->item_value, p->item_value));
    EXPECT_EQ(back->item_value->mass(), 12.5);
    EXPECT_EQ(back->crank(), 13);
    EXPECT_EQ(back->pos(), Point3l(-1, 2, 3));
    EXPECT_EQ(back->farCorner(), p->farCorner());

    // An object that is no item leaves the item in place, and the document reports it.
    const std::string wrongKind = replaced(text, "storage=\"Item3dImpl\"", "storage=\"BoxImpl3d\"");
    const auto log = readXmlText(wrongKind, back.get());
    EXPECT_TRUE(back->item_value);
    size_t refErrors = 0;
    // rfind with start 0 can match only at the beginning, so this counts lines that start with the
    // error code.
    for (const auto& line : log)
        refErrors += line.rfind("E|XML_RefError|", 0) == 0;
    EXPECT_EQ(refErrors, 1u) << ::testing::PrintToString(log);

    Ptr<BoxPos2dImpl> flat(new BoxPos2dImpl);
    flat->setCrank(1);
    flat->setPos(Point2l(7, -8));
    Ptr<BoxPos2dImpl> flatBack(new BoxPos2dImpl);
    EXPECT_TRUE(readXmlText(writeXmlText(flat.get()), flatBack.get()).empty());
    EXPECT_EQ(flatBack->crank(), 1);
    EXPECT_EQ(flatBack->pos(), Point2l(7, -8));
    // No item was set before writing, and none appears after reading.
    EXPECT_FALSE(flatBack->item());
}

TEST_F(BoxDocumentTest, PackedSetsRoundTrip) {
    // The same set goes in first and last, with a null and a default set between them, so one list
    // covers sharing, absence and defaults.
    const Ptr<OneBoxPackedSet> set(new OneBoxPackedSet(boxAt(1, 2, 3, 4, 5, 6)));
    Ptr<PackedSetList> list(new PackedSetList);
    list->pushBack(set);
    list->pushBack(Ptr<IPackedSet>());
    list->pushBack(Ptr<IPackedSet>(new OneBoxPackedSet));
    list->pushBack(set);
    Ptr<PackedSetList> back(new PackedSetList);
    EXPECT_TRUE(readXmlText(writeXmlText(list.get()), back.get()).empty());
    ASSERT_EQ(back->size(), 4u);
    // The copy gives access by index; its pointers still refer to the same objects, so the
    // identity checks below hold.
    const std::vector<Ptr<IPackedSet>> sets(back->container().begin(), back->container().end());
    ASSERT_TRUE(sets[0]);
    EXPECT_FALSE(sameObject(sets[0], set));
    EXPECT_EQ(sets[0], sets[3]);
    EXPECT_FALSE(sets[1]);
    ASSERT_TRUE(sets[2]);
    // The second corner is position plus size: 1+4, 2+5, 3+6.
    EXPECT_EQ(sets[0]->toString(), "set: size=1, pos=[1,2,3]-[5,7,9]");
    EXPECT_EQ(sets[2]->toString(), "set: size=1, pos=[0,0,0]-[0,0,0]");
}

} // namespace
