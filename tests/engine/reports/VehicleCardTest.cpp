// The vehicle card: one vehicle's information with its description and picture.
#include "engine/reports/ReportVehInf.h"
#include "support/ReportFixtures.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// The card of a vehicle with these values in place.
std::string cardOf(const std::string& picture, const std::string& name, const std::string& kind,
                   const std::string& length, const std::string& width, const std::string& height,
                   const std::string& mass) {
    // The values are inserted as given, so callers pass them already escaped and with their units.
    return "<table border=\"0\">\n\t<tr>\n\t\t<td><img src=\"" + picture +
           "\" width=\"200\"/></td>\n\t\t<td>\n"
           "\t\t\t<table border=\"1\">\n"
           "\t\t\t\t<tr><th colspan=\"2\" bgcolor=\"#006982\">main parameters:</th></tr>\n"
           "\t\t\t\t<tr><td>name</td><td>" +
           name + "</td></tr>\n\t\t\t\t<tr><td>kind</td><td>" + kind +
           "</td></tr>\n\t\t\t\t<tr><td>lenght</td><td>" + length +
           "</td></tr>\n\t\t\t\t<tr><td>width</td><td>" + width +
           "</td></tr>\n\t\t\t\t<tr><td>height</td><td>" + height +
           "</td></tr>\n\t\t\t\t<tr><td>mass</td><td>" + mass +
           "</td></tr>\n\t\t\t</table>\n\t\t</td>\n\t</tr>\n</table>\n";
}

// The " mm" units remain without a vehicle because they belong to the template, while the mass
// brings its unit along with its value and leaves an empty cell.
const std::string emptyCard = cardOf("", "", "", " mm", " mm", " mm", "");

// Holds one truck through two interfaces: the vehicle and its information are the same object. Its
// tonnage of -1.0 stands for no limit.
class VehicleCardTest : public ::testing::Test {
protected:
    VehicleCardTest() : card(new ReportVehInf) {
        truck = reportVehicle(1, "Truck", 13600, 2450, 2700, 2, -1.0);
        info = ZEFA::ptr_cast<IVehInfo>(truck);
        info->setInfo("<b>Tilt</b> body");
    }
    Ptr<ReportVehInf> card;
    Ptr<IVehicle> truck;
    Ptr<IVehInfo> info;
};

TEST_F(VehicleCardTest, AFreshCardHasNoVehicle) {
    EXPECT_EQ(card->run(), emptyCard);
    // The card has a default header and footer, but the fresh card's output above contains
    // neither.
    EXPECT_EQ(card->header, "<table width='100%'>\n");
    EXPECT_EQ(card->footer, "</table>\n");
}

TEST_F(VehicleCardTest, SetVehicleShowsTheInformation) {
    ASSERT_TRUE(info);
    card->setVehicle(info, "file:///pics/truck's.png");
    EXPECT_EQ(card->vehicle, truck);
    // Setting the vehicle puts the index at 0, so index+1 prints 1. "image" is a second name for
    // "img", and the apostrophe in the path is escaped. The description keeps its markup as it
    // stands. As text variables, "descr+1" and "img:x" are no match and print nothing.
    card->report = "<%index+1%>|<%img%>|<%image%>|<%mass%>|<%name%>|<%descr%>|<%descr+1%>|<%img:x%>";
    EXPECT_EQ(card->run(),
              "1|file:///pics/truck&#39;s.png|file:///pics/truck&#39;s.png|unlim.|Truck|<b>Tilt</b> body||");
    card->show = false;
    EXPECT_EQ(card->run(), "");
}

TEST_F(VehicleCardTest, TheDefaultCardShowsSizesAndTonnageWithUnits) {
    const Ptr<IVehicle> box = reportVehicle(0, "20' <Standard>", 5898, 2352, 2393, 1, 28180.0);
    card->setVehicle(ZEFA::ptr_cast<IVehInfo>(box), "b.jpg");
    EXPECT_EQ(card->run(), cardOf("b.jpg", "20&#39; &lt;Standard&gt;", "Container", "5898 mm", "2352 mm",
                                  "2393 mm", "28180 kg"));
    // The vehicle is changed after it was handed to the card, and the next run shows the new
    // value, since the card reads the vehicle when it runs. The fraction is kept as 1250.5, while
    // 28180.0 above prints without decimals.
    box->setTonnage(1250.5);
    EXPECT_NE(card->run().find("<td>1250.5 kg</td>"), std::string::npos);
    // Without a limit the tonnage reads as the language's word for it, with no unit.
    card->setVehicle(info, "t.jpg");
    EXPECT_NE(card->run().find("<td>unlim.</td>"), std::string::npos);
}

TEST_F(VehicleCardTest, AnEmptyInformationLeavesNoVehicle) {
    card->setVehicle(info, "a.png");
    // A null information clears the vehicle set before it, and the picture passed along with it is
    // not shown either.
    card->setVehicle(nullptr, "b.png");
    EXPECT_FALSE(card->vehicle);
    EXPECT_FALSE(card->info);
    EXPECT_EQ(card->run(), emptyCard);
    EXPECT_EQ(card->value("descr"), "");
    EXPECT_EQ(card->value("img"), "");
}

TEST_F(VehicleCardTest, Catalogue) {
    // The eight variables of the vehicles table come first, then the card's own "descr" and "img"
    // at 8 and 9.
    EXPECT_EQ(card->variableCount(), 10u);
    EXPECT_EQ(card->variableName(7), "tonnage");
    EXPECT_EQ(card->variableName(8), "descr");
    EXPECT_EQ(card->variableName(9), "img");
    EXPECT_EQ(card->variableHelp(8), "Description of vehicle.");
    EXPECT_EQ(card->variableHelp(9), "Vehicle's image.");
    EXPECT_EQ(card->variableHelp(0), "Index of vehicle in table.");
    EXPECT_EQ(card->variableName(10), "");
    EXPECT_EQ(card->variableHelp(10), "");
    // "image" and "mass" work as tags in a template but must not appear in the catalogue.
    for (uint32_t i = 0; i < card->variableCount(); ++i) {
        EXPECT_NE(card->variableName(i), "image");
        EXPECT_NE(card->variableName(i), "mass");
    }
}

} // namespace
