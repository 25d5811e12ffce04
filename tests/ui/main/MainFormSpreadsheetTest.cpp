// The tables' spreadsheet commands of the main window: the dialogs offer the workbook first, workbooks
// named in any letter case are written and read back by the exchange, and Import Items reads their
// cells as the sheet holds them, naming each tick a row's kind cannot keep, and says what is wrong with
// a damaged workbook. An items .txt export tells of the names its format changes, and a vehicles
// workbook keeps a semi-trailer's anchor.
#include "ui/main/MainFormFixture.h"
#include "ui/main/ShippedFixture.h"

#include "engine/model/interfaces/IVehInfo.h"
#include "engine/model/items/ItemType.h"
#include "engine/model/results/PalletVehicle.h"
#include "engine/model/vehicles/VehicleList.h"
#include "support/TempDir.h"
#include "ui/grids/items/ItmGridColDescr.h"
#include "ui/grids/spreadsheet/BiffBookMaker.h"
#include "ui/grids/spreadsheet/WorkbookReader.h"
#include "ui/grids/spreadsheet/XlsxBookMaker.h"
#include "ui/platform/TAction.h"
#include "ui/platform/TAdvStringGrid.h"

#include <algorithm>
#include <functional>
#include <regex>

namespace mainform {
namespace {

using testsupport::TempDir;

TEST_F(MainFormTest, TheTablesDialogsOfferTheWorkbookFirstAmongSpreadsheets) {
    TMainForm& f = make();
    const std::string sheets = "Excel workbook (*.xlsx)|*.xlsx|Microsoft Office Excel (*.xls)|*.xls|";
    for (TAction* action :
         {f.actOpenVeh, f.actSaveVeh, f.actOpenPal, f.actSavePal, f.actOpenItm, f.actSaveItm}) {
        SCOPED_TRACE(action->objectName().toStdString());
        lastFilter.clear();
        action->trigger();
        const size_t at = lastFilter.find(sheets);
        EXPECT_NE(at, std::string::npos) << lastFilter;
        EXPECT_EQ(lastFilter.find("xls"), at + std::string("Excel workbook (*.").size()) << lastFilter;
    }
}

TEST_F(MainFormTest, AWorkbookNamedInCapitalsIsWrittenAndReadBack) {
    TMainForm& f = make();
    for (const char* name : {"Box, large", "crate"}) {
        ZEFA::Ptr<ZEFA::KBX::IItem3d> item = f.objective->newItem();
        dynamic_cast<ZEFA::KBX::ItemType*>(item.get())->name_value = name;
        item->setQuantity(2);
        f.objective->items()->push_back(item);
    }
    f.LoadGrids();
    const auto names = [&f] {
        std::vector<std::string> texts;
        for (int row = f.gridItm->FixedRows(); row < f.gridItm->RowCount() - 1; ++row)
            texts.push_back(f.gridItm->Cells(3, row));
        return texts;
    };
    const std::vector<std::string> before = names();
    ASSERT_EQ(before.size(), 2u);

    const std::string sheet = path("Items.XLSX");
    dialogAnswers = {sheet};
    f.actSaveItm->trigger();
    EXPECT_TRUE(alerts.calls.empty());
    EXPECT_EQ(TempDir::read(sheet).substr(0, 2), "PK");

    f.objective->items()->clear();
    f.LoadGrids();
    ASSERT_TRUE(names().empty());
    dialogAnswers = {sheet};
    f.actOpenItm->trigger();
    EXPECT_TRUE(alerts.calls.empty());
    EXPECT_EQ(names(), before);
    EXPECT_EQ(f.objective->items()->size(), 2u);
}

TEST_F(MainFormTest, AnExportNamedWithoutExtensionWritesTheTypeChosenAndAsksNamingTheFileItReplaces) {
    TMainForm& f = make();
    ZEFA::Ptr<ZEFA::KBX::IItem3d> item = f.objective->newItem();
    dynamic_cast<ZEFA::KBX::ItemType*>(item.get())->name_value = "crate";
    f.objective->items()->push_back(item);
    f.LoadGrids();
    const std::string older = path("items.kbi");
    TempDir::write(older, "an items file of another task");
    // The workbook type picked in the dialog, the name typed without extension.
    TFileDialog::scriptedExecute = [this](TFileDialog& dialog) {
        const size_t at = dialog.Filter.find("|*.xlsx");
        dialog.FilterIndex =
            static_cast<int>(std::count(dialog.Filter.begin(), dialog.Filter.begin() + at, '|') / 2 + 1);
        dialog.FileName = path("items");
        return at != std::string::npos;
    };
    const std::string sheet = path("items.xlsx");
    f.actSaveItm->trigger();
    EXPECT_TRUE(alerts.calls.empty());
    EXPECT_EQ(TempDir::read(sheet).substr(0, 2), "PK");
    EXPECT_EQ(TempDir::read(older), "an items file of another task");

    TempDir::write(sheet, "mine");
    alerts.answers = {answerNo, answerYes};
    f.actSaveItm->trigger();
    ASSERT_EQ(alerts.calls.size(), 1u);
    EXPECT_EQ(alerts.calls[0].key, "can_overwrite");
    EXPECT_EQ(alerts.calls[0].text, " File already Exists. Overwrite?");
    EXPECT_EQ(alerts.calls[0].details, sheet);
    EXPECT_EQ(TempDir::read(sheet), "mine");
    f.actSaveItm->trigger();
    EXPECT_EQ(alerts.calls.size(), 2u);
    EXPECT_EQ(TempDir::read(sheet).substr(0, 2), "PK");
    EXPECT_EQ(TempDir::read(older), "an items file of another task");
}

// An items .txt writes a name's blanks as "_": its export says so once, naming the first such name as it
// reads back and the files that keep names; the other files say nothing.
TEST_F(MainFormTest, AnItemsTxtExportSaysOnceThatNamesWithBlanksReadBackChanged) {
    TMainForm& f = make();
    for (const char* name : {"crate", "Set A & B", "Box\tlarge"}) {
        ZEFA::Ptr<ZEFA::KBX::IItem3d> item = f.objective->newItem();
        dynamic_cast<ZEFA::KBX::ItemType*>(item.get())->name_value = name;
        f.objective->items()->push_back(item);
    }
    f.LoadGrids();
    const std::string text = path("items.txt");
    dialogAnswers = {text};
    f.actSaveItm->trigger();
    ASSERT_EQ(alerts.calls.size(), 1u);
    EXPECT_EQ(alerts.calls[0].key, "txt_blanks");
    EXPECT_EQ(alerts.calls[0].text,
              "An items .txt writes each blank of a name as \"_\", so names with blanks "
              "read back changed. Items files (.kbi) keep names as they are, and workbooks "
              "(.xlsx) every name but one of blanks alone.");
    EXPECT_EQ(alerts.calls[0].details, "\"Set A &amp; B\" reads back as \"Set_A_&amp;_B\"");
    alerts.calls.clear();
    for (const char* other : {"items.kbi", "items.xlsx"}) {
        dialogAnswers = {path(other)};
        f.actSaveItm->trigger();
    }
    EXPECT_TRUE(alerts.calls.empty());
    // What the .txt holds reads back so.
    ASSERT_LE(f.objective->loadFile(text.c_str(), 4), 0);
    std::vector<std::string> names;
    for (const auto& item : *f.objective->items())
        names.push_back(item->name());
    EXPECT_EQ(names, (std::vector<std::string>{"crate", "Set_A_&_B", "Box_large"}));
}

// A workbook reads a cell of blanks alone as an empty one, so a name of blanks alone, or an empty one, does
// not read back: an export of any table holding one says so once, naming the first such cell, and the row
// reads back with a new row's name. Names that read back as written (blanks around them too) say nothing, nor
// does the table's own file.
TEST_F(MainFormTest, AWorkbookExportSaysOnceThatANameOfBlanksAloneReadsBackAsNone) {
    TMainForm& f = make();
    const auto items = [&f](std::vector<std::pair<const char*, uint32_t>> named) {
        return [&f, named] {
            f.objective->items()->clear();
            for (const auto& [name, group] : named) {
                ZEFA::Ptr<ZEFA::KBX::IItem3d> item = f.objective->newItem();
                auto* type = dynamic_cast<ZEFA::KBX::ItemType*>(item.get());
                type->name_value = name;
                type->group_value = group;
                f.objective->items()->push_back(item);
            }
        };
    };
    const auto vehicle = [&f] {
        ZEFA::Ptr<ZEFA::KBX::IVehicle> lorry = f.objective->newVehicle(1, " ", nullptr);
        for (uint16_t axis = 0; axis < 3; ++axis)
            lorry->setSize(axis, 2400);
        f.objective->vehicles()->push_back(lorry);
    };
    const auto pallet = [&f](const char* name) {
        return [&f, name] {
            f.objective->pallets()->clear();
            ZEFA::Ptr<ZEFA::KBX::PalletVehicle> eur = f.objective->newPallet();
            eur->setName(name);
            f.objective->pallets()->push_back(eur);
        };
    };
    const uint32_t groupOne = 1u | 1u << 16; // group 1, one piece a set
    const struct {
        const char* what;
        std::function<void()> fill;
        TAction* save;
        TAction* open;
        TAdvStringGrid* grid;
        const char* ownFile;
        std::string place;   // the cell the note names; empty: none
        std::regex readBack; // the name cells read back, each followed by ","
    } tables[] = {
        {"items", items({{"  padded  ", 0}, {"   ", 0}, {"\t", 0}}), f.actSaveItm, f.actOpenItm, f.gridItm,
         ".kbi", "Items, row 2 (   ), column Name", std::regex("  padded  ,item[0-9]+,item[0-9]+,")},
        {"a group", items({{"  :box", groupOne}, {"   ", 0}}), f.actSaveItm, f.actOpenItm, f.gridItm, ".kbi",
         "Items, row 2 (box), column G-Name", std::regex(",box,item[0-9]+,")},
        {"vehicles", vehicle, f.actSaveVeh, f.actOpenVeh, f.gridVeh, ".kbv",
         "Vehicles, row 1 ( ), column Name", std::regex("vehicle[0-9]+,")},
        {"pallets", pallet("EUR"), f.actSavePal, f.actOpenPal, f.gridPal, ".kbp", "", std::regex("EUR,")},
        {"an empty name", items({{"crate", 0}, {"", 0}}), f.actSaveItm, f.actOpenItm, f.gridItm, ".kbi",
         "Items, row 2, column Name", std::regex("crate,item[0-9]+,")},
        {"an empty pallet name", pallet(""), f.actSavePal, f.actOpenPal, f.gridPal, ".kbp",
         "Pallets, row 1, column Name", std::regex("pal[0-9]+,")},
    };
    for (const auto& t : tables) {
        SCOPED_TRACE(t.what);
        t.fill();
        f.LoadGrids();
        alerts.calls.clear();
        dialogAnswers = {path(std::string(t.what) + t.ownFile)};
        t.save->trigger();
        EXPECT_TRUE(alerts.calls.empty());
        const std::string sheet = path(std::string(t.what) + ".xlsx");
        dialogAnswers = {sheet};
        t.save->trigger();
        if (t.place.empty()) {
            EXPECT_TRUE(alerts.calls.empty());
        } else {
            ASSERT_EQ(alerts.calls.size(), 1u);
            EXPECT_EQ(alerts.calls[0].key, "workbook_blanks");
            EXPECT_EQ(alerts.calls[0].text,
                      "A workbook reads a cell of blanks alone as an empty one, so a name of blanks alone "
                      "reads back as none, and a row without a name takes a new row's. The tables' own "
                      "files (.kbi, .kbv, .kbp) keep names as they are.");
            EXPECT_EQ(alerts.calls[0].details, t.place);
        }
        alerts.calls.clear();
        dialogAnswers = {sheet};
        t.open->trigger();
        EXPECT_TRUE(alerts.calls.empty());
        std::string names;
        for (int row = t.grid->FixedRows(); row < t.grid->RowCount() - 1; ++row)
            names += t.grid->Cells(t.grid->FixedCols(), row) + ",";
        EXPECT_TRUE(std::regex_match(names, t.readBack)) << names;
    }
}

// A workbook holds a vehicle as its table shows it: an export of vehicles of which one has a card text, a
// picture, a database id or a name in another language says so once, naming the first such vehicle;
// vehicles without them say nothing, nor does the vehicles file.
TEST_F(MainFormTest, AVehiclesWorkbookExportSaysOnceWhatItDoesNotHoldOfTheVehicles) {
    TMainForm& f = make();
    using Give = std::function<void(ZEFA::KBX::IVehicle&, ZEFA::KBX::IVehInfo&)>;
    const struct {
        const char* what;
        Give give;
        bool noted;
    } cases[] = {
        {"information", [](auto&, auto& card) { card.setInfo("Two axles, rear door"); }, true},
        {"brand", [](auto&, auto& card) { card.setBrand("Iveco"); }, true},
        {"picture", [](auto&, auto& card) { card.setPict("lorry"); }, true},
        {"image", [](auto&, auto& card) { card.setImage("lorry"); }, true},
        {"database id", [](auto& vehicle, auto&) { vehicle.setDbId(7); }, true},
        {"name in another language",
         [](auto& vehicle, auto& card) {
             card.setLanguage("de");
             vehicle.setName("LKW");
             card.setLanguage("");
         },
         true},
        {"the same name in another language",
         [](auto& vehicle, auto& card) {
             const std::string own = vehicle.name();
             card.setLanguage("de");
             vehicle.setName(own);
             card.setLanguage("");
         },
         false},
        {"nothing", [](auto&, auto&) {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        f.objective->vehicles()->clear();
        for (const char* name : {"Plain", "Lorry", "Second"}) {
            ZEFA::Ptr<ZEFA::KBX::IVehicle> lorry = f.objective->newVehicle(1, name, nullptr);
            if (std::string(name) != "Plain")
                c.give(*lorry, dynamic_cast<ZEFA::KBX::IVehInfo&>(*lorry));
            f.objective->vehicles()->push_back(lorry);
        }
        f.LoadGrids();
        for (const char* extension : {".kbv", ".xlsx", ".xls"}) {
            SCOPED_TRACE(extension);
            alerts.calls.clear();
            dialogAnswers = {path(std::string(c.what) + extension)};
            f.actSaveVeh->trigger();
            if (!c.noted || std::string(extension) == ".kbv") {
                EXPECT_TRUE(alerts.calls.empty());
                continue;
            }
            ASSERT_EQ(alerts.calls.size(), 1u);
            EXPECT_EQ(alerts.calls[0].key, "workbook_unheld_vehicle_texts");
            EXPECT_EQ(alerts.calls[0].text,
                      "A workbook holds a vehicle as the vehicles table shows it: its card's texts, its "
                      "picture, its database id and its names in other languages are not written, and a "
                      "vehicle read back from it has none of them. Vehicles files (.kbv) keep them.");
            EXPECT_EQ(alerts.calls[0].details, "Vehicles, row 2 (Lorry)");
        }
    }
}

// A semi-trailer's king-pin travels in a vehicles workbook: the shipped semi-trailer's vehicles exported
// and imported again save the anchor and the axles the example gave, from an .xlsx and an .xls alike.
TEST_F(MainFormTest, AVehiclesWorkbookKeepsASemiTrailersAnchor) {
    TMainForm& f = make();
    ASSERT_EQ(f.OpenFile(shippedProgramDir + "/examp/en/axles_semitrailer.kbx", 0), 0);
    // The anchor and axle elements of the task as saved.
    const auto saved = [&](const std::string& name) {
        static const std::regex part("<(anchor|axle_front|axle_back)>[\\s\\S]*?</\\1>");
        const std::string text = TempDir::read(writeTask(name));
        std::string parts;
        for (std::sregex_iterator at(text.begin(), text.end(), part), end; at != end; ++at)
            parts += at->str();
        return parts;
    };
    const std::string given = saved("given.kbx");
    ASSERT_NE(given.find("<anchor>\n          <front_distance>1250</front_distance>\n        </anchor>"),
              std::string::npos)
        << given;
    for (const char* extension : {".xlsx", ".xls"}) {
        SCOPED_TRACE(extension);
        const std::string sheet = path(std::string("vehicles") + extension);
        dialogAnswers = {sheet};
        f.actSaveVeh->trigger();
        dialogAnswers = {sheet};
        f.actOpenVeh->trigger();
        EXPECT_EQ(saved(std::string("read") + extension + ".kbx"), given);
    }
}

// The items table of one item, "kept", which a refused import leaves as it is.
void showKeptItem(TMainForm& f) {
    ZEFA::Ptr<ZEFA::KBX::IItem3d> kept = f.objective->newItem();
    dynamic_cast<ZEFA::KBX::ItemType*>(kept.get())->name_value = "kept";
    f.objective->items()->push_back(kept);
    f.LoadGrids();
}

// Import Items reads a workbook's cells as the sheet holds them, from an .xlsx and an .xls alike: a
// formula by its stored value, a name with its blanks, a number whose style shows no date as the number
// (a name's too). A formula stored without its value, a Boolean cell in Mass, a date or an error cell in
// any column, a name of two lines (its line break written as itself or as an escape) and
// a shared string that is not there refuse the import naming the sheet, row and column, and the table
// stays; a name of blanks alone is no name, and the row takes a new row's.
TEST_F(MainFormTest, ImportItemsReadsAWorkbooksCellsAsTheSheetHoldsThem) {
    using namespace testbiff;
    TMainForm& f = make();
    showKeptItem(f);
    const auto firstName = [&f] { return f.objective->items()->container().front()->name(); };
    const std::vector<std::string> keys = {"[Name]", "[Length]", "[Width]", "[Height]", "[Mass]"};
    // Row 2 of each workbook: the name cell, the sizes, then the mass cell of the case.
    const auto xlsxRow = [&](const std::string& nameCell, const std::string& mass,
                             const std::string& styles = "") {
        const std::string file = path("case.xlsx");
        testxlsx::writeWorkbook(
            file,
            {testxlsx::row(1, keys) + "<row r=\"2\">" + nameCell +
             "<c r=\"B2\"><v>600</v></c><c r=\"C2\"><v>400</v></c><c r=\"D2\"><v>300</v></c>" + mass +
             "</row>"},
            "", "", styles);
        return file;
    };
    const auto xlsx = [&](const std::string& name, const std::string& mass, const std::string& styles = "") {
        return xlsxRow("<c r=\"A2\" t=\"inlineStr\"><is><t xml:space=\"preserve\">" + name + "</t></is></c>",
                       mass, styles);
    };
    const auto xlsRecords = [&](const std::string& nameRecord, const std::string& mass,
                                const std::string& globals = "") {
        std::string records;
        for (size_t c = 0; c < keys.size(); ++c)
            records += cell(0x0204, 0, static_cast<int>(c), narrowText(keys[c]));
        records += nameRecord + cell(0x0203, 1, 1, le64(600)) + cell(0x0203, 1, 2, le64(400)) +
                   cell(0x0203, 1, 3, le64(300)) + mass;
        const std::string file = path("case.xls");
        TempDir::write(file, compoundFile(workbookStream({records}, globals)));
        return file;
    };
    const auto xls = [&](const std::string& name, const std::string& mass, const std::string& globals = "") {
        return xlsRecords(cell(0x0204, 1, 0, narrowText(name)), mass, globals);
    };
    const auto formula = [](const std::string& result) {
        return cell(0x0006, 1, 4, result + std::string(6, '\0'));
    };
    // Cell styles: 0 the general format, 1 a built-in date, 2 a date of the workbook's own, 3 a number
    // of its own; styles of the styles (cellStyleXfs) are no cells'.
    const std::string styles =
        "<numFmts><numFmt numFmtId=\"164\" formatCode=\"d/m\"/>"
        "<numFmt numFmtId=\"165\" formatCode=\"0.0&quot; d&quot;\"/></numFmts>"
        "<cellStyleXfs><xf numFmtId=\"14\"/></cellStyleXfs><cellXfs><xf numFmtId=\"0\"/>"
        "<xf numFmtId=\"14\"/><xf numFmtId=\"164\"/><xf numFmtId=\"165\"/></cellXfs>";
    const auto xf = [](uint32_t format) {
        return record(0x00E0, le16(0) + le16(format) + std::string(16, '\0'));
    };
    const std::string formats = record(0x041E, le16(164) + narrowText("d/m")) +
                                record(0x041E, le16(165) + narrowText("0.0\" d\"")) + xf(0) + xf(14) +
                                xf(164) + xf(165);
    const std::string noValue =
        " is stored without its value, and an import reads only the values a workbook stores";
    const auto dateIn = [](const std::string& column) {
        return "&quot;46024&quot; cannot be read as " + column +
               ": it is a date or a time: the sheet shows the number as one";
    };
    const std::string date = dateIn("Mass");
    const std::string error = "the cell holds the error &quot;#DIV/0!&quot;, which is no value a table reads";
    const std::string twoLines =
        "&quot;Imp\\n06&quot; cannot be read as Name: it holds a line break (U+000A), "
        "which a name cannot hold: a name is one line";
    struct Case {
        const char* what;
        std::function<std::string()> file;
        std::string refusal; // the message's line after the file, as it shows it; empty: read
        std::string name;    // empty: a new row's
        double mass;
    };
    const Case cases[] = {
        {"formula without a value", [&] { return xlsx("box", "<c r=\"E2\"><f>2*3</f><v></v></c>"); },
         "sheet &quot;S1&quot;, row 2, column E: the formula &quot;=2*3&quot;" + noValue, "", 0},
        {"formula with its value", [&] { return xlsx("box", "<c r=\"E2\"><f>2*3</f><v>6</v></c>"); }, "",
         "box", 6},
        {"TRUE in Mass", [&] { return xlsx("box", "<c r=\"E2\" t=\"b\"><v>1</v></c>"); },
         "sheet &quot;S1&quot;, row 2, column E: &quot;TRUE&quot; cannot be read as Mass: it is no number",
         "", 0},
        {"padded name", [&] { return xlsx("  padded  ", "<c r=\"E2\"><v>2.5</v></c>"); }, "", "  padded  ",
         2.5},
        {"line break in a name", [&] { return xlsx("Imp\n06", "<c r=\"E2\"><v>2.5</v></c>"); },
         "sheet &quot;S1&quot;, row 2, column A: " + twoLines, "", 0},
        {"line break written as an escape in a name",
         [&] { return xlsx("Imp_x000A_06", "<c r=\"E2\"><v>2.5</v></c>"); },
         "sheet &quot;S1&quot;, row 2, column A: " + twoLines, "", 0},
        {"built-in date in Mass", [&] { return xlsx("box", "<c r=\"E2\" s=\"1\"><v>46024</v></c>", styles); },
         "sheet &quot;S1&quot;, row 2, column E: " + date, "", 0},
        {"date of the workbook's own format in Mass",
         [&] { return xlsx("box", "<c r=\"E2\" s=\"2\"><v>46024</v></c>", styles); },
         "sheet &quot;S1&quot;, row 2, column E: " + date, "", 0},
        {"date formula in Mass",
         [&] { return xlsx("box", "<c r=\"E2\" s=\"1\"><f>TODAY()</f><v>46024</v></c>", styles); },
         "sheet &quot;S1&quot;, row 2, column E: " + date, "", 0},
        {"number of a format without a date",
         [&] { return xlsx("box", "<c r=\"E2\" s=\"3\"><v>2.5</v></c>", styles); }, "", "box", 2.5},
        {"date as a name",
         [&] {
             return xlsxRow("<c r=\"A2\" s=\"2\"><v>46024</v></c>", "<c r=\"E2\"><v>2.5</v></c>", styles);
         },
         "sheet &quot;S1&quot;, row 2, column A: " + dateIn("Name"), "", 0},
        {"date cell in Mass", [&] { return xlsx("box", "<c r=\"E2\" t=\"d\"><v>2026-01-02</v></c>"); },
         "sheet &quot;S1&quot;, row 2, column E: &quot;2026-01-02&quot; cannot be read as Mass: it is a date "
         "or a time",
         "", 0},
        {"date cell as a name",
         [&] {
             return xlsxRow("<c r=\"A2\" t=\"d\"><v>2026-01-02T10:30:00</v></c>",
                            "<c r=\"E2\"><v>2.5</v></c>");
         },
         "sheet &quot;S1&quot;, row 2, column A: &quot;2026-01-02T10:30:00&quot; cannot be read as Name: it "
         "is "
         "a date or a time",
         "", 0},
        {"number as a name",
         [&] { return xlsxRow("<c r=\"A2\"><v>46024</v></c>", "<c r=\"E2\"><v>2.5</v></c>", styles); }, "",
         "46024", 2.5},
        {"error as a name", [&] { return xlsxRow("<c r=\"A2\" t=\"e\"><v>#DIV/0!</v></c>", ""); },
         "sheet &quot;S1&quot;, row 2, column A: " + error, "", 0},
        {"error formula in Mass",
         [&] { return xlsx("box", "<c r=\"E2\" t=\"e\"><f>1/0</f><v>#DIV/0!</v></c>"); },
         "sheet &quot;S1&quot;, row 2, column E: " + error, "", 0},
        {"name of blanks", [&] { return xlsx("   ", "<c r=\"E2\"><v>2.5</v></c>"); }, "", "", 2.5},
        {"shared string that is not there", [&] { return xlsx("box", "<c r=\"E2\" t=\"s\"><v>3</v></c>"); },
         "sheet &quot;S1&quot;, row 2, column E: a shared string that is not there", "", 0},
        {"binary formula without a value",
         [&] { return xls("box", formula(std::string("\0\0\0\0\0\0\xFF\xFF", 8))); },
         "sheet &quot;S&quot;, row 2, column E: a formula" + noValue, "", 0},
        {"binary formula with its value", [&] { return xls("box", formula(le64(6))); }, "", "box", 6},
        {"binary TRUE in Mass", [&] { return xls("box", cell(0x0205, 1, 4, std::string("\x01\x00", 2))); },
         "sheet &quot;S&quot;, row 2, column E: &quot;TRUE&quot; cannot be read as Mass: it is no number", "",
         0},
        {"binary padded name", [&] { return xls("  padded  ", cell(0x0203, 1, 4, le64(2.5))); }, "",
         "  padded  ", 2.5},
        {"binary built-in date in Mass",
         [&] { return xls("box", cell(0x0203, 1, 4, le64(46024), 1), formats); },
         "sheet &quot;S&quot;, row 2, column E: " + date, "", 0},
        {"binary date of the workbook's own format in Mass",
         [&] { return xls("box", cell(0x027E, 1, 4, le32(46024u << 2 | 2), 2), formats); },
         "sheet &quot;S&quot;, row 2, column E: " + date, "", 0},
        {"binary number of a format without a date",
         [&] { return xls("box", cell(0x0203, 1, 4, le64(2.5), 3), formats); }, "", "box", 2.5},
        {"binary date as a name",
         [&] {
             return xlsRecords(cell(0x0203, 1, 0, le64(46024), 1), cell(0x0203, 1, 4, le64(2.5)), formats);
         },
         "sheet &quot;S&quot;, row 2, column A: " + dateIn("Name"), "", 0},
        {"binary error as a name",
         [&] { return xlsRecords(cell(0x0205, 1, 0, std::string("\x07\x01", 2)), ""); },
         "sheet &quot;S&quot;, row 2, column A: " + error, "", 0},
        {"binary name of blanks", [&] { return xls("   ", cell(0x0203, 1, 4, le64(2.5))); }, "", "", 2.5},
        {"binary shared text that is not there", [&] { return xls("box", cell(0x00FD, 1, 4, le32(3))); },
         "sheet &quot;S&quot;, row 2, column E: a damaged Excel file: a shared text that is not there", "",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        alerts.calls.clear();
        const std::string file = c.file();
        const std::string before = firstName();
        dialogAnswers = {file};
        f.actOpenItm->trigger();
        ASSERT_EQ(f.objective->items()->size(), 1u);
        if (c.refusal.empty()) {
            EXPECT_TRUE(alerts.calls.empty());
            EXPECT_TRUE(c.name.empty() ? std::regex_match(firstName(), std::regex("item[0-9]+"))
                                       : firstName() == c.name)
                << firstName();
            EXPECT_DOUBLE_EQ(f.objective->items()->container().front()->mass(), c.mass);
            continue;
        }
        EXPECT_EQ(alerts.calls.size(), 1u);
        EXPECT_EQ(alerts.calls.empty() ? std::string() : alerts.calls[0].details, file + ", " + c.refusal);
        EXPECT_EQ(firstName(), before);
    }
}

// Import Items takes a workbook as other programs write it (its parts named in capitals in the archive),
// and refuses a damaged one saying what is wrong with it after the file's name: cut short, or a sheet
// listed without its part. The table stays.
TEST_F(MainFormTest, ImportItemsTakesOtherProgramsWorkbooksAndSaysWhatIsWrongWithADamagedOne) {
    TMainForm& f = make();
    const std::string made = path("made.xlsx");
    testxlsx::writeWorkbook(made, {testxlsx::row(1, {"[Name]", "[Length]", "[Width]", "[Height]"}) +
                                   testxlsx::row(2, {"crate", "600", "400", "300"})});
    const std::vector<std::string> names = {"_rels/.rels", "xl/workbook.xml", "xl/_rels/workbook.xml.rels",
                                            "xl/worksheets/sheet1.xml"};
    const auto rewritten = [&](const char* name, const std::function<std::string(std::string)>& part) {
        std::vector<std::pair<std::string, std::string>> parts;
        for (const std::string& named : names)
            parts.emplace_back(part(named), testxlsx::zipPart(made, named));
        const std::string file = path(name);
        testxlsx::writeZip(file, parts);
        return file;
    };
    const std::string capitals = rewritten("capitals.xlsx", [](std::string name) {
        std::transform(name.begin(), name.end(), name.begin(), [](char c) { return c == 's' ? 'S' : c; });
        return name;
    });
    const std::string cut = path("cut.xlsx");
    TempDir::write(cut, TempDir::read(made).substr(0, 300));
    const std::string unrelated = path("unrelated.xlsx");
    {
        std::vector<std::pair<std::string, std::string>> parts;
        for (const std::string& named : names)
            parts.emplace_back(named, named == "xl/_rels/workbook.xml.rels" ? "<Relationships/>"
                                                                            : testxlsx::zipPart(made, named));
        testxlsx::writeZip(unrelated, parts);
    }
    const std::pair<std::string, std::string> cases[] = {
        {capitals, ""},
        {cut, "a damaged workbook: a ZIP archive cut short, without its directory of parts at the end"},
        {unrelated, "the sheet &quot;S1&quot; names the relation &quot;rId1&quot;, which "
                    "xl/_rels/workbook.xml.rels does "
                    "not hold"},
    };
    for (const auto& [file, refusal] : cases) {
        SCOPED_TRACE(file);
        alerts.calls.clear();
        f.objective->items()->container().clear();
        showKeptItem(f);
        dialogAnswers = {file};
        f.actOpenItm->trigger();
        ASSERT_EQ(f.objective->items()->size(), 1u);
        if (refusal.empty()) {
            EXPECT_TRUE(alerts.calls.empty());
            EXPECT_EQ(f.objective->items()->container().front()->name(), "crate");
            continue;
        }
        ASSERT_EQ(alerts.calls.size(), 1u);
        EXPECT_EQ(alerts.calls[0].details, file + ": " + refusal);
        EXPECT_EQ(f.objective->items()->container().front()->name(), "kept");
    }
}

// A date in a built-in format that an office program of Chinese, Japanese, Korean or Thai names by its
// number alone is refused as the other dates are, in every column of an .xlsx and an .xls alike: the day
// count of 2026-01-01 is no mass of 46023, nor a length or a name. The table stays.
TEST_F(MainFormTest, ImportItemsRefusesADateOfAnEastAsianOrThaiBuiltInFormatInEveryColumn) {
    using namespace testbiff;
    TMainForm& f = make();
    showKeptItem(f);
    std::vector<uint32_t> formats;
    for (const auto& [first, last] : {std::pair{27u, 36u}, std::pair{50u, 58u}, std::pair{71u, 81u}})
        for (uint32_t format = first; format <= last; ++format)
            formats.push_back(format);
    // Style 0 the general format, style n + 1 the nth of those formats.
    std::string xlsxStyles = "<cellXfs><xf numFmtId=\"0\"/>";
    std::string xlsStyles = record(0x00E0, le16(0) + le16(0) + std::string(16, '\0'));
    for (uint32_t format : formats) {
        xlsxStyles += "<xf numFmtId=\"" + std::to_string(format) + "\"/>";
        xlsStyles += record(0x00E0, le16(0) + le16(format) + std::string(16, '\0'));
    }
    xlsxStyles += "</cellXfs>";
    const std::vector<std::string> keys = {"[Name]", "[Length]", "[Width]", "[Height]", "[Mass]"};
    const std::vector<std::string> columns = {"Name", "Length", "Width", "Height", "Mass"};
    const std::vector<double> values = {0, 600, 400, 300, 2.5}; // the name a text
    for (size_t n = 0; n < formats.size(); ++n) {
        // Each format in another column, the date in it; the other cells as an item has them.
        const int dated = static_cast<int>(n % keys.size());
        const uint16_t style = static_cast<uint16_t>(n + 1);
        for (const bool binary : {false, true}) {
            SCOPED_TRACE(std::to_string(formats[n]) + (binary ? " in an .xls" : " in an .xlsx"));
            std::string file;
            if (binary) {
                std::string records;
                for (size_t c = 0; c < keys.size(); ++c)
                    records += cell(0x0204, 0, static_cast<int>(c), narrowText(keys[c]));
                for (int c = 0; c < static_cast<int>(keys.size()); ++c)
                    records += c == dated ? cell(0x0203, 1, c, le64(46023), style)
                               : c == 0   ? cell(0x0204, 1, c, narrowText("box"))
                                          : cell(0x0203, 1, c, le64(values[static_cast<size_t>(c)]));
                file = path("dated.xls");
                TempDir::write(file, compoundFile(workbookStream({records}, xlsStyles)));
            } else {
                std::string row = "<row r=\"2\">";
                for (int c = 0; c < static_cast<int>(keys.size()); ++c) {
                    const std::string ref = std::string(1, static_cast<char>('A' + c)) + "2";
                    row += c == dated
                               ? "<c r=\"" + ref + "\" s=\"" + std::to_string(style) + "\"><v>46023</v></c>"
                           : c == 0 ? "<c r=\"A2\" t=\"inlineStr\"><is><t>box</t></is></c>"
                                    : "<c r=\"" + ref + "\"><v>" +
                                          std::to_string(static_cast<int>(values[static_cast<size_t>(c)])) +
                                          "</v></c>";
                }
                file = path("dated.xlsx");
                testxlsx::writeWorkbook(file, {testxlsx::row(1, keys) + row + "</row>"}, "", "", xlsxStyles);
            }
            alerts.calls.clear();
            dialogAnswers = {file};
            f.actOpenItm->trigger();
            ASSERT_EQ(alerts.calls.size(), 1u);
            EXPECT_EQ(alerts.calls[0].details,
                      file + ", sheet &quot;" + (binary ? "S" : "S1") + "&quot;, row 2, column " +
                          static_cast<char>('A' + dated) + ": &quot;46023&quot; cannot be read as " +
                          columns[static_cast<size_t>(dated)] +
                          ": it is a date or a time: the sheet shows the number as one");
            ASSERT_EQ(f.objective->items()->size(), 1u);
            EXPECT_EQ(f.objective->items()->container().front()->name(), "kept");
        }
    }
}

// A butt from a sheet is packed as wide as its length: its width cell and the export show that, not the
// sheet's width. Its L-Fixed, which a butt cannot keep, is left out and the import says so, naming the
// cell; the H-Fixed it keeps, and a box keeps both.
TEST_F(MainFormTest, ImportItemsShowsAButtsDiameterAndSaysWhichTurnItCannotKeep) {
    TMainForm& f = make();
    f.LoadGrids();
    const std::string sheet = path("butt.xlsx");
    const auto numbers = [](int r, const std::vector<int>& values) {
        std::string xml = "<row r=\"" + std::to_string(r) + "\">";
        for (size_t c = 0; c < values.size(); ++c)
            xml += "<c r=\"" + std::string(1, static_cast<char>('B' + c)) + std::to_string(r) + "\"><v>" +
                   std::to_string(values[c]) + "</v></c>";
        return xml + "</row>";
    };
    // Kind, Length, Width, Height, L-Fixed, H-Fixed.
    std::string rows = numbers(2, {1, 1500, 500, 500, 1, 1}) + numbers(3, {0, 1200, 800, 600, 1, 0});
    rows.insert(rows.find('>') + 1, "<c r=\"A2\" t=\"inlineStr\"><is><t>drum</t></is></c>");
    testxlsx::writeWorkbook(sheet, {testxlsx::row(1, {"[Name]", "[Kind]", "[Length]", "[Width]", "[Height]",
                                                      "[L-Fixed]", "[H-Fixed]"}) +
                                    rows});
    dialogAnswers = {sheet};
    f.actOpenItm->trigger();
    ASSERT_EQ(alerts.calls.size(), 1u);
    EXPECT_EQ(alerts.calls[0].key, "read_warnings");
    EXPECT_EQ(alerts.calls[0].details,
              sheet + ", sheet &quot;S1&quot;, row 2, column F: an item of the kind "
                      "&quot;butt&quot; cannot keep L-Fixed: the row is read without it");
    ASSERT_EQ(f.objective->items()->size(), 2u);
    const ZEFA::Ptr<ZEFA::KBX::IItem>& butt = f.objective->items()->container().front();
    const ZEFA::Ptr<ZEFA::KBX::IItem>& box = f.objective->items()->container().back();
    const ZEFA::KBX::PackAlgParam alg;
    EXPECT_EQ(butt->size(1), 1500u); // what the plan packs
    EXPECT_EQ(f.gridItm->Cells(igcWidth, f.gridItm->FixedRows()), "1500");
    EXPECT_EQ(butt->dirRestrict(0, alg), 3);
    EXPECT_EQ(butt->dirRestrict(2, alg), 2);
    EXPECT_EQ(box->dirRestrict(0, alg), 0);

    const std::string exported = path("exported.xlsx");
    dialogAnswers = {exported};
    f.actSaveItm->trigger();
    WorkbookReader reader;
    reader.open(exported);
    const WorkbookSheet cells = reader.readSheet(0);
    // The key row, below the captions, and the column of the widths.
    int32_t keyRow = 1;
    int32_t widthCol = 1;
    while (keyRow < 4 && cells.cell(keyRow, 1) != "[Name]")
        ++keyRow;
    while (widthCol < 30 && cells.cell(keyRow, widthCol) != "[Width]")
        ++widthCol;
    EXPECT_EQ(cells.cell(keyRow + 1, widthCol), "1500");
    EXPECT_EQ(cells.cell(keyRow + 2, widthCol), "800");
}

// Every tick that a row's kind hides is left out and named at its cell, a group member's too: a tare's
// Freeze, a bulk item's H-Fixed and L-Fixed, a butt's L-Fixed; the ticks a kind keeps say nothing.
TEST_F(MainFormTest, ImportItemsNamesEveryTickTheRowsKindCannotKeep) {
    TMainForm& f = make();
    f.LoadGrids();
    const std::string sheet = path("ticks.xlsx");
    // Name, Kind, Length, Width, Height, H-Fixed, L-Fixed, Freeze., G-Ident, I-Quantity.
    const auto itemRow = [](int r, const char* name, int kind, const std::array<bool, 3>& ticks,
                            bool member) {
        const std::string n = std::to_string(r);
        std::string xml = "<row r=\"" + n + "\"><c r=\"A" + n + "\" t=\"inlineStr\"><is><t>" + name +
                          "</t></is></c><c r=\"B" + n + "\"><v>" + std::to_string(kind) + "</v></c>";
        for (const char* size : {"C", "D", "E"})
            xml += std::string("<c r=\"") + size + n + "\"><v>400</v></c>";
        for (size_t t = 0; t < ticks.size(); ++t)
            xml += "<c r=\"" + std::string(1, static_cast<char>('F' + t)) + n + "\" t=\"b\"><v>" +
                   (ticks[t] ? "1" : "0") + "</v></c>";
        if (member)
            xml += "<c r=\"I" + n + "\"><v>1</v></c><c r=\"J" + n + "\"><v>1</v></c>";
        return xml + "</row>";
    };
    testxlsx::writeWorkbook(
        sheet,
        {testxlsx::row(1, {"[Name]", "[Kind]", "[Length]", "[Width]", "[Height]", "[H-Fixed]", "[L-Fixed]",
                           "[Freeze.]", "[G-Ident]", "[I-Quantity]"}) +
         itemRow(2, "tare", 2, {false, false, true}, false) +
         itemRow(3, "bulk", 3, {true, false, false}, false) +
         itemRow(4, "bulk frozen", 3, {false, true, true}, false) +
         itemRow(5, "butt", 1, {true, true, true}, false) + itemRow(6, "box", 0, {true, true, true}, false) +
         itemRow(7, "bulk member", 3, {true, false, false}, true)});
    dialogAnswers = {sheet};
    f.actOpenItm->trigger();
    ASSERT_EQ(alerts.calls.size(), 1u);
    EXPECT_EQ(alerts.calls[0].key, "read_warnings");
    const struct {
        int row;
        char col;
        const char* kind;
        const char* caption;
    } dropped[] = {{2, 'H', "tare", "Freeze."},
                   {3, 'F', "bulk", "H-Fixed"},
                   {4, 'G', "bulk", "L-Fixed"},
                   {5, 'G', "butt", "L-Fixed"},
                   {7, 'F', "bulk", "H-Fixed"}};
    std::string lines;
    for (const auto& d : dropped)
        lines += (lines.empty() ? "" : "\n") + sheet + ", sheet &quot;S1&quot;, row " +
                 std::to_string(d.row) + ", column " + d.col + ": an item of the kind &quot;" + d.kind +
                 "&quot; cannot keep " + d.caption + ": the row is read without it";
    EXPECT_EQ(alerts.calls[0].details, lines);
    // The tare is read without its tick: it keeps no freezing class.
    const auto& items = f.objective->items()->container();
    const auto tare =
        std::find_if(items.begin(), items.end(), [](const auto& item) { return item->name() == "tare"; });
    ASSERT_NE(tare, items.end());
    EXPECT_EQ(dynamic_cast<const ZEFA::KBX::Item3dImpl&>(**tare).freezable_value, 0);
}

// An item "nil" reads back from an items .txt empty, since the format writes the empty text so: the
// export says so, beside the note of the blanks; the other files keep the name and say nothing.
TEST_F(MainFormTest, AnItemsTxtExportSaysThatANameNilReadsBackEmpty) {
    TMainForm& f = make();
    for (const char* name : {"crate", "nil", "Set A", "nil"}) {
        ZEFA::Ptr<ZEFA::KBX::IItem3d> item = f.objective->newItem();
        dynamic_cast<ZEFA::KBX::ItemType*>(item.get())->name_value = name;
        f.objective->items()->push_back(item);
    }
    f.LoadGrids();
    const auto readBack = [&f](const std::string& file) {
        f.objective->items()->clear();
        EXPECT_LE(f.objective->loadFile(file.c_str(), 4), 0);
        std::vector<std::string> names;
        for (const auto& item : *f.objective->items())
            names.push_back(item->name());
        return names;
    };
    const std::string text = path("items.txt");
    dialogAnswers = {text};
    f.actSaveItm->trigger();
    ASSERT_EQ(alerts.calls.size(), 2u);
    EXPECT_EQ(alerts.calls[0].key, "txt_blanks");
    EXPECT_EQ(alerts.calls[1].key, "txt_nil");
    EXPECT_EQ(alerts.calls[1].text,
              "An items .txt writes an empty name as \"nil\", so a name \"nil\" reads back "
              "empty. Items files (.kbi) keep names as they are, and workbooks (.xlsx) every "
              "name but one of blanks alone.");
    EXPECT_EQ(alerts.calls[1].details, "\"nil\" reads back as \"\"");
    alerts.calls.clear();
    for (const char* other : {"items.kbi", "items.xlsx"}) {
        dialogAnswers = {path(other)};
        f.actSaveItm->trigger();
    }
    EXPECT_TRUE(alerts.calls.empty());
    EXPECT_EQ(readBack(path("items.kbi")), (std::vector<std::string>{"crate", "nil", "Set A", "nil"}));
    dialogAnswers = {path("items.xlsx")};
    f.actOpenItm->trigger();
    EXPECT_TRUE(alerts.calls.empty());
    std::vector<std::string> imported;
    for (const auto& item : *f.objective->items())
        imported.push_back(item->name());
    EXPECT_EQ(imported, (std::vector<std::string>{"crate", "nil", "Set A", "nil"}));
    EXPECT_EQ(readBack(text), (std::vector<std::string>{"crate", "", "Set_A", ""}));
}

} // namespace
} // namespace mainform
