// Closing the main window keeps the undo texts in the current language and remembers the language.
#include "ui/main/MainFormFixture.h"

#include "ui/lang/TextWithDefault.h"
#include "ui/platform/TRegistry.h"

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

TEST_F(MainFormTest, ClosingRemembersTheCurrentLanguage) {
    TMainForm& f = make();
    f.close();
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("\\Software\\kubrix-zent", false));
    ASSERT_TRUE(registry.ValueExists("lang"));
    EXPECT_EQ(registry.ReadString("lang"), f.languages.currentLangName());
}

} // namespace
} // namespace mainform
