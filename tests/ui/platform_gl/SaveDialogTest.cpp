// The save dialog on a display, driven by keys: the file type picked in its list and a name typed
// without extension give a file of that type; a name typed with one keeps it; a dialog without a name
// starts in the folder of the last file chosen.
#include "support/ui/UiTest.h"
#include "ui/platform/FileDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs `answer` on the dialog once it is shown; a dialog that cannot be driven is cancelled.
void whenShown(const std::function<void(QFileDialog&)>& answer) {
    QTimer::singleShot(0, [answer] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no file dialog shown";
            return;
        }
        if (!QTest::qWaitForWindowActive(dialog))
            ADD_FAILURE() << "the dialog never became active";
        answer(*dialog);
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the dialog is still open";
            dialog->reject();
        }
    });
}

// Picks the file type `downs` entries below the first with the arrow key, then types the name and
// Return.
void pickTypeAndName(QFileDialog& dialog, int downs, const QString& name) {
    auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
    auto* edit = dialog.findChild<QLineEdit*>("fileNameEdit");
    if (!types || !edit) {
        ADD_FAILURE() << "not the dialog's own widgets";
        return;
    }
    types->setFocus();
    for (int i = 0; i < downs; ++i)
        QTest::keyClick(types, Qt::Key_Down);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, name);
    QTest::keyClick(edit, Qt::Key_Return);
}

TEST(SaveDialogTest, TheTypePickedDecidesTheExtensionOfANameTypedWithoutOne) {
    QTemporaryDir folder;
    const std::string dir = folder.path().toStdString();
    struct Case {
        int downs;
        const char* typed;
        const char* file;
        int filterIndex;
    };
    const Case cases[] = {
        {1, "items", "items.xlsx", 2},
        {0, "items", "items.kbi", 1},
        {2, "items", "items.xls", 3},
        {1, "items.kbi", "items.kbi", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed + std::string(" after ") + std::to_string(c.downs));
        TSaveDialog dialog;
        dialog.Title = "Export";
        dialog.Filter = "Items files (*.kbi)|*.kbi|Excel workbook (*.xlsx)|*.xlsx|"
                        "Microsoft Office Excel (*.xls)|*.xls";
        dialog.DefaultExt = "kbi";
        dialog.FileName = dir + "/start";
        whenShown([&c](QFileDialog& shown) { pickTypeAndName(shown, c.downs, c.typed); });
        ASSERT_TRUE(dialog.Execute());
        EXPECT_EQ(dialog.FileName, dir + "/" + c.file);
        EXPECT_EQ(dialog.FilterIndex, c.filterIndex);
    }
}

// A dialog without a name (an export, a report) opened in the program's working folder; it starts
// where the last file was chosen, in whichever dialog.
TEST(SaveDialogTest, ADialogWithoutANameStartsWhereTheLastFileWasChosen) {
    QTemporaryDir folder;
    const std::string dir = folder.path().toStdString();
    TSaveDialog first;
    first.Filter = "Task files (*.kbx)|*.kbx";
    first.FileName = dir + "/task.kbx";
    whenShown([](QFileDialog& shown) { pickTypeAndName(shown, 0, "day"); });
    ASSERT_TRUE(first.Execute());
    EXPECT_EQ(TFileDialog::startFolder(), dir);

    TSaveDialog report;
    report.Filter = "HTML Format (*.htm)|*.htm";
    QString shownFolder;
    whenShown([&shownFolder](QFileDialog& shown) {
        shownFolder = shown.directory().absolutePath();
        pickTypeAndName(shown, 0, "report");
    });
    ASSERT_TRUE(report.Execute());
    EXPECT_EQ(shownFolder.toStdString(), dir);
    EXPECT_EQ(report.FileName, dir + "/report.htm");
}

} // namespace
