// The file-error message: shown for failure codes only, keyed "io" and the code, with the error icon;
// a refused read adds its first errors (file, place, reason) and leaves the task and tables as they were.
#include "ui/main/MainFormFixture.h"

#include "engine/model/items/ItemType.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"
#include "ui/alert_form/FileErrorAlert.h"
#include "ui/lang/TextWithDefault.h"
#include "ui/platform/TAdvStringGrid.h"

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

// Settings whose folder cannot be written are named once, at the start, with the system's reason; the
// window's quit, which writes them, says nothing more.
TEST_F(FileErrorTest, SettingsThatCannotBeKeptAreNamedOnceAtStart) {
    const std::string ownHome = std::getenv("XDG_CONFIG_HOME");
    TempDir home;
    TempDir::write(home.path() + "/quobel", "not a folder");
    setenv("XDG_CONFIG_HOME", home.path().c_str(), 1);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(home.path()));
    useProgramSettingsRoot();
    make();
    ASSERT_EQ(alerts.calls.size(), 1u);
    EXPECT_EQ(refusal("io003", fileErrorText(3)).details,
              home.path() + "/quobel/quobel.conf: its folder cannot be written: Not a directory; the program "
                            "keeps its settings for this session only and leaves the file as it is");
    form->close();
    form.reset();
    EXPECT_EQ(alerts.calls.size(), 1u);
    EXPECT_EQ(TempDir::read(home.path() + "/quobel"), "not a folder");
    setenv("XDG_CONFIG_HOME", ownHome.c_str(), 1);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(ownHome));
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, "/etc/xdg");
    useProgramSettingsRoot();
}

} // namespace
} // namespace mainform
