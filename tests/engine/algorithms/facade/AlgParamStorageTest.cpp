// The 24 stored user-level attributes of the packer chain: their walk, their accessor kinds, the genome
// text and both documents.
#include "engine/algorithms/facade/AlgParam.h"
#include "engine/algorithms/planesets/PackAlg3d.h"
#include "engine/algorithms/rowsets/RowsAlg3d.h"
#include "framework/documents/TXT.h"
#include "support/AlgorithmCreators.h"
#include "support/DocumentHelpers.h"
#include "support/RecordingLogger.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

class AlgParamStorageTest : public ::testing::Test {
protected:
    // Runs once for the whole suite, before its first test.
    static void SetUpTestSuite() { testsupport::registerAlgorithmCreators(); }

    // The node of the attribute, found by walking from the first.
    Ptr<StorageData> node(const std::string& name) {
        // The walk ends at the null that next() gives after the last attribute.
        for (Ptr<StorageData> n = alg->storageData(); n; n = n->next())
            if (n->name() == name)
                return n;
        // The fatal ASSERT forms need a void function, so a wrong name is reported here as a
        // non-fatal failure and null is returned.
        ADD_FAILURE() << name;
        return nullptr;
    }

    // GoogleTest makes a new fixture object for each test, so settings made in one test don't
    // reach another.
    Ptr<AlgParam> alg{new AlgParam};
};

// A TXT document stores lists: the parameters travel as the row of one.
class AlgParamRows : public virtual IStorage, public std::list<Ptr<AlgParam>> {
public:
    std::string typeId() const override { return "AlgParamRows"; }
    // Clearing the list gives up its references to the held parameters.
    void dispose() override { clear(); }

    // The object is its own list: *self hands the inherited std::list to the storage description
    // as the attribute "algs".
    ZEFA_STORAGE_INLINE(AlgParamRows, IStorage)
    ZEFA_LIST(std::list<Ptr<AlgParam>>, algs, *self)
    ZEFA_STORAGE_END
};

TEST_F(AlgParamStorageTest, WalkGivesTheTwentyFourAttributesInOrder) {
    // The number beside a name is its type code. The tests below use the matching accessors: 1
    // goes with Bool, 5 with UShort, 7 with ULong and 10 with String.
    const std::vector<std::pair<std::string, int>> expected{
        {"speed", 7},       {"tonnage", 1},      {"group", 1},          {"order", 1},       {"price", 1},
        {"roof", 1},        {"compact", 5},      {"axles", 1},          {"overfall", 7},    {"chink_size", 7},
        {"break_size", 7},  {"pallet", 7},       {"pack_principle", 5}, {"block_staff", 7}, {"fragility", 1},
        {"pack_level", 1},  {"freezable", 1},    {"door_area", 7},      {"item_press", 1},  {"tare_bulk", 1},
        {"only4bottom", 1}, {"dir_restrict", 1}, {"typify", 1},         {"genom", 10}};
    // The mutable and the const walk are separate paths, so both are held against the same list.
    std::vector<std::pair<std::string, int>> byNext, byConst;
    for (Ptr<StorageData> n = alg->storageData(); n; n = n->next())
        byNext.emplace_back(n->name(), n->typeCode());
    for (Ptr<const StorageData> n = alg->constStorageData(); n; n = n->constNext())
        byConst.emplace_back(n->name(), n->typeCode());
    EXPECT_EQ(byNext, expected);
    EXPECT_EQ(byConst, expected);

    const Ptr<StorageData> first = alg->storageData();
    // Two calls of next() on one node give two different objects for the same attribute. Nodes
    // must therefore be told apart by name, not by pointer.
    const Ptr<StorageData> a = first->next(), b = first->next();
    EXPECT_NE(a, b);
    EXPECT_EQ(a->name(), b->name());
}

