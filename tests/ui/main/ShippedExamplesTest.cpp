// The shipped examples page: it links every example task, a click opens the example as the main
// window's task, and each example plans every piece, supported, within its axle limits and stacking
// rules.
#include "ShippedFixture.h"

#include "engine/model/items/ItemType.h"
#include "engine/task/Objective.h"
#include "framework/util/CalendarClock.h"
#include "framework/util/TimeUtils.h"
#include "support/LoadingCheck.h"
#include "support/TempDir.h"
#include "ui/examp_form/TExampForm.h"
#include "ui/platform/TAction.h"
#include "ui/platform/TAdvStringGrid.h"
#include "ui/platform/Views.h"

#include <QImage>
#include <QRegularExpression>
#include <QTextDocument>
#include <QUrl>
#include <map>
#include <set>

namespace mainform {
namespace {

using ZEFA::Ptr;
using ZEFA::KBX::ItemType;
using ZEFA::KBX::Objective;

const std::string examplesDir = shippedProgramDir + "/examp/en/";

// Each example task and the vehicle it loads.
const std::map<std::string, std::string> exampleVehicles{
    {"cartons_lorry.kbx", "Lorry 7.5 t"},
    {"pallets_container.kbx", "40' Standard"},
    {"axles_semitrailer.kbx", "Semi-Trailer 13.6 m Curtain-Sider"}};

std::set<std::string> shippedTaskFiles() {
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(examplesDir))
        if (entry.path().extension() == ".kbx")
            files.insert(entry.path().filename().string());
    return files;
}

// The example links of the page as the viewer holds them.
std::vector<QString> exampleLinks(TExampForm& page) {
    std::vector<QString> links;
    static const QRegularExpression href("href=\"(kbx:[^\"]+)\"");
    for (const QRegularExpressionMatch& m : href.globalMatch(page.htmlExamp->toHtml()))
        links.push_back(m.captured(1));
    return links;
}

// The faults of the loading against its item types' rules: floor-only items off the floor, items with a
// fragility of 1 with anything above them, of N with more than N - 1 of their kind above them.
std::vector<std::string> stackingFaults(const std::vector<testsupport::JudgedBox>& boxes,
                                        const std::map<std::string, const ItemType*>& types) {
    std::vector<std::string> faults;
    for (const testsupport::JudgedBox& b : boxes) {
        const ItemType& type = *types.at(b.item);
        if (type.only4bottom_value != 0 && b.lo[2] != 0)
            faults.push_back("off the floor: " + testsupport::describe(b));
        const uint32_t fragility = type.fragility_value[2];
        if (fragility == 0)
            continue;
        uint32_t above = 0, sameAbove = 0;
        for (const testsupport::JudgedBox& u : boxes) {
            const bool over = u.lo[2] >= b.hi[2] && u.lo[0] < b.hi[0] && b.lo[0] < u.hi[0] &&
                              u.lo[1] < b.hi[1] && b.lo[1] < u.hi[1];
            above += over ? 1 : 0;
            sameAbove += over && u.item == b.item ? 1 : 0;
        }
        if ((fragility == 1 && above > 0) || (fragility > 1 && sameAbove > fragility - 1))
            faults.push_back("stacked too high: " + testsupport::describe(b));
    }
    return faults;
}

std::string leftOver(const ZEFA::KBX::ItemList& rest) {
    std::string names;
    for (const Ptr<ZEFA::KBX::IItem>& item : rest)
        if (item && item->quantity() > 0)
            names += item->name() + " x" + std::to_string(item->quantity()) + "; ";
    return names;
}

bool gridHolds(const TAdvStringGrid& grid, const std::string& text) {
    for (int row = 0; row < grid.RowCount(); ++row)
        for (int col = 0; col < grid.ColCount(); ++col)
            if (grid.Cells(col, row) == text)
                return true;
    return false;
}

std::map<std::string, const ItemType*> itemTypesOf(const Objective& task) {
    std::map<std::string, const ItemType*> types;
    for (const Ptr<ZEFA::KBX::IItem>& item : *task.items())
        if (const auto* type = dynamic_cast<const ItemType*>(item.get()))
            types[type->name()] = type;
    return types;
}

TEST_F(ShippedDataTest, ExamplesPageLinksEachExampleAndAClickOpensItAsTheTask) {
    TMainForm& f = makeInProgramFolder();
    TExampForm page(f.languages, nullptr, shippedProgramDir);
    f.setExamplesForm(&page);
    ASSERT_TRUE(page.pageLoaded);

    const std::vector<QString> links = exampleLinks(page);
    std::set<std::string> linked;
    for (const QString& link : links)
        linked.insert(std::filesystem::path(link.mid(4).toStdString()).filename().string());
    EXPECT_EQ(links.size(), linked.size());
    EXPECT_EQ(linked, shippedTaskFiles());
    ASSERT_EQ(linked.size(), exampleVehicles.size());

    // Every picture of the page comes from the examples' own folder.
    static const QRegularExpression img("<img[^>]*src=\"([^\"]+)\"");
    int pictures = 0;
    for (const QRegularExpressionMatch& m : img.globalMatch(page.htmlExamp->toHtml())) {
        const QVariant picture =
            page.htmlExamp->loadResource(QTextDocument::ImageResource, QUrl(m.captured(1)));
        EXPECT_GT(picture.value<QImage>().width(), 1) << m.captured(1).toStdString();
        ++pictures;
    }
    EXPECT_EQ(pictures, static_cast<int>(exampleVehicles.size()));

    for (const QString& link : links) {
        const std::string file = std::filesystem::path(link.mid(4).toStdString()).filename().string();
        SCOPED_TRACE(file);
        bool handled = false;
        page.htmlExampHotSpotClick(link, handled);
        EXPECT_TRUE(handled);
        // A new task made from the example: no file, nothing to save yet.
        EXPECT_EQ(f.fileName, "");
        EXPECT_EQ(f.modified, 0);
        EXPECT_EQ(f.windowTitle(), "Quobel");
        EXPECT_TRUE(f.actSave->isEnabled()); // it asks for a name
        EXPECT_TRUE(alerts.calls.empty());
        ASSERT_EQ(f.objective->vehicles()->size(), 1u);
        EXPECT_EQ(f.objective->vehicles()->front()->name(), exampleVehicles.at(file));
        EXPECT_GE(f.objective->items()->size(), 2u);
        // The tables show the opened task.
        EXPECT_TRUE(gridHolds(*f.gridVeh, exampleVehicles.at(file)));
    }
    // Once changed, Save asks for a name: the shipped example is never written over.
    const std::string last =
        examplesDir + std::filesystem::path(links.back().mid(4).toStdString()).filename().string();
    const std::string shipped = testsupport::TempDir::read(last);
    f.SetModified(4);
    dialogAnswers = {""};
    f.actSave->trigger();
    EXPECT_EQ(shownDialogs.size(), 1u);
    EXPECT_EQ(testsupport::TempDir::read(last), shipped);
}

TEST_F(ShippedDataTest, EachExamplePlansEveryPieceWithinItsRules) {
    for (const std::string& file : shippedTaskFiles()) {
        SCOPED_TRACE(file);
        Ptr<Objective> task(new Objective);
        const uint32_t opened = ZEFA::DateTime::fromTime(ZEFA::currentLocalTime()).seconds;
        ASSERT_EQ(task->loadFile((examplesDir + file).c_str(), ZEFA::KBX::dataWhole), ZEFA::KBX::streamOk);
        // An example carries no date: its plan is dated when it was opened.
        EXPECT_LE(opened, task->tsk->createTime().seconds);
        EXPECT_LE(task->tsk->createTime().seconds, opened + 60);
        // Nothing to ask before the run.
        std::string key;
        EXPECT_EQ(task->checkTask(nullptr, &key, nullptr), 0) << key;
        Ptr<ZEFA::KBX::Solution> s = task->newSolution("plan");
        s->limitTime(600);
        s->run();
        ASSERT_EQ(s->size(), 1u);
        EXPECT_EQ(s->rest->items()->countItems(true), 0u) << "left over: " << leftOver(*s->rest->items());
        EXPECT_EQ(testsupport::loadingFaults(*s), testsupport::noFaults);
        const ZEFA::KBX::PackResultElement& loaded = *s->front();
        EXPECT_NE(loaded.axleStatus(), ZEFA::KBX::PackResultElement::axleOverloaded)
            << loaded.frontAxleLoad() << " / " << loaded.backAxleLoad();
        EXPECT_EQ(stackingFaults(testsupport::judgedBoxes(*loaded.packManager()), itemTypesOf(*task)),
                  testsupport::noFaults);
    }
}

} // namespace
} // namespace mainform
