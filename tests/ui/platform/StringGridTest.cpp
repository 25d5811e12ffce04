// The string grid stand-in: its cell store, nodes and index maps, number reading, suspended painting,
// the editors it asks for, the user's clicks, and the panel's caption links.
#include "ui/platform/HtmlText.h"
#include "ui/platform/Panels.h"
#include "ui/platform/QtText.h"
#include "ui/platform/TAdvStringGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>
#include <QValidator>
#include <gtest/gtest.h>

namespace {

// A row object that counts its destruction.
struct Counted : TObject {
    // The counter is held by reference, so it has to be alive whenever one of these objects is
    // destroyed, also when the grid owning it is what destroys it.
    explicit Counted(int& gone) : gone(gone) {}
    ~Counted() override { ++gone; }
    int& gone;
};

// Sends one left button press straight to the widget and returns after it is handled, so no event
// loop has to run. The point is in the widget's own coordinates, and no release follows: what is
// tested this way has to react to the press itself.
void pressAt(QWidget* widget, QPoint point) {
    QMouseEvent press(QEvent::MouseButtonPress, point, widget->mapToGlobal(point), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

// Makes a new grid in the caller's holder and returns a reference to it. The holder owns the grid,
// so the reference ends when the holder is reset or filled again.
TAdvStringGrid& gridOf(std::unique_ptr<TAdvStringGrid>& grid, int cols, int rows) {
    grid = std::make_unique<TAdvStringGrid>();
    grid->setColCount(cols);
    grid->setRowCount(rows);
    return *grid;
}

TEST(StringGridTest, RowsMoveWithEverythingTheirCellsHold) {
    std::unique_ptr<TAdvStringGrid> holder;
    TAdvStringGrid& grid = gridOf(holder, 3, 4);
    int gone = 0;
    for (int r = 0; r < 4; ++r)
        grid.setCells(0, r, "r" + std::to_string(r));
    // Cells are addressed column first, then row: this puts the object in column 0 of row 2, the
    // row whose check box, comment and alignment are followed through the moves below.
    grid.setObjects(0, 2, std::make_unique<Counted>(gone));
    grid.AddCheckBox(1, 2, true);
    grid.SetComment(2, 2, "too big");
    grid.setAlignment(1, 2, TAlignment::taCenter);

    grid.InsertRows(1, 2); // r0, -, -, r1, r2, r3
    EXPECT_EQ(grid.RowCount(), 6);
    EXPECT_EQ(grid.Cells(0, 4), "r2");
    EXPECT_NE(grid.Objects(0, 4), nullptr);
    EXPECT_TRUE(grid.GetCheckBoxState(1, 4));
    EXPECT_EQ(grid.CellComment(2, 4), "too big");
    EXPECT_EQ(grid.Alignment(1, 4), TAlignment::taCenter);

    // MoveRow takes the row out and puts it in at its new index, shifting those between. The rows
    // become r2, r0, -, -, r1, r3, and the move to 5 then gives r0, -, -, r1, r3, r2.
    grid.MoveRow(4, 0); // r2 first
    EXPECT_EQ(grid.Cells(0, 0), "r2");
    EXPECT_EQ(grid.Cells(0, 1), "r0");
    EXPECT_TRUE(grid.HasCheckBox(1, 0));
    grid.MoveRow(0, 5);
    EXPECT_EQ(grid.Cells(0, 5), "r2");
    EXPECT_EQ(grid.Cells(0, 4), "r3");

    grid.RemoveRows(5, 3); // beyond the end: only the one row goes, with its object
    EXPECT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(gone, 1);

    grid.setObjects(1, 1, std::make_unique<Counted>(gone));
    // Taking the object hands its ownership to the caller without destroying it, so the count
    // stays at 1 while the cell reads null.
    std::unique_ptr<TObject> taken = grid.takeObject(1, 1);
    EXPECT_EQ(grid.Objects(1, 1), nullptr);
    grid.setObjects(1, 1, std::move(taken));
    grid.setObjects(1, 1, std::make_unique<Counted>(gone)); // the one held before is destroyed
    EXPECT_EQ(gone, 2);
    // The grid is destroyed here and not at the end of the test, because the counter was declared
    // after the holder and would be gone before it. The last object held brings the count to 3.
    holder.reset();
    EXPECT_EQ(gone, 3);
}

TEST(StringGridTest, ContractedNodesHideRowsWhileRealIndexesStay) {
    std::unique_ptr<TAdvStringGrid> holder;
    TAdvStringGrid& grid = gridOf(holder, 2, 10);
    // A span counts the node's own row, so a span of 3 at row 2 covers rows 2 to 4. Span 0 at row
    // 6 hides row 7, and span -1 at row 8 hides row 9.
    grid.AddNode(2, 3);  // hides 3 and 4
    grid.AddNode(6, 0);  // hides up to the next node
    grid.AddNode(8, -1); // hides to the end
    grid.ContractNode(2);
    grid.ContractNode(6);
    EXPECT_TRUE(grid.IsHiddenRow(3));
    EXPECT_TRUE(grid.IsHiddenRow(4));
    EXPECT_FALSE(grid.IsHiddenRow(5));
    EXPECT_TRUE(grid.IsHiddenRow(7));
    EXPECT_FALSE(grid.IsHiddenRow(8));
    // Rows 3, 4 and 7 are hidden, which leaves the real rows 0, 1, 2, 5, 6, 8 and 9 on display.
    // Displayed row 3 is therefore real row 5, and real row 8 is displayed row 5.
    EXPECT_EQ(grid.DisplayRowCount(), 7);
    EXPECT_EQ(grid.RowCount(), 10);
    EXPECT_EQ(grid.RealRowIndex(3), 5);
    EXPECT_EQ(grid.RealRowIndex(5), 8);
    EXPECT_EQ(grid.DisplRowIndex(8), 5);
    // A hidden row has no displayed index, which is answered with -1.
    EXPECT_EQ(grid.DisplRowIndex(4), -1);
    EXPECT_EQ(grid.model()->rowCount(), 7); // the view shows the displayed rows only
    EXPECT_EQ(grid.model()->data(grid.model()->index(3, 0)).toString(), QString()); // real row 5

    // Cells are read and written by real row, so a hidden row takes text like a shown one.
    grid.setCells(1, 4, "hidden text");
    EXPECT_EQ(grid.Cells(1, 4), "hidden text");
    grid.ContractNode(8);
    EXPECT_EQ(grid.DisplayRowCount(), 6);
    // With row 9 hidden too, the displayed rows are 0 to 5, so 6 is one past the end and also
    // answers -1.
    EXPECT_EQ(grid.RealRowIndex(6), -1);

    grid.ExpandAll();
    EXPECT_EQ(grid.DisplayRowCount(), 10);
    EXPECT_EQ(grid.model()->rowCount(), 10);
    EXPECT_EQ(grid.GetNodeSpan(2), 3);
    grid.InsertRows(0, 1); // nodes move with their rows
    EXPECT_TRUE(grid.IsNode(3));
    EXPECT_FALSE(grid.IsNode(2));
}

TEST(StringGridTest, LevelsAndAttachedValuesMoveWithTheirRows) {
    std::unique_ptr<TAdvStringGrid> holder;
    TAdvStringGrid& grid = gridOf(holder, 3, 6);
    grid.setAttachedValue(2, 3, 1);
    grid.SetNodeLevel(3, 1);
    grid.InsertRows(1, 1);
    EXPECT_EQ(grid.AttachedValue(2, 4), 1);
    EXPECT_EQ(grid.GetNodeLevel(4), 1);
    // The place the value came from reads 0 again: the value was moved with its row, not copied.
    EXPECT_EQ(grid.AttachedValue(2, 3), 0);
    grid.MoveRow(4, 0);
    EXPECT_EQ(grid.AttachedValue(2, 0), 1);
    EXPECT_EQ(grid.GetNodeLevel(0), 1);
    EXPECT_EQ(grid.AttachedValue(9, 0), 0); // outside reads 0 and takes nothing
    grid.setAttachedValue(9, 0, 5);

    // A new span keeps the node contracted and hides the rows it now covers.
    grid.AddNode(2, 2);
    // The grid has 7 rows by now. A span of 2 hides row 3 alone; widened to 4 it hides rows 3 to
    // 5, which leaves 4 on display without the node being contracted again.
    grid.ContractNode(2);
    grid.SetNodeSpan(2, 4);
    EXPECT_TRUE(grid.GetNodeState(2));
    EXPECT_EQ(grid.DisplayRowCount(), 4);
    EXPECT_EQ(grid.model()->rowCount(), 4);
}

// Counts the row seen a view gets from its model.
struct ModelSignals {
    // The connections capture this object's address, so it must not be copied or moved while the
    // model can still signal. Signals sent before it is made are not counted, which is why the
    // tests set up their grid first.
    explicit ModelSignals(QAbstractItemModel* model) {
        QObject::connect(model, &QAbstractItemModel::modelReset, [this] { ++resets; });
        QObject::connect(model, &QAbstractItemModel::rowsRemoved,
                         [this](const QModelIndex&, int first, int last) {
                             // Signals and rows are counted apart, so that one signal for 1000
                             // rows can be told from 1000 signals for one row each. Both ends of
                             // the range are included: 3 to 1002 gives 1002 - 3 + 1 = 1000.
                             ++removals;
                             removed += last - first + 1;
                         });
        QObject::connect(model, &QAbstractItemModel::rowsInserted,
                         [this](const QModelIndex&, int first, int last) {
                             ++insertions;
                             inserted += last - first + 1;
                         });
    }
    int resets = 0, removals = 0, removed = 0, insertions = 0, inserted = 0;
};

TEST(StringGridTest, ANodeLeavesAndReentersTheViewInOneSignal) {
    std::unique_ptr<TAdvStringGrid> holder;
    TAdvStringGrid& grid = gridOf(holder, 3, 1005);
    grid.setCells(1, 1003, "after");
    grid.AddNode(2, 1001); // rows 3 to 1002
    // The rectangle is given as left, top, right, bottom in real rows; here it is the single cell
    // in column 1 of row 1003.
    grid.setSelectionRect(TGridRect{1, 1003, 1, 1003});
    ModelSignals seen(grid.model());

    grid.ContractNode(2);
    EXPECT_EQ(seen.removals, 1);
    EXPECT_EQ(seen.removed, 1000);
    EXPECT_EQ(seen.resets, 0);
    // With 1000 rows gone from the view, real row 1003 is displayed at 1003 - 1000 = 3. The model
    // is asked by displayed row, and its index takes the row before the column.
    EXPECT_EQ(grid.model()->data(grid.model()->index(3, 1)).toString(), "after");
    EXPECT_EQ(grid.Selection().Top, 1003); // selection stays in real rows
    // Set while the node is contracted, a selection of two columns in real row 1003 has to reach
    // the view's own selection as two cells in displayed row 3.
    grid.setSelectionRect(TGridRect{1, 1003, 2, 1003});
    EXPECT_EQ(grid.selectionModel()->selectedIndexes().size(), 2);
    EXPECT_EQ(grid.selectionModel()->selectedIndexes().front().row(), 3);

    // Expanding puts the same 1000 rows back in one insertion. A reset would show the same text,
    // but a view drops its selection and scroll state on one, so none may occur.
    grid.ExpandNode(2);
    EXPECT_EQ(seen.insertions, 1);
    EXPECT_EQ(seen.inserted, 1000);
    EXPECT_EQ(seen.resets, 0);
    EXPECT_EQ(grid.model()->data(grid.model()->index(1003, 1)).toString(), "after");
}

TEST(StringGridTest, ALoadUnderTheLockFlagIsOneReset) {
    std::unique_ptr<TAdvStringGrid> holder;
    TAdvStringGrid& grid = gridOf(holder, 4, 3);
    ModelSignals seen(grid.model());
    // While the flag is set, inserted rows, new nodes and contractions change the grid without a
    // signal to the view. Clearing it sends one reset in place of them all.
    grid.setPaintLocked(true);
    for (int g = 0; g < 50; ++g) {
        int row = grid.RowCount();
        // Inserting at the row count appends. Each group is a node row and 20 members, and its
        // span of 21 includes the node itself.
        grid.InsertRows(row, 21);
        grid.AddNode(row, 21);
        for (int r = row + 1; r < row + 21; ++r) {
            grid.SetNodeLevel(r, 1);
            grid.setCells(1, r, "member");
        }
        if (g % 2)
            grid.ContractNode(row);
    }
    EXPECT_EQ(seen.resets, 0);
    grid.setPaintLocked(false);
    EXPECT_EQ(seen.resets, 1);
    EXPECT_EQ(seen.removals + seen.insertions, 0);
    // The 3 first rows stay, the 25 groups of even number show all 21 rows, and the 25 contracted
    // ones show their node row alone: 3 + 525 + 25 = 553.
    EXPECT_EQ(grid.model()->rowCount(), 3 + 25 * 21 + 25);
}

TEST(StringGridTest, NumbersAreReadOrRefusedWithTheGridsMessage) {
    std::unique_ptr<TAdvStringGrid> holder;
    TAdvStringGrid& grid = gridOf(holder, 1, 1);
    struct Case {
        const char* text;
        bool isInt;
        int32_t intValue;
        bool isFloat;
        double floatValue;
    };
    // An empty text and a lone minus read as 0 instead of failing. A number too large for 32 bits
    // is refused as an integer but still read as a real, and a decimal comma or "inf" is refused
    // by both readers.
    const Case cases[] = {
        {"-", true, 0, true, 0},       {"", true, 0, true, 0},
        {" 42 ", true, 42, true, 42},  {"-7", true, -7, true, -7},
        {"+5", true, 5, true, 5},      {"2.5", false, 0, true, 2.5},
        {"1e3", false, 0, true, 1000}, {"abc", false, 0, false, 0},
        {"12abc", false, 0, false, 0}, {"99999999999", false, 0, true, 99999999999.0},
        {"2,5", false, 0, false, 0},   {"inf", false, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        grid.setCells(0, 0, c.text);
        if (c.isInt) {
            EXPECT_EQ(grid.Ints(0, 0), c.intValue);
        } else {
            try {
                // The value is dropped because the call has to throw: the failure on the next line
                // is reached when it returns. The message is then compared character by character.
                grid.Ints(0, 0);
                ADD_FAILURE() << "no error";
            } catch (const EAdvGridError& e) {
                EXPECT_STREQ(e.what(), "Cell does not contain integer value");
            }
        }
        if (c.isFloat) {
            EXPECT_DOUBLE_EQ(grid.Floats(0, 0), c.floatValue);
        } else {
            try {
                grid.Floats(0, 0);
                ADD_FAILURE() << "no error";
            } catch (const EAdvGridError& e) {
                EXPECT_STREQ(e.what(), "Cell does not contain a float value");
            }
        }
    }
    // A real is written as short as it reads back the same, without an exponent while that stays short.
    const std::pair<double, const char*> reals[] = {{0.5, "0.5"},
                                                    {24000.25, "24000.25"},
                                                    {1234567, "1234567"},
                                                    {2500000.5, "2500000.5"},
                                                    {1234.5678, "1234.5678"},
                                                    {1e6, "1000000"},
                                                    {1.0 / 3, "0.3333333333333333"},
                                                    {-0.0, "0"},
                                                    {1e300, "1e+300"}};
    // Each number has to survive the way through the cell's text exactly, not just nearly. One
    // third needs 16 digits for that, and 1e300 is written with an exponent because its digits
    // would be too long.
    for (const auto& [value, text] : reals) {
        grid.setFloats(0, 0, value);
        EXPECT_EQ(grid.Cells(0, 0), text);
        // Negative zero passes although its sign is lost in the text "0", since -0.0 and 0.0
        // compare equal.
        EXPECT_EQ(grid.Floats(0, 0), value) << text;
    }
    grid.setInts(0, 0, -12);
    EXPECT_EQ(grid.Cells(0, 0), "-12");
}

TEST(StringGridTest, ASuspendedGridReachesItsViewOnceAtTheEnd) {
    std::unique_ptr<TAdvStringGrid> holder;
    TAdvStringGrid& grid = gridOf(holder, 3, 3);
    // Two separate holds are set, the update bracket and the lock flag. The view learns of the
    // changes when both are released, in whichever order; here the bracket ends first.
    grid.BeginUpdate();
    grid.setPaintLocked(true);
    grid.setRowCount(200);
    grid.MergeCells(0, 0, 3, 1);
    // The grid's own store has its 200 rows at once, so row 150 can be filled while the view's
    // model still reports 3.
    grid.setCells(2, 150, "late");
    EXPECT_TRUE(grid.UpdatesSuspended());
    EXPECT_EQ(grid.model()->rowCount(), 3); // the view still has the old shape
    grid.EndUpdate();
    EXPECT_EQ(grid.model()->rowCount(), 3); // the lock flag still holds it
    grid.setPaintLocked(false);
    EXPECT_FALSE(grid.UpdatesSuspended());
    EXPECT_EQ(grid.model()->rowCount(), 200);
    EXPECT_EQ(grid.columnSpan(0, 0), 3);
    EXPECT_EQ(grid.model()->data(grid.model()->index(150, 2)).toString(), "late");
    grid.EndUpdate(); // an extra end changes nothing
    EXPECT_FALSE(grid.UpdatesSuspended());
}

TEST(StringGridTest, EditorsComeFromTheEditorKindAsked) {
    std::unique_ptr<TAdvStringGrid> holder;
    TAdvStringGrid& grid = gridOf(holder, 3, 3);
    grid.setCells(1, 1, "pallets");
    TEditorType kind = edNormal;
    int closedUp = 0;
    // The kind is captured by reference, so the value set just before an editor is requested
    // decides what is made. The list's items are added from inside this handler, while the grid is
    // asking for the editor.
    grid.OnGetEditorType = [&](int col, int row, TEditorType& editor) {
        editor = kind;
        if (kind == edComboList) {
            grid.AddComboString("boxes");
            grid.AddComboString("pallets");
            grid.AddComboString("both");
        }
    };
    grid.OnComboCloseUp = [&](int row, int col) { ++closedUp; };
    int picked = 0;
    QStyleOptionViewItem option;
    QModelIndex cell = grid.model()->index(1, 1);
    // Requests an editor for cell (1, 1) as the view would, and owns the result, so an editor that
    // is not kept is destroyed at the end of its statement.
    auto editorFor = [&](TEditorType k) {
        kind = k;
        return std::unique_ptr<QWidget>(grid.itemDelegate()->createEditor(grid.viewport(), option, cell));
    };

    // This kind makes the cell read-only: the delegate answers null instead of a widget.
    EXPECT_EQ(editorFor(edNone), nullptr);
    std::unique_ptr<QWidget> combo = editorFor(edComboList);
    auto* list = qobject_cast<QComboBox*>(combo.get());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 3);
    EXPECT_FALSE(list->isEditable());
    // Loading selects the item equal to the cell's text, so "pallets" becomes current although the
    // list starts with "boxes".
    grid.itemDelegate()->setEditorData(list, cell);
    EXPECT_EQ(list->currentText(), "pallets");
    list->setCurrentIndex(2);
    // Hiding the list reports a close even though it was never opened here.
    list->hidePopup();
    EXPECT_EQ(closedUp, 1);
    grid.itemDelegate()->setModelData(list, grid.model(), cell);
    EXPECT_EQ(grid.Cells(1, 1), "both");
    emit list->activated(1); // no change handler given for this editor
    // The handler is looked up when an item is activated, not when the editor is made, so one
    // assigned after creation still takes effect.
    grid.OnComboListChange = [&] { ++picked; };
    emit list->activated(1);
    EXPECT_EQ(picked, 1);
    // The assignment destroys the former combo box, so `list` must not be used from here on.
    combo = editorFor(edComboList); // each editor request starts without a handler
    emit qobject_cast<QComboBox*>(combo.get())->activated(0);
    EXPECT_EQ(picked, 1);

    // A custom cell edits through the link, as text without one.
    EXPECT_NE(qobject_cast<QLineEdit*>(editorFor(edCustom).get()), nullptr);
    // The grid is given the link's address, so the link has to stay alive for as long as custom
    // editors are made and used.
    TFormControlEditLink link;
    std::string shown;
    link.MakeControl = [](QWidget* parent) { return new QLineEdit(parent); };
    link.OnSetEditorValue = [&](QWidget*, const std::string& value) { shown = value; };
    // The answer is fixed and differs from what the line edit holds, which shows that the cell
    // takes its text from the link and not from the control.
    link.OnGetEditorValue = [](QWidget*, std::string& value) { value = "#00FF00"; };
    grid.EditLink = &link;
    std::unique_ptr<QWidget> custom = editorFor(edCustom);
    ASSERT_NE(custom, nullptr);
    grid.itemDelegate()->setEditorData(custom.get(), cell);
    EXPECT_EQ(shown, "both");
    grid.itemDelegate()->setModelData(custom.get(), grid.model(), cell);
    EXPECT_EQ(grid.Cells(1, 1), "#00FF00");

    struct Typed {
        TEditorType kind;
        const char* text;
        bool accepted;
    };
    const Typed typed[] = {
        {edNumeric, "-12", true},         {edNumeric, "1.5", false},  {edPositiveNumeric, "12", true},
        {edPositiveNumeric, "-1", false}, {edFloat, "-1.25", true},   {edFloat, "1,25", true},
        {edFloat, "1,2,5", false},        {edNumeric, "1,25", false}, {edNormal, "any text", true}};
    for (const Typed& t : typed) {
        SCOPED_TRACE(t.text);
        std::unique_ptr<QWidget> editor = editorFor(t.kind);
        auto* line = qobject_cast<QLineEdit*>(editor.get());
        ASSERT_NE(line, nullptr);
        QString text = QString::fromLatin1(t.text);
        int pos = 0;
        // A validator may also answer that a text is unfinished. That counts as accepted, since
        // the user could go on typing it; an editor without a validator accepts any text.
        // Validation may change the text and position, so both are local variables.
        bool ok = !line->validator() || line->validator()->validate(text, pos) != QValidator::Invalid;
        EXPECT_EQ(ok, t.accepted);
    }
}

// A cell lays out at most `longestCellLayout` bytes of its text, cut with an ellipsis where it would
// split no tag or entity; the cell and its editor keep the whole text.
TEST(StringGridTest, ALongTextIsLaidOutCutAndKeptWhole) {
    // A tag or an entity that begins two bytes before the bound.
    const std::string body(longestCellLayout - 2, 'a');
    struct Case {
        const char* name;
        std::string text;
        bool markup;
        size_t cut; // where the text is cut, npos for none
    };
    // A tag starting at the bound minus 2 is still open at the bound. As markup the text is cut
    // before it, losing 2 bytes; as plain text the tag is ordinary characters and the cut stays at
    // the bound. A bare & far back or an overlong tag does not move the cut either.
    const Case cases[] = {
        {"short", "Lorry 7.5 t", false, std::string::npos},
        {"at the bound", std::string(longestCellLayout, 'a'), true, std::string::npos},
        {"plain, across a tag", body + "<b>Lorry</b>", false, longestCellLayout},
        {"markup, across a tag", body + "<b>Lorry</b>", true, body.size()},
        {"markup, across an entity", body + "&amp; more", true, body.size()},
        {"markup, a bare & far back", "A & B" + body + body, true, longestCellLayout},
        {"markup, a tag longer than is looked back for", "<img src='" + body + body + "'>", true,
         longestCellLayout},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string laid = cellLayoutText(c.text, c.markup);
        if (c.cut == std::string::npos) {
            EXPECT_EQ(laid, c.text);
            // A text that fits gets no ellipsis, so it must not reach the comparison below, which
            // expects one.
            continue;
        }
        // The ellipsis is the single byte 0x85 and comes on top of the cut, so a text cut at the
        // bound is laid out as one byte more than the bound.
        EXPECT_EQ(laid, c.text.substr(0, c.cut) + "\x85");
    }

    // Drawn as its cut text is drawn, right-aligned so that the text's end would show; the cell, its
    // editor and what the editor gives back hold the whole text.
    std::string name;
    // The running numbers make each stretch of the text different, so a cut at another place gives
    // another picture.
    for (int i = 0; name.size() < 200000; ++i)
        name += "Lorry " + std::to_string(i) + " ";
    for (const bool plain : {true, false}) {
        SCOPED_TRACE(plain ? "a column of plain texts" : "a column of markup");
        const std::string text = plain ? name : "<b>" + name + "</b>";
        // Each picture comes from a new grid, so nothing kept from drawing one text can make the
        // other look alike.
        const auto shot = [&](const std::string& cell) {
            std::unique_ptr<TAdvStringGrid> holder;
            TAdvStringGrid& grid = gridOf(holder, 2, 2);
            grid.setPlainTextColumn(1, plain);
            grid.setColWidths(1, 300);
            grid.setAlignment(1, 1, TAlignment::taRightJustify);
            grid.setCells(1, 1, cell);
            grid.resize(400, 100);
            return grid.grab().toImage();
        };
        EXPECT_EQ(shot(text), shot(cellLayoutText(text, !plain)));

        std::unique_ptr<TAdvStringGrid> holder;
        TAdvStringGrid& grid = gridOf(holder, 2, 2);
        grid.setCells(1, 1, text);
        grid.resize(400, 100);
        // Drawing comes before the check on purpose: laying out the cut text must not write it
        // back into the cell.
        grid.grab();
        // Compared as a plain condition, so that a failure does not print both texts of about
        // 200000 characters.
        EXPECT_TRUE(grid.Cells(1, 1) == text);
        QStyleOptionViewItem option;
        const QModelIndex cell = grid.model()->index(1, 1);
        std::unique_ptr<QWidget> editor(grid.itemDelegate()->createEditor(grid.viewport(), option, cell));
        auto* line = qobject_cast<QLineEdit*>(editor.get());
        ASSERT_NE(line, nullptr);
        grid.itemDelegate()->setEditorData(line, cell);
        // A QLineEdit holds 32767 characters unless its limit is raised, and would silently
        // shorten this text. Characters can be compared with bytes because the text is plain
        // ASCII.
        EXPECT_EQ(line->text().size(), static_cast<qsizetype>(text.size()));
        // The cell is emptied first, so the whole text found afterwards can have come from the
        // editor alone.
        grid.setCells(1, 1, "");
        grid.itemDelegate()->setModelData(line, grid.model(), cell);
        EXPECT_TRUE(grid.Cells(1, 1) == text);
    }
}

// A number wider than its cell is drawn cut with an ellipsis, never as the shorter number its shown digits
// would read as ("1500.123456789" looked like "1500.1234").
TEST(StringGridTest, ATextWiderThanItsCellEndsInAnEllipsis) {
    const std::string number = "1500.123456789";
    std::unique_ptr<TAdvStringGrid> holder;
    TAdvStringGrid& grid = gridOf(holder, 2, 2);
    grid.setPlainTextColumn(1, true);
    grid.setColWidths(1, 70);
    grid.setAlignment(1, 1, TAlignment::taRightJustify);
    grid.resize(200, 60);
    const auto shot = [&](const std::string& cell) {
        grid.setCells(1, 1, cell);
        return grid.grab().toImage();
    };
    // The expected text is computed with the grid's own font, so the test does not depend on how
    // many digits fit into the 70 - 4 = 66 pixels.
    const QString cut = grid.fontMetrics().elidedText(toQString(number), Qt::ElideRight,
                                                      grid.ColWidths(1) - 4); // the text's room
    // If the whole number fitted, the elided text would be the number itself and the comparisons
    // below would prove nothing, so the test stops here.
    ASSERT_TRUE(cut.endsWith(QChar(0x2026)));
    EXPECT_EQ(shot(number), shot(fromQString(cut)));
    // The shown digits without their ellipsis are the shorter number a reader could mistake this
    // for, and that must look different. Taking 1 from the length removes the ellipsis, which is
    // one character.
    EXPECT_NE(shot(number), shot(number.substr(0, static_cast<size_t>(cut.size() - 1))));
}

TEST(StringGridTest, TheUsersClicksAskTheirEventsFirst) {
    std::unique_ptr<TAdvStringGrid> holder;
    TAdvStringGrid& grid = gridOf(holder, 3, 6);
    grid.AddCheckBox(2, 1, false);
    grid.AddRadioButton(1, 3, false);
    grid.AddNode(2, 3);
    std::vector<std::string> events;
    bool allowClicks = false;
    bool allowContract = true;
    // The handlers do not share one argument order: this one and the anchor handler get the row
    // first, the check box and radio handlers the column first.
    grid.OnCanClickCell = [&](int row, int col, bool& allow) { allow = allowClicks; };
    grid.OnCheckBoxClick = [&](int col, int row, bool state) {
        events.push_back("check " + std::to_string(state));
    };
    grid.OnRadioClick = [&](int col, int row, int index) {
        events.push_back("radio " + std::to_string(row));
    };
    // A refusal here leaves the node as it is and reports no contraction, so the refused attempt
    // below adds nothing to the events.
    grid.OnBeforeContractNode = [&](int row, int realRow, bool& allow) { allow = allowContract; };
    grid.OnContractNode = [&](int row, int realRow) {
        events.push_back("contract " + std::to_string(realRow));
    };
    grid.OnExpandNode = [&](int row, int realRow) { events.push_back("expand " + std::to_string(row)); };

    // The click is refused, so neither the box changes nor an event is reported. The same call
    // changes the box once clicks are allowed.
    grid.clickCheckBoxByUser(2, 1);
    EXPECT_FALSE(grid.GetCheckBoxState(2, 1));
    allowClicks = true;
    grid.clickCheckBoxByUser(2, 1);
    grid.clickCheckBoxByUser(0, 0); // no check box there
    grid.clickRadioByUser(1, 3);
    EXPECT_TRUE(grid.GetRadioButtonState(1, 3));
    allowContract = false;
    grid.toggleNodeByUser(2);
    EXPECT_FALSE(grid.GetNodeState(2));
    allowContract = true;
    grid.toggleNodeByUser(2);
    // The second toggle expands the node again. It covers rows 3 and 4, so the link pressed below
    // in row 4 would otherwise be hidden.
    grid.toggleNodeByUser(2);
    EXPECT_EQ(events, (std::vector<std::string>{"check 1", "radio 3", "contract 2", "expand 2"}));

    // A link in a cell, pressed on screen.
    grid.setColWidths(1, 120);
    grid.setCells(1, 4, "<i>row</i> <a href=\"del\">del</a>");
    grid.resize(400, 200);
    grid.show();
    std::vector<std::string> anchors;
    grid.OnAnchorClick = [&](int row, int col, const std::string& anchor, bool& autoHandle) {
        anchors.push_back(anchor + "@" + std::to_string(col) + "," + std::to_string(row));
    };
    QRect cell = grid.visualRect(grid.model()->index(4, 1));
    // Where the link lies depends on the font, so the cell is pressed every 2 pixels from its left
    // edge until a link answers. Stopping at the first answer keeps the list to one entry, and the
    // presses on the words before it must report none.
    for (int x = cell.left(); x < cell.right() && anchors.empty(); x += 2)
        pressAt(grid.viewport(), QPoint(x, cell.center().y()));
    EXPECT_EQ(anchors, std::vector<std::string>{"del@1,4"});
}

TEST(StringGridTest, APanelsCaptionLinksReachItsEvents) {
    TAdvPanel panel;
    panel.resize(300, 120);
    panel.setCaptionText("<b>Items</b> <a href=\"alarm\">!</a>");
    panel.show();
    EXPECT_EQ(panel.CaptionText(), "<b>Items</b> <a href=\"alarm\">!</a>");
    EXPECT_GT(panel.CaptionHeight(), 0);
    EXPECT_FALSE(panel.CloseButton());
    panel.setCloseButton(true);
    EXPECT_TRUE(panel.CloseButton());
    int closed = 0;
    panel.OnClose = [&] { ++closed; };
    // The close button is recognised by its multiplication sign, so other tool buttons of the
    // panel are left alone. Clicking it both reports the close and hides the panel.
    for (QToolButton* button : panel.findChildren<QToolButton*>())
        if (button->text() == QString(QChar(0x00D7)))
            button->click();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(panel.isVisible());

    // Closing hid the panel, so it is shown again before its caption is pressed.
    panel.show();
    std::vector<std::string> clicked;
    panel.OnAnchorClick = [&](const std::string& anchor) { clicked.push_back(anchor); };
    // The caption is found by its object name, which the panel has to keep for this test. Its link
    // is then searched for by presses along the middle line, as in the grid's cell.
    auto* caption = panel.findChild<QWidget*>("caption");
    ASSERT_NE(caption, nullptr);
    for (int x = 0; x < caption->width() && clicked.empty(); x += 2)
        pressAt(caption, QPoint(x, caption->height() / 2));
    EXPECT_EQ(clicked, std::vector<std::string>{"alarm"});
}

} // namespace
