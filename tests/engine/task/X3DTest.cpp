/*
 * Builds small packing solutions, has X3D write each into a temporary file as an XML plan, then
 * parses the text and checks element names, order, attributes and values. The path through most
 * tests is the same: make a Solution with loaded vehicles, pass it to writeAndRead, wrap the text
 * in a BareTree and walk down through result and plan to the items and schemes. The refusal test
 * drives X3D directly instead, because it needs the return codes and the document held in memory.
 */
#include "engine/task/X3D.h"
#include "engine/model/blocks/Block3dButt.h"
#include "engine/model/blocks/Block3dUni.h"
#include "engine/model/items/ItemList.h"
#include "engine/model/results/PalletItem.h"
#include "engine/model/vehicles/CreateVehicle.h"
#include "engine/task/Solution.h"
#include "engine/task/TaskSimple.h"
#include "support/AdapterFixtures.h"
#include "support/ResultFixtures.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

// gtest makes a new fixture object for each test, so no test sees the plan file written by
// another.
class X3DTest : public ::testing::Test {
protected:
    TempDir dir;
    // Members are initialised in the order they are declared, so dir has to stay above path, which
    // asks it for the file name.
    std::string path = dir.file("plan.kbx");

    // The kind decides what createVehicle makes; the sides 12000 x 2400 x 2500 and the quantity of
    // one are the same for each kind. The freight car test adds its door afterwards.
    Ptr<IVehicle> vehicleOfKind(int8_t kind) {
        Ptr<IVehicle> v = createVehicle(kind, nullptr);
        v->setSize(0, 12000);
        v->setSize(1, 2400);
        v->setSize(2, 2500);
        v->setQuantity(1);
        return v;
    }
    // Writes the plan of the solution and parses the file.
    std::string writeAndRead(const Ptr<Solution>& solution) {
        {
            // The plan is closed and destroyed before the file is opened for reading, so the
            // reader gets the finished text.
            X3D plan(path, 2, "2.0", "UTF-8");
            // EXPECT and not ASSERT, because ASSERT macros return without a value and would not
            // compile in a function that returns a string. After a failed write the caller goes on
            // with whatever the file holds.
            EXPECT_EQ(plan.writePlan(8, nullptr, solution), streamOk);
            plan.close();
        }
        // If the file can't be opened, nothing is copied and the result is an empty string, which
        // then fails in the caller's checks.
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Meant for plans with one scheme. The pallet test has two and lists them itself.
    static xmlNode* schemeOf(const BareTree& t) {
        return childOf(childOf(childOf(t.root, "result"), "plan"), "scheme");
    }
};

// Three items are in the task but only a and b are loaded, so c shows that the items section
// follows the task's list while the blocks follow the load.
TEST_F(X3DTest, LorryPlanIsWrittenInTheTablesOrder) {
    Ptr<Item3dImpl> a = goods(400, 300, 200, 12.5), b = goods(500, 400, 300), c = goods(300, 300, 600);
    // The third item, the one given kind 1, is the one expected to carry a diam element below.
    c->setKind(1);
    Ptr<TaskSimple> task(new TaskSimple);
    Ptr<ItemList> items(new ItemList);
    // The position in this list shows up as the item id: c goes in third and is read back with id
    // 3.
    for (const Ptr<Item3dImpl>& item : {a, b, c})
        items->container().push_back(ptr_cast<IItem>(item));
    task->setItems(items);
    Ptr<Solution> solution(new Solution);
    solution->rest = ptr_cast<ITask>(task);
    // The fraction is there to be cut: 2.99 has to come out as "2", not "3".
    solution->work_time = 2.99;
    solution->push_back(
        loadedElement(vehicleOfKind(1), {oneBox(placed(a, 0, 0, 0)), oneBox(placed(b, 400, 0, 0))}));
    solution->numberElements();

    BareTree t(writeAndRead(solution));
    // The checks below start from the root, so a text that did not parse stops the test here.
    ASSERT_NE(t.root, nullptr);
    EXPECT_TRUE(xmlnodes::nameIs(t.root, "kbx"));
    EXPECT_EQ(attr(t.root, "version"), "2.0");
    xmlNode* result = childOf(t.root, "result");
    // Comparing the whole list of names checks the order as well, and fails on an extra or a
    // missing element.
    EXPECT_EQ(childNames(result),
              (std::vector<std::string>{"create_time", "confirm_time", "duration", "plan"}));
    EXPECT_EQ(textAt(result, "confirm_time"), ""); // never confirmed
    EXPECT_EQ(textAt(result, "duration"), "2");
    xmlNode* itemsNode = childOf(childOf(result, "plan"), "items");
    auto itemNodes = elementsOf(itemsNode, "item");
    ASSERT_EQ(itemNodes.size(), 3u);
    EXPECT_EQ(attr(itemNodes[2], "id"), "3");
    EXPECT_EQ(childNames(itemNodes[0]),
              (std::vector<std::string>{"name", "color", "length", "width", "height", "mass"}));
    // The mass is written with two decimals, so 12.5 becomes "12.50".
    EXPECT_EQ(textAt(itemNodes[0], "mass"), "12.50");
    EXPECT_EQ(childNames(itemNodes[2]),
              (std::vector<std::string>{"name", "color", "diam", "length", "width", "height", "mass"}));
    EXPECT_EQ(textAt(itemNodes[2], "width"), "300");

    xmlNode* scheme = schemeOf(t);
    EXPECT_EQ(childNames(scheme),
              (std::vector<std::string>{"index", "quantity", "vehicle", "blocks", "objects"}));
    auto blocks = elementsOf(childOf(scheme, "blocks"), "block");
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(childNames(blocks[0]), (std::vector<std::string>{"x", "y", "z", "c", "dir", "i"}));
    EXPECT_EQ(attr(blocks[1], "id"), "2");
    EXPECT_EQ(textAt(blocks[1], "x"), "400");
    EXPECT_EQ(textAt(blocks[1], "dir"), "+x");
    // The ids form a chain: object 2 refers to block 2 through b, and block 2 refers to item 2
    // through i, which is the item placed at x = 400.
    EXPECT_EQ(attr(childOf(blocks[1], "i"), "id"), "2");
    auto objects = elementsOf(childOf(scheme, "objects"), "object");
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(attr(childOf(objects[1], "b"), "id"), "2");
}

TEST_F(X3DTest, ButtAndUniformBlocks) {
    Ptr<Item3dImpl> box = goods(100, 100, 100);
    Ptr<Solution> solution(new Solution);
    // The expected w is the mean of the two row counts, (7 + 8) / 2 = 7.5. The expected rdist fits
    // the root of 100² - shift² cut to a whole number: 100 for shift 0, 86 (from 86.6) for shift
    // 50, and 0 for shift 150, where the shift is larger than the box and there is no real root.
    struct Case {
        uint32_t row0, row1, shift;
        const char* w;
        const char* rdist;
    } cases[] = {{8, 8, 0, "8", "100"}, {7, 8, 50, "7.5", "86"}, {8, 8, 150, "8", "0"}};
    std::vector<Ptr<IPackedSet>> sets;
    int32_t x = 0;
    for (const Case& c : cases) {
        Ptr<Block3dButt> butt(new Block3dButt(box, 1, 2, c.row0, c.row1, c.shift));
        sets.push_back(oneBox(placed(ptr_cast<IItem3d>(butt), x, 0, 0)));
        // Each block starts 1000 further along x than the one before, in the order of the cases,
        // and the checks below rely on blocks[i] belonging to cases[i].
        x += 1000;
    }
    Ptr<Block3dUni> uni(new Block3dUni(box, 2, 3, 1));
    sets.push_back(oneBox(placed(ptr_cast<IItem3d>(uni), x, 0, 0)));
    solution->push_back(loadedElement(vehicleOfKind(1), sets));

    BareTree t(writeAndRead(solution));
    auto blocks = elementsOf(childOf(schemeOf(t), "blocks"), "block");
    ASSERT_EQ(blocks.size(), 4u);
    // The first three blocks are the butt blocks; the fourth is the uniform one and is checked
    // separately.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(textAt(blocks[i], "w"), cases[i].w) << i;
        EXPECT_EQ(attr(blocks[i], "rdist"), cases[i].rdist) << i;
    }
    EXPECT_EQ(textAt(blocks[3], "l"), "2");
    EXPECT_EQ(textAt(blocks[3], "w"), "3");
    EXPECT_EQ(textAt(blocks[3], "h"), "1");
    // A uniform block has no rdist at all, which differs from the third butt block, where the
    // attribute is present with the value 0.
    EXPECT_FALSE(hasAttr(blocks[3], "rdist"));
}

