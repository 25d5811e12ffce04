// Unsaved work and the task's files: the question before a command replaces the task (Yes, No and
// Cancel, asked every time; Yes saves to the task's own file; a cancelled or failed save stops the
// command), exports that leave the task alone, and imports that replace one table as one undo step.
#include "ui/main/MainFormFixture.h"

#include "support/NonRegularFiles.h"
#include "support/ui/SolutionPageFixtures.h"

#include "engine/model/items/Item3dImpl.h"
#include "engine/model/items/ItemType.h"
#include "engine/model/items/TypedItem.h"
#include "engine/model/results/PalletVehicle.h"
#include "engine/model/vehicles/VehicleList.h"
#include "ui/alert_form/TAlertForm.h"
#include "ui/examp_form/TExampForm.h"
#include "ui/platform/TAction.h"
#include "ui/platform/TAdvStringGrid.h"

#include <QMenu>
#include <QSettings>
#include <algorithm>
#include <functional>
#include <iterator>
#include <map>

namespace mainform {
namespace {

using ZEFA::Ptr;
using ZEFA::KBX::Objective;

class TaskFilesTest : public MainFormTest {
protected:
    // Fills the task's table of the kind (2 vehicles, 3 pallets, 4 items) with entries of the names.
    static void setTable(TMainForm& f, int8_t kind, const std::vector<std::string>& names) {
        if (kind == 4) {
            f.objective->items()->clear();
            for (const std::string& name : names) {
                Ptr<ZEFA::KBX::IItem3d> item = f.objective->newItem();
                dynamic_cast<ZEFA::KBX::ItemType*>(item.get())->name_value = name;
                item->setQuantity(2);
                f.objective->items()->push_back(item);
            }
        } else {
            const Ptr<ZEFA::KBX::VehicleList> list =
                kind == 2 ? f.objective->vehicles() : f.objective->pallets();
            list->clear();
            for (const std::string& name : names) {
                Ptr<ZEFA::KBX::IVehicle> entry = kind == 2
                                                     ? f.objective->newVehicle(1, name, nullptr)
                                                     : Ptr<ZEFA::KBX::IVehicle>(f.objective->newPallet());
                entry->setName(name);
                entry->setQuantity(1);
                list->push_back(entry);
            }
        }
        f.LoadGrids();
    }
    // The names in the task's table of the kind.
    static std::vector<std::string> namesIn(const Objective& o, int8_t kind) {
        std::vector<std::string> names;
        if (kind == 4) {
            for (const auto& item : *o.items())
                names.push_back(item->name());
        } else {
            for (const auto& entry : *(kind == 2 ? o.vehicles() : o.pallets()))
                names.push_back(entry->name());
        }
        return names;
    }
    // The names in the table of the kind as the window shows it.
    static std::vector<std::string> tableNames(TMainForm& f, int8_t kind) {
        f.StoreGrids();
        return namesIn(*f.objective, kind);
    }
    static std::string fileText(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    static std::vector<std::string> itemsOfFile(const std::string& file) {
        Ptr<Objective> read(new Objective);
        EXPECT_EQ(read->loadFile(file.c_str(), 0), 0) << file;
        return namesIn(*read, 4);
    }

    // The window over its task file "task.kbx" (one item "Mine"), with an item added and not saved;
    // "other.kbx" holds the item "Other".
    TMainForm& changedTask() {
        TMainForm& f = make();
        setTable(f, 4, {"Other"});
        other = writeTask("other.kbx");
        setTable(f, 4, {"Mine"});
        task = writeTask("task.kbx");
        EXPECT_EQ(f.OpenFile(task, 0), 0);
        setTable(f, 4, {"Mine", "Changed"});
        f.SetModified(4);
        return f;
    }
    void expectAskedOnce() {
        ASSERT_EQ(alerts.calls.size(), 1u);
        EXPECT_EQ(alerts.calls[0].key, "can_close");
        EXPECT_EQ(alerts.calls[0].buttons, alertYesNoCancel | alertQuestionIcon);
    }

    std::string task;
    std::string other;
};

// ---- The question

TEST_F(TaskFilesTest, EveryCommandThatReplacesTheTaskAsksFirst) {
    struct Command {
        const char* name;
        std::function<void(TMainForm&)> run;
        // Where the task comes from once the command went on (empty: a task without a file).
        std::string expectedFile;
        // Open chooses the file first: only a whole task asks.
        size_t dialogsBefore = 0;
    };
    std::unique_ptr<TExampForm> examples;
    const Command commands[] = {
        {"New", [](TMainForm& f) { f.actNewTask->trigger(); }, ""},
        {"Open",
         [this](TMainForm& f) {
             dialogAnswers = {other};
             f.actOpen->trigger();
         },
         "other.kbx", 1},
        {"a recent file",
         [this](TMainForm& f) {
             f.AddRecentFile(other);
             f.mnRecentFiles->actions()[0]->trigger();
         },
         "other.kbx"},
        {"an example",
         [this, &examples](TMainForm& f) {
             examples = std::make_unique<TExampForm>(f.languages, nullptr, folder.path().toStdString());
             f.setExamplesForm(examples.get());
             bool handled = false;
             examples->htmlExampHotSpotClick(QString::fromStdString("kbx:" + other), handled);
         },
         ""},
        {"a batch script",
         [this](TMainForm& f) {
             std::ofstream(path("run.pl")) << "#!/usr/bin/perl\nsystem('/opt/pack.exe other.kbx | more')\n";
             dialogAnswers = {path("run.pl")};
             f.actOpen->trigger();
         },
         "other.kbx", 1},
        {"closing", [](TMainForm& f) { f.close(); }, "closed"},
    };
    for (const Command& command : commands) {
        SCOPED_TRACE(command.name);
        // Cancel (also Escape and the close box): the command stops and nothing changes.
        TMainForm& f = changedTask();
        f.show();
        alerts.calls.clear();
        alerts.answers = {answerCancel};
        command.run(f);
        expectAskedOnce();
        EXPECT_EQ(shownDialogs.size(), command.dialogsBefore);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.fileName, task);
        EXPECT_NE(f.modified, 0);
        EXPECT_EQ(tableNames(f, 4), (std::vector<std::string>{"Mine", "Changed"}));
        // No: the work is discarded and the command goes on.
        alerts.calls.clear();
        alerts.answers = {answerNo};
        command.run(f);
        expectAskedOnce();
        if (command.expectedFile == "closed") {
            EXPECT_FALSE(f.isVisible());
        } else {
            EXPECT_EQ(f.fileName, command.expectedFile.empty() ? "" : path(command.expectedFile));
            EXPECT_EQ(f.modified, 0);
            // A new task starts without items (no default items in the test's program folder).
            EXPECT_EQ(tableNames(f, 4), std::string(command.name) == "New"
                                            ? std::vector<std::string>{}
                                            : std::vector<std::string>{"Other"});
        }
        EXPECT_EQ(itemsOfFile(task), std::vector<std::string>{"Mine"});
        form.reset();
        examples.reset();
        shownDialogs.clear();
    }
}

TEST_F(TaskFilesTest, YesSavesToTheTasksFileAndACancelledOrFailedSaveStopsTheCommand) {
    struct Case {
        const char* name;
        std::string fileName; // the task's file before the question ("" none)
        std::deque<std::string> dialog;
        size_t dialogsShown;
        bool goesOn;
    } cases[] = {
        {"a task with a file", "task.kbx", {}, 0, true},
        {"a task without a file", "", {"named.kbx"}, 1, true},
        {"its Save As cancelled", "", {""}, 1, false},
        {"its file gone", "gone/task.kbx", {}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TMainForm& f = changedTask();
        f.fileName = c.fileName.empty() ? "" : path(c.fileName);
        alerts.calls.clear();
        alerts.answers = {answerYes};
        dialogAnswers.clear();
        for (const std::string& answer : c.dialog)
            dialogAnswers.push_back(answer.empty() ? "" : path(answer));
        shownDialogs.clear();
        f.actNewTask->trigger();
        EXPECT_EQ(shownDialogs.size(), c.dialogsShown);
        ASSERT_FALSE(alerts.calls.empty());
        EXPECT_EQ(alerts.calls[0].key, "can_close");
        if (c.goesOn) {
            EXPECT_EQ(alerts.calls.size(), 1u);
            const std::string saved = c.fileName.empty() ? path("named.kbx") : task;
            EXPECT_EQ(itemsOfFile(saved), (std::vector<std::string>{"Mine", "Changed"}));
            // The new task carries no mark.
            EXPECT_EQ(f.fileName, "");
            EXPECT_EQ(f.modified, 0);
            EXPECT_EQ(f.windowTitle(), "Quobel");
        } else {
            EXPECT_EQ(f.fileName, c.fileName.empty() ? "" : path(c.fileName));
            EXPECT_NE(f.modified, 0);
            EXPECT_EQ(tableNames(f, 4), (std::vector<std::string>{"Mine", "Changed"}));
            EXPECT_EQ(itemsOfFile(task), std::vector<std::string>{"Mine"});
        }
        form.reset();
    }
}

// Closing with Yes: a save that fails (its file now a folder, a Save As into a folder that cannot be
// made) keeps the window open and the work marked; one that goes writes the whole task, its tables,
// settings and result pages, in either format.
TEST_F(TaskFilesTest, ClosingWithYesSavesTheWholeTaskAndAFailedSaveKeepsTheWindow) {
    const struct {
        const char* name;
        std::string fileName;
        std::deque<std::string> dialog;
    } failing[] = {
        {"its file now a folder", "taken.kbx", {}},
        {"a Save As under a plain file", "", {"plain/named.kbx"}},
    };
    for (const auto& c : failing) {
        SCOPED_TRACE(c.name);
        TMainForm& f = changedTask();
        std::filesystem::create_directory(path("taken.kbx"));
        std::ofstream(path("taken.kbx/inside")) << "kept";
        std::ofstream(path("plain")) << "kept";
        f.fileName = c.fileName.empty() ? "" : path(c.fileName);
        f.show();
        alerts.calls.clear();
        alerts.answers = {answerYes};
        dialogAnswers.clear();
        for (const std::string& answer : c.dialog)
            dialogAnswers.push_back(path(answer));
        EXPECT_FALSE(f.close());
        EXPECT_TRUE(f.isVisible());
        ASSERT_EQ(alerts.calls.size(), 2u);
        EXPECT_EQ(alerts.calls[0].key, "can_close");
        EXPECT_EQ(alerts.calls[1].key.substr(0, 2), "io");
        EXPECT_NE(f.modified, 0);
        EXPECT_EQ(tableNames(f, 4), (std::vector<std::string>{"Mine", "Changed"}));
        EXPECT_EQ(fileText(path("taken.kbx/inside")), "kept");
        EXPECT_EQ(fileText(path("plain")), "kept");
        // Nothing is left beside the files the folder held.
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path().toStdString()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"other.kbx", "plain", "taken.kbx", "task.kbx"}));
        form.reset();
        std::filesystem::remove_all(path("taken.kbx"));
    }
    for (const char* file : {"whole.kbx", "whole.xml"}) {
        SCOPED_TRACE(file);
        TMainForm& f = changedTask();
        setTable(f, 2, {"Lorry"});
        setTable(f, 3, {"Euro"});
        const int8_t speed = f.objective->speed() == 0 ? 2 : 0;
        ASSERT_EQ(f.objective->setSpeed(speed), 1);
        f.LoadGrids();
        // Closed from the result page.
        ASSERT_TRUE(f.AddSolutionPage(testsupport::solvedLorryTask(), "Plan"));
        ASSERT_EQ(f.pagerMain_->currentIndex(), 1);
        f.fileName.clear();
        f.SetModified(4);
        f.show();
        alerts.calls.clear();
        alerts.answers = {answerYes};
        dialogAnswers = {path(file)};
        EXPECT_TRUE(f.close());
        EXPECT_EQ(alerts.calls.size(), 1u);
        Ptr<Objective> read(new Objective);
        ASSERT_EQ(read->loadFile(path(file).c_str(), 0), 0);
        EXPECT_EQ(namesIn(*read, 4), (std::vector<std::string>{"Mine", "Changed"}));
        EXPECT_EQ(namesIn(*read, 2), std::vector<std::string>{"Lorry"});
        EXPECT_EQ(namesIn(*read, 3), std::vector<std::string>{"Euro"});
        EXPECT_EQ(read->speed(), speed);
        EXPECT_EQ(read->solutions.size(), 1u);
        form.reset();
    }
}

