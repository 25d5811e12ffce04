// Closing the main window keeps the undo texts in the current language.
#include "ui/main/MainFormFixture.h"

#include "ui/lang/TextWithDefault.h"

namespace mainform {
namespace {

TEST_F(MainFormTest, ClosingCollectsThePageAndRestoreUndoTexts) {
    TMainForm& f = make();
    TextContainer& undoTexts = f.languages.currentLanguage().others["undo_redo"];
    undoTexts.clear();
    f.close();
    EXPECT_EQ(textWithDefault(undoTexts, "031", ""), "Open/close page \"%s\"");
    EXPECT_EQ(textWithDefault(undoTexts, "033", ""), "Restore rests from page \"%s\"");
}

} // namespace
} // namespace mainform
