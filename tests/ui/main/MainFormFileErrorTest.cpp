// The file-error message: shown for failure codes only, keyed "io" and the code.
#include "ui/main/MainFormFixture.h"

#include "ui/lang/TextWithDefault.h"

namespace mainform {
namespace {

TEST_F(MainFormTest, FileErrorIsShownOnlyForFailures) {
    TMainForm& f = make();
    for (int code : {0, -3, -8})
        EXPECT_FALSE(f.ShowFileError(code)) << code;
    testsupport::answerNextModal(QMessageBox::Ok);
    EXPECT_TRUE(f.ShowFileError(9));
    EXPECT_EQ(textWithDefault(f.languages.currentLanguage().others["alert"], "io009", ""),
              "Error of input/output.");
}

} // namespace
} // namespace mainform