TEST_F(AlgParamStorageTest, AccessorKindsReadAndWriteTheParameters) {
    EXPECT_TRUE(node("roof")->setBool(false));
    EXPECT_FALSE(alg->getParam(13, nullptr));
    EXPECT_FALSE(node("roof")->getBool());

    EXPECT_TRUE(node("chink_size")->setULong(30));
    // A length of 0 turns the parameter off: getParam(9) answers false, and the attribute reads
    // back as 0.
    EXPECT_TRUE(node("chink_size")->setULong(0));
    EXPECT_FALSE(alg->getParam(9, nullptr));
    EXPECT_EQ(node("chink_size")->getULong(), 0u);

    EXPECT_TRUE(node("overfall")->setULong(40));
    uint32_t value = 0;
    // The overfall must reach both algorithms, not just the one in use. The value is zeroed before
    // the second read, so that the 40 from the first can't make it pass.
    EXPECT_TRUE(alg->pack_alg3d->getParam(8, &value));
    EXPECT_EQ(value, 40u);
    value = 0;
    EXPECT_TRUE(alg->rows_alg3d->getParam(8, &value));
    EXPECT_EQ(value, 40u);
    EXPECT_EQ(node("overfall")->getULong(), 40u);

    // 0, 1 and 2 are axes, so 0 can't mean off as it does for the lengths; 3 stands for off
    // instead. Setting 3 makes getParam(5) false, and setting 0 makes it true again with the value
    // 0.
    EXPECT_TRUE(node("compact")->setUShort(2));
    EXPECT_EQ(node("compact")->getUShort(), 2);
    EXPECT_TRUE(alg->getParam(5, nullptr));
    EXPECT_TRUE(node("compact")->setUShort(3));
    EXPECT_FALSE(alg->getParam(5, nullptr));
    EXPECT_EQ(node("compact")->getUShort(), 3);
    EXPECT_TRUE(node("compact")->setUShort(0));
    EXPECT_TRUE(alg->getParam(5, &value));
    EXPECT_EQ(value, 0u);

    EXPECT_TRUE(node("pack_principle")->setUShort(3));
    EXPECT_EQ(node("pack_principle")->getUShort(), 3);
    EXPECT_EQ(alg->pack_alg3d->style(), 3);
    // The high byte picks the algorithm and the low byte its style, so 0x0102 is style 2 of the
    // row algorithm, while 3 above went to the plane-set algorithm. 0 reads back as 0 with
    // parameter 11 off.
    EXPECT_TRUE(node("pack_principle")->setUShort(0x0102));
    EXPECT_EQ(node("pack_principle")->getUShort(), 0x0102);
    EXPECT_TRUE(node("pack_principle")->setUShort(0));
    EXPECT_EQ(node("pack_principle")->getUShort(), 0);
    EXPECT_FALSE(alg->getParam(11, nullptr));

    EXPECT_TRUE(node("pallet")->setULong(2));
    EXPECT_EQ(node("pallet")->getULong(), 2u);
    EXPECT_TRUE(node("pallet")->setULong(0));
    EXPECT_EQ(node("pallet")->getULong(), 0u);
    EXPECT_FALSE(alg->getParam(6, nullptr));
}