// An answer stored under the question's key by an earlier version ("don't show again" with No) is
// ignored: the question shows, and closing it keeps the window and the work.
TEST_F(TaskFilesTest, AStoredAnswerNeverDiscardsWork) {
    QSettings().setValue("Alerts/can_close/IsShow", 1);
    QSettings().setValue("Alerts/can_close/Value", answerNo);
    TMainForm& f = changedTask();
    {
        TAlertForm dialog(f.languages);
        setProgramAlerts(&dialog);
        f.show();
        testsupport::answerNextModal(QStringLiteral("ButtonCancel"));
        EXPECT_FALSE(f.close());
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(dialog.CheckBoxShow->isHidden());
        setProgramAlerts(&alerts);
    }
    EXPECT_EQ(QSettings().value("Alerts/can_close/Value").toInt(), answerNo);
    EXPECT_NE(f.modified, 0);
}

// ---- Exports

TEST_F(TaskFilesTest, AnExportLeavesTheTasksFileItsMarkAndTheRecentList) {
    TMainForm& f = make();
    for (int8_t kind : {2, 3, 4})
        setTable(f, kind, {"Mine"});
    task = writeTask("task.kbx");
    ASSERT_EQ(f.OpenFile(task, 0), 0);
    f.AddRecentFile(task);
    setTable(f, 4, {"Mine", "Changed"});
    f.SetModified(4);
    const std::pair<TAction * TMainForm::*, const char*> exports[] = {
        {&TMainForm::actSaveAlg, "alg.kba"},      {&TMainForm::actSaveVeh, "vehicles.kbv"},
        {&TMainForm::actSaveVeh, "vehicles.xls"}, {&TMainForm::actSavePal, "pallets.kbp"},
        {&TMainForm::actSaveItm, "items.kbi"},    {&TMainForm::actSaveItm, "items.txt"},
        {&TMainForm::actSaveItm, "items.xls"},    {&TMainForm::actSaveRes, "results.kbr"},
    };
    // Results and the brief are exported from a result page.
    ASSERT_TRUE(f.AddSolutionPage(f.objective->newSolution("Plan"), ""));
    for (const auto& [action, file] : exports) {
        SCOPED_TRACE(file);
        f.pagerMain_->setCurrentIndex(action == &TMainForm::actSaveRes ? 1 : 0);
        dialogAnswers = {path(file)};
        (f.*action)->trigger();
        EXPECT_TRUE(std::filesystem::exists(path(file)));
        EXPECT_TRUE(alerts.calls.empty());
        EXPECT_EQ(f.fileName, task);
        EXPECT_EQ(f.modified, 4);
        EXPECT_EQ(f.windowTitle(), "Quobel [task.kbx]*");
        EXPECT_EQ(f.recentFiles, std::vector<std::string>{task});
    }
    // The brief of a result page too.
    f.pagerMain_->setCurrentIndex(1);
    f.SetModified(4);
    dialogAnswers = {path("brief.xml")};
    f.actSaveBrief->trigger();
    EXPECT_TRUE(std::filesystem::exists(path("brief.xml")));
    EXPECT_EQ(f.fileName, task);
    EXPECT_NE(f.modified, 0);
    EXPECT_EQ(f.windowTitle(), "Quobel [task.kbx]*");
    EXPECT_EQ(f.recentFiles, std::vector<std::string>{task});
    // Save writes the task to its own file, not over the last export.
    f.actSave->trigger();
    EXPECT_EQ(shownDialogs.size(), std::size(exports) + 1);
    EXPECT_EQ(itemsOfFile(task), (std::vector<std::string>{"Mine", "Changed"}));
    Ptr<Objective> exported(new Objective);
    EXPECT_EQ(exported->loadFile(path("items.kbi").c_str(), 0), -4);
    EXPECT_EQ(f.modified, 0);
}

