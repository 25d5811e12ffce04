// Fuzz harness of a language as the program loads and applies it: the input holds, separated by NUL
// bytes, the language's "text.xml", its "ReportHint.obj.xml", "ReportInfo.obj.xml" and one more object
// text. They are written into a language folder, the language set loads that root, and the language is
// applied to a form with a component of every class the walks know, an action, the items table (its
// captions and range alerts, one row out of range), the undo texts, the service's error texts, the
// vehicle hint and the solution summary; then everything is collected back and the language written.
#include "FuzzQt.h"
#include "engine/model/items/Item3dImpl.h"
#include "engine/task/Objective.h"
#include "engine/task/ReportInfo.h"
#include "engine/task/Solution.h"
#include "engine/task/StorageText.h"
#include "support/VehicleFixtures.h"
#include "support/ui/GridFixtures.h"
#include "ui/grids/items/GridMngItems.h"
#include "ui/grids/items/ItmGridColDescr.h"
#include "ui/lang/LangMulti.h"
#include "ui/platform/Buttons.h"
#include "ui/platform/Inputs.h"
#include "ui/platform/Labels.h"
#include "ui/platform/Panels.h"
#include "ui/platform/TAction.h"
#include "ui/platform/TAdvStringGrid.h"
#include "ui/platform/TForm.h"
#include "ui/platform/Views.h"
#include "ui/soapclient/ServerErrorText.h"
#include "ui/soapclient/SoapError.h"
#include "ui/undo_redo/URActDesc.h"

#include <filesystem>
#include <fstream>

using ZEFA::Ptr;
using namespace ZEFA::KBX;

namespace {

const char* const pieceFiles[] = {"text.xml", "ReportHint.obj.xml", "ReportInfo.obj.xml", "Other.obj.xml"};

// A form named "TestForm" with one component of every class of the walks, named "c" + its class.
struct WalkedForm {
    WalkedForm() {
        form.setObjectName("TestForm");
        add<TLabel>("TLabel");
        add<TSpeedButton>("TSpeedButton");
        add<TBitBtn>("TBitBtn");
        add<TMenuItem>("TMenuItem");
        add<TStaticText>("TStaticText");
        add<TPanel>("TPanel");
        add<TButton>("TButton");
        add<TCheckBox>("TCheckBox");
        add<TAdvPanel>("TAdvPanel");
        add<TTabSheet>("TTabSheet");
        add<TGroupBox>("TGroupBox");
        add<TComboBox>("TComboBox");
        add<TAdvProgressBar>("TAdvProgressBar");
        add<TAdvToolBarMenuButton>("TAdvToolBarMenuButton");
        add<THTMLabel>("THTMLabel");
        add<TPaintBox>("TPaintBox");
        add<TEdit>("TEdit");
        add<TAdvOfficePager>("TAdvOfficePager");
        add<TAdvStringGrid>("TAdvStringGrid");
        add<TImage>("TImage");
        add<THTMLTreeview>("THTMLTreeview");
        add<THTMLViewer>("THTMLViewer");
        add<THTMLComboBox>("THTMLComboBox");
        add<TMemo>("TMemo");
        add<THintList>("THintList");
        add<TAction>("TAction");
    }
    template <class T> void add(const char* className) {
        makeComponent<T>(&form, ("c" + std::string(className)).c_str());
    }
    TForm form;
};

// The items table of a task with one item whose length is out of range.
struct ItemsTable {
    ItemsTable() {
        Ptr<Item3dImpl> item(new Item3dImpl("box", 0, 800, 600, 4, 0xFFD966));
        task->items()->push_back(ZEFA::ptr_cast<IItem>(item));
        manager = std::make_unique<GridMngItems>(task, &grid);
    }
    TAdvPanel panel; // the grid's panel, as in the main window
    TAdvStringGrid& grid = *new TAdvStringGrid(&panel);
    Ptr<Objective> task{new Objective};
    std::unique_ptr<GridMngItems> manager;
};

testsupport::FakeMainForm& mainWindow() {
    static testsupport::FakeMainForm* form = [] {
        auto* made = new testsupport::FakeMainForm;
        made->addItemsActions();
        return made;
    }();
    return *form;
}

void write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

void applyEverywhere(LangMulti& languages) {
    LangText& language = languages.currentLanguage();
    WalkedForm walked;
    language.applyToForm(&walked.form).collectFromForm(&walked.form);

    ItemsTable items;
    language.applyToGrid(*items.manager).collectFromGrid(*items.manager);
    for (int row = 0; row < items.grid.RowCount(); ++row)
        items.manager->validateRow(row);

    std::map<int32_t, URActDesc> undoTexts;
    undoTexts[3].format = "Undo %s";
    language.applyUndoTexts(undoTexts).collectUndoTexts(undoTexts);

    setServiceErrorLanguages(&languages);
    for (const char* code : {"srv1234", "user_pass", "status"})
        (void)SoapError(code, "message", "http://127.0.0.1/server.php", "user", "file", 7).what();
    setServiceErrorLanguages(nullptr);

    if (Ptr<IVehInfo> info = ZEFA::ptr_cast<IVehInfo>(testsupport::vehicleOfKind(1, "lorry"))) {
        language.reportHint->setVehicle(info, "file:///none.png");
        (void)language.reportHint->run();
    }
    if (auto found = language.objTexts.find("ReportInfo"); found != language.objTexts.end()) {
        Ptr<ReportInfo> summary(new ReportInfo);
        summary->solution = Ptr<Solution>(new Solution);
        ZEFA::KBX::objectFromXmlText1251(found->second, summary.get(), "ReportInfo");
        (void)summary->run();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::application();
    fuzzing::registerTypes();
    mainWindow();
    static const std::string root = fuzzing::scratchFolder() + "/lang";
    const std::string folder = root + "/en";
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    std::filesystem::create_directories(folder);
    write(root + "/default.lng", "");
    const std::vector<std::string> pieces = fuzzing::splitAtNul(data, size);
    for (size_t i = 0; i < pieces.size() && i < std::size(pieceFiles); ++i)
        write(folder + "/" + pieceFiles[i], pieces[i]);

    LangMulti languages;
    languages.load(fuzzing::scratchFolder());
    if (languages.baseDir.empty())
        abort();
    languages.loadReportHints();
    applyEverywhere(languages);
    languages.modified = true;
    languages.saveAll(root);
    std::filesystem::remove_all(root, ignored);
    fuzzing::settle();
    return 0;
}
