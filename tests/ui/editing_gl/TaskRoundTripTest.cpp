// A task typed into the main window's four tables with real keys and clicks (a vehicle of every kind with
// its sizes, payload, doors, roof and axles; pallets with their pan, stock and stacking rules; items with
// every column; the algorithm settings; names in windows-1251 with markup characters, reals of many
// digits) reads back cell by cell after Save As in each whole-task format, New and Open, with its result
// page as shown and the same boxes planned; each table so through each format its export writes, item
// groups through every task and items format, a result page through the results files, and each shipped
// example with its run through them all.
#include "support/LoadingCheck.h"
#include "support/ui/UserInput.h"
#include "ui/editing_gl/ShownActive.h"
#include "ui/editing_gl/TypedTask.h"
#include "ui/main/MainFormFixture.h"

#include "engine/model/items/Item3dImpl.h"
#include "engine/model/results/PackResultElement.h"
#include "engine/task/Solution.h"
#include "engine/view3d/HeadlessGLSurface.h"
#include "ui/common/HintTexts.h"
#include "ui/grids/alg/AlgFeatureTable.h"
#include "ui/grids/items/ItmGridColDescr.h"
#include "ui/grids/pallets/PalGridColumns.h"
#include "ui/grids/vehicles/VehGridColumns.h"
#include "ui/platform/Panels.h"
#include "ui/platform/QtText.h"
#include "ui/platform/TAction.h"
#include "ui/platform/TAdvStringGrid.h"
#include "ui/platform/Views.h"
#include "ui/sol_frame/FrameSol.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QRegularExpression>
#include <QSplitter>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <vector>