// The principles of the two algorithms' styles are taken, any other refused with the one in force kept;
// a length of the driver and the overfall are taken up to 2^31 - 1 and refused from 2^31 on; a pallet
// choice is off (0), pallets (1) or both (2), never 3 up, which was taken and packed as both; a compaction
// is one of the three axes or off (3), never another direction, which no axis is.
TEST_F(AlgParamStorageTest, PrinciplesAndLengthsTakeOnlyWhatTheDriverMeans) {
    // The order matters: 0x0102 comes last and is the value that the refused principles below must
    // leave in force. The first refused numbers are 0x0004 and 0x0103, one past the highest style
    // taken for each algorithm.
    for (uint16_t principle : {0x0000, 0x0001, 0x0002, 0x0003, 0x0100, 0x0101, 0x0102}) {
        EXPECT_TRUE(node("pack_principle")->setUShort(principle)) << principle;
        EXPECT_EQ(node("pack_principle")->getUShort(), principle);
    }
    for (uint16_t principle : {0x0004, 0x00FF, 0x0103, 0x01FF, 0x0200, 0x02FF, 0xFFFF}) {
        EXPECT_FALSE(node("pack_principle")->setUShort(principle)) << principle;
        EXPECT_EQ(node("pack_principle")->getUShort(), 0x0102) << principle;
    }
    for (const char* name : {"chink_size", "break_size", "block_staff", "door_area", "overfall"}) {
        EXPECT_TRUE(node(name)->setULong(2147483647u)) << name;
        // 2147483648 is 2^31, the first length refused. The limit set just before must still be
        // there after each refusal.
        for (uint32_t length : {2147483648u, 4294967295u}) {
            EXPECT_FALSE(node(name)->setULong(length)) << name << " " << length;
            EXPECT_EQ(node(name)->getULong(), 2147483647u) << name;
        }
    }
    // Ends with 2, which the refused choices below must leave in place.
    for (uint32_t choice : {0u, 1u, 2u}) {
        EXPECT_TRUE(node("pallet")->setULong(choice)) << choice;
        EXPECT_EQ(node("pallet")->getULong(), choice);
    }
    for (uint32_t choice : {3u, 7u, 2147483647u, 2147483648u, 4294967295u}) {
        EXPECT_FALSE(node("pallet")->setULong(choice)) << choice;
        EXPECT_EQ(node("pallet")->getULong(), 2u) << choice;
    }
    // The second 1 at the end is on purpose. It leaves an axis in force, so the loop below can
    // check the kept value through getParam as well; after 3 the parameter would be off and give
    // no axis.
    for (uint16_t direction : {0, 1, 2, 3, 1}) {
        EXPECT_TRUE(node("compact")->setUShort(direction)) << direction;
        EXPECT_EQ(node("compact")->getUShort(), direction);
    }
    for (uint16_t direction : {4, 255, 65535}) {
        EXPECT_FALSE(node("compact")->setUShort(direction)) << direction;
        EXPECT_EQ(node("compact")->getUShort(), 1) << direction;
        // Set to 0 in each pass, so the 1 can come only from getParam.
        uint32_t axis = 0;
        EXPECT_TRUE(alg->getParam(5, &axis));
        EXPECT_EQ(axis, 1u);
    }
}

TEST_F(AlgParamStorageTest, SpeedTakesOnlyTheFourLevels) {
    EXPECT_TRUE(node("speed")->setULong(1));
    EXPECT_EQ(alg->speed(), 1);
    EXPECT_TRUE(node("speed")->setULong(3));
    EXPECT_EQ(node("speed")->getULong(), 3u);
    // 256 would be level 0 as a byte.
    for (uint32_t level : {4u, 7u, 256u, 4294967295u}) {
        // Besides being out of range, 4 is what speed() answers when the limits match no level, so
        // it can be read but not set. Each refusal leaves level 3 from above in force.
        EXPECT_FALSE(node("speed")->setULong(level)) << level;
        EXPECT_EQ(alg->speed(), 3);
    }
}

TEST_F(AlgParamStorageTest, WrongTypeIsLoggedAndRefused) {
    const Ptr<StorageData> tonnage = node("tonnage");
    const Ptr<RecordingLogger> logger(new RecordingLogger);
    // The logger is attached to the node itself, since it is the node that reports the wrong type.
    tonnage->attached = logger;
    uint32_t value = 9;
    // A refused read returns false and leaves the caller's variable as it was, hence the 9 to
    // start with.
    EXPECT_FALSE(tonnage->readULong(value));
    EXPECT_EQ(value, 9u);
    ASSERT_EQ(logger->lines.size(), 1u);
    EXPECT_EQ(logger->lines.front(),
              "E|StorageData_R|Incorrect type (\"ULong\") of StorageData \"tonnage\" for read.");
}

TEST_F(AlgParamStorageTest, NodeKeepsItsAlgorithmAlive) {
    const Ptr<StorageData> held = node("door_area");
    AlgParam* raw = alg.get();
    alg = nullptr;
    // The fixture has let go of its pointer, so the one reference left is the node's. The raw
    // pointer is good only as long as held lives.
    EXPECT_EQ(raw->refCount(), 1);
    EXPECT_TRUE(held->setULong(640));
    EXPECT_EQ(held->getULong(), 640u);
}