// The items .txt export writes every row of the table as it stands, whatever the item behind it: the
// elements over shared types that a plan's rests taken back hold when the run bound the types (Typify),
// a universal item, and plain rows typed beside them (a tare, a group's member). It wrote only the rows
// of the first row's class, saying nothing.
TEST_F(TaskFilesTest, AnItemsTxtExportWritesEveryRow) {
    using namespace ZEFA::KBX;
    TMainForm& f = make();
    Ptr<Solution> plan = testsupport::lorryTask();
    plan->rest->bindItemTypes();
    Ptr<ItemType> drum(new ItemType("Drum", 500, 0, 900, 30.0));
    drum->setKind(kindCylinder);
    Ptr<Item3dUniv> universal(new Item3dUniv(ZEFA::ptr_cast<IItemType>(drum)));
    universal->quantity_value = 4;
    plan->rest->items()->push_back(universal);
    ASSERT_TRUE(f.AddSolutionPage(plan, "Plan"));
    f.actRestoreRest->trigger();
    f.StoreGrids();
    // Names without blanks, which an items .txt writes as "_".
    for (const auto& item : *f.objective->items())
        if (item->name().find(' ') != std::string::npos)
            item->setName(item->name().substr(0, item->name().find(' ')));
    for (const auto& [name, kind, group] :
         {std::tuple{"Crate", kindTare, 0u}, std::tuple{"Set:Member", kindBox, 1u | (3u << 16)}}) {
        Ptr<IItem3d> item = f.objective->newItem();
        auto& type = dynamic_cast<ItemType&>(*item);
        type.name_value = name;
        type.setKind(kind);
        type.group_value = group;
        item->setQuantity(3);
        f.objective->items()->push_back(item);
    }
    f.LoadGrids();
    // What the table shows of each row.
    const auto rows = [](const ItemList& items) {
        const PackAlgParam noAlg;
        std::vector<std::string> shown;
        for (const auto& item : items) {
            std::string row = item->name() + " kind " + std::to_string(item->kind()) + " group " +
                              std::to_string(item->group(noAlg)) + " mass " + std::to_string(item->mass()) +
                              " pieces " + std::to_string(item->quantity()) + " colour " +
                              std::to_string(item->color()) + " sides";
            for (uint16_t axis = 0; axis < 3; ++axis)
                row += " " + std::to_string(dynamic_cast<const IItem3d&>(*item).size(axis));
            shown.push_back(row);
        }
        return shown;
    };
    f.StoreGrids();
    const std::vector<std::string> table = rows(*f.objective->items());
    ASSERT_EQ(table.size(), 6u);
    const auto count = [&](auto is) {
        return std::count_if(f.objective->items()->begin(), f.objective->items()->end(), is);
    };
    EXPECT_EQ(count([](const auto& item) { return dynamic_cast<const Item3dElem*>(item.get()) != nullptr; }),
              3);
    EXPECT_EQ(count([](const auto& item) { return dynamic_cast<const Item3dUniv*>(item.get()) != nullptr; }),
              1);

    alerts.calls.clear();
    dialogAnswers = {path("items.txt")};
    f.actSaveItm->trigger();
    EXPECT_TRUE(alerts.calls.empty());
    Ptr<Objective> read(new Objective);
    ASSERT_LE(read->loadFile(path("items.txt").c_str(), 4), 0);
    EXPECT_EQ(rows(*read->items()), table);
}