namespace mainform {
namespace {

using testsupport::key;
using testsupport::type;

// A file of a table's export, and the one note the export gives ("" none).
struct TableFile {
    const char* name;
    const char* note;
};
// A table's export and import commands and the files its export writes, one of each format.
struct TablePath {
    TAction* TMainForm::*save;
    TAction* TMainForm::*open;
    TAdvStringGrid* TMainForm::*grid;
    std::vector<TableFile> files;
};

// The items' names as an items .txt gives them back, each blank a "_", as its export says; the two
// header rows stay.
std::map<std::string, std::string> namesOfTxt(std::map<std::string, std::string> cells) {
    for (auto& [at, text] : cells)
        if (at.rfind("gridItm (3, ", 0) == 0 && std::stoi(at.substr(12)) >= 2)
            std::replace(text.begin(), text.end(), ' ', '_');
    return cells;
}

class TaskRoundTripTest : public MainFormTest {
protected:
    // The window over a program folder holding the shipped languages, whose reports write the result
    // pages' summary and steps. The thread's off-screen context is made first and kept, as the step
    // pictures keep it: the display driver then stays loaded to the end, where the leak check tells its
    // own allocations by its name.
    TMainForm& shown() {
        ZEFA::KBX::HeadlessGLContext::kept();
        std::filesystem::copy(QUOBEL_PROGRAM_DIR "/lang", path("lang"),
                              std::filesystem::copy_options::recursive);
        return withAdvancedColumns(shownActive(make()));
    }
    // Every setting of the algorithm's table other than a new task's: its nodes opened, a speed and a
    // style chosen, the features switched and chosen, the numbers typed.
    static void typeAlgorithm(TMainForm& f) {
        TAdvStringGrid* grid = f.gridAlg;
        expandTable(f, f.pnlTaskAlg);
        for (int node : {afSpeed, afStyle, afFeatures, afRules})
            if (grid->GetNodeState(node))
                testsupport::clickNode(*grid, node);
        for (int row : {afNorm, afPlanesBot, afGroup, afTypify, afTare})
            testsupport::clickCheckBox(*grid, 2, row);
        chooseSetting(grid, afPallet, 1);
        chooseSetting(grid, afCompact, 2);
        for (const auto& [row, text] : std::vector<std::pair<int, const char*>>{
                 {afDoorArea, "150"}, {afOverfall, "40"}, {afChink, "25"}, {afBreak, "300"}, {afBlocks, "6"}})
            typeIn(grid, 2, row, text);
    }
    // A vehicle of every kind, pallets and items with every column typed, names in windows-1251 with
    // markup characters and reals of many digits, and the algorithm's settings.
    static void typeTask(TMainForm& f) {
        // Kinds from the list's top: container, lorry, freight car, trailer, semi-trailer.
        typeRows(f, f.gridVeh, f.pnlTaskVeh, vgcName, vgcKind,
                 {{0,
                   {{vgcName, "Фургон «№1» <b>&amp;</b>"},
                    {vgcQuantity, "1"},
                    {vgcLength, "5898"},
                    {vgcWidth, "2352"},
                    {vgcHeight, "2393"},
                    {vgcTonnage, "21770.123456789"}},
                   {}},
                  {1,
                   {{vgcName, "lorry \"A\" & 'B' <i>"},
                    {vgcQuantity, "2"},
                    {vgcLength, "7300"},
                    {vgcWidth, "2450"},
                    {vgcHeight, "2600"},
                    {vgcTonnage, "9000.0000001"},
                    {vgcFATon, "4100.987654321"},
                    {vgcBATon, "6200.75"},
                    {vgcFAPos, "-350"},
                    {vgcBAPos, "4800"},
                    {vgcFAMass, "2100.1234567891"},
                    {vgcBAMass, "1500"}},
                   {}},
                  {2,
                   {{vgcName, "вагон & <wagon>"},
                    {vgcQuantity, "3"},
                    {vgcLength, "13844"},
                    {vgcWidth, "2764"},
                    {vgcHeight, "2500"},
                    {vgcTonnage, "68000.000123"},
                    {vgcDWidth, "3800"},
                    {vgcDHeight, "2200"},
                    {vgcDPos, "5020"},
                    {vgcRoof, "410"}},
                   {}},
                  {3,
                   {{vgcName, "прицеп \"Ё\""},
                    {vgcQuantity, "1"},
                    {vgcLength, "8200"},
                    {vgcWidth, "2480"},
                    {vgcHeight, "2700"},
                    {vgcTonnage, "18000"},
                    {vgcFATon, "9000"},
                    {vgcBATon, "9500"},
                    {vgcFAPos, "1200"},
                    {vgcBAPos, "6900"},
                    {vgcFAMass, "1800"},
                    {vgcBAMass, "1900.33333333333"}},
                   {}},
                  {4,
                   {{vgcName, "полуприцеп <semi/>"},
                    {vgcQuantity, "1"},
                    {vgcLength, "13600"},
                    {vgcWidth, "2450"},
                    {vgcHeight, "2700"},
                    {vgcTonnage, "24000"},
                    {vgcFATon, "11500"},
                    {vgcBATon, "27000.0625"},
                    {vgcFAPos, "1000"},
                    {vgcBAPos, "10500"},
                    {vgcFAMass, "2500"},
                    {vgcBAMass, "5000"}},
                   {}}});
        typeRows(f, f.gridPal, f.pnlTaskPal, pgcName, -1,
                 {{-1,
                   {{pgcName, "евро-поддон <&>"},
                    {pgcQuantity, "7"},
                    {pgcPanHeight, "144"},
                    {pgcLength, "1200"},
                    {pgcWidth, "800"},
                    {pgcHeight, "1650"},
                    {pgcTonnage, "1000.123456789"},
                    {pgcPanMass, "25.0000000001"},
                    {pgcIndent, "15"},
                    {pgcFragility, "2"},
                    {pgcMaxPress, "800.987654321"}},
                   {pgcBottom}},
                  {-1,
                   {{pgcName, "half"},
                    {pgcQuantity, "0"},
                    {pgcPanHeight, "0"},
                    {pgcLength, "800"},
                    {pgcWidth, "600"},
                    {pgcHeight, "1000"},
                    {pgcPanMass, "0"},
                    {pgcIndent, "-20"}},
                   {}},
                  {-1, {{pgcName, "any"}}, {}}});
        typeRows(f, f.gridItm, f.pnlTaskItm, igcName, igcKind,
                 {{-1,
                   {{igcName, "Коробка «№5» <b>x</b> & 'y'"},
                    {igcQuantity, "40"},
                    {igcColor, "#12AB34"},
                    {igcLength, "600"},
                    {igcWidth, "400"},
                    {igcHeight, "300"},
                    {igcMass, "12.3456789012345"},
                    {igcOrder, "2"},
                    {igcPrice, "99.987654321"},
                    {igcLevel, "3"},
                    {igcFragility, "1"},
                    {igcLPress, "50.5123456789"},
                    {igcWPress, "60"},
                    {igcHPress, "70.0000000003"}},
                   {igcHFixed, igcFreeze}},
                  {-1,
                   {{igcName, "ящик &lt;"},
                    {igcQuantity, "6"},
                    {igcLength, "1100"},
                    {igcWidth, "700"},
                    {igcHeight, "650"},
                    {igcMass, "80.1"},
                    {igcOrder, "1"},
                    {igcLPress, "0"}},
                   {igcLFixed, igcBottom}},
                  {1,
                   {{igcName, "бочка \"<>\""},
                    {igcQuantity, "4"},
                    {igcLength, "580"},
                    {igcHeight, "880"},
                    {igcMass, "210.000000000001"}},
                   {}},
                  {2,
                   {{igcName, "tare"},
                    {igcQuantity, "2"},
                    {igcLength, "1200"},
                    {igcWidth, "1000"},
                    {igcHeight, "1100"},
                    {igcMass, "60"}},
                   {}},
                  {3,
                   {{igcName, "сыпучее <bulk>"},
                    {igcQuantity, "3"},
                    {igcLength, "500"},
                    {igcMass, "0.333333333333333"}},
                   {}}});
        typeAlgorithm(f);
    }
    static std::map<std::string, std::string> shownCells(TMainForm& f) { return taskCells(f); }
    // The cells of one table among all.
    static std::map<std::string, std::string> cellsOf(const std::map<std::string, std::string>& cells,
                                                      TAdvStringGrid* grid) {
        std::map<std::string, std::string> kept;
        const std::string prefix = grid->objectName().toStdString() + " (";
        for (const auto& [at, text] : cells)
            if (at.rfind(prefix, 0) == 0)
                kept.emplace(at, text);
        return kept;
    }
    static void expectSameCells(const std::map<std::string, std::string>& opened,
                                const std::map<std::string, std::string>& typed) {
        for (const auto& [at, text] : typed) {
            const auto found = opened.find(at);
            EXPECT_EQ(found != opened.end() ? found->second : "(no cell)", text) << at;
        }
        EXPECT_EQ(opened.size(), typed.size());
    }
    // The boxes a plan of the window's task places: vehicle, box and place, one line each.
    static std::vector<std::string> plannedBoxes(TMainForm& f) {
        f.StoreGrids();
        ZEFA::Ptr<ZEFA::KBX::Solution> plan = f.objective->newSolution("plan");
        plan->limitTime(3600);
        plan->run();
        return placedBoxes(*plan);
    }
    // The pictures a page of text shows, by name, in their order.
    static std::string pictures(const QString& html) {
        std::string names;
        static const QRegularExpression source(QStringLiteral("<img[^>]*src=\"([^\"]*)\""));
        for (const QRegularExpressionMatch& found : source.globalMatch(html))
            names += " [" + found.captured(1).toStdString() + "]";
        return names;
    }
    // What a result page shows, line by line: its caption, every cell of its tables of vehicles, boxes and
    // rest, its summary, and each node of its tree of vehicles and steps with that step's page.
    static std::vector<std::string> shownPage(TMainForm& f, int index) {
        std::vector<std::string> lines;
        f.pagerMain_->setCurrentIndex(index);
        TFrameSol* frame = f.SolFrameOfPage(f.pagerMain_->widget(index));
        EXPECT_NE(frame, nullptr) << "page " << index;
        if (!frame)
            return lines;
        EXPECT_TRUE(testsupport::waitUntil([&] { return frame->State() == psFinished; }, 600000));
        QApplication::processEvents();
        lines.push_back("caption " + dynamic_cast<PagerPage*>(f.pagerMain_->widget(index))->Caption());
        for (TAdvStringGrid* grid :
             {frame->gridSolResume, frame->gridSolTable, frame->gridRestVeh, frame->gridRestItm})
            for (const auto& [at, text] : mainform::shownCells(grid, 0))
                lines.push_back(at + " " + text);
        lines.push_back("summary " + frame->htmlSolInfo->toPlainText().toStdString() +
                        pictures(frame->htmlSolInfo->toHtml()));
        for (QTreeWidgetItemIterator node(frame->treeSolBoxList); *node; ++node) {
            frame->treeSolBoxList->setCurrentItem(*node);
            QApplication::processEvents();
            lines.push_back("node " + (*node)->text(0).toStdString() + ": " +
                            frame->htmlSolSteps->toPlainText().toStdString() +
                            pictures(frame->htmlSolSteps->toHtml()));
        }
        return lines;
    }
    // Every result page, from the first after the task's.
    static std::vector<std::vector<std::string>> shownPages(TMainForm& f) {
        std::vector<std::vector<std::string>> pages;
        for (int index = 1; index < f.pagerMain_->count(); ++index)
            pages.push_back(shownPage(f, index));
        f.pagerMain_->setCurrentWidget(f.pageTask);
        return pages;
    }
    // Runs the task of the tables into a page of its own, to its end.
    void runToPage(TMainForm& f) {
        const int pages = f.pagerMain_->count();
        // The run goes on without the axles, as the orders ask.
        alerts.answers = {answerYes};
        f.actRun->trigger();
        ASSERT_EQ(f.pagerMain_->count(), pages + 1) << firstAlert();
        TFrameSol* frame = f.SolFrameOfPage(f.pagerMain_->widget(pages));
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(testsupport::waitUntil([&] { return frame->State() == psFinished; }, 600000));
        alerts.calls.clear(); // what the run's end says
    }
    // The first message recorded, for a failure's text.
    std::string firstAlert() const {
        return alerts.calls.empty() ? "" : alerts.calls.front().key + ": " + alerts.calls.front().text;
    }
    // Save As of the whole task to the file, then New: the tables are the new task's, no page is left.
    void saveAsAndNew(TMainForm& f, const std::string& name,
                      const std::map<std::string, std::string>& typed) {
        dialogAnswers = {path(name)};
        f.actSaveAs->trigger();
        ASSERT_TRUE(alerts.calls.empty()) << firstAlert();
        f.actNewTask->trigger();
        ASSERT_TRUE(alerts.calls.empty()) << firstAlert();
        ASSERT_NE(shownCells(f), typed);
        ASSERT_EQ(f.pagerMain_->count(), 1);
    }
    // Save As to the file, New and Open of the file: the tables, the result pages and a plan of the task are
    // as before.
    void expectWholeTaskBack(TMainForm& f, const std::string& name,
                             const std::map<std::string, std::string>& cells,
                             const std::vector<std::vector<std::string>>& pages,
                             const std::vector<std::string>& planned) {
        saveAsAndNew(f, name, cells);
        dialogAnswers = {path(name)};
        f.actOpen->trigger();
        EXPECT_TRUE(alerts.calls.empty()) << firstAlert();
        EXPECT_EQ(f.fileName, path(name));
        expectSameCells(shownCells(f), cells);
        EXPECT_EQ(shownPages(f), pages);
        EXPECT_EQ(plannedBoxes(f), planned);
    }
    // The task's file opened, the table exported to the file, New, the task file's algorithm settings
    // imported (the data tables' column switches show them) and the exported file imported: the table
    // shows `typed` again, as far as the export's note says (an items .txt's blanks in names). A table
    // without rows writes no workbook and says so.
    void exportAndImport(TMainForm& f, const TablePath& table, const TableFile& file,
                         const std::map<std::string, std::string>& typed) {
        ASSERT_EQ(f.OpenFile(path("task.kbx"), 0), 0);
        TAdvStringGrid* grid = f.*table.grid;
        const bool txt = std::string(file.note) == "txt_blanks";
        const std::map<std::string, std::string> kept =
            txt ? namesOfTxt(cellsOf(typed, grid)) : cellsOf(typed, grid);
        dialogAnswers = {path(file.name)};
        (f.*table.save)->trigger();
        if (*file.note) {
            ASSERT_EQ(alerts.calls.size(), 1u);
            EXPECT_EQ(alerts.calls.front().key, file.note);
            alerts.calls.clear();
        }
        ASSERT_TRUE(alerts.calls.empty()) << firstAlert();
        if (!std::filesystem::exists(path(file.name)))
            return;
        alerts.defaultAnswer = answerNo; // New after an import leaves the imported table
        f.actNewTask->trigger();
        alerts.calls.clear();
        dialogAnswers = {path("task.kbx"), path(file.name)};
        if (grid != f.gridAlg)
            f.actOpenAlg->trigger();
        (f.*table.open)->trigger();
        EXPECT_TRUE(alerts.calls.empty()) << firstAlert();
        alerts.calls.clear();
        expectSameCells(mainform::shownCells(grid, firstDataCol(f, grid)), kept);
    }
};

TEST_F(TaskRoundTripTest, EveryTypedCellTheResultPageAndThePlanComeBackAfterSaveNewAndOpen) {
    TMainForm& f = shown();
    typeTask(f);
    const std::map<std::string, std::string> typed = shownCells(f);
    const std::vector<std::string> planned = plannedBoxes(f);
    EXPECT_FALSE(planned.empty());
    runToPage(f);
    const std::vector<std::vector<std::string>> pages = shownPages(f);
    ASSERT_EQ(pages.size(), 1u);
    for (const char* name : {"task.kbx", "task.xml"}) {
        SCOPED_TRACE(name);
        expectWholeTaskBack(f, name, typed, pages, planned);
    }
}

TEST_F(TaskRoundTripTest, EveryTableComesBackWholeFromEachFormatItsExportWrites) {
    TMainForm& f = shown();
    typeTask(f);
    const std::map<std::string, std::string> typed = shownCells(f);
    saveAsAndNew(f, "task.kbx", typed);
    const TablePath paths[] = {
        {&TMainForm::actSaveAlg,
         &TMainForm::actOpenAlg,
         &TMainForm::gridAlg,
         {{"alg.kba", ""}, {"alg.xml", ""}}},
        {&TMainForm::actSaveVeh,
         &TMainForm::actOpenVeh,
         &TMainForm::gridVeh,
         {{"veh.kbv", ""}, {"veh.xml", ""}, {"veh.xlsx", ""}, {"veh.xls", ""}}},
        {&TMainForm::actSavePal,
         &TMainForm::actOpenPal,
         &TMainForm::gridPal,
         {{"pal.kbp", ""}, {"pal.xml", ""}, {"pal.xlsx", ""}, {"pal.xls", ""}}},
        {&TMainForm::actSaveItm,
         &TMainForm::actOpenItm,
         &TMainForm::gridItm,
         {{"itm.kbi", ""}, {"itm.xml", ""}, {"itm.xlsx", ""}, {"itm.xls", ""}, {"itm.txt", "txt_blanks"}}}};
    for (const TablePath& table : paths)
        for (const TableFile& file : table.files) {
            SCOPED_TRACE(file.name);
            exportAndImport(f, table, file, typed);
        }
}

TEST_F(TaskRoundTripTest, ItemGroupsComeBackFromTheTaskAndEachItemsFormat) {
    TMainForm& f = shown();
    // A group of two sets (3 boxes and a lid a set), a group of items no vehicle holds together, and an
    // item of no group.
    f.objective->items()->clear();
    const struct {
        const char* name;
        uint32_t quantity;
        uint32_t group;
    } items[] = {{"Набор<1>:Коробка", 6, 1 | 3u << 16},
                 {"Набор<1>:Крышка", 2, 1 | 1u << 16},
                 {"Врозь&Co:Кислота", 4, 2 | 1u << 12 | 2u << 16},
                 {"Врозь&Co:Щёлочь", 2, 2 | 1u << 12 | 1u << 16},
                 {"Коробка\"x\"", 5, 0}};
    for (const auto& item : items) {
        ZEFA::Ptr<ZEFA::KBX::Item3dImpl> made(new ZEFA::KBX::Item3dImpl(
            fromQString(QString::fromUtf8(item.name)), 600, 400, 300, item.quantity, 0x8080FF));
        made->group_value = item.group;
        made->mass_value = 2.0625;
        f.objective->items()->push_back(ZEFA::ptr_cast<ZEFA::KBX::IItem>(made));
    }
    f.LoadGrids();
    const std::map<std::string, std::string> typed = shownCells(f);
    const std::vector<std::string> planned = plannedBoxes(f);
    for (const char* name : {"task.xml", "task.kbx"}) {
        SCOPED_TRACE(name);
        expectWholeTaskBack(f, name, typed, {}, planned);
    }
    const TablePath table{
        &TMainForm::actSaveItm,
        &TMainForm::actOpenItm,
        &TMainForm::gridItm,
        {{"itm.kbi", ""}, {"itm.xml", ""}, {"itm.xlsx", ""}, {"itm.xls", ""}, {"itm.txt", ""}}};
    for (const TableFile& file : table.files) {
        SCOPED_TRACE(file.name);
        exportAndImport(f, table, file, typed);
    }
}

TEST_F(TaskRoundTripTest, ExportedResultsOpenAsTheSamePageFromEachFormat) {
    TMainForm& f = shown();
    typeTask(f);
    runToPage(f);
    const std::vector<std::vector<std::string>> pages = shownPages(f);
    alerts.defaultAnswer = answerNo; // New leaves the task
    for (const char* name : {"plan.kbr", "plan.xml"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(f.pagerMain_->count(), 2);
        f.pagerMain_->setCurrentIndex(1);
        dialogAnswers = {path(name)};
        f.actSaveRes->trigger();
        ASSERT_TRUE(alerts.calls.empty()) << firstAlert();
        f.actNewTask->trigger();
        alerts.calls.clear();
        ASSERT_EQ(f.pagerMain_->count(), 1);
        dialogAnswers = {path(name)};
        f.actOpenRes->trigger();
        EXPECT_TRUE(alerts.calls.empty()) << firstAlert();
        EXPECT_EQ(shownPages(f), pages);
    }
}

TEST_F(TaskRoundTripTest, AWholeTaskSavedAsTextIsRefusedWithANoteAndWritesNothing) {
    TMainForm& f = shown();
    typeTask(f);
    dialogAnswers = {path("task.txt")};
    f.actSaveAs->trigger();
    EXPECT_FALSE(alerts.calls.empty());
    EXPECT_FALSE(std::filesystem::exists(path("task.txt")));
    EXPECT_NE(f.modified, 0);
}

} // namespace
} // namespace mainform

namespace mainform {
namespace {

// The note an export of a shipped example's table to the file gives, by what the table shows: a
// workbook of a table without rows is refused, one of the vehicles says that it leaves out their cards
// (every example's vehicles come from the vehicle database, with their cards), an items .txt says that
// names with blanks read back changed.
std::string exportNote(TMainForm& f, TAdvStringGrid* grid, const std::string& file) {
    bool rows = false;
    bool blanks = false;
    for (int row = 2; row < grid->RowCount() - 1; ++row) {
        rows = true;
        blanks = blanks || grid->Cells(3, row).find(' ') != std::string::npos;
    }
    if (file.ends_with(".xlsx") || file.ends_with(".xls"))
        return !rows ? "io005" : grid == f.gridVeh ? "workbook_unheld_vehicle_texts" : "";
    return grid == f.gridItm && file.ends_with(".txt") && blanks ? "txt_blanks" : "";
}

TEST_F(TaskRoundTripTest, EachShippedExampleRunComesBackFromEachFormat) {
    TMainForm& f = shown();
    std::vector<std::string> examples;
    for (const auto& entry : std::filesystem::directory_iterator(QUOBEL_PROGRAM_DIR "/examp/en"))
        if (entry.path().extension() == ".kbx")
            examples.push_back(entry.path().string());
    std::sort(examples.begin(), examples.end());
    ASSERT_FALSE(examples.empty());
    const std::vector<std::pair<TablePath, std::vector<const char*>>> tables = {
        {{&TMainForm::actSaveAlg, &TMainForm::actOpenAlg, &TMainForm::gridAlg, {}}, {"alg.kba", "alg.xml"}},
        {{&TMainForm::actSaveVeh, &TMainForm::actOpenVeh, &TMainForm::gridVeh, {}},
         {"veh.kbv", "veh.xml", "veh.xlsx", "veh.xls"}},
        {{&TMainForm::actSavePal, &TMainForm::actOpenPal, &TMainForm::gridPal, {}},
         {"pal.kbp", "pal.xml", "pal.xlsx", "pal.xls"}},
        {{&TMainForm::actSaveItm, &TMainForm::actOpenItm, &TMainForm::gridItm, {}},
         {"itm.kbi", "itm.xml", "itm.xlsx", "itm.xls", "itm.txt"}}};
    for (const std::string& example : examples) {
        SCOPED_TRACE(example);
        alerts.defaultAnswer = answerNo; // New and Open leave the task before
        ASSERT_EQ(f.OpenFile(example, 0), 0);
        alerts.calls.clear();
        const std::vector<std::string> planned = plannedBoxes(f);
        runToPage(f);
        const std::map<std::string, std::string> shown = shownCells(f);
        const std::vector<std::vector<std::string>> pages = shownPages(f);
        for (const char* name : {"task.xml", "task.kbx"}) {
            SCOPED_TRACE(name);
            std::filesystem::remove(path(name));
            expectWholeTaskBack(f, name, shown, pages, planned);
        }
        for (const auto& [table, files] : tables)
            for (const char* name : files) {
                SCOPED_TRACE(name);
                std::filesystem::remove(path(name));
                const std::string note = exportNote(f, f.*table.grid, name);
                exportAndImport(f, table, {name, note.c_str()}, shown);
            }
    }
}

} // namespace
} // namespace mainform