// The same loaded pallet is used twice: as an element of the solution and, wrapped in a
// PalletItem, as the unit of a 2 x 3 x 1 block in a lorry.
TEST_F(X3DTest, UniformBlockOfPalletItemsCountsThePallets) {
    Ptr<PackResultElement> loaded =
        loadedElement(palletType(1200, 800, 150, 1800), {oneBox(placed(goods(1200, 800, 500), 0, 0, 0))});
    Ptr<PalletItem> palletItem(new PalletItem(loaded));
    Ptr<Block3dUni> uni(new Block3dUni(ptr_cast<IItem3d>(palletItem), 2, 3, 1));
    Ptr<TaskSimple> task(new TaskSimple);
    // The task's own list stays empty, so the single item found in the plan has to come from the
    // pallet.
    task->setItems(Ptr<ItemList>(new ItemList));
    Ptr<Solution> solution(new Solution);
    solution->rest = ptr_cast<ITask>(task);
    // The pallet goes in before the lorry, which makes it schemes[0] and the lorry schemes[1].
    solution->push_back(loaded);
    solution->push_back(loadedElement(vehicleOfKind(1), {oneBox(placed(ptr_cast<IItem3d>(uni), 0, 0, 0))}));

    BareTree t(writeAndRead(solution));
    auto items = elementsOf(childOf(childOf(childOf(t.root, "result"), "plan"), "items"), "item");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(attr(items[0], "kind"), "pallet");
    auto schemes = elementsOf(childOf(childOf(t.root, "result"), "plan"), "scheme");
    ASSERT_EQ(schemes.size(), 2u);
    EXPECT_TRUE(childOf(schemes[0], "pallet"));
    xmlNode* block = childOf(childOf(schemes[1], "blocks"), "block");
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(textAt(block, "l") + textAt(block, "w") + textAt(block, "h"), "231");
    auto counts = elementsOf(block, "i");
    ASSERT_EQ(counts.size(), 1u);
    // One entry counts whole pallets: 2 * 3 * 1 = 6.
    EXPECT_EQ(xmlnodes::content(counts[0]), "6");
    // The ids are compared with each other, so the check holds whatever number the pallet gets.
    EXPECT_EQ(attr(counts[0], "id"), attr(items[0], "id"));
}

