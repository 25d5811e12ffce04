// The frame's language texts (templates as object texts, page and grid keys), the step pictures served
// from the cache and the result's web link.
#include "engine/reports/ReportPictures.h"
#include "support/ui/SolutionPageFixtures.h"
#include "support/ui/UiTest.h"
#include "ui/lang/LangText.h"
#include "ui/platform/Labels.h"
#include "ui/platform/QtText.h"
#include "ui/platform/Views.h"
#include "ui/soapclient/RemouteSolutionPrm.h"

#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Runs a solution frame over a hand-built result of one lorry with one box, and checks what passes
// between the frame, the language object and the settings. CollectTexts carries captions and notes
// from the frame's grids and pages into a container, and ApplyTexts carries them back. The
// templates travel beside the container, in the language object that uiLanguage() hands to tests
// and frame alike. Step pictures are kept in a map on the frame under a name built from their
// source and step style. ShowResult has to come before a picture is asked for, and
// UpdateResultWebLink has to be called after each change of key, server or language.
class SolTextsTest : public ::testing::Test {
protected:
    // The settings are cleared before the page is built, so the frame never reads values that an
    // earlier test stored.
    void SetUp() override {
        clearProgramSettings();
        page = std::make_unique<SolutionPage>(solution());
        frame = page->frame;
    }
    // One cube of 1000 mm at the lorry's origin makes one step, so the step tree has the lorry at
    // top level with a single child.
    static Ptr<Solution> solution() {
        Ptr<Item3dImpl> box = namedGoods("box", 1000, 1000, 1000, 1.0);
        return handSolution({loadedElement(axleLorry("lorry"), {oneBox(placed(box, 0, 0, 0))})});
    }
    // Returns a reference, so a text written through it is what the frame reads at its next
    // update.
    TextContainer& section() { return uiLanguage().forms["FrameSol"]; }

    // Declared before the page: members are destroyed in reverse order, so the page goes while the
    // main form still exists.
    FakeSolutionMain main;
    std::unique_ptr<SolutionPage> page;
    // Borrowed from the page and valid only as long as it.
    TFrameSol* frame = nullptr;
};

// Two passes over one container: the first fills it from nothing, the second runs over edited
// texts and must keep the entries but replace the template.
TEST_F(SolTextsTest, CollectingAddsMissingEntriesOnceAndRewritesTheTemplates) {
    frame->ShowResult();
    TextContainer container;
    frame->CollectTexts(container);
    EXPECT_EQ(container.name, FormatHint(24));
    ASSERT_TRUE(uiLanguage().objTexts.count("ReportInfo"));
    // The template is stored as a whole XML document. Its encoding name in the text shows that the
    // object was serialised, not just its report string copied.
    EXPECT_NE(uiLanguage().objTexts["ReportInfo"].find("windows-1251"), std::string::npos);
    EXPECT_EQ(container["_PageSolResume"].name, "Resume");
    EXPECT_EQ(container["_PageSolResume"].img, 74);
    EXPECT_EQ(container["_PageSolRest"].name, "Rest");
    // Cells takes the column first and then the row: (0, 1) is the first cell of the first data
    // row, (6, 0) the header of column 6.
    EXPECT_EQ(container["_ResTabAllItems"].name, frame->gridSolResume->Cells(0, 1));
    // The rows of all items and all vehicles: their notes are their descriptions.
    for (const auto& [row, key] : {std::pair{1, "_ResTabAllItems"}, std::pair{2, "_ResTabAllVehicles"}}) {
        // Checked on its own because two empty strings would pass the comparison below.
        EXPECT_FALSE(container[key].desc.empty()) << key;
        EXPECT_EQ(container[key].desc, frame->gridSolResume->CellComment(0, row)) << key;
    }
    EXPECT_EQ(container["_ResTabCol6"].name, frame->gridSolResume->Cells(6, 0));
    // The columns' notes become their descriptions, which the frame's help page shows.
    for (const auto& [col, text] : std::vector<std::pair<int, std::string>>{
             {2, "Filled part of volume of vehicles or items in percent"},
             {8, "Pressure on front axle of vehicle"},
             {9, "Pressure on back axle of vehicle"},
             {10, "Running meters of packed items"}})
        EXPECT_EQ(container["_ResTabCol" + std::to_string(col)].desc, text) << col;
    // So do the table's, from the name on.
    for (int col = 2; col <= 11; ++col) {
        // These keys pad the column to two digits, so column 3 gives _SolTabCol03 and column 10
        // gives _SolTabCol10. The summary grid's keys are not padded, as in _ResTabCol2.
        const std::string key =
            col < 10 ? "_SolTabCol0" + std::to_string(col) : "_SolTabCol" + std::to_string(col);
        // Asked with count because looking a key up with [] adds it, which would hide a missing
        // entry.
        ASSERT_TRUE(container.count(key)) << key;
        EXPECT_EQ(container[key].name, frame->gridSolTable->Cells(col, 0)) << key;
        EXPECT_FALSE(container[key].desc.empty()) << key;
        EXPECT_EQ(container[key].desc, frame->gridSolTable->CellComment(col, 0)) << key;
    }
    EXPECT_EQ(container["_SolTabCol03"].desc,
              "Start along the length (X) of placed item or vehicle in millimetres");
    EXPECT_EQ(container["_SolTabCol11"].desc, "Number of items along the height (Z) of placed block");
    EXPECT_FALSE(container.count("_SolTabCol00"));
    EXPECT_FALSE(container.count("_SolTabCol01"));

    container["_PageSolResume"].name = "Summary";
    uiLanguage().objTexts["ReportInfo"] = "edited";
    // Taken after all the lookups and edits above, so a difference can come only from the second
    // collecting.
    const size_t size = container.size();
    frame->CollectTexts(container);
    EXPECT_EQ(container.size(), size);
    EXPECT_EQ(container["_PageSolResume"].name, "Summary");
    EXPECT_NE(uiLanguage().objTexts["ReportInfo"], "edited");
}

