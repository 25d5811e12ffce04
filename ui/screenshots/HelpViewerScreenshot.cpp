// The help window on a context page that help generation wrote from a language's texts.
#include "ui/lang/LangText.h"
#include "ui/main/HelpViewer.h"
#include "ui/screenshots/Screenshots.h"

#include <filesystem>
#include <fstream>

// Writes a page template, generates the help from a language filled in here and opens the viewer
// at one element of the result.
QUOBEL_SCREENSHOT(HelpViewerContext) {
    const std::string folder = context.workDir + "/en/help";
    std::filesystem::create_directories(folder);
    // The temporary stream closes the file with this statement, so the template is complete when
    // the help is generated from the same folder.
    std::ofstream(folder + "/form.htm.templ")
        << "<html><head><title><%name%></title></head><body>\n<h2><%name%></h2>\n<p><%header%></p>\n"
           "<%body%>\n<p><i><%footer%></i></p>\n</body></html>\n";
    LangText language;
    language.folder = "en";
    TextContainer& form = language.forms["MainForm"];
    form.name = "Main window";
    form.header = "The task being edited in four tables, and the pages of its results.";
    form.footer = "See also: Actions.";
    form["edtSolName"] =
        TextElement("Solution name", "Name of the next solution.\nShown on its result page.", 0);
    form["gridVeh"] = TextElement("Vehicles", "The vehicles and containers the cargo may go into.", 0);
    form["splitterTask"] = TextElement("Tables", "Drag to share the height between the tables.", 0);
    // Comes after all the texts are set, since the pages are made from them.
    language.generateHelp(folder, nullptr);
    // The address repeats the ids used above, MainForm for the page and gridVeh for the place in
    // it, so they must change together.
    QWidget* viewer = HelpViewer::display(folder, "/context/forms/MainForm.htm#gridVeh");
    if (!viewer)
        return nullptr;
    viewer->resize(640, 420);
    return std::unique_ptr<QWidget>(viewer);
}
