// The vehicle card: one vehicle's information with its description and picture.
#include "engine/reports/ReportVehInf.h"
#include "support/ReportFixtures.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

const std::string emptyCard =
    "<table border=\"0\">\n\t<tr>\n\t\t<td><img src=\"\" width=\"200\"/></td>\n\t\t<td>\n"
    "\t\t\t<table border=\"1\">\n"
    "\t\t\t\t<th><td colspan=\"2\" bgcolor=\"#006982\">main parameters:</td></th>\n"
    "\t\t\t\t<tr><td>name</td><td></td></tr>\n"
    "\t\t\t\t<tr><td>kind</td><td></td></tr>\n"
    "\t\t\t\t<tr><td>lenght</td><td></td></tr>\n"
    "\t\t\t\t<tr><td>width</td><td></td></tr>\n"
    "\t\t\t\t<tr><td>height</td><td></td></tr>\n"
    "\t\t\t\t<tr><td>mass</td><td></td></tr>\n"
    "\t\t\t</table>\n\t\t</td>\n\t</tr>\n</table>\n";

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
    EXPECT_EQ(card->header, "<table width='100%'>\n");
    EXPECT_EQ(card->footer, "</table>\n");
}

TEST_F(VehicleCardTest, SetVehicleShowsTheInformation) {
    ASSERT_TRUE(info);
    card->setVehicle(info, "file:///pics/truck's.png");
    EXPECT_EQ(card->vehicle, truck);
    card->report = "<%index+1%>|<%img%>|<%image%>|<%mass%>|<%name%>|<%descr%>|<%descr+1%>|<%img:x%>";
    EXPECT_EQ(card->run(),
              "1|file:///pics/truck&#39;s.png|file:///pics/truck&#39;s.png|unlim.|Truck|<b>Tilt</b> body||");
    card->show = false;
    EXPECT_EQ(card->run(), "");
}

TEST_F(VehicleCardTest, AnEmptyInformationLeavesNoVehicle) {
    card->setVehicle(info, "a.png");
    card->setVehicle(nullptr, "b.png");
    EXPECT_FALSE(card->vehicle);
    EXPECT_FALSE(card->info);
    EXPECT_EQ(card->run(), emptyCard);
    EXPECT_EQ(card->value("descr"), "");
    EXPECT_EQ(card->value("img"), "");
}

TEST_F(VehicleCardTest, Catalogue) {
    EXPECT_EQ(card->variableCount(), 10u);
    EXPECT_EQ(card->variableName(7), "tonnage");
    EXPECT_EQ(card->variableName(8), "descr");
    EXPECT_EQ(card->variableName(9), "img");
    EXPECT_EQ(card->variableHelp(8), "Description of vehicle.");
    EXPECT_EQ(card->variableHelp(9), "Vehicle's image.");
    EXPECT_EQ(card->variableHelp(0), "Index of vehicle in table.");
    EXPECT_EQ(card->variableName(10), "");
    EXPECT_EQ(card->variableHelp(10), "");
    for (uint32_t i = 0; i < card->variableCount(); ++i) {
        EXPECT_NE(card->variableName(i), "image");
        EXPECT_NE(card->variableName(i), "mass");
    }
}

} // namespace
