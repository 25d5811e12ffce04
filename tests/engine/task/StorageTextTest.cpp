// Object trees as XML storage text: a solution with its task written in UTF-8 and read back through the
// data-file adapter; a text that holds no storage document reads as false without an exception.
#include "engine/task/StorageText.h"
#include "engine/model/items/TypedItem.h"
#include "engine/model/vehicles/Vehicle.h"
#include "engine/task/InitZefa.h"
#include "engine/task/Solution.h"
#include "engine/task/TaskSimple.h"
#include "support/CyrillicText.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::KBX;

namespace {

// The tree holds object lists, an item type shared by two items and a vector of plain records, so
// the text has to carry nested objects as well as simple fields.
TEST(StorageTextTest, ASolutionTravelsAsUtf8TextAndBack) {
    initZEFA();
    Ptr<Solution> solution(new Solution);
    Ptr<TaskSimple> task(new TaskSimple);
    // The name is held in memory as windows-1251 bytes. Writing has to convert it to UTF-8 and
    // reading has to convert it back, or the comparison after the read fails.
    task->setName(testsupport::cyrCp1251);
    task->setCreateTime(DateTime(1700000000u));
    task->vlist->push_back(Ptr<IVehicle>(new Vehicle("lorry", 13600, 2450, 2700, 1, -1.0)));
    Ptr<ItemType> type(new ItemType("box", 400, 300, 200, 10.0));
    task->tlist->push_back(type);
    task->ilist->push_back(Ptr<IItem>(new Item3dElem(type, "first", 3)));
    task->ilist->push_back(Ptr<IItem>(new Item3dElem(type, "second", 2)));
    solution->task = task;
    // The text is split at the tabs: from "1\tbox\t2" the middle part becomes the name "box",
    // which is checked after the read.
    solution->recommendations.push_back(Solution::Recom("1\tbox\t2"));

    const std::string text = objectToXmlText(solution.get(), "solution", "1.4");
    // A search from the end that may start no later than position 0 can match only at the very
    // beginning, so this is a prefix test.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\"", 0), 0u) << text.substr(0, 80);
    EXPECT_NE(text.find("object=\"solution\""), std::string::npos);
    EXPECT_NE(text.find("version=\"1.4\""), std::string::npos);
    // UTF-8 with no declared encoding: nothing of windows-1251 is left.
    EXPECT_EQ(text.find("encoding"), std::string::npos);
    EXPECT_EQ(text.find(testsupport::cyrCp1251), std::string::npos);

    Ptr<Solution> read(new Solution);
    ASSERT_TRUE(objectFromXmlText(text, read.get()));
    ASSERT_TRUE(read->task);
    EXPECT_EQ(read->task->name(), testsupport::cyrCp1251);
    EXPECT_EQ(read->task->createTime(), DateTime(1700000000u));
    ASSERT_TRUE(read->task->items());
    // The list counts entries, not pieces: the quantities 3 and 2 still make a size of 2.
    EXPECT_EQ(read->task->items()->size(), 2u);
    ASSERT_TRUE(read->task->vehicles());
    ASSERT_EQ(read->task->vehicles()->size(), 1u);
    EXPECT_EQ(read->task->vehicles()->front()->name(), "lorry");
    ASSERT_EQ(read->recommendations.size(), 1u);
    EXPECT_EQ(read->recommendations.front().name, "box");
}

TEST(StorageTextTest, TextsWithoutAStorageDocumentReadAsFalse) {
    initZEFA();
    for (const char* text : {"", "not xml", "<zefa object=\"solution\" version=\"1.4\">", "<a><b></a>"}) {
        Ptr<Solution> read(new Solution);
        // Starting from true makes a call that throws, and so never assigns, fail the check below
        // too.
        bool result = true;
        EXPECT_NO_THROW(result = objectFromXmlText(text, read.get())) << text;
        EXPECT_FALSE(result) << text;
    }
}

} // namespace