// An empty name is applied as it stands and clears the caption, while an empty description leaves
// the note that was there.
TEST_F(SolTextsTest, ApplyingSetsCaptionsHeadersAndTemplates) {
    frame->ShowResult();
    TextContainer container;
    container["_PageSolTable"].name = "";
    container["_PageSolTable"].desc = "every box";
    container["_ResTabAllVehicles"].name = "Fahrzeuge";
    container["_ResTabAllVehicles"].desc = "alle beladenen Fahrzeuge";
    container["_SolTabCol03"].name = "x min";
    container["_SolTabCol03"].desc = "near corner";
    // Only the name is given, which leaves the description empty for the check on column 4 below.
    container["_SolTabCol04"].name = "y min";
    Ptr<ReportInfo> other(new ReportInfo);
    other->report = "<p>Eigene Zusammenfassung</p>";
    // ApplyTexts expects the template in its serialised form, the same that collecting writes, and
    // reads the report back out of it.
    uiLanguage().objTexts["ReportInfo"] = objectToXmlText1251(other.get(), "", "");
    frame->ApplyTexts(container);
    EXPECT_EQ(frame->pageSolTable->Caption(), "");
    EXPECT_EQ(frame->pageSolTable->Hint(), "every box");
    EXPECT_EQ(frame->gridSolResume->Cells(0, 2), "Fahrzeuge");
    EXPECT_EQ(frame->gridSolResume->CellComment(0, 2), "alle beladenen Fahrzeuge");
    EXPECT_EQ(frame->gridSolTable->Cells(3, 0), "x min");
    EXPECT_EQ(frame->gridSolTable->CellComment(3, 0), "near corner");
    // An empty description leaves the column's own note.
    EXPECT_EQ(frame->gridSolTable->CellComment(4, 0),
              "Start along the width (Y) of placed item or vehicle in millimetres");
    EXPECT_EQ(frame->infoReport->report, "<p>Eigene Zusammenfassung</p>");
    // The new template must also be drawn: indexOf gives -1 when the page's text lacks it.
    EXPECT_NE(frame->htmlSolInfo->toPlainText().indexOf("Eigene Zusammenfassung"), -1);

    // The table filled again for another step level keeps the captions and notes the language gave.
    frame->SetStepLevel(1);
    EXPECT_EQ(frame->gridSolTable->Cells(3, 0), "x min");
    EXPECT_EQ(frame->gridSolTable->CellComment(3, 0), "near corner");
    EXPECT_EQ(frame->gridSolTable->Cells(4, 0), "y min");

    // A text that is no document leaves the templates and reports nothing.
    uiLanguage().objTexts["ReportInfo"] = "<not a document";
    frame->ApplyTexts(container);
    EXPECT_EQ(frame->infoReport->report, "<p>Eigene Zusammenfassung</p>");
}

TEST_F(SolTextsTest, StepPicturesAreRenderedOncePerNameAndStyle) {
    QImage image;
    EXPECT_FALSE(frame->htmlSolStepsImageRequest("kbx:view=iso1", image)); // no result shown yet
    frame->ShowResult();
    const std::string source = "kbx:view=iso1  step=1   color.veh_border=#88D8D8D8";
    ASSERT_TRUE(frame->htmlSolStepsImageRequest(source, image));
    // Rendered at 500 x 500, fitted to the scene's shape by the renderer.
    EXPECT_EQ(std::max(image.width(), image.height()), 500);
    ASSERT_EQ(frame->pictures.size(), 1u);
    // Built now because it reads the frame's current step style. After the change of level below,
    // the same call would give another name.
    const std::string name = makeReportImageName(source, frame->stepStyle, 0, 0);
    EXPECT_EQ(frame->pictures.begin()->first, name);
    // The buffer's address is kept because equal pixels could not tell a stored picture from one
    // rendered again.
    const uint8_t* bytes = frame->pictures.begin()->second.data;
    ASSERT_TRUE(frame->htmlSolStepsImageRequest(source, image));
    EXPECT_EQ(frame->pictures.begin()->second.data, bytes); // from the cache

    frame->SetStepLevel(3);
    ASSERT_TRUE(frame->htmlSolStepsImageRequest(source, image));
    // The new style adds a second picture and leaves the first in place, so the source alone does
    // not identify an entry.
    EXPECT_EQ(frame->pictures.size(), 2u);
    EXPECT_TRUE(frame->pictures.count(name));

    // The page's source reaches the cache byte for byte, decoded, colour fragment included.
    const QVariant answer = frame->htmlSolSteps->loadResource(
        QTextDocument::ImageResource, QUrl("kbx:view=iso2  step=2 color.veh_border=#88D8D8D8"));
    EXPECT_FALSE(answer.value<QImage>().isNull());
    EXPECT_TRUE(frame->pictures.count(
        makeReportImageName("kbx:view=iso2  step=2 color.veh_border=#88D8D8D8", frame->stepStyle, 0, 0)));
}