TEST_F(AlgParamStorageTest, GenomTextRoundTripsAndRefusesShortTexts) {
    const Ptr<StorageData> genom = node("genom");
    const std::string text = genom->getString();
    // The text is the word GENOM, a tab, the number of entries and then the entries line by line.
    ASSERT_EQ(text.rfind("GENOM\t", 0), 0u);
    EXPECT_TRUE(genom->setString(text));
    EXPECT_EQ(genom->getString(), text);

    // One more entry announced than given.
    std::istringstream in(text);
    std::string word;
    uint32_t count = 0;
    in >> word >> count;
    // Only the number in the first line is changed: were it 5, the text would announce 6 and still
    // give 5. Such a text must be refused as a whole, with the genome left as it was.
    std::string more = "GENOM\t" + std::to_string(count + 1) + text.substr(text.find('\n'));
    const Ptr<GEN::Genom> before = alg->getGenom();
    EXPECT_FALSE(genom->setString(more));
    EXPECT_EQ(genom->getString(), text);

    // An entry whose name no gene bears is skipped; a named one reaches its gene.
    const std::string name = alg->geneName(1);
    std::ostringstream changed;
    // The header counts both entries, the unknown one included. Spaces serve as separators as well
    // as the tab of the written text. Gene 0 isn't named and so must keep its value.
    changed << "GENOM 2\nno_such_gene 5\n" << name << " 0.25\n";
    EXPECT_TRUE(genom->setString(changed.str()));
    EXPECT_DOUBLE_EQ((*alg->getGenom())[1], 0.25);
    EXPECT_DOUBLE_EQ((*alg->getGenom())[0], (*before)[0]);
}

TEST_F(AlgParamStorageTest, SettingsRoundTripThroughBothDocuments) {
    // The defaults come first, because they would put the speed and the parameters set below back.
    // They also set the door area to 500, while a new AlgParam has 1000, so the 500 checked after
    // reading must have come from the document.
    alg->setDefaults();
    alg->setSpeed(1);
    alg->setParam(6, true, 2);
    alg->setParam(5, true, 1);
    alg->setParam(3, false, 0);
    alg->setParam(22, true, 0);
    // One set of checks for both documents, so that neither format can lose a setting the other
    // keeps.
    const auto expectSettings = [](const AlgParam& read) {
        EXPECT_EQ(read.speed(), 1);
        uint32_t value = 0;
        EXPECT_TRUE(read.getParam(6, &value));
        EXPECT_EQ(value, 2u);
        EXPECT_TRUE(read.getParam(5, &value));
        EXPECT_EQ(value, 1u);
        EXPECT_FALSE(read.getParam(3, nullptr));
        EXPECT_TRUE(read.getParam(22, nullptr));
        EXPECT_TRUE(read.getParam(17, &value));
        EXPECT_EQ(value, 500u);
    };

    const Ptr<AlgParam> fromXml(new AlgParam);
    const std::vector<std::string> log = readXmlText(writeXmlText(alg.get()), fromXml.get());
    // GoogleTest evaluates what follows << only when the check fails, so front() is never called
    // on an empty list.
    EXPECT_TRUE(log.empty()) << log.front();
    expectSettings(*fromXml);
    EXPECT_EQ(fromXml->printGenom(), alg->printGenom());

    TempDir dir;
    const std::string path = dir.file("alg.txt");
    const Ptr<AlgParamRows> rows(new AlgParamRows);
    rows->push_back(alg);
    const Ptr<AlgParamRows> fromTxt(new AlgParamRows);
    const Ptr<RecordingLogger> txtLog = txtRoundTrip(rows.get(), fromTxt.get(), path, "alg");
    EXPECT_EQ(txtLog->count("E", ""), 0u);
    // Stops the test before front() if the row was not read back.
    ASSERT_EQ(fromTxt->size(), 1u);
    ASSERT_TRUE(fromTxt->front());
    expectSettings(*fromTxt->front());
}

} // namespace
