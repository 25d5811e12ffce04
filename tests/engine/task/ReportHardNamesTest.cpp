// The report of whole plans over hard names, every part shown, read back as a browser reads its text:
// each vehicle and pallet comes with its row's exact name and the pieces it carries, each piece left over by
// its name.
#include "engine/task/InitZefa.h"
#include "engine/task/Report.h"
#include "framework/util/TextConverter.h"
#include "support/HardNames.h"

#include <gtest/gtest.h>
#include <libxml/HTMLparser.h>

using namespace testsupport;

namespace {

// The text of the report's HTML (windows-1251, as built) in UTF-8, references resolved.
std::string pageText(const std::string& html) {
    htmlDocPtr doc = htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, "windows-1251",
                                    HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
    EXPECT_NE(doc, nullptr);
    if (!doc)
        return std::string();
    xmlChar* content = xmlNodeGetContent(xmlDocGetRootElement(doc));
    std::string text = content ? reinterpret_cast<const char*>(content) : "";
    xmlFree(content);
    xmlFreeDoc(doc);
    return text;
}

uint32_t piecesOf(const ItemQMap& map) {
    uint32_t n = 0;
    for (const auto& [item, count] : map)
        n += item ? count : 0;
    return n;
}

TEST(ReportHardNamesTest, EveryVehiclePalletAndRestEntryComesBackByItsName) {
    ZEFA::initZEFA();
    for (const HardPlan& plan : hardPlans(QUOBEL_DEFAULT_ALG_FILE)) {
        SCOPED_TRACE(plan.name);
        Ptr<Report> report(new Report);
        report->tsk->show = report->tab->show = report->rst->show = true;
        report->sol = plan.solution;
        const std::string text = pageText(report->run());
        size_t number = 0;
        for (const Ptr<PackResultElement>& e : *plan.solution) {
            if (!e)
                continue;
            const std::string heading =
                std::string(e->isPallet() ? "Pallet " : "Vehicle ") + std::to_string(++number) + ": " +
                ZEFA::cp1251ToUtf8(e->vehicle()->name()).text + " (" + std::to_string(e->quantity()) +
                " alike, " + std::to_string(piecesOf(e->itemQMap())) + " items each)";
            EXPECT_NE(text.find(heading), std::string::npos) << heading;
            for (const auto& [item, n] : e->itemQMap()) {
                const std::string name = ZEFA::cp1251ToUtf8(item->name()).text;
                EXPECT_NE(text.find(name), std::string::npos) << "loaded " << name;
            }
        }
        if (number == 0) {
            EXPECT_EQ(text.find("Vehicle 1"), std::string::npos);
        }
        for (const Ptr<IItem>& item : *plan.solution->rest->items())
            if (item && item->quantity() != 0) {
                const std::string name = ZEFA::cp1251ToUtf8(item->name()).text;
                EXPECT_NE(text.find(name), std::string::npos) << "rest " << name;
            }
    }
}

} // namespace
