// quobel-make-lang ROOT: writes the English language root from the program's own texts, for shipping
// (scripts/make-lang runs it over data/lang). Not a feature of the program.
//   ROOT/default.lng            the marker of the language root
//   ROOT/en/text.xml            what the windows collect into the built-in language, written by the
//                               language set
//   ROOT/en/*.obj.xml           the language's report objects (result page reports, vehicle hint)
//   ROOT/en/help/context/...    the help pages, generated from that file with the templates of
//                               ROOT/en/help, and their pictures from the built program's image
//                               list; default.htm from default.htm.templ lists them
#include "engine/records/CalcRequest.h"
#include "engine/task/InitZefa.h"
#include "engine/task/Report.h"
#include "engine/task/StorageText.h"
#include "engine/tuning/TuningTypes.h"
#include "framework/util/WholeFile.h"
#include "support/ui/SolutionPageFixtures.h"
#include "ui/about_box/TAboutBox.h"
#include "ui/alert_form/TAlertForm.h"
#include "ui/alert_set_form/TAlertSetForm.h"
#include "ui/dlg_report/TDlgReport.h"
#include "ui/dlg_transl/TDlgTransl.h"
#include "ui/examp_form/TExampForm.h"
#include "ui/lang/HelpPages.h"
#include "ui/main/TMainForm.h"
#include "ui/platform/QtText.h"
#include "ui/platform/TImageList.h"
#include "ui/platform/TRegistry.h"
#include "ui/soap_form/TSoapForm.h"
#include "ui/thr_frame/FrameThr.h"

#include <QApplication>
#include <QTemporaryDir>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <curl/curl.h>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

const char* const languageFolder = "en";

bool fail(const std::string& what) {
    std::fprintf(stderr, "quobel-make-lang: %s\n", what.c_str());
    return false;
}

// Every window the program makes, each collecting its texts into the current language, with a finished
// result page, a report page and a progress frame; then the main window's closing step (undo texts).
void collectProgramTexts(TMainForm& mainForm) {
    TDlgReport dlgReport(mainForm.languages, *mainForm.alertsRelay());
    TDlgTransl dlgTransl(mainForm.languages);
    TAboutBox aboutBox(mainForm.languages);
    TAlertForm alertForm(mainForm.languages);
    setProgramAlerts(&alertForm);
    TSoapForm soapForm(mainForm.languages);
    soapForm.FormShow(); // it collects at every showing
    TAlertSetForm alertSetForm(mainForm.languages);
    TExampForm exampForm(mainForm.languages);
    mainForm.FormCreate();
    mainForm.timerInitTimer();

    ZEFA::Ptr<ZEFA::KBX::Solution> solution = testsupport::solvedLorryTask();
    mainForm.AddSolutionPage(solution, "");
    ZEFA::Ptr<ZEFA::KBX::Report> report = mainForm.objective->newReport("Report");
    report->sol = solution;
    mainForm.AddReportPage(report, "");
    TFrameThr progress(nullptr, nullptr);

    mainForm.FormClose();
    setProgramAlerts(nullptr);

    // A dialog's section without a title (the help page's heading) takes the dialog's caption.
    for (const QWidget* dialog : std::initializer_list<const QWidget*>{
             &dlgReport, &dlgTransl, &aboutBox, &alertForm, &soapForm, &alertSetForm, &exampForm}) {
        TextContainer& section = mainForm.languages.currentLanguage().forms[formSectionId(dialog)];
        if (section.name.empty())
            section.name = fromQString(dialog->windowTitle());
    }
}

// Links to the help pages of a group in id order, with the sections the contents would list (the page of
// the commands has its own line); a section without a title shows its id.
std::string pageLinks(const TextSection& group, const std::string& prefix) {
    std::string links;
    for (const auto& [id, section] : group) {
        const bool hidden = (!section.name.empty() && section.name[0] == '-') ||
                            (!section.header.empty() && section.header[0] == '-');
        if (!helpPageId(id) || hidden || id == "Actions")
            continue;
        const std::string title = replaceAll(section.name.empty() ? id : section.name, "&", "");
        links += "<li><a href=\"" + prefix + id + ".htm\">" + title + "</a></li>\n";
    }
    return links;
}

// The help pages of the written language, read back from its folder as the program reads it.
bool writeHelp(const std::string& languageDir) {
    LangText written;
    written.folder = languageFolder;
    if (!written.load(languageDir))
        return fail("cannot read back " + languageDir + "/text.xml");
    const std::string help = languageDir + "/help";
    TImageList pictures;
    if (pictures.loadFolder(std::string(QUOBEL_PROGRAM_DIR) + "/images/main") == 0)
        return fail("no pictures in " QUOBEL_PROGRAM_DIR "/images/main");
    written.generateHelp(help, &pictures);
    std::string page;
    if (!fillHelpTemplate(help + "/default.htm.templ",
                          {{"<%forms%>", pageLinks(written.forms, "context/forms/")},
                           {"<%tables%>", pageLinks(written.tables, "context/tables/")}},
                          page))
        return fail("cannot read " + help + "/default.htm.templ");
    if (!writeHelpFile(help + "/default.htm", page))
        return fail("cannot write " + help + "/default.htm");
    // The licence page, which the about box links.
    if (!fillHelpTemplate(help + "/license.htm.templ", {}, page))
        return fail("cannot read " + help + "/license.htm.templ");
    if (!writeHelpFile(help + "/license.htm", page))
        return fail("cannot write " + help + "/license.htm");
    return true;
}

bool writeLanguageRoot(TMainForm& mainForm, const std::string& root) {
    LangMulti& languages = mainForm.languages;
    LangText& english = languages.currentLanguage();
    if (english.folder != languageFolder)
        return fail("the built-in language is not \"en\"");
    const std::string languageDir = root + "/" + languageFolder;
    std::error_code error;
    fs::create_directories(languageDir + "/help", error);
    if (!ZEFA::writeWholeFile(root + "/default.lng", "Quobel language root: one folder per language.\n"))
        return fail("cannot write " + root + "/default.lng");
    languages.modified = true;
    languages.saveAll(root);
    if (!fs::is_regular_file(languageDir + "/text.xml"))
        return fail("cannot write " + languageDir + "/text.xml");

    english.objTexts["ReportHint"] = ZEFA::KBX::objectToXmlText1251(english.reportHint.get(), "", "");
    for (const auto& [name, text] : english.objTexts)
        if (!ZEFA::writeWholeFile(languageDir + "/" + name + ".obj.xml", text))
            return fail("cannot write " + languageDir + "/" + name + ".obj.xml");
    return writeHelp(languageDir);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: quobel-make-lang ROOT\n");
        return 2;
    }
    const std::string root = argv[1];
    // Offscreen, under settings of its own: the user's are neither read nor written.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
        qputenv(name, home.path().toLocal8Bit());
    curl_global_init(CURL_GLOBAL_DEFAULT);
    ZEFA::initZEFA();
    ZEFA::KBX::registerTuningTypes();
    ZEFA::KBX::registerRecordTypes();
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    useProgramSettingsRoot();
    bool written = false;
    {
        // A program folder without a language root: the windows collect into the built-in language.
        QTemporaryDir programFolder;
        auto mainForm = std::make_unique<TMainForm>(programFolder.path().toStdString());
        collectProgramTexts(*mainForm);
        written = writeLanguageRoot(*mainForm, root);
    }
    curl_global_cleanup();
    return written ? 0 : 1;
}