// ---- Imports

TEST_F(TaskFilesTest, AnImportReplacesOneTableInAnyFormatAsOneUndoStep) {
    struct Format {
        TAction* TMainForm::*save; // null: a whole task file
        TAction* TMainForm::*open;
        int8_t kind;
        const char* file;
    };
    const Format formats[] = {
        {&TMainForm::actSaveItm, &TMainForm::actOpenItm, 4, "items.kbi"},
        {&TMainForm::actSaveItm, &TMainForm::actOpenItm, 4, "items.xml"},
        {&TMainForm::actSaveItm, &TMainForm::actOpenItm, 4, "items.txt"},
        {&TMainForm::actSaveItm, &TMainForm::actOpenItm, 4, "items.xls"},
        {nullptr, &TMainForm::actOpenItm, 4, "whole.kbx"},
        {nullptr, &TMainForm::actOpenItm, 4, "whole.xml"},
        {&TMainForm::actSaveVeh, &TMainForm::actOpenVeh, 2, "vehicles.kbv"},
        {&TMainForm::actSaveVeh, &TMainForm::actOpenVeh, 2, "vehicles.xls"},
        {nullptr, &TMainForm::actOpenVeh, 2, "whole.kbx"},
        {&TMainForm::actSavePal, &TMainForm::actOpenPal, 3, "pallets.kbp"},
        {nullptr, &TMainForm::actOpenPal, 3, "whole.xml"},
    };
    TMainForm& f = make();
    for (int8_t kind : {2, 3, 4})
        setTable(f, kind, {"FromFile"});
    for (const Format& format : formats)
        if (format.save) {
            dialogAnswers = {path(format.file)};
            (f.*format.save)->trigger();
        }
    for (const char* whole : {"whole.kbx", "whole.xml"})
        writeTask(whole);
    ASSERT_TRUE(alerts.calls.empty());

    const std::vector<std::string> mine{"Mine1", "Mine2"};
    for (const Format& format : formats) {
        SCOPED_TRACE(format.file);
        for (int8_t kind : {2, 3, 4})
            setTable(f, kind, mine);
        f.undoManager().clear();
        f.SetModified(0);
        dialogAnswers = {path(format.file)};
        (f.*format.open)->trigger();
        EXPECT_TRUE(alerts.calls.empty()); // no question: the task stays, one table changes
        EXPECT_EQ(tableNames(f, format.kind), std::vector<std::string>{"FromFile"});
        for (int8_t kind : {2, 3, 4}) {
            if (kind != format.kind) {
                EXPECT_EQ(tableNames(f, kind), mine) << int(kind);
            }
        }
        EXPECT_NE(f.modified, 0);
        EXPECT_EQ(f.fileName, "");
        EXPECT_TRUE(f.recentFiles.empty());
        ASSERT_EQ(f.undoManager().actions().size(), 1u);
        EXPECT_EQ(f.undoManager().actions().back()->description(),
                  std::string("Import from file \"") + format.file + "\"");
        f.actEditUndo()->trigger();
        EXPECT_EQ(tableNames(f, format.kind), mine);
        f.actEditRedo()->trigger();
        EXPECT_EQ(tableNames(f, format.kind), std::vector<std::string>{"FromFile"});
    }
}

TEST_F(TaskFilesTest, TheAlgorithmSettingsImportIsOneUndoStep) {
    TMainForm& f = make();
    const auto settings = [&f] {
        std::vector<std::string> cells;
        for (int row = 0; row < f.gridAlg->RowCount(); ++row)
            for (int col = 0; col < f.gridAlg->ColCount(); ++col)
                cells.push_back(f.gridAlg->Cells(col, row));
        return cells;
    };
    f.objective->setSpeed(0);
    f.LoadGrids();
    const std::vector<std::string> fromFile = settings();
    dialogAnswers = {path("alg.kba")};
    f.actSaveAlg->trigger();
    f.objective->setSpeed(2);
    f.LoadGrids();
    const std::vector<std::string> mine = settings();
    ASSERT_NE(mine, fromFile);
    dialogAnswers = {path("alg.kba")};
    f.actOpenAlg->trigger();
    EXPECT_EQ(settings(), fromFile);
    EXPECT_NE(f.modified, 0);
    f.actEditUndo()->trigger();
    EXPECT_EQ(settings(), mine);
}

