// The file-error message: shown for failure codes only, keyed "io" and the code, with the error icon;
// a refused read adds its first errors (file, place, reason) and leaves the task and tables as they were.
#include "ui/main/MainFormFixture.h"

#include "engine/model/interfaces/IVehAxles.h"
#include "engine/model/items/ItemType.h"
#include "engine/model/results/PalletVehicle.h"
#include "engine/model/vehicles/VehicleList.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"
#include "ui/alert_form/FileErrorAlert.h"
#include "ui/grids/vehicles/VehGridColumns.h"
#include "ui/lang/TextWithDefault.h"
#include "ui/platform/TAdvStringGrid.h"

#include <functional>
#include <regex>
#include <tuple>

namespace mainform {
namespace {

using testsupport::TempDir;

// Flips the checksum that both headers of the archive give for the part, so that reading it fails.
void breakChecksum(const std::string& file, const std::string& part) {
    std::string bytes = TempDir::read(file);
    int patched = 0;
    for (size_t at = bytes.find(part); at != std::string::npos; at = bytes.find(part, at + 1)) {
        if (at >= 46 && bytes.compare(at - 46, 4, "PK\x01\x02") == 0)
            bytes[at - 46 + 16] = static_cast<char>(~bytes[at - 46 + 16]); // central directory entry
        else if (at >= 30 && bytes.compare(at - 30, 4, "PK\x03\x04") == 0)
            bytes[at - 30 + 14] = static_cast<char>(~bytes[at - 30 + 14]); // local header
        else
            continue;
        ++patched;
    }
    EXPECT_EQ(patched, 2);
    TempDir::write(file, bytes);
}

class FileErrorTest : public MainFormTest {
protected:
    // The window over a task of `count` item types, saved as the task it opened.
    TMainForm& withItems(int count) {
        TMainForm& f = make();
        for (int i = 0; i < count; ++i) {
            ZEFA::Ptr<ZEFA::KBX::IItem3d> item = f.objective->newItem();
            dynamic_cast<ZEFA::KBX::ItemType*>(item.get())->name_value = "Box " + std::to_string(i);
            item->setQuantity(2);
            f.objective->items()->push_back(item);
        }
        f.LoadGrids();
        EXPECT_EQ(f.OpenFile(writeTask("task.kbx"), 0), 0);
        return f;
    }
    // The items table's rows, every cell.
    static std::vector<std::string> itemRows(TMainForm& f) {
        std::vector<std::string> rows;
        for (int row = f.gridItm->FixedRows(); row < f.gridItm->RowCount(); ++row) {
            rows.emplace_back();
            for (int col = 0; col < f.gridItm->ColCount(); ++col)
                rows.back() += f.gridItm->Cells(col, row) + "|";
        }
        return rows;
    }
    // The last message: a refused read of the file, with the error icon.
    const testsupport::RecordingAlerts::Call& refusal(const std::string& key, const std::string& text) {
        EXPECT_FALSE(alerts.calls.empty());
        static const testsupport::RecordingAlerts::Call none{};
        if (alerts.calls.empty())
            return none;
        const auto& call = alerts.calls.back();
        EXPECT_EQ(call.key, key);
        EXPECT_EQ(call.text, text);
        EXPECT_EQ(call.buttons, alertOk | alertErrorIcon);
        return call;
    }
};

TEST_F(FileErrorTest, ShownOnlyForFailures) {
    TMainForm& f = make();
    for (int code : {0, -3, -8})
        EXPECT_FALSE(f.ShowFileError(code)) << code;
    EXPECT_TRUE(alerts.calls.empty());
    EXPECT_TRUE(f.ShowFileError(9));
    refusal("io009", "Error of input/output.");
    EXPECT_EQ(alerts.calls.back().details, "");
    EXPECT_EQ(textWithDefault(f.languages.currentLanguage().others["alert"], "io009", ""),
              "Error of input/output.");
}

TEST_F(FileErrorTest, ACutTaskNamesTheFileTheLineAndTheReason) {
    TMainForm& f = withItems(40);
    const std::string kept = TempDir::read(path("task.kbx"));
    const std::vector<std::string> rows = itemRows(f);
    const std::string cut = path("cut.kbx");
    TempDir::write(cut, kept.substr(0, kept.size() / 2));
    f.SetModified(1);

    EXPECT_EQ(f.OpenFile(cut, 0), 4);
    const std::string details = refusal("io004", "Bad format of file").details;
    EXPECT_EQ(details.rfind(cut + ": XMLError: line ", 0), 0u) << details;
    EXPECT_NE(details.find("Premature end of data"), std::string::npos) << details;
    // Nothing that was loaded is lost.
    EXPECT_EQ(f.fileName, path("task.kbx"));
    EXPECT_EQ(f.modified, 1);
    EXPECT_EQ(itemRows(f), rows);
    EXPECT_EQ(f.recentFiles.size(), 0u);
}

// Every number of the algorithm's settings in a hexadecimal form that does not read: one error each.
TEST_F(FileErrorTest, ManyFaultsShowTenThenHowManyMore) {
    TMainForm& f = withItems(1);
    const std::string task = TempDir::read(path("task.kbx"));
    const std::regex number("(type=\"U(Long|Short)\" name=\"[a-z_]+\">)[0-9]+<");
    const auto faults = static_cast<size_t>(
        std::distance(std::sregex_iterator(task.begin(), task.end(), number), std::sregex_iterator()));
    ASSERT_GT(faults, 10u);
    const std::string damaged = path("damaged.kbx");
    TempDir::write(damaged, std::regex_replace(task, number, "$010xZZ<"));

    EXPECT_EQ(f.OpenFile(damaged, 0), 8);
    const std::string details = refusal("io008", "Error of input/output.").details;
    std::vector<std::string> lines;
    for (size_t start = 0, end = 0; end != std::string::npos; start = end + 1) {
        end = details.find('\n', start);
        lines.push_back(details.substr(start, end == std::string::npos ? end : end - start));
    }
    ASSERT_EQ(lines.size(), 11u) << details;
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(lines[i].rfind(damaged + ", line ", 0), 0u) << lines[i];
        EXPECT_NE(lines[i].find("bad format of HEX value"), std::string::npos) << lines[i];
    }
    EXPECT_EQ(lines[10], "and " + std::to_string(faults - 10) + " more");
    EXPECT_EQ(f.fileName, path("task.kbx"));
}

// A number a field holds but its column does not (an item quantity above 1,000,000) refuses the file where
// the grids take its tables, naming table, row and column: Open keeps the task, an import its table.
TEST_F(FileErrorTest, ANumberBeyondItsColumnsBoundsRefusesTheTables) {
    TMainForm& f = withItems(3);
    const std::vector<std::string> rows = itemRows(f);
    std::string task = TempDir::read(path("task.kbx"));
    task.replace(task.find("<quantity>2</quantity>"), 22, "<quantity>2000000</quantity>");
    const std::string whole = path("over.kbx");
    TempDir::write(whole, task);
    ASSERT_EQ(f.objective->saveFile(path("items.txt").c_str(), 4, nullptr, 1), 0);
    std::string text = TempDir::read(path("items.txt"));
    text.replace(text.find("\t2\t"), 3, "\t2000000\t");
    TempDir::write(path("items.txt"), text);
    f.undoManager().clear();

    // A TXT file keeps a blank of a name as "_".
    for (const auto& [file, kind, name] : {std::tuple{whole, int8_t{0}, "Box 0"},
                                           {whole, int8_t{4}, "Box 0"},
                                           {path("items.txt"), int8_t{0}, "Box_0"}}) {
        SCOPED_TRACE(file + " as " + std::to_string(kind));
        EXPECT_EQ(f.OpenFile(file, kind), 8);
        EXPECT_EQ(refusal("io008", "Error of input/output.").details,
                  file + ", Items, row 1 (" + name + "), column Quantity: Max quantity of items is 1000000.");
        EXPECT_EQ(itemRows(f), rows);
        EXPECT_EQ(f.objective->items()->front()->quantity(), 2u);
        EXPECT_EQ(f.fileName, path("task.kbx"));
        EXPECT_EQ(f.modified, 0);
        EXPECT_TRUE(f.undoManager().actions().empty());
    }
}

// A size or count that its cell cannot show as a whole number of 32 bits, or that lies below its bound
// while a rule of the row fails too, refuses the task naming row, column and the bound it passes; a count
// of all ones (no limit) opens.
TEST_F(FileErrorTest, ASizeOrCountPastWhatItsCellHoldsRefusesTheTaskNamingTheBound) {
    TMainForm& f = withItems(1);
    ZEFA::Ptr<ZEFA::KBX::IVehicle> lorry = f.objective->newVehicle(1, "Lorry", nullptr);
    for (uint16_t axis = 0; axis < 3; ++axis)
        lorry->setSize(axis, 6000);
    lorry->setQuantity(1);
    dynamic_cast<ZEFA::KBX::IVehAxles&>(*lorry).setFrontAxlePos(1000);
    f.objective->vehicles()->push_back(lorry);
    Ptr<ZEFA::KBX::PalletVehicle> pallet = f.objective->newPallet();
    pallet->setName("Euro");
    f.objective->pallets()->push_back(pallet);
    f.LoadGrids();
    ASSERT_EQ(f.OpenFile(writeTask("task.kbx"), 0), 0);
    const std::vector<std::string> rows = itemRows(f);
    struct Case {
        const char* name;
        std::function<void(uint32_t)> set; // on the opened task, put back after the file is written
        uint32_t value, kept;
        const char* place;
        const char* message; // empty: the task opens
    };
    // The entries of the task the window holds.
    auto vehicle = [&] { return f.objective->vehicles()->front(); };
    auto type = [&] { return dynamic_cast<ZEFA::KBX::ItemType*>(f.objective->items()->front().get()); };
    auto pallets = [&] { return f.objective->pallets()->front(); };
    const Case cases[] = {
        {"length 3e9", [&](uint32_t v) { vehicle()->setSize(0, v); }, 3000000000u, 6000,
         "Vehicles, row 1 (Lorry), column Length", "Max length of vehicle is 100000000."},
        {"length 2^32 - 1", [&](uint32_t v) { vehicle()->setSize(0, v); }, 4294967295u, 6000,
         "Vehicles, row 1 (Lorry), column Length", "Max length of vehicle is 100000000."},
        {"length 0 before its front axle", [&](uint32_t v) { vehicle()->setSize(0, v); }, 0, 6000,
         "Vehicles, row 1 (Lorry), column Length", "Min length of vehicle is 1."},
        {"height 3e9", [&](uint32_t v) { vehicle()->setSize(2, v); }, 3000000000u, 6000,
         "Vehicles, row 1 (Lorry), column Height", "Max height of vehicle is 100000000."},
        {"vehicle quantity 3e9", [&](uint32_t v) { vehicle()->setQuantity(v); }, 3000000000u, 1,
         "Vehicles, row 1 (Lorry), column Quantity", "Max quantity of vehicles is 1000000."},
        {"item length 2^31", [&](uint32_t v) { type()->size_value[0] = v; }, 2147483648u, 1000,
         "Items, row 1 (Box 0), column Length", "Max length of item is 100000000."},
        {"pallet quantity 3e9", [&](uint32_t v) { pallets()->setQuantity(v); }, 3000000000u, 1,
         "Pallets, row 1 (Euro), column Quantity", "Max quantity of pallets is 1000000."},
        {"pan height 100000001",
         [&](uint32_t v) { dynamic_cast<ZEFA::KBX::PalletVehicle&>(*pallets()).setPanHeight(v); }, 100000001u,
         100, "Pallets, row 1 (Euro), column Pan H.", "Max height of pan is 100000000."},
        {"vehicle quantity without limit", [&](uint32_t v) { vehicle()->setQuantity(v); }, 4294967295u, 1, "",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        alerts.calls.clear();
        c.set(c.value);
        const std::string file = writeTask("case.kbx");
        c.set(c.kept);
        if (!*c.message) {
            EXPECT_EQ(f.OpenFile(file, 0), 0);
            EXPECT_TRUE(alerts.calls.empty());
            EXPECT_EQ(f.gridVeh->Cells(vgcQuantity, f.gridVeh->FixedRows()), "");
            continue;
        }
        EXPECT_EQ(f.OpenFile(file, 0), 8);
        EXPECT_EQ(refusal("io008", "Error of input/output.").details,
                  file + ", " + c.place + ": " + c.message);
        EXPECT_EQ(itemRows(f), rows);
        EXPECT_EQ(f.fileName, path("task.kbx"));
    }
}

TEST_F(FileErrorTest, ABrokenSpreadsheetNamesTheFileTheSheetAndTheReason) {
    TMainForm& f = withItems(3);
    const std::string sheet = path("items.xls");
    dialogAnswers = {sheet};
    f.actSaveItm->trigger();
    ASSERT_TRUE(alerts.calls.empty());
    breakChecksum(sheet, "xl/worksheets/sheet1.xml");
    const std::vector<std::string> rows = itemRows(f);

    const int code = f.OpenFile(sheet, 4);
    EXPECT_GT(code, 0);
    const std::string details = refusal(fileErrorKey(code), fileErrorText(code)).details;
    const std::string place = sheet + ", sheet &quot;Sheet1&quot;: ";
    EXPECT_EQ(details.rfind(place, 0), 0u) << details;
    EXPECT_GT(details.size(), place.size()) << details;
    EXPECT_EQ(itemRows(f), rows);
    EXPECT_EQ(f.fileName, path("task.kbx"));
}

// A failed save or export names the file and the system's reason below the message; the task's file, its
// mark and the earlier file stay.
TEST_F(FileErrorTest, AFailedWriteNamesTheFileAndTheSystemsReason) {
    TMainForm& f = withItems(3);
    const std::string task = TempDir::read(path("task.kbx"));
    // Results are exported from a result page.
    ASSERT_TRUE(f.AddSolutionPage(f.objective->newSolution("Plan"), ""));
    f.SetModified(4);
    struct Case {
        TAction* TMainForm::*action;
        const char* file;
        rlim_t sizeLimit; // 0: none
        const char* key;
        const char* reason;
    } cases[] = {
        {&TMainForm::actSaveAs, "missing/task.kbx", 0, "io003", "No such file or directory"},
        {&TMainForm::actSave, "task.kbx", 100, "io008", "File too large"},
        {&TMainForm::actSaveItm, "items.txt", 100, "io008", "File too large"},
        {&TMainForm::actSaveItm, "task.kbx/items.xls", 0, "io003", "Not a directory"},
        {&TMainForm::actSaveRes, "missing/result.kbr", 0, "io003", "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        alerts.calls.clear();
        dialogAnswers = {path(c.file)};
        const bool existed = std::filesystem::exists(path(c.file));
        f.pagerMain_->setCurrentIndex(c.action == &TMainForm::actSaveRes ? 1 : 0);
        {
            std::unique_ptr<testsupport::FileSizeLimit> limit;
            if (c.sizeLimit)
                limit = std::make_unique<testsupport::FileSizeLimit>(c.sizeLimit);
            (f.*c.action)->trigger();
        }
        ASSERT_EQ(alerts.calls.size(), 1u);
        refusal(c.key, fileErrorText(std::stoi(c.key + 2)));
        const std::string& details = alerts.calls[0].details;
        EXPECT_NE(details.find(path(c.file)), std::string::npos) << details;
        EXPECT_NE(details.find(c.reason), std::string::npos) << details;
        EXPECT_EQ(std::filesystem::exists(path(c.file)), existed);
        EXPECT_EQ(f.fileName, path("task.kbx"));
        EXPECT_EQ(f.modified, 4);
    }
    EXPECT_EQ(TempDir::read(path("task.kbx")), task);
}

TEST_F(FileErrorTest, ADamagedLanguageFileIsShownOnceAtStart) {
    const std::string lang = path("lang");
    std::filesystem::create_directories(lang + "/en");
    TempDir::write(lang + "/default.lng", "");
    TempDir::write(lang + "/en/text.xml",
                   "<?xml version=\"1.0\"?>\n<kbx_text lang=\"English\">\n<forms>\n</kbx_text>\n");
    TMainForm& f = make();
    ASSERT_EQ(alerts.calls.size(), 1u);
    const std::string details = refusal("io004", "Bad format of file").details;
    EXPECT_EQ(details.rfind(lang + "/en/text.xml, line 4: ", 0), 0u) << details;
    EXPECT_NE(details.find("mismatch"), std::string::npos) << details;
    f.ShowRefusedLanguageFiles();
    EXPECT_EQ(alerts.calls.size(), 1u);
}

// Settings that cannot be kept are named once, at the start, with the system's reason, titled by what
// failed: the reading of the file, or only the writing where the file was read or there is none; the
// window's quit, which writes them, says nothing more.
TEST_F(FileErrorTest, SettingsThatCannotBeKeptAreNamedOnceAtStartByWhatFailed) {
    const std::string ownHome = std::getenv("XDG_CONFIG_HOME");
    const auto readOnly = [](char*) {
        errno = EROFS;
        return -1;
    };
    struct Case {
        const char* label;
        std::function<void(const std::string& home)> make;
        const char* key;
        const char* title;
        const char* details;
    };
    const std::string keptForSession =
        "; the program keeps its settings for this session only and leaves the file as it is";
    const std::vector<Case> cases = {
        {"a file that cannot be read",
         [](const std::string& home) {
             std::filesystem::create_directories(home + "/quobel");
             std::filesystem::create_symlink("quobel.conf", home + "/quobel/quobel.conf");
         },
         "io003", "Can't open file.",
         ": it cannot be read: Too many levels of symbolic links; the program runs on default settings and "
         "leaves the file as it is"},
        {"a folder that cannot be made",
         [](const std::string& home) { TempDir::write(home + "/quobel", "not a folder"); },
         "settings_unwritable", "Can't write the settings file.",
         ": its folder cannot be written: Not a directory"},
        {"a file read in a read-only folder",
         [&](const std::string& home) {
             TempDir::write(home + "/quobel/quobel.conf", "[General]\nlang=en\n");
             makeSettingsProbe = readOnly;
         },
         "settings_unwritable", "Can't write the settings file.",
         ": its folder cannot be written: Read-only file system"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        alerts.calls.clear();
        TempDir home;
        c.make(home.path());
        const std::string before = TempDir::read(home.path() + "/quobel");
        setenv("XDG_CONFIG_HOME", home.path().c_str(), 1);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(home.path()));
        useProgramSettingsRoot();
        makeSettingsProbe = ::mkstemp;
        make();
        ASSERT_EQ(alerts.calls.size(), 1u);
        const std::string details = refusal(c.key, c.title).details;
        EXPECT_EQ(details, home.path() + "/quobel/quobel.conf" + c.details +
                               (std::string(c.key) == "io003" ? "" : keptForSession));
        form->close();
        form.reset();
        EXPECT_EQ(alerts.calls.size(), 1u);
        EXPECT_EQ(TempDir::read(home.path() + "/quobel"), before);
    }
    setenv("XDG_CONFIG_HOME", ownHome.c_str(), 1);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(ownHome));
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, "/etc/xdg");
    useProgramSettingsRoot();
}

// Settings whose folder is taken away while the program runs: the first store that fails (the recent
// files' list once a file is opened) says so once, as the start does; later stores say nothing more.
TEST_F(FileErrorTest, SettingsThatCannotBeStoredWhileTheProgramRunsAreNamedOnce) {
    const std::string ownHome = std::getenv("XDG_CONFIG_HOME");
    TempDir home;
    setenv("XDG_CONFIG_HOME", home.path().c_str(), 1);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(home.path()));
    useProgramSettingsRoot();
    TMainForm& f = make();
    f.StoreRecentFiles();
    ASSERT_TRUE(alerts.calls.empty());
    std::filesystem::remove_all(home.path() + "/quobel");
    TempDir::write(home.path() + "/quobel", "not a folder");
    f.AddRecentFile(writeTask("task.kbx"));
    ASSERT_EQ(alerts.calls.size(), 1u);
    EXPECT_EQ(refusal("settings_unwritable", "Can't write the settings file.").details,
              home.path() +
                  "/quobel/quobel.conf: its folder cannot be written: Not a directory; the settings "
                  "changed now are not stored");
    f.StoreRecentFiles();
    form->close();
    form.reset();
    EXPECT_EQ(alerts.calls.size(), 1u);
    setenv("XDG_CONFIG_HOME", ownHome.c_str(), 1);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(ownHome));
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, "/etc/xdg");
    useProgramSettingsRoot();
}

} // namespace
} // namespace mainform