// The step page's pictures keep their scene's shape: the default templates ask for 500 x 500, and a
// side view of the lorry is drawn far wider than high.
TEST_F(SolTextsTest, StepPicturesAreShownAtTheirOwnRatio) {
    frame->ShowResult();
    THTMLTreeview& tree = *frame->treeSolBoxList;
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    // The step is visited first and then the lorry itself, since each kind of node fills the page
    // from its own template.
    for (QTreeWidgetItem* node : {tree.topLevelItem(1)->child(0), tree.topLevelItem(1)}) {
        tree.setCurrentItem(node);
        frame->htmlSolSteps->viewport()->grab(); // laid out and drawn as the page shows it
        int shown = 0;
        for (QTextBlock block = frame->htmlSolSteps->document()->begin(); block.isValid();
             block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                // A picture in a text document is a fragment with an image format. Ordinary text
                // gives an invalid one and is passed over.
                const QTextImageFormat image = it.fragment().charFormat().toImageFormat();
                if (!image.isValid())
                    continue;
                const std::string source = fromQString(image.name());
                const auto found = frame->pictures.find(makeReportImageName(source, frame->stepStyle, 0, 0));
                ASSERT_NE(found, frame->pictures.end()) << source;
                const double width = found->second.width, height = found->second.height;
                // Guards the division below against a picture without height.
                ASSERT_GT(width * height, 0.0) << source;
                // The longer side gets the full 500 and the other follows the picture: one of 500
                // x 125 has to be shown at a ratio of 4, not as a square.
                EXPECT_EQ(std::max(image.width(), image.height()), 500.0) << source;
                EXPECT_NEAR(image.width() / image.height(), width / height, 0.01) << source;
                ++shown;
            }
        // A step's page has five pictures and a lorry's has one. The count also stops the loop
        // from passing when it met no picture at all.
        EXPECT_EQ(shown, node == tree.topLevelItem(1) ? 1 : 5);
    }
}

TEST_F(SolTextsTest, WebLinkForAResultOnTheServicesOwnSite) {
    EXPECT_FALSE(frame->htmResOnWebAction->isVisible());
    // The key needs encoding: & becomes %26 and the space %20, as a bare & would end the parameter
    // early.
    frame->resultKey = "a&b c";
    // The host is right here but the scheme is plain http, so no link is offered.
    WriteRemouteSolutionPrm(RemouteSolutionPrm("user", "", "http://www.quobel.example/soap"));
    frame->UpdateResultWebLink();
    EXPECT_FALSE(frame->htmResOnWebAction->isVisible());
    // The scheme is right here, but the service's name stands only in the path, and the host
    // decides.
    WriteRemouteSolutionPrm(RemouteSolutionPrm("user", "", "https://other.example/quobel.soap"));
    frame->UpdateResultWebLink();
    EXPECT_FALSE(frame->htmResOnWebAction->isVisible());

    for (const char* server : {"https://quobel.example/soap", "https://www.quobel.example/server.php"}) {
        WriteRemouteSolutionPrm(RemouteSolutionPrm("user", "", server));
        frame->UpdateResultWebLink();
        EXPECT_TRUE(frame->htmResOnWebAction->isVisible()) << server;
        // Still one line on the second pass, so each update replaces the text instead of adding to
        // it.
        ASSERT_EQ(frame->htmResOnWeb->HTMLText().size(), 1u);
        EXPECT_EQ(
            frame->htmResOnWeb->HTMLText()[0],
            "<a href=\"https://www.quobel.example/en/order?key=a%26b%20c\">this result on web site</a>");
    }
    // The update has put its default text into the language section, where a translation can
    // replace it.
    EXPECT_EQ(section()["res_on_web"].name, "this result on web site");
    // The language's folder becomes the path part of the link, so en turns into ru.
    uiLanguage().folder = "ru";
    section()["res_on_web"].name = "auf der Seite";
    frame->UpdateResultWebLink();
    EXPECT_EQ(frame->htmResOnWeb->HTMLText()[0],
              "<a href=\"https://www.quobel.example/ru/order?key=a%26b%20c\">auf der Seite</a>");
    frame->resultKey.clear();
    frame->UpdateResultWebLink();
    EXPECT_FALSE(frame->htmResOnWebAction->isVisible());
}

} // namespace