TEST_F(TaskFilesTest, AFailedImportChangesNothing) {
    TMainForm& f = make();
    setTable(f, 4, {"FromFile"});
    dialogAnswers = {path("items.kbi")};
    f.actSaveItm->trigger();
    std::ifstream in(path("items.kbi"));
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream(path("cut.kbi")) << whole.substr(0, whole.size() / 2);
    for (const char* file : {"missing.kbi", "cut.kbi"}) {
        SCOPED_TRACE(file);
        setTable(f, 4, {"Mine1", "Mine2"});
        f.undoManager().clear();
        f.SetModified(0);
        alerts.calls.clear();
        dialogAnswers = {path(file)};
        f.actOpenItm->trigger();
        ASSERT_EQ(alerts.calls.size(), 1u);
        EXPECT_EQ(alerts.calls[0].key.rfind("io", 0), 0u);
        EXPECT_EQ(tableNames(f, 4), (std::vector<std::string>{"Mine1", "Mine2"}));
        EXPECT_TRUE(f.undoManager().actions().empty());
        EXPECT_EQ(f.modified, 0);
    }
}

// ---- Open of a file that holds one part of a task

// Open of a part file is that table's import: no question, the task's file, caption, recent list and
// pages stay, one undo step; Save then writes the task to its own file, never over the part file.
TEST_F(TaskFilesTest, OpenOfAPartFileImportsThatTableAndKeepsTheTasksFile) {
    struct Part {
        TAction* TMainForm::*save;
        int8_t kind;
        const char* file;
    };
    const Part parts[] = {
        {&TMainForm::actSaveItm, 4, "items.kbi"},
        {&TMainForm::actSaveItm, 4, "items.txt"},
        {&TMainForm::actSaveVeh, 2, "vehicles.xml"},
        {&TMainForm::actSavePal, 3, "pallets.kbp"},
    };
    {
        TMainForm& f = make();
        for (int8_t kind : {2, 3, 4})
            setTable(f, kind, {"FromFile"});
        for (const Part& part : parts) {
            dialogAnswers = {path(part.file)};
            (f.*part.save)->trigger();
        }
    }
    for (const Part& part : parts) {
        SCOPED_TRACE(part.file);
        TMainForm& f = changedTask();
        f.AddRecentFile(task);
        ASSERT_TRUE(f.AddSolutionPage(f.objective->newSolution("Plan"), ""));
        QWidget* page = f.pagerMain_->widget(1);
        std::map<int8_t, std::vector<std::string>> before;
        for (int8_t kind : {2, 3, 4})
            before[kind] = tableNames(f, kind);
        const size_t steps = f.undoManager().actions().size();
        const std::string partText = fileText(path(part.file));
        alerts.calls.clear();
        dialogAnswers = {path(part.file)};
        f.actOpen->trigger();

        EXPECT_TRUE(alerts.calls.empty());
        EXPECT_EQ(f.fileName, task);
        EXPECT_EQ(f.recentFiles, std::vector<std::string>{task});
        EXPECT_EQ(f.windowTitle(), "Quobel [task.kbx]*");
        for (int8_t kind : {2, 3, 4})
            EXPECT_EQ(tableNames(f, kind),
                      kind == part.kind ? std::vector<std::string>{"FromFile"} : before[kind])
                << int(kind);
        ASSERT_EQ(f.pagerMain_->count(), 2);
        EXPECT_EQ(f.pagerMain_->widget(1), page);
        ASSERT_EQ(f.undoManager().actions().size(), steps + 1);
        f.actEditUndo()->trigger();
        EXPECT_EQ(tableNames(f, part.kind), before[part.kind]);
        f.actEditRedo()->trigger();

        f.actSave->trigger();
        const std::vector<std::string> savedItems = part.kind == 4
                                                        ? std::vector<std::string>{"FromFile"}
                                                        : std::vector<std::string>{"Mine", "Changed"};
        EXPECT_EQ(itemsOfFile(task), savedItems);
        EXPECT_EQ(fileText(path(part.file)), partText);
        form.reset();
    }
}

// A results file opens its result on a page beside the pages shown, by Open and by Import Results.
TEST_F(TaskFilesTest, OpenOfAResultsFileOpensItBesideThePages) {
    for (TAction* TMainForm::*command : {&TMainForm::actOpen, &TMainForm::actOpenRes}) {
        SCOPED_TRACE(command == &TMainForm::actOpen ? "Open" : "Import Results");
        TMainForm& f = changedTask();
        f.AddRecentFile(task);
        ASSERT_TRUE(f.AddSolutionPage(f.objective->newSolution("Plan"), ""));
        QWidget* page = f.pagerMain_->widget(1);
        f.pagerMain_->setCurrentIndex(1);
        dialogAnswers = {path("results.kbr")};
        f.actSaveRes->trigger();
        f.pagerMain_->setCurrentIndex(0);
        alerts.calls.clear();
        dialogAnswers = {path("results.kbr")};
        (f.*command)->trigger();

        EXPECT_TRUE(alerts.calls.empty());
        ASSERT_EQ(f.pagerMain_->count(), 3);
        EXPECT_EQ(f.pagerMain_->widget(1), page);
        EXPECT_NE(f.SolFrameOfPage(f.pagerMain_->widget(2)), nullptr);
        EXPECT_EQ(f.fileName, task);
        EXPECT_EQ(f.recentFiles, std::vector<std::string>{task});
        EXPECT_EQ(tableNames(f, 4), (std::vector<std::string>{"Mine", "Changed"}));
        // Both results are the task's: Save keeps them.
        f.actSave->trigger();
        Ptr<Objective> saved(new Objective);
        ASSERT_EQ(saved->loadFile(task.c_str(), 0), 0);
        EXPECT_EQ(saved->solutions.size(), 2u);
        form.reset();
    }
}

