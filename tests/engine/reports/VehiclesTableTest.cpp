// The vehicles table: the variables of one vehicle or pallet row, the kind words and the catalogue.
#include "engine/reports/ReportTskVeh.h"
#include "support/ReportFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace testsupport;

namespace {

// Drives the table for a single row by setting index and vehicle by hand, where a full report
// would go through a list.
class VehiclesTableTest : public ::testing::Test {
protected:
    VehiclesTableTest() : table(new ReportTskVeh) {
        table->index = 0;
        table->vehicle = reportVehicle(1, "Truck", 13600, 2450, 2700, 3, 1500.9);
    }
    // Replaces the row template for good, so a test that needs the default template must run the
    // table before calling this.
    std::string row(const std::string& text) {
        table->report = text;
        return table->run();
    }
    Ptr<ReportTskVeh> table;
};

TEST_F(VehiclesTableTest, VariablesOfTheRow) {
    // Length is an integer, so 13600 / 3 gives 4533. Tonnage and mass read the same 1500.9:
    // tonnage cuts it to 1500 before adding 1, while mass stays a floating-point value, prints six
    // decimals by default and gives 1.50 for 1.5009. The last case holds names with wrong case or
    // trailing characters, all of which print nothing.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"<%index%>|<%index+1%>", "0|1"},
        {"<%name%>", "Truck"},
        {"<%kind%>", "Lorry"},
        {"<%quantity%>", "3"},
        {"<%quantity*2%>", "6"},
        {"<%length%>x<%width%>x<%height%>", "13600x2450x2700"},
        {"<%length/3%>", "4533"},
        {"<%tonnage%>", "1500"},
        {"<%tonnage+1%>", "1501"},
        {"<%mass%>", "1500.900000"},
        {"<%mass/1000:.2f%>", "1.50"},
        {"<%Kind%><%kindx%><%namex%><%name %><%Index%>", ""},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(row(text), expected) << text;
}

TEST_F(VehiclesTableTest, UnlimitedValuesShowTheirWordsUnformatted) {
    // 4294967295 is the largest 32-bit quantity and means no limit, as does a tonnage of -1. A
    // word then replaces the number, and arithmetic or format in the tag is ignored.
    table->vehicle = reportVehicle(0, "Box", 6000, 2400, 2400, 4294967295u, -1.0);
    EXPECT_EQ(row("<%quantity%>|<%quantity*2%>|<%tonnage%>|<%mass:.2f%>"), "no limit|no limit|unlim.|unlim.");
    table->quantity_inf = "<b>any</b>";
    // The word "%d" comes out unchanged, which shows that it is not used as a format string.
    table->unlim = "%d";
    EXPECT_EQ(row("<%quantity%>|<%mass%>"), "<b>any</b>|%d");
    // Other negative values are numbers.
    table->vehicle->setQuantity(4294967294u);
    table->vehicle->setTonnage(-2.0);
    EXPECT_EQ(row("<%quantity%>|<%tonnage%>|<%mass%>"), "-2|-2|-2.000000");
}

TEST_F(VehiclesTableTest, TonnageTruncatesTowardZeroAndSaturates) {
    // The tonnage is cut to a 32-bit integer: -7.9 becomes -7 and -0.5 becomes 0. Values beyond
    // the range, such as 1e12 or infinity, stop at the nearest limit, and a value that is not a
    // number gives 0.
    const std::vector<std::pair<double, std::string>> cases = {
        {1500.9, "1500"},       {-0.5, "0"},
        {-7.9, "-7"},           {1e12, "2147483647"},
        {-1e12, "-2147483648"}, {std::numeric_limits<double>::infinity(), "2147483647"},
        {std::nan(""), "0"},
    };
    for (const auto& [tonnage, expected] : cases) {
        table->vehicle->setTonnage(tonnage);
        EXPECT_EQ(row("<%tonnage%>"), expected) << tonnage;
    }
}

TEST_F(VehiclesTableTest, KindWordsByKindThenPallet) {
    // Kinds 0 to 4 each have their own word; the pallet is a different vehicle class and gets
    // "Pallet".
    const std::vector<std::pair<Ptr<IVehicle>, std::string>> cases = {
        {reportVehicle(0, "c", 1, 1, 1, 1, 1.0), "Container"},
        {reportVehicle(1, "l", 1, 1, 1, 1, 1.0), "Lorry"},
        {reportVehicle(2, "f", 1, 1, 1, 1, 1.0), "Freight Car"},
        {reportVehicle(3, "t", 1, 1, 1, 1, 1.0), "Trailer"},
        {reportVehicle(4, "s", 1, 1, 1, 1, 1.0), "SemiTrailer"},
        {reportPallet("p", 1, 1.0), "Pallet"},
    };
    for (const auto& [vehicle, word] : cases) {
        table->vehicle = vehicle;
        EXPECT_EQ(row("<%kind%>"), word) << vehicle->name();
    }
    // The words are plain fields of the table, so a translation can replace one of them and takes
    // effect on the next run.
    table->kind_lorry = "Camion";
    table->vehicle = cases[1].first;
    EXPECT_EQ(row("<%kind%>"), "Camion");
    table->kind_semitrailer = "Semi";
    table->vehicle = cases[4].first;
    EXPECT_EQ(row("<%kind%>"), "Semi");
}

// A pallet's height is its load height above the pan; a pallet without a height limit shows none, not
// the pan's height below zero.
TEST_F(VehiclesTableTest, APalletWithoutAHeightLimitShowsNoHeight) {
    const Ptr<PalletVehicle> pallet = ZEFA::ptr_cast<PalletVehicle>(reportPallet("p", 1, 1.0));
    pallet->setPanHeight(150);
    table->vehicle = Ptr<IVehicle>(pallet);
    // The missing height also blanks "height+1", as there is no number to add to. The length still
    // prints, so the rest of the row is unaffected.
    EXPECT_EQ(row("<%height%>|<%height+1%>|<%length%>"), "||1200");
    pallet->setMaxHeight(1800);
    // With a limit set, the height is 1800 - 150 = 1650.
    EXPECT_EQ(row("<%height%>"), "1650");
}

TEST_F(VehiclesTableTest, NamesAreEscaped) {
    table->vehicle->setName("Crate & Co <\"big\">");
    // Escaping applies to the inserted name only; the template's own cell tags pass through.
    EXPECT_EQ(row("<td><%name%></td>"), "<td>Crate &amp; Co &lt;&quot;big&quot;&gt;</td>");
}

TEST_F(VehiclesTableTest, DefaultsAndCatalogue) {
    // The default row shows index+1 in its first column and the mass, with six decimals, in its
    // last.
    EXPECT_EQ(table->run(),
              "\t<tr>\n\t\t<td>1</td>\n\t\t<td>Truck</td>\n\t\t<td>Lorry</td>\n\t\t<td>3</td>\n"
              "\t\t<td>13600</td>\n\t\t<td>2450</td>\n\t\t<td>2700</td>\n\t\t<td>1500.900000</td>\n"
              "\t</tr>\n");
    Ptr<ReportTskVeh> fresh(new ReportTskVeh);
    // With no vehicle set, even the index reads as empty.
    EXPECT_EQ(fresh->value("index"), "");
    EXPECT_EQ(fresh->unlim, "unlim.");
    EXPECT_EQ(fresh->kind_freightcar, "Freight Car");
    EXPECT_EQ(fresh->kind_pallet, "Pallet");
    EXPECT_EQ(fresh->kind_container, "Container");

    // "mass" answers tags but is not among the eight listed variables.
    EXPECT_EQ(table->variableCount(), 8u);
    const std::vector<std::string> names = {"index",  "name",  "kind",   "quantity",
                                            "length", "width", "height", "tonnage"};
    for (uint32_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(table->variableName(i), names[i]);
    EXPECT_EQ(table->variableHelp(7), "Tonnage of vehicle.");
    EXPECT_EQ(table->variableHelp(3), "Quantity of vehicle avalible for packing.");
    EXPECT_EQ(table->variableName(8), "");
    EXPECT_EQ(table->variableHelp(8), "");
    EXPECT_EQ(table->variableName(4294967295u), "");
}

} // namespace
