// The recommendation record: its line form, its parsing and its volume.

#include "support/SolutionFixtures.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// All three sides are equal, so one crate has the volume side * side * side; the default of 100
// gives 1000000.
Ptr<IItemType> crateType(uint32_t side = 100) {
    Ptr<ItemType> type(new ItemType);
    type->setName("Crate");
    for (uint16_t a = 0; a < 3; ++a)
        type->size_value[a] = side;
    return Ptr<IItemType>(type);
}

} // namespace

TEST(RecomTest, LineForm) {
    EXPECT_EQ(Solution::Recom().text(), "\t\t0\n");
    EXPECT_EQ(Solution::Recom().volume(), 0.0);
    EXPECT_EQ(Solution::Recom(crateType(), 3, 5, nullptr).text(), "0003\tCrate\t+5\n");
    EXPECT_EQ(Solution::Recom(crateType(), 3, -2, nullptr).text(), "0003\tCrate\t-2\n");
    // The id is padded with zeros to four digits, and a longer number stays whole.
    EXPECT_EQ(Solution::Recom(crateType(), 12345, 0, nullptr).id, "12345");
    EXPECT_EQ(Solution::Recom(crateType(), 0, 0, nullptr).id, "0000");

    Solution::Recom r;
    // Tabs and line ends separate fields and records, so inside a name each comes out as a blank.
    r.name = "a\tb\nc";
    r.quantity = 1;
    EXPECT_EQ(r.text(), "\ta b c\t+1\n");
    // A name longer than 255 characters is cut in the line form.
    r.name = std::string(300, 'x');
    EXPECT_EQ(r.text(), "\t" + std::string(255, 'x') + "\t+1\n");
}

TEST(RecomTest, ParsingLines) {
    struct Case {
        std::string line, id, name;
        int32_t quantity;
    };
    // Two fields are name and quantity, three put the id first, and a further field is ignored. A
    // quantity that is zero or no number leaves the whole record empty, while one beyond int32_t
    // is clamped to the nearer limit.
    const Case cases[] = {
        {"Box\t+12", "", "Box", 12},
        {"0001\tCrate\t-2\tmore", "0001", "Crate", -2},
        {"0001\tCrate\t  7 boxes", "0001", "Crate", 7},
        {"\tCrate\t+4", "", "Crate", 4},
        {"no tab", "", "", 0},
        {"", "", "", 0},
        {"0001\tCrate\tmany", "", "", 0},
        {"0001\tCrate\t0", "", "", 0},
        {"0001\tCrate\t99999999999", "0001", "Crate", 2147483647},
        {"0001\tCrate\t-99999999999", "0001", "Crate", -2147483647 - 1},
    };
    for (const Case& c : cases) {
        Solution::Recom r(c.line);
        EXPECT_EQ(r.id, c.id) << c.line;
        EXPECT_EQ(r.name, c.name) << c.line;
        EXPECT_EQ(r.quantity, c.quantity) << c.line;
        EXPECT_FALSE(r.itemType || r.solution);
    }
}

TEST(RecomTest, VolumeIsSigned) {
    // 100 * 100 * 100 * -3 gives -3000000, so a recommended removal has a negative volume.
    EXPECT_EQ(Solution::Recom(crateType(100), 1, -3, nullptr).volume(), -3000000.0);
}
