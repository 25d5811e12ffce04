// The component stand-ins: names, captions, hints, action links, the owner walk and modal forms.
#include "support/ui/UiTest.h"
#include "ui/platform/Buttons.h"
#include "ui/platform/Inputs.h"
#include "ui/platform/Labels.h"
#include "ui/platform/OwnedComponents.h"
#include "ui/platform/Panels.h"
#include "ui/platform/TAction.h"
#include "ui/platform/TForm.h"
#include "ui/platform/Views.h"

#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The names of the stand-ins among the objects.
std::vector<std::string> names(const std::vector<QObject*>& objects) {
    // Keeps the order of the walk, which the expected lists rely on, and leaves out objects that
    // asComponent does not know.
    std::vector<std::string> out;
    for (QObject* o : objects)
        if (asComponent(o))
            out.push_back(o->objectName().toStdString());
    return out;
}

TEST(ComponentsTest, NameCaptionAndHintOfEachKind) {
    TForm form;
    auto* label = makeComponent<TLabel>(&form, "lblName");
    label->setCaption("<b>&Name</b>");
    label->setHint("Hint\r\nwith lines");
    EXPECT_EQ(label->Name(), "lblName");
    EXPECT_EQ(label->Caption(), "<b>&Name</b>");
    EXPECT_EQ(label->text(), "<b>&Name</b>");
    EXPECT_EQ(label->Hint(), "Hint\r\nwith lines");
    EXPECT_EQ(label->toolTip(), "Hint\r\nwith lines");

    auto* pager = makeComponent<TAdvOfficePager>(&form, "pager");
    auto* sheet = makeComponent<TTabSheet>(pager, "pageTask");
    sheet->setCaption("Task");
    sheet->setHint("The task");
    // The tab takes the caption and hint that the sheet already has when it is added, and a later
    // change of the caption reaches the tab too.
    int index = pager->AddSheet(sheet);
    EXPECT_EQ(pager->tabText(index), "Task");
    EXPECT_EQ(pager->tabToolTip(index), "The task");
    sheet->setCaption("Aufgabe");
    EXPECT_EQ(pager->tabText(index), "Aufgabe");
    EXPECT_EQ(sheet->Caption(), "Aufgabe");

    auto* panel = makeComponent<TAdvPanel>(&form, "pnlTask");
    panel->setCaptionText("Items");
    EXPECT_EQ(panel->CaptionText(), "Items");
    EXPECT_EQ(panel->Caption(), "");
    panel->setCollapsed(true);
    // The form is not shown, so isVisible would be false in any case; isVisibleTo tells whether
    // the content would show if the panel did.
    EXPECT_FALSE(panel->content()->isVisibleTo(panel));

    auto* bar = makeComponent<TAdvProgressBar>(&form, "pbar");
    bar->setFormat(std::string("%p%% done"));
    EXPECT_EQ(bar->Format(), "%p%% done");

    auto* combo = makeComponent<TComboBox>(&form, "combo");
    // A line break ends an item, so the last one does not open a third, empty item.
    combo->setItemsText("A\r\nB\r\n");
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->ItemsText(), "A\r\nB\r\n");

    auto* html = makeComponent<THTMLabel>(&form, "html");
    html->setHTMLText({"<b>one</b>", "two"});
    EXPECT_EQ(html->HTMLText(), (std::vector<std::string>{"<b>one</b>", "two"}));

    form.setCaption("Form");
    EXPECT_EQ(form.windowTitle(), "Form");
    EXPECT_EQ(form.Caption(), "Form");
}

TEST(ComponentsTest, ALinkedActionDrivesItsControls) {
    TForm form;
    auto* action = makeComponent<TAction>(&form, "actRun");
    action->setCaption("&Run");
    action->setHint("Run the task");
    action->setCheckable(true);
    auto* button = makeComponent<TSpeedButton>(&form, "btnRun");
    auto* item = makeComponent<TMenuItem>(&form, "mitmRun");
    button->setAction(action);
    item->setAction(action);
    EXPECT_EQ(button->Action(), action);
    EXPECT_EQ(button->Caption(), "&Run");
    EXPECT_EQ(item->Hint(), "Run the task");

    action->setCaption("&Go");
    action->setHint("Go on");
    action->setEnabled(false);
    EXPECT_EQ(button->Caption(), "&Go");
    EXPECT_EQ(item->Caption(), "&Go");
    EXPECT_EQ(button->Hint(), "Go on");
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(item->isEnabled());

    // A disabled button or menu item ignores click() and trigger(), so the action has to be
    // enabled again before the calls are counted.
    action->setEnabled(true);
    int triggered = 0;
    QObject::connect(action, &QAction::triggered, [&] { ++triggered; });
    button->click();
    item->trigger();
    EXPECT_EQ(triggered, 2);
    EXPECT_FALSE(action->isChecked()); // toggled twice
    action->setChecked(true);
    EXPECT_TRUE(button->isChecked());
    EXPECT_TRUE(item->isChecked());

    // Unlinking leaves the button the last caption it was given and ends the updates. The item is
    // still linked, so deleting the action has to clear its pointer.
    button->setAction(nullptr);
    action->setCaption("Other");
    EXPECT_EQ(button->Caption(), "&Go");
    delete action;
    EXPECT_EQ(item->Action(), nullptr);
}

