// The summary and step pages and the frame's language texts: the two report templates as object
// texts, the page captions, the resume grid's row names and the headers of both grids.
#include "engine/task/StorageText.h"
#include "ui/common/HintTexts.h"
#include "ui/lang/ClassSteps.h"
#include "ui/lang/LangText.h"
#include "ui/platform/QtText.h"
#include "ui/platform/Views.h"
#include "ui/sol_frame/FrameSol.h"

#include <cstdio>

using namespace ZEFA::KBX;
using ZEFA::Ptr;

namespace {

// The object text of the language under the key, empty when it has none.
std::string objectText(const std::string& key) {
    const auto& texts = uiLanguage().objTexts;
    // Looking up with find keeps a mere question from adding an empty text to the language.
    auto found = texts.find(key);
    return found == texts.end() ? std::string() : found->second;
}

std::string resumeColumnKey(int col) {
    return "_ResTabCol" + std::to_string(col);
}

// The number is padded to two digits, so column 2 gives "_SolTabCol02", while the resume grid's
// column 2 gives "_ResTabCol2". Stored texts are found by these exact keys, so a changed format
// loses them.
std::string tableColumnKey(int col) {
    char key[32];
    std::snprintf(key, sizeof key, "_SolTabCol%02d", col);
    return key;
}

void loadReport(THTMLViewer* viewer, ReportBase& report) {
    viewer->LoadFromString(toQString(report.run()));
}

} // namespace

void registerFrameSolTextSteps() {
    // The static is initialised once, so repeated calls register the class a single time.
    static const bool registered =
        registerClassSteps<TFrameSol>("TFrameSol", &TFrameSol::ApplyTexts, &TFrameSol::CollectTexts);
    (void)registered;
}

void TFrameSol::ShowSummary() {
    // The report keeps its own reference to the solution, so it has to be set before run() or the
    // page describes the previous one.
    infoReport->solution = solution;
    htmlSolInfo->LoadFromString(toQString(infoReport->run()));
    htmlSolInfo->setStyleSheet("background-color: #CBDFFB;");
}

// The first text under a key wins: an entry already in the container, such as a translated one, is
// left as it is.
void TFrameSol::AddTextEntry(TextContainer& container, const std::string& key, const std::string& name,
                             const std::string& description, int32_t image) {
    if (container.count(key))
        return;
    TextElement& entry = container[key];
    entry.name = name;
    entry.desc = description;
    entry.img = image;
}

namespace {

// Ties a text key to a page through a member pointer, so that one constant table serves
// CollectTexts and ApplyTexts for whichever frame they run on.
struct PageKey {
    const char* key;
    TAdvOfficePage* TFrameSol::*page;
};

const PageKey pageKeys[] = {{"_PageSolResume", &TFrameSol::pageSolResume},
                            {"_PageSolTable", &TFrameSol::pageSolTable},
                            {"_PageSol3dView", &TFrameSol::pageSol3dView},
                            {"_PageSolSteps", &TFrameSol::pageSolSteps},
                            {"_PageSolRest", &TFrameSol::pageRest}};

} // namespace

// Gathers the frame's current texts into the container. Entries made through AddTextEntry fill
// gaps, whereas the two report templates are written anew at each call.
void TFrameSol::CollectTexts(TextContainer& container) {
    if (container.name.empty())
        container.name = FormatHint(24);
    uiLanguage().objTexts["ReportInfo"] = objectToXmlText1251(infoReport.get(), "", "");
    uiLanguage().objTexts["ReportStep"] = objectToXmlText1251(stepReport.get(), "", "");
    for (const PageKey& entry : pageKeys) {
        TAdvOfficePage* page = this->*entry.page;
        // A page without the imageIndex property gives an invalid variant, which toInt turns into
        // 0.
        AddTextEntry(container, entry.key, page->Caption(), page->Hint(),
                     page->property("imageIndex").toInt());
    }
    // The summary rows of all items and all vehicles: their notes are their descriptions too.
    for (int row : {1, 2})
        AddTextEntry(container, row == 1 ? "_ResTabAllItems" : "_ResTabAllVehicles",
                     gridSolResume->Cells(0, row), gridSolResume->CellComment(0, row), 0);
    for (const PageKey& entry : pageKeys)
        container.collectComponents(this->*entry.page);
    // A column's note is its description, which the help page of the frame shows.
    for (int col = 0; col < gridSolResume->ColCount(); ++col)
        AddTextEntry(container, resumeColumnKey(col), gridSolResume->Cells(col, 0),
                     gridSolResume->CellComment(col, 0), 0);
    // Starts at column 2, as does the loop at the end of ApplyTexts; the two ranges have to agree
    // for a collected header to be applied again.
    for (int col = 2; col < gridSolTable->ColCount(); ++col)
        AddTextEntry(container, tableColumnKey(col), gridSolTable->Cells(col, 0),
                     gridSolTable->CellComment(col, 0), 0);
}

// The counterpart of CollectTexts: writes the container's texts back into the pages and grids. A
// missing key leaves the present caption or cell alone.
void TFrameSol::ApplyTexts(TextContainer& container) {
    htmlSolInfo->fontCharset = container.charset;
    htmlSolSteps->fontCharset = container.charset;
    treeSolBoxList->fontCharset = container.charset;
    for (TAdvStringGrid* grid : {gridRestItm, gridRestVeh, gridSolTable, gridSolResume})
        grid->fontCharset = container.charset;
    if (container.name.empty())
        container.name = FormatHint(24);

    // A template that does not read leaves the report with what was read; nothing is reported.
    if (const std::string text = objectText("ReportInfo"); !text.empty())
        objectFromXmlText1251(text, infoReport.get(), "ReportInfo");
    // The page is produced after the template has been read, so it already shows the new language;
    // the step page below follows the same order.
    loadReport(htmlSolInfo, *infoReport);
    if (const std::string text = objectText("ReportStep"); !text.empty())
        objectFromXmlText1251(text, stepReport.get(), "ReportStep");
    showStepPage();

    for (const PageKey& entry : pageKeys) {
        auto found = container.find(entry.key);
        if (found == container.end())
            continue;
        TAdvOfficePage* page = this->*entry.page;
        page->setCaption(found->second.name);
        page->setHint(found->second.desc);
        container.applyComponents(page);
    }
    for (int row : {1, 2}) {
        auto found = container.find(row == 1 ? "_ResTabAllItems" : "_ResTabAllVehicles");
        if (found == container.end())
            continue;
        gridSolResume->setCells(0, row, found->second.name);
        // An empty description does not erase the note that the cell already has.
        if (!found->second.desc.empty())
            gridSolResume->SetComment(0, row, found->second.desc, headerNoteColor);
    }
    // Writes one header cell, shared by both grids. The name replaces the caption even when it is
    // empty, but the note changes just for a non-empty description.
    auto applyHeader = [&](TAdvStringGrid* grid, int col, const std::string& key) {
        auto found = container.find(key);
        if (found == container.end())
            return;
        grid->setCells(col, 0, found->second.name);
        if (!found->second.desc.empty())
            grid->SetComment(col, 0, found->second.desc, headerNoteColor);
    };
    for (int col = 0; col < gridSolResume->ColCount(); ++col)
        applyHeader(gridSolResume, col, resumeColumnKey(col));
    for (int col = 2; col < gridSolTable->ColCount(); ++col)
        applyHeader(gridSolTable, col, tableColumnKey(col));
}