// A whole task still replaces the task after the question: its file, the recent list, no pages, no
// history.
TEST_F(TaskFilesTest, OpenOfAWholeTaskReplacesTheTask) {
    TMainForm& f = changedTask();
    ASSERT_TRUE(f.AddSolutionPage(f.objective->newSolution("Plan"), ""));
    alerts.calls.clear();
    alerts.answers = {answerNo};
    dialogAnswers = {other};
    f.actOpen->trigger();
    expectAskedOnce();
    EXPECT_EQ(f.fileName, other);
    EXPECT_EQ(f.recentFiles, std::vector<std::string>{other});
    EXPECT_EQ(f.windowTitle(), "Quobel [other.kbx]");
    EXPECT_EQ(tableNames(f, 4), std::vector<std::string>{"Other"});
    EXPECT_EQ(f.pagerMain_->count(), 1);
    EXPECT_TRUE(f.undoManager().actions().empty());
}

// A stored result that fails the check of results from outside (a box beyond its vehicle) does not keep
// the task from opening, by Open or from the command line: that result is left out, one message names
// the file, the result and the reason, the sound result opens as before, and the task is marked changed
// until a save drops the other.
TEST_F(TaskFilesTest, OpenLeavesOutAStoredResultThatFailsItsCheck) {
    make();
    const Ptr<ZEFA::KBX::Solution> outside = testsupport::solvedLorryTask();
    outside->task->setName("outside");
    form->objective->addSolution(outside);
    form->objective->addSolution(testsupport::solvedLorryTask());
    const std::string file = writeTask("stored.kbx");
    std::string text = fileText(file);
    size_t at = text.find("name=\"pos_value\"", text.find("storage=\"BoxPos3dImpl\""));
    at = text.find("<element>0<", at);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 11, "<element>-1<");
    std::ofstream(file, std::ios::binary) << text;
    for (const bool commandLine : {false, true}) {
        SCOPED_TRACE(commandLine ? "command line" : "Open");
        alerts.calls.clear();
        TMainForm& f = commandLine ? make({file}) : make();
        if (!commandLine) {
            dialogAnswers = {file};
            f.actOpen->trigger();
        }
        // The warnings of reading that result come in the message of the read's other warnings.
        ASSERT_EQ(alerts.calls.size(), 2u);
        EXPECT_EQ(alerts.calls[1].key, "read_warnings");
        EXPECT_EQ(alerts.calls[1].details.rfind(file + ", line ", 0), 0u);
        EXPECT_EQ(alerts.calls[0].key, "results_left_out");
        EXPECT_EQ(alerts.calls[0].buttons, alertOk | alertErrorIcon);
        EXPECT_NE(alerts.calls[0].text.find("left out"), std::string::npos);
        EXPECT_EQ(
            alerts.calls[0].details.rfind(file + ", stored result 1 &quot;outside&quot;: The box of ", 0), 0u)
            << alerts.calls[0].details;
        EXPECT_NE(alerts.calls[0].details.find("lies outside &quot;lorry&quot;."), std::string::npos);
        EXPECT_EQ(f.fileName, file);
        EXPECT_EQ(f.recentFiles, std::vector<std::string>{file});
        ASSERT_EQ(f.pagerMain_->count(), 2);
        EXPECT_NE(f.SolFrameOfPage(f.pagerMain_->widget(1)), nullptr);
        // The task differs from its file: Save is at hand, and closing asks first.
        EXPECT_EQ(f.modified, 5);
        EXPECT_TRUE(f.actSave->isEnabled());
    }
    form->actSave->trigger();
    Ptr<Objective> saved(new Objective);
    ASSERT_EQ(saved->loadFile(file.c_str(), 0), 0);
    EXPECT_EQ(saved->solutions.size(), 1u);
    EXPECT_TRUE(saved->loadReport()->entries().empty());
}