TEST(ComponentsTest, TheOwnerWalkStopsAtFramesAndWindows) {
    TForm form;
    form.setObjectName("MainForm");
    auto* panel = makeComponent<TPanel>(&form, "pnlA");
    makeComponent<TLabel>(panel, "lblInPanel");
    auto* frame = makeComponent<TFrame>(&form, "FrameSol1");
    makeComponent<TButton>(frame, "btnInFrame");
    auto* dialog = makeComponent<TForm>(&form, "DlgChild");
    makeComponent<TButton>(dialog, "btnInDialog");
    auto* pager = makeComponent<TAdvOfficePager>(&form, "pager");
    pager->AddSheet(makeComponent<TTabSheet>(pager, "sheet"));
    auto* editable = makeComponent<TComboBox>(&form, "combo");
    // An editable combo box has a QLineEdit inside, which must not pass for a TEdit.
    editable->setEditable(true);
    makeComponent<TMenuItem>(&form, "mitmFile");
    auto* menu = new QMenu(&form);
    menu->setObjectName("menuPopup");
    menu->addAction(makeComponent<TMenuItem>(menu, "mitmInPopup"));

    // The frame is listed but not what it holds; the dialog and the popup menu are windows of
    // their own and are left out with their contents. The panel, the pager and its sheet are
    // walked through.
    std::vector<QObject*> owned = ownedComponents(&form);
    EXPECT_EQ(names(owned), (std::vector<std::string>{"pnlA", "lblInPanel", "FrameSol1", "pager", "sheet",
                                                      "combo", "mitmFile"}));
    // Qt's inner widgets are walked but answer to no stand-in class.
    for (QObject* object : owned) {
        if (asComponent(object))
            continue;
        for (const char* cls : {"TEdit", "TComboBox", "TLabel", "TTabSheet", "TAdvOfficePager"})
            EXPECT_FALSE(isOfClass(object, cls)) << object->metaObject()->className();
    }
    // The stop holds for frames met on the way, not for the one the walk starts from, so a frame's
    // own parts can be listed.
    EXPECT_EQ(names(ownedComponents(frame)), std::vector<std::string>{"btnInFrame"});
    EXPECT_TRUE(isOfClass(makeComponent<TBitBtn>(&form, "bit"), "TButton"));
}

TEST(ComponentsTest, ModalResultsEndShowModal) {
    TForm form;
    // ShowModal blocks, so what ends the form is queued first; the zero timer fires once the modal
    // loop runs.
    QTimer::singleShot(0, &form, [&] { form.setModalResult(7); });
    EXPECT_EQ(form.ShowModal(), 7);
    EXPECT_EQ(form.ModalResult(), 7);

    // Closing the window gives 2; the 7 left from the first run does not come back as the result.
    QTimer::singleShot(0, &form, [&] { form.close(); });
    EXPECT_EQ(form.ShowModal(), 2);

    // A form that ends itself while it is being shown.
    class Closing : public TForm {
    public:
        // The result arrives during FormShow, so ShowModal has to notice it afterwards; clearing
        // it at that point would leave the form waiting for an end that has already come.
        void FormShow() override { setModalResult(2); }
    } closing;
    EXPECT_EQ(closing.ShowModal(), 2);

    auto* ok = makeComponent<TButton>(&form, "btnOk");
    QObject::connect(ok, &QPushButton::clicked, &form, [&] { form.setModalResult(1); });
    // The answer has to be arranged before ShowModal, which does not return until the form ends;
    // the click on btnOk then sets the result to 1.
    testsupport::answerNextModal(QString("btnOk"));
    EXPECT_EQ(form.ShowModal(), 1);
}

TEST(ComponentsTest, StringGridCellsKeepTheirPlaceWhenResized) {
    TAdvStringGrid grid;
    grid.setColCount(3);
    grid.setRowCount(2);
    grid.setCells(2, 1, "x");
    grid.setCells(0, 0, "a");
    // A write outside the grid is dropped, and a read there gives an empty string. The grid takes
    // the column first, its model the row first, so Cells(2, 1) is index(1, 2).
    grid.setCells(5, 5, "outside");
    EXPECT_EQ(grid.Cells(2, 1), "x");
    EXPECT_EQ(grid.Cells(5, 5), "");
    EXPECT_EQ(grid.model()->data(grid.model()->index(1, 2)).toString(), "x");
    // In storage laid out row by row, cell (2, 1) would be number 1 * 3 + 2 = 5 with three columns
    // but 1 * 4 + 2 = 6 with four, so a resize must not leave the texts at their old numbers.
    grid.setColCount(4);
    grid.setRowCount(3);
    EXPECT_EQ(grid.Cells(2, 1), "x");
    EXPECT_EQ(grid.Cells(0, 0), "a");
    grid.setColCount(2);
    EXPECT_EQ(grid.Cells(2, 1), "");
    EXPECT_EQ(grid.model()->columnCount(), 2);
}

} // namespace