// The boxes stand at both ends and in the middle of a car 12000 long. The middle one spans 5500 to
// 6500, centred on 6000, and is the one expected to have direction -y.
TEST_F(X3DTest, FreightCarDirections) {
    Ptr<IVehicle> car = vehicleOfKind(2);
    car->setDoorWidth(2000);
    car->setDoorPosition(0);
    Ptr<Item3dImpl> box = goods(1000, 1000, 1000);
    Ptr<Solution> solution(new Solution);
    solution->push_back(loadedElement(car, {oneBox(placed(box, 0, 0, 0)), oneBox(placed(box, 11000, 0, 0)),
                                            oneBox(placed(box, 5500, 0, 0))}));
    BareTree t(writeAndRead(solution));
    std::vector<std::string> byX;
    for (xmlNode* block : elementsOf(childOf(schemeOf(t), "blocks"), "block"))
        byX.push_back(textAt(block, "x") + textAt(block, "dir"));
    // Sorting makes the check independent of the order in which the blocks are written. The order
    // is that of text, so "11000-x" comes before "5500-y".
    std::sort(byX.begin(), byX.end());
    EXPECT_EQ(byX, (std::vector<std::string>{"0+x", "11000-x", "5500-y"}));
}

// The working time cut toward zero, held at the 32-bit bounds: a stored result may say any time, and one
// past them was cast as no number can be.
TEST_F(X3DTest, DurationIsTheWorkTimeCutAndHeldAtTheBounds) {
    // -0.5 must give "0" without a sign, 2147483647.9 reaches the upper bound by cutting alone,
    // and the last two lie far outside the range and have to be held.
    const std::pair<double, const char*> cases[] = {{2.99, "2"},          {-0.5, "0"},
                                                    {-3.7, "-3"},         {2147483647.9, "2147483647"},
                                                    {1e12, "2147483647"}, {-1e300, "-2147483648"}};
    for (const auto& [seconds, written] : cases) {
        // The solution holds no loaded elements, and its duration must be written all the same.
        Ptr<Solution> solution(new Solution);
        solution->work_time = seconds;
        BareTree t(writeAndRead(solution));
        ASSERT_NE(t.root, nullptr);
        EXPECT_EQ(textAt(childOf(t.root, "result"), "duration"), written) << seconds;
    }
}

TEST_F(X3DTest, RefusedPlanKeepsTheFileAndTheBareRoot) {
    {
        // Known old content makes it possible to tell a file left alone from one that was emptied
        // or overwritten.
        std::ofstream old(path);
        old << "old";
    }
    Ptr<Solution> solution(new Solution);
    {
        X3D plan(path, 2, "2.0", "UTF-8");
        // The two refusals have separate causes: first another number than the 8 used elsewhere
        // with a valid solution, then 8 with no solution.
        EXPECT_EQ(plan.writePlan(7, nullptr, solution), streamBadData);
        EXPECT_EQ(plan.writePlan(8, nullptr, nullptr), streamBadData);
        ASSERT_NE(plan.plan, nullptr);
        EXPECT_TRUE(elementsOf(xmlDocGetRootElement(plan.plan)).empty());
        EXPECT_EQ(plan.readPlan(8, nullptr), streamBadData);
        // Closing after a refusal must not put the bare document into the file; the check of "old"
        // below would catch it.
        plan.close();
    }
    std::ifstream in(path);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "old");
}

} // namespace