// A read that succeeds but takes the file otherwise than it holds (a group name with ":", an element
// without its name) says so once, after the file is open, naming the file and each place; the same file
// without that fault, and a sound file of any kind, opens without a word.
TEST_F(TaskFilesTest, AReadThatTookAFileOtherwiseSaysSoOnce) {
    TMainForm& f = make();
    f.objective->items()->clear();
    Ptr<ZEFA::KBX::IItem3d> member = f.objective->newItem();
    member->setName("Kit:shelf");
    member->setQuantity(1);
    dynamic_cast<ZEFA::KBX::ItemType*>(member.get())->group_value = 1 | 2 << 16;
    f.objective->items()->push_back(member);
    f.LoadGrids();
    dialogAnswers = {path("kit.kbi")};
    f.actSaveItm->trigger();
    writeTask("kit.kbx");
    f.AddSolutionPage(testsupport::solvedLorryTask(), "");
    dialogAnswers = {path("plan.kbr")};
    f.actSaveRes->trigger();
    ASSERT_TRUE(alerts.calls.empty());

    const auto colonInGroupName = [](std::string& text) {
        const size_t at = text.find("<name>Kit</name>");
        text.replace(at, 16, "<name>Kit: A</name>");
        return at;
    };
    const auto elementWithoutName = [](std::string& text) {
        const size_t at = text.find("<element type=\"ULong\" name=\"speed\"");
        text.insert(at, "<element type=\"ULong\">7</element>\n");
        return at;
    };
    struct Case {
        const char* file;
        TAction* TMainForm::*open;
        std::function<size_t(std::string&)> damage; // answers where the fault lies
        const char* reason;
    } cases[] = {{"kit.kbx", &TMainForm::actOpen, colonInGroupName, "The group name &quot;Kit: A&quot;"},
                 {"kit.kbi", &TMainForm::actOpenItm, colonInGroupName, "The group name &quot;Kit: A&quot;"},
                 {"plan.kbr", &TMainForm::actOpen, elementWithoutName,
                  "XML Format Error: Property &quot;name&quot; is absent"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string file = path(c.file);
        alerts.calls.clear();
        dialogAnswers = {file};
        (f.*c.open)->trigger();
        EXPECT_TRUE(alerts.calls.empty());

        std::string text = fileText(file);
        const size_t at = c.damage(text);
        std::ofstream(file, std::ios::binary) << text;
        f.SetModified(0);
        dialogAnswers = {file};
        (f.*c.open)->trigger();
        ASSERT_EQ(alerts.calls.size(), 1u);
        EXPECT_EQ(alerts.calls[0].key, "read_warnings");
        EXPECT_EQ(alerts.calls[0].buttons, alertOk | alertErrorIcon);
        const std::string line = std::to_string(1 + std::count(text.begin(), text.begin() + at, '\n'));
        EXPECT_EQ(alerts.calls[0].details.rfind(file + ", line " + line + ": " + c.reason, 0), 0u)
            << alerts.calls[0].details;
    }
    EXPECT_EQ(f.pagerMain_->count(), 3); // the results file opened twice beside the task
    EXPECT_EQ(tableNames(f, 4), std::vector<std::string>{"Kit: A:shelf"});
}

// A part file named on the command line, or in a recent entry that an earlier version kept, is
// imported too.
TEST_F(TaskFilesTest, APartFileFromTheCommandLineOrAnOldRecentEntryIsImported) {
    make();
    setTable(*form, 4, {"FromFile"});
    const std::string items = path("items.kbi");
    dialogAnswers = {items};
    form->actSaveItm->trigger();
    form.reset();

    TMainForm& started = make({items});
    EXPECT_EQ(tableNames(started, 4), std::vector<std::string>{"FromFile"});
    EXPECT_EQ(started.fileName, "");
    EXPECT_TRUE(started.recentFiles.empty());
    EXPECT_NE(started.modified, 0);
    EXPECT_EQ(started.undoManager().actions().size(), 1u);
    form.reset();

    TMainForm& f = changedTask();
    f.AddRecentFile(items);
    alerts.calls.clear();
    f.mnRecentFiles->actions()[0]->trigger();
    EXPECT_TRUE(alerts.calls.empty());
    EXPECT_EQ(f.fileName, task);
    EXPECT_EQ(tableNames(f, 4), std::vector<std::string>{"FromFile"});
    EXPECT_NE(f.modified, 0);
}

// A file that declares entities is refused before anything else: no question, nothing changes.
TEST_F(TaskFilesTest, OpenRefusesAFileThatDeclaresEntitiesWithoutAsking) {
    TMainForm& f = changedTask();
    const std::string hostile = path("hostile.kbx");
    std::ofstream(hostile) << "<?xml version=\"1.0\"?>\n<!DOCTYPE zefa [\n<!ENTITY a \"aaaa\">\n]>\n"
                              "<zefa object=\"data\"><Item name=\"&a;\"/></zefa>\n";
    alerts.calls.clear();
    dialogAnswers = {hostile};
    f.actOpen->trigger();
    ASSERT_EQ(alerts.calls.size(), 1u);
    EXPECT_EQ(alerts.calls[0].key, "io004");
    EXPECT_NE(alerts.calls[0].details.find("line 3: entity declarations are not allowed"), std::string::npos)
        << alerts.calls[0].details;
    EXPECT_EQ(f.fileName, task);
    EXPECT_EQ(tableNames(f, 4), (std::vector<std::string>{"Mine", "Changed"}));
    EXPECT_NE(f.modified, 0);
    EXPECT_TRUE(f.recentFiles.empty());
}

// What is no regular file (a FIFO, a folder, a socket, a device, a batch script's name that is a FIFO),
// named on the command line, in the recent files or chosen in Open, is refused at once, naming the file
// and what it is, without the question; the task, its file and mark stay.
// A group of whole sets whose members' pieces make different numbers of sets (a file written elsewhere):
// the window opens it, takes the sets the members make together and says, naming the member, what count
// per set it takes; once the members agree, the file opens without a word. Before, the table took the
// other count and said nothing.
TEST_F(TaskFilesTest, OpenSaysWhatCountPerSetTheTableTakesOfMembersThatDoNotAgree) {
    TMainForm& f = make();
    const std::string file = path("sets.kbx");
    for (const uint32_t legs : {12u, 8u}) {
        SCOPED_TRACE(legs);
        Ptr<Objective> task(new Objective);
        const auto member = [&](const char* name, uint32_t quantity, uint32_t perSet) {
            Ptr<ZEFA::KBX::Item3dImpl> item(
                new ZEFA::KBX::Item3dImpl(name, 400, 300, 200, quantity, 0xFFAA00));
            item->group_value = 1u | (perSet << 16);
            item->mass_value = 5;
            task->items()->push_back(ZEFA::ptr_cast<ZEFA::KBX::IItem>(item));
        };
        member("Kit:frame", 24, 12);
        member("Kit:leg", legs, 4); // 12: three sets of 4 where the frames make two
        ASSERT_EQ(task->saveFile(file.c_str(), 0, nullptr, 1), 0);
        alerts.calls.clear();
        dialogAnswers = {file};
        f.actOpen->trigger();
        if (legs == 8) {
            EXPECT_TRUE(alerts.calls.empty());
            continue;
        }
        ASSERT_EQ(alerts.calls.size(), 1u);
        EXPECT_EQ(alerts.calls[0].key, "read_warnings");
        EXPECT_NE(
            alerts.calls[0].details.find("&quot;Kit:leg&quot; holds 12 pieces at 4 a set, where its group "
                                         "makes 2 sets: the table takes 6 a set."),
            std::string::npos)
            << alerts.calls[0].details;
    }
}

TEST_F(TaskFilesTest, OpenRefusesWhatIsNoRegularFileAtOnceNamingIt) {
    testsupport::TempDir files;
    std::vector<testsupport::NonRegularFile> cases = testsupport::nonRegularFiles(files, "task", ".kbx");
    cases.push_back(testsupport::nonRegularFiles(files, "run", ".pl")[0]);
    const auto expectRefused = [](const testsupport::RecordingAlerts::Call& call,
                                  const testsupport::NonRegularFile& c) {
        EXPECT_EQ(call.key, "io003");
        EXPECT_NE(call.details.find(c.path + ": it is a " + c.kind + ", not a regular file"),
                  std::string::npos)
            << call.details;
    };
    // Whichever FIFO a case names is set free should a reader wait on it.
    const auto endsAtOnce = [](const testsupport::NonRegularFile& c, const std::function<void()>& call) {
        const bool fifo = std::string(c.kind) == "fifo";
        return testsupport::endsWithoutWaiting(fifo ? std::filesystem::canonical(c.path).string() : "", call);
    };
    {
        std::vector<std::string> arguments;
        for (const testsupport::NonRegularFile& c : cases)
            arguments.push_back(c.path);
        TMainForm* started = nullptr;
        EXPECT_TRUE(endsAtOnce(cases[0], [&] { started = &make(arguments); }));
        ASSERT_EQ(alerts.calls.size(), cases.size());
        for (size_t i = 0; i < cases.size(); ++i)
            expectRefused(alerts.calls[i], cases[i]);
        EXPECT_EQ(started->fileName, "");
        EXPECT_TRUE(started->recentFiles.empty());
        form.reset();
    }
    TMainForm& f = changedTask();
    for (const bool fromRecent : {true, false}) {
        for (const testsupport::NonRegularFile& c : cases) {
            SCOPED_TRACE(c.path + (fromRecent ? " from the recent files" : " chosen in Open"));
            alerts.calls.clear();
            EXPECT_TRUE(endsAtOnce(c, [&] {
                if (fromRecent) {
                    f.AddRecentFile(c.path);
                    f.mnRecentFiles->actions()[0]->trigger();
                } else {
                    dialogAnswers = {c.path};
                    f.actOpen->trigger();
                }
            }));
            ASSERT_EQ(alerts.calls.size(), 1u);
            expectRefused(alerts.calls[0], c);
            EXPECT_EQ(f.fileName, task);
            EXPECT_EQ(tableNames(f, 4), (std::vector<std::string>{"Mine", "Changed"}));
            EXPECT_NE(f.modified, 0);
        }
    }
}

// What Open does with a file is told once, before the question, and the read keeps to it: a file told to
// be a part, or results, and rewritten into a whole task before it is read never replaces the task.
TEST_F(TaskFilesTest, AFileRewrittenAfterOpenToldWhatItIsIsReadAsItWasTold) {
    TMainForm& f = changedTask();
    setTable(f, 4, {"FromFile"});
    const std::string items = path("items.kbi");
    dialogAnswers = {items};
    f.actSaveItm->trigger();
    const std::string results = path("results.kbr");
    ASSERT_EQ(
        f.objective->saveFile(results.c_str(), ZEFA::KBX::dataSolution, f.objective->newSolution("Plan"), 1),
        0);
    setTable(f, 4, {"Mine", "Changed"});
    f.SetModified(4);
    const std::string wholeText = fileText(other);

    const TMainForm::OpenDecision asItems = f.OpenedAs(items);
    EXPECT_EQ(asItems.as, 4);
    const TMainForm::OpenDecision asResults = f.OpenedAs(results);
    EXPECT_EQ(asResults.as, 5);
    for (const std::string& file : {items, results})
        std::ofstream(file, std::ios::binary) << wholeText;
    alerts.calls.clear();
    bool replaced = true;
    // The part is taken from the whole task; the task, its file and its pages stay.
    EXPECT_EQ(f.OpenAs(items, asItems, &replaced), -4);
    EXPECT_FALSE(replaced);
    EXPECT_TRUE(alerts.calls.empty());
    EXPECT_EQ(tableNames(f, 4), std::vector<std::string>{"Other"});
    EXPECT_EQ(f.fileName, task);
    EXPECT_NE(f.modified, 0);
    // Results are read from a results file only.
    f.actEditUndo()->trigger();
    EXPECT_EQ(f.OpenAs(results, asResults, &replaced), 5);
    EXPECT_FALSE(replaced);
    ASSERT_EQ(alerts.calls.size(), 1u);
    EXPECT_EQ(alerts.calls[0].key, "io005");
    EXPECT_EQ(tableNames(f, 4), (std::vector<std::string>{"Mine", "Changed"}));
    EXPECT_EQ(f.fileName, task);
    EXPECT_EQ(f.pagerMain_->count(), 1);
}

// A file that Open cannot take (a spreadsheet, a file of another format, one gone since it was listed)
// is refused with its read's message and without the question; the task, its file and mark stay.
TEST_F(TaskFilesTest, OpenRefusesAFileItCannotTakeWithoutAsking) {
    TMainForm& f = changedTask();
    const std::string sheet = path("items.xlsx");
    const std::string notes = path("notes.dat");
    std::ofstream(sheet, std::ios::binary) << "PK\x03\x04 a workbook's zip";
    std::ofstream(notes) << "Boxes for Monday: 12 cartons\n";
    const struct {
        std::string file;
        bool fromRecent;
        const char* key;
        const char* detail;
    } cases[] = {
        {sheet, false, "io001", ""},
        {notes, false, "io004", "The file is no task file that this program reads."},
        {path("gone.kbx"), true, "io003", "The file does not exist or cannot be read."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const uint8_t modified = f.modified;
        alerts.calls.clear();
        if (c.fromRecent) {
            f.AddRecentFile(c.file);
            f.mnRecentFiles->actions()[0]->trigger();
        } else {
            dialogAnswers = {c.file};
            f.actOpen->trigger();
        }
        ASSERT_EQ(alerts.calls.size(), 1u);
        EXPECT_EQ(alerts.calls[0].key, c.key);
        EXPECT_NE(alerts.calls[0].details.find(c.detail), std::string::npos) << alerts.calls[0].details;
        EXPECT_EQ(f.fileName, task);
        EXPECT_EQ(tableNames(f, 4), (std::vector<std::string>{"Mine", "Changed"}));
        EXPECT_EQ(f.modified, modified);
    }
    // A whole task still asks first.
    alerts.calls.clear();
    alerts.answers = {answerCancel};
    dialogAnswers = {other};
    f.actOpen->trigger();
    expectAskedOnce();
    EXPECT_EQ(f.fileName, task);
}

} // namespace
} // namespace mainform
