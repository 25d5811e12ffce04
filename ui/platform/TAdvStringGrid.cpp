/*
 * Shows a `StringGridCells` store in a QTableView: the store counts real rows, the model and its
 * indexes displayed ones. Setters write to the store, then tell the view by `cellChanged`,
 * `shapeChanged` or `nodesChanged`; while updates are suspended these just note the widest change
 * due, which `resumeIfDone` carries out. The delegate paints cells, makes their editors and writes
 * the result back through `setCells`, and its cell layout also serves the mouse. Clicks and keys
 * ask the grid's events before they change the store, and the cursor moves between cells that
 * `keyReachable` accepts.
 */
#include "ui/platform/TAdvStringGrid.h"

#include "framework/util/RealText.h"
#include "ui/platform/Cp1251Validator.h"
#include "ui/platform/DesignWidths.h"
#include "ui/platform/GridColumnSizing.h"
#include "ui/platform/HtmlText.h"
#include "ui/platform/NumberEditorRule.h"
#include "ui/platform/QtText.h"

#include <QAbstractTableModel>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QDragMoveEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolTip>
#include <QUrl>
#include <QWheelEvent>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

constexpr int gridRowHeight = 20;
// Box sizes in pixels; `layoutOf` centres them, so in a cell 20 high the 13 pixel box starts (20 -
// 13) / 2 = 3 below the top.
constexpr int boxSize = 13;
constexpr int nodeBoxSize = 9;

// Strips spaces and tabs, not line breaks. The result points into the argument's characters and
// must not outlive them.
std::string_view trimmed(std::string_view text) {
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The parts of a cell: the node button (column 0 of a node row), the check box, the radio button and
// the text, left to right.
struct CellLayout {
    // A part the cell lacks stays a null rectangle, which contains no point, so the mouse code can
    // test all parts without asking which exist.
    QRect node;
    QRect check;
    QRect radio;
    QRect text;
};

// Gives the horizontal part alone; `taDefault` falls to the left with `taLeftJustify`.
Qt::Alignment qtAlignment(TAlignment alignment) {
    switch (alignment) {
    case TAlignment::taRightJustify:
        return Qt::AlignRight;
    case TAlignment::taCenter:
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}

// A drop-down list editor that reports its list closing. Tab and Shift+Tab in the open list take the
// highlighted entry as Return does and then move on from the cell as they do from a closed list. The
// arrow keys (and the wheel) on the closed list step its entry without picking one.
class GridComboList : public QComboBox {
public:
    using QComboBox::QComboBox;
    // Called after the base class has hidden the list; may be empty.
    std::function<void()> closedUp;
    // The item shown when editing began.
    int startIndex = -1;
    // Whether the entry changes by a step of the closed list, which picks nothing.
    bool stepping() const { return stepping_; }
    void showPopup() override {
        view()->installEventFilter(this); // once only, however often it is called
        QComboBox::showPopup();
    }
    void hidePopup() override {
        QComboBox::hidePopup();
        if (closedUp)
            closedUp();
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // The base class emits `activated` from inside this call when a key steps the entry, so
        // the flag has to be up for its length; the rollback puts it back on every way out.
        const QScopedValueRollback step(stepping_, true);
        QComboBox::keyPressEvent(event);
    }
    void wheelEvent(QWheelEvent* event) override {
        const QScopedValueRollback step(stepping_, true);
        QComboBox::wheelEvent(event);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != view() || event->type() != QEvent::KeyPress)
            return QComboBox::eventFilter(watched, event);
        // Shift is let through, since it comes with Shift+Tab; Ctrl, Alt or Meta with Tab is left
        // to the base class.
        const auto* press = static_cast<QKeyEvent*>(event);
        if ((press->key() != Qt::Key_Tab && press->key() != Qt::Key_Backtab) ||
            (press->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return QComboBox::eventFilter(watched, event);
        // The made-up Return passes this filter as an ordinary key, so the combo box picks the
        // highlighted entry and closes its list by its usual path.
        QKeyEvent choose(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(view(), &choose);
        // The choice may have ended the edit: the key goes where the focus went.
        if (QWidget* next = QApplication::focusWidget()) {
            // A new event carries the Tab on, as the one being filtered is addressed to the list.
            QKeyEvent move(QEvent::KeyPress, press->key(), press->modifiers(), press->text());
            QCoreApplication::sendEvent(next, &move);
        }
        // The Tab has been dealt with; passing it on would let the list act on it a second time.
        return true;
    }

private:
    bool stepping_ = false;
};

// Lets the window's undo and redo keys (Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z) pass a cell editor, which would
// otherwise keep them for its own text: undo then takes back whole cell edits, the open one first.
class UndoKeysPass : public QObject {
public:
    using QObject::QObject;

    static bool isUndoKey(const QKeyEvent& event) {
        // The mask drops flags such as the keypad's, and the comparison is exact: Ctrl+Alt+Z and
        // Ctrl+Shift+Y are not undo keys here.
        const Qt::KeyboardModifiers mods = event.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier |
                                                                Qt::AltModifier | Qt::MetaModifier);
        const int key = event.key();
        if (mods == Qt::ControlModifier)
            return key == Qt::Key_Z || key == Qt::Key_Y;
        return mods == (Qt::ControlModifier | Qt::ShiftModifier) && key == Qt::Key_Z;
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Before a shortcut runs, Qt asks the focused widget whether it wants the key. Returning
        // true keeps the question from the editor, and the ignored event answers no, so the
        // window's shortcut gets the key.
        if (event->type() == QEvent::ShortcutOverride && isUndoKey(*static_cast<QKeyEvent*>(event))) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// The store as the view sees it: its displayed rows and columns as of the last synchronisation, its
// texts live. Model rows are displayed rows.
class StringGridModel : public QAbstractTableModel {
public:
    // Reads the grid's counts at once, so the grid's store has to be built before the model.
    StringGridModel(const TAdvStringGrid& grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid) {
        rows_ = grid.DisplayRowCount();
        cols_ = grid.ColCount();
    }

    // The counts are copies, not the store's live ones, because Qt requires a model's counts to
    // change between its begin and end calls. Until `reshape`, `removeShown` or `insertShown`
    // runs, they may differ from the store's.
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : cols_; }
    QVariant data(const QModelIndex& index, int role) const override {
        // Colours, fonts and alignment are not offered as roles: the delegate asks the grid for
        // them when it paints.
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        return toQString(grid_.Cells(index.column(), grid_.RealRowIndex(index.row())));
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid())
            return Qt::NoItemFlags;
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // Fixed cells can be selected but not edited. `closeEditor` relies on this flag when Tab
        // reaches a fixed cell.
        if (grid_.RealRowIndex(index.row()) >= grid_.FixedRows() && index.column() >= grid_.FixedCols())
            flags |= Qt::ItemIsEditable;
        return flags;
    }
    void cellChanged(int col, int realRow) {
        // A hidden row gives -1, and a cell the model does not cover yet is left out; neither has
        // anything on screen to redraw.
        int row = grid_.DisplRowIndex(realRow);
        if (row >= 0 && row < rows_ && col < cols_) {
            QModelIndex at = index(row, col);
            emit dataChanged(at, at);
        }
    }
    // Takes the store's shape.
    void reshape() {
        beginResetModel();
        rows_ = grid_.DisplayRowCount();
        cols_ = grid_.ColCount();
        endResetModel();
    }
    // `count` displayed rows from `first` go out of the view (`change` hides them in the store).
    template <class Change> void removeShown(int first, int count, Change change) {
        // Qt wants the last row inclusive: 3 rows from displayed row 5 are rows 5 to 7. The store
        // must change between the begin and end calls, hence the callback.
        beginRemoveRows(QModelIndex(), first, first + count - 1);
        change();
        rows_ -= count;
        endRemoveRows();
    }
    // `count` rows the store shows from displayed row `first` on come into the view.
    void insertShown(int first, int count) {
        // Unlike `removeShown`, this expects the store to show the rows already; the model's count
        // catches up here.
        beginInsertRows(QModelIndex(), first, first + count - 1);
        rows_ += count;
        endInsertRows();
    }

private:
    const TAdvStringGrid& grid_;
    int rows_;
    int cols_;
};

// Draws every cell and makes its in-place editor.
class StringGridDelegate : public QStyledItemDelegate {
public:
    explicit StringGridDelegate(TAdvStringGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    // Painting, link lookup and mouse clicks all use this layout, so what is drawn is what is hit.
    // With the cell's left edge at 0, a node button starts at 2, a check box after it at 2 + 9 + 3
    // = 14, and the text after both at 14 + 13 + 3 = 30.
    CellLayout layoutOf(const QModelIndex& index, const QRect& rect) const {
        CellLayout layout;
        int x = rect.left() + 2;
        int row = realRow(index);
        int col = index.column();
        auto box = [&](int size) {
            QRect r(x, rect.top() + (rect.height() - size) / 2, size, size);
            x += size + 3;
            return r;
        };
        if (col == 0 && grid_->IsNode(row))
            layout.node = box(nodeBoxSize);
        if (grid_->HasCheckBox(col, row))
            layout.check = box(boxSize);
        if (grid_->HasRadioButton(col, row))
            layout.radio = box(boxSize);
        // The text takes the rest of the cell up to 2 pixels from its right edge, at the cell's
        // full height.
        layout.text = QRect(QPoint(x, rect.top()), rect.bottomRight()).adjusted(0, 0, -2, 0);
        return layout;
    }

    // The cell's colours and font as the grid's event gives them.
    void cellLook(const QModelIndex& index, const QStyleOptionViewItem& option, QColor& background,
                  QColor& text, QFont& font) const {
        int row = realRow(index);
        int col = index.column();
        bool fixed = row < grid_->FixedRows() || col < grid_->FixedCols();
        // Fixed cells are not shown as selected even when the selection covers them.
        bool selected = !fixed && (option.state & QStyle::State_Selected);
        int state = (selected ? gdSelected : 0) | (fixed ? gdFixed : 0) |
                    ((option.state & QStyle::State_HasFocus) ? gdFocused : 0);
        TGridBrush brush;
        // The background is settled in steps, a later one winning: white, or grey for fixed cells,
        // then the cell's own colour, then whatever the event sets.
        brush.Color = fixed ? 0xF0F0F0 : 0xFFFFFF;
        if (TColor own = grid_->Colors(col, row); own != clNone)
            brush.Color = own;
        TGridFont look;
        if (grid_->OnGetCellColor)
            grid_->OnGetCellColor(row, col, state, brush, look);
        background = qColorOf(brush.Color);
        text = qColorOf(look.Color);
        if (selected) {
            // The highlight is mixed half and half, so the event's colour still shows through: a
            // red part of 255 with a highlight part of 0 becomes 127.
            QColor highlight = option.palette.color(QPalette::Highlight);
            background =
                QColor((background.red() + highlight.red()) / 2, (background.green() + highlight.green()) / 2,
                       (background.blue() + highlight.blue()) / 2);
        }
        // The event decides bold, italic and underline; family and size stay the view's.
        font = option.font;
        font.setBold(look.Bold);
        font.setItalic(look.Italic);
        font.setUnderline(look.Underline);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (!index.isValid())
            return;
        int row = realRow(index);
        int col = index.column();
        QColor background, textColor;
        QFont font;
        cellLook(index, option, background, textColor, font);
        painter->save();
        // The base class's painting is not called, so background, grid parts, text and focus all
        // have to be drawn here.
        painter->fillRect(option.rect, background);
        if (row < grid_->FixedRows() || col < grid_->FixedCols()) {
            painter->setPen(QColor(0xc8, 0xc8, 0xc8));
            painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
            painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        }
        CellLayout layout = layoutOf(index, option.rect);
        if (!layout.node.isNull())
            paintNodeButton(painter, layout.node, grid_->GetNodeState(row));
        if (!layout.check.isNull())
            paintIndicator(painter, option, layout.check, QStyle::PE_IndicatorCheckBox,
                           grid_->GetCheckBoxState(col, row));
        if (!layout.radio.isNull())
            paintIndicator(painter, option, layout.radio, QStyle::PE_IndicatorRadioButton,
                           grid_->GetRadioButtonState(col, row));
        painter->save(); // the text's clip and offset stay with the text
        paintText(painter, index, layout.text, font, textColor);
        painter->restore();
        // Drawn after the text so that it lies on top. `more` is not null here, because
        // `HasComment` is true just for a cell with extras.
        if (grid_->HasComment(col, row))
            paintCommentMark(painter, option.rect, grid_->cells().at(col, row)->more->commentColor);
        // A fixed cell shows no selection; its check box or radio button, reached by the keys, shows
        // the focus by a frame.
        if ((option.state & QStyle::State_HasFocus) && (!layout.check.isNull() || !layout.radio.isNull()) &&
            (row < grid_->FixedRows() || col < grid_->FixedCols())) {
            // The pen is 2 pixels wide and spreads 1 to each side of its line; the rectangle is
            // drawn in by that much to keep the frame inside the cell.
            painter->setPen(QPen(option.palette.color(QPalette::Highlight), 2));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(option.rect.adjusted(1, 1, -2, -2));
        }
        painter->restore();
    }

    // Lays the cell's HTML out in its text rectangle; the offset places it there.
    void layoutHtml(HtmlTextDocument& doc, const QModelIndex& index, const QRect& textRect, const QFont& font,
                    QPointF& offset) const {
        // Font and text option are set before the HTML so that it is laid out with them, and the
        // width before the height is read. A caller draws or looks up points relative to `offset`.
        doc.setDefaultFont(font);
        QTextOption option;
        option.setAlignment(qtAlignment(grid_->Alignment(index.column(), realRow(index))));
        option.setWrapMode(QTextOption::NoWrap);
        doc.setDefaultTextOption(option);
        doc.setCellHtml(cellLayoutText(grid_->Cells(index.column(), realRow(index)), true));
        doc.setTextWidth(textRect.width());
        // Centres the text vertically but never starts above the rectangle: in a height of 19,
        // text 13 high starts 3 lower, while text 25 high starts at the top and loses its end.
        qreal top = textRect.top() + std::max<qreal>(0, (textRect.height() - doc.size().height()) / 2);
        offset = QPointF(textRect.left(), top);
    }

    void paintText(QPainter* painter, const QModelIndex& index, const QRect& textRect, const QFont& font,
                   const QColor& color) const {
        const std::string& text = grid_->Cells(index.column(), realRow(index));
        if (text.empty())
            return;
        // Applies to plain and HTML text alike; `paint` saves the painter around this call, so
        // neither the clip nor the shift below reaches the comment mark.
        painter->setClipRect(textRect);
        if (!grid_->DrawnAsMarkup(index.column(), realRow(index))) {
            painter->setFont(font);
            painter->setPen(color);
            Qt::Alignment alignment = qtAlignment(grid_->Alignment(index.column(), realRow(index)));
            // A text wider than its cell ends in an ellipsis: a number cut at the cell's edge would read
            // as a shorter one.
            const QString shown = painter->fontMetrics().elidedText(toQString(cellLayoutText(text, false)),
                                                                    Qt::ElideRight, textRect.width());
            painter->drawText(textRect, static_cast<int>(alignment | Qt::AlignVCenter), shown);
            return;
        }
        HtmlTextDocument doc(grid_->GridImages);
        QPointF offset;
        layoutHtml(doc, index, textRect, font, offset);
        // The document draws from its own origin, so the painter is moved to where the text
        // belongs.
        painter->translate(offset);
        QAbstractTextDocumentLayout::PaintContext context;
        // A text document takes its colour from this palette, not from the painter's pen; text
        // that sets a colour in its HTML keeps that one.
        context.palette.setColor(QPalette::Text, color);
        doc.documentLayout()->draw(painter, context);
    }

    // `rect` and `point` are both in viewport coordinates. The HTML is laid out again as for
    // painting, and the point is moved into the document before it is asked; a plain cell gives an
    // empty string.
    std::string anchorAt(const QModelIndex& index, const QRect& rect, const QPoint& point) const {
        if (!grid_->DrawnAsMarkup(index.column(), realRow(index)))
            return {};
        CellLayout layout = layoutOf(index, rect);
        HtmlTextDocument doc(grid_->GridImages);
        QPointF offset;
        layoutHtml(doc, index, layout.text, grid_->font(), offset);
        return doc.anchorAt(QPointF(point) - offset);
    }

    static void paintNodeButton(QPainter* painter, const QRect& box, bool contracted) {
        painter->setPen(QColor(0x80, 0x80, 0x80));
        painter->setBrush(Qt::white);
        painter->drawRect(box.adjusted(0, 0, -1, -1));
        painter->setPen(Qt::black);
        QPoint c = box.center();
        painter->drawLine(c.x() - 2, c.y(), c.x() + 2, c.y());
        // The second stroke turns the minus of an open node into the plus of a contracted one.
        if (contracted)
            painter->drawLine(c.x(), c.y() - 2, c.x(), c.y() + 2);
    }

    void paintIndicator(QPainter* painter, const QStyleOptionViewItem& option, const QRect& box,
                        QStyle::PrimitiveElement element, bool on) const {
        // The grid's own style draws the box, so it looks like the other controls of the
        // application.
        QStyleOptionButton button;
        button.rect = box;
        button.state = QStyle::State_Enabled | (on ? QStyle::State_On : QStyle::State_Off);
        button.palette = option.palette;
        grid_->style()->drawPrimitive(element, &button, painter, grid_);
    }

    static void paintCommentMark(QPainter* painter, const QRect& rect, TColor color) {
        QPainterPath corner;
        corner.moveTo(rect.right() - 6, rect.top());
        corner.lineTo(rect.right(), rect.top());
        corner.lineTo(rect.right(), rect.top() + 6);
        corner.closeSubpath();
        // Clipping stays off until the last restore in `paint`, so this has to come after
        // everything that needs a clip.
        painter->setClipping(false);
        painter->fillPath(corner, qColorOf(color));
    }

    // The editor the grid's event asks for; the grid keeps it and its cell until it closes.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        // A null editor means the cell is not to be edited; the grid's record of the open editor
        // is then left alone.
        QWidget* editor = makeEditor(parent, index);
        if (editor) {
            grid_->openEditor_ = editor;
            grid_->editCol_ = index.column();
            // Kept as a real row, which stays right when nodes above open or close during the
            // edit.
            grid_->editRow_ = realRow(index);
            // One filter serves every editor; it is made at the first edit and belongs to the
            // grid, so it outlives them.
            if (!undoKeys_)
                undoKeys_ = new UndoKeysPass(grid_);
            editor->installEventFilter(undoKeys_);
        }
        return editor;
    }

    QWidget* makeEditor(QWidget* parent, const QModelIndex& index) const {
        TEditorType editor = edNormal;
        // Cleared before the event runs, since the handler is what fills the list and sets the
        // callback for this cell; whatever the last cell left would otherwise show up here.
        grid_->ClearComboString();
        grid_->OnComboListChange = nullptr;
        if (grid_->OnGetEditorType)
            grid_->OnGetEditorType(index.column(), realRow(index), editor);
        switch (editor) {
        case edNone:
            return nullptr;
        case edComboList: {
            auto* combo = new GridComboList(parent);
            for (const std::string& item : grid_->ComboItems())
                combo->addItem(toQString(item));
            int row = realRow(index);
            int col = index.column();
            TAdvStringGrid* grid = grid_;
            // Row and column are copied, because a model index does not survive a rebuild of the
            // view while the editor is open.
            combo->closedUp = [grid, row, col] {
                if (grid->OnComboCloseUp)
                    grid->OnComboCloseUp(row, col);
            };
            QComboBox* list = combo;
            // Two reports with different conditions: `OnEditorChanged` needs an entry other than
            // the one editing began with, while `OnComboListChange` comes for any pick, the same
            // entry included, but not for a step of the closed list. The combo box as context ends
            // the connection with it.
            QObject::connect(combo, &QComboBox::activated, combo, [grid, list](int index) {
                const auto* own = static_cast<GridComboList*>(list);
                if (index != own->startIndex && grid->OnEditorChanged)
                    grid->OnEditorChanged();
                if (!own->stepping() && grid->OnComboListChange)
                    grid->OnComboListChange();
            });
            return combo;
        }
        case edCustom:
            // Without an `EditLink` a custom cell falls through to the plain text editor below.
            if (grid_->EditLink) {
                QWidget* control = grid_->EditLink->CreateEditor(parent);
                // Marks the control so that `setEditorData` and `setModelData` exchange its value
                // through `EditLink`.
                control->setProperty(customEditorProperty, true);
                return control;
            }
            break;
        default:
            break;
        }
        auto* line = new QLineEdit(parent);
        line->setFrame(false);
        // `textEdited` is sent for the user's typing but not for `setText`, so filling the editor
        // does not count as a change.
        QObject::connect(line, &QLineEdit::textEdited, line, [grid = grid_] {
            if (grid->OnEditorChanged)
                grid->OnEditorChanged();
        });
        line->setMaxLength(std::numeric_limits<int>::max()); // a cell keeps its whole text, however long
        const char* pattern = nullptr;
        // The patterns also match unfinished input, or nothing could be typed: "-" and the empty
        // text fit `edNumeric`, and "1,5e-3" as well as "1,5e" fit `edFloat`. `ReadNumber` later
        // reads an empty cell or a lone "-" as 0.
        if (editor == edNumeric)
            pattern = "-?\\d*";
        else if (editor == edPositiveNumeric)
            pattern = "\\d*";
        else if (editor == edFloat) {
            // A decimal comma is typed as the point; the cell gets the point.
            pattern = "-?\\d*([.,]\\d*)?([eE][-+]?\\d*)?";
            line->setProperty(decimalCommaProperty, true);
        }
        const auto* pasted = new PastedLineBreak(line);
        if (!pattern) { // a text cell holds only what windows-1251 holds, a name one line of it
            auto* rule = new Cp1251Validator(line);
            rule->oneLine = grid_->IsPlainTextColumn(index.column());
            rule->OnRefused = refusalTeller(line, index);
            rule->pasted = pasted;
            line->setValidator(rule);
            return line;
        }
        auto* rule = new NumberEditorRule(pattern, line);
        rule->pasted = pasted;
        rule->OnTooLong = refusalTeller(line, index);
        // Column and real row are copied when the editor is made, so a refusal names the right
        // cell even after displayed rows have shifted.
        rule->OnRefused = [grid = grid_, line, col = index.column(), row = realRow(index),
                           editor](const QString& text, bool holdsKeys) {
            if (grid->OnNumberRefused)
                grid->OnNumberRefused(col, row, line, text, editor, holdsKeys);
        };
        return line;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        const std::string& cell = grid_->Cells(index.column(), realRow(index));
        if (editor->property(customEditorProperty).toBool()) {
            if (grid_->EditLink)
                grid_->EditLink->SetEditorValue(editor, cell);
            return;
        }
        QString text = toQString(cell);
        if (auto* combo = dynamic_cast<GridComboList*>(editor)) {
            // A text that is not in the list gives index -1: no entry is shown, and any pick then
            // differs from `startIndex` and counts as a change.
            combo->setCurrentIndex(combo->findText(text));
            combo->startIndex = combo->currentIndex();
        } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            // The cell's own text is no refusal.
            auto* rule = dynamic_cast<NumberEditorRule*>(const_cast<QValidator*>(line->validator()));
            if (rule)
                rule->telling = false;
            // Told of the text before `setText` puts it into the line.
            if (PastedLineBreak* pasted = PastedLineBreak::of(line))
                pasted->filledWith(text);
            line->setText(text);
            if (rule)
                rule->telling = true;
        }
    }

    // The model has no `setData`; each kind of editor writes through the grid's `setCells`, which
    // updates the store and tells the view.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        int row = realRow(index);
        if (editor->property(customEditorProperty).toBool()) {
            if (grid_->EditLink)
                grid_->setCells(index.column(), row, grid_->EditLink->GetEditorValue(editor));
        } else if (auto* combo = dynamic_cast<GridComboList*>(editor)) {
            std::string selection = fromQString(combo->currentText());
            // Taken first: the cell's new text fills the view's open editor again, as it starts.
            const int chosen = combo->currentIndex();
            const bool changed = chosen != combo->startIndex;
            grid_->setCells(index.column(), row, selection);
            // Runs after the cell holds the new text, so a handler that reads the grid sees it.
            // Leaving the list on its first entry reports nothing.
            if (changed && grid_->OnComboChange)
                grid_->OnComboChange(index.column(), row, chosen, selection);
        } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            QString text = line->text();
            // `ReadNumber` knows just the point, so "1,5" is stored as "1.5".
            if (line->property(decimalCommaProperty).toBool())
                text.replace(',', '.');
            grid_->setCells(index.column(), row, fromQString(text));
        }
    }

    // Model indexes count displayed rows and the grid's methods take real ones; the delegate
    // converts here before it asks the grid.
    int realRow(const QModelIndex& index) const { return grid_->RealRowIndex(index.row()); }

private:
    // What tells the grid of a text the editor refuses.
    std::function<void(const QString&)> refusalTeller(QLineEdit* line, const QModelIndex& index) const {
        return [grid = grid_, line, col = index.column(), row = realRow(index)](const QString& text) {
            if (grid->OnEditRefused)
                grid->OnEditRefused(col, row, line, text);
        };
    }

    static constexpr const char* customEditorProperty = "quobelEditLink";
    static constexpr const char* decimalCommaProperty = "quobelDecimalComma";

    TAdvStringGrid* grid_;
    mutable QObject* undoKeys_ = nullptr;
};

TAdvStringGrid::TAdvStringGrid(QWidget* parent)
    : QTableView(parent), model_(new StringGridModel(*this, this)) {
    // Has to come before the selection model is used below, as setting a model creates it.
    setModel(model_);
    auto* delegate = new StringGridDelegate(this);
    setItemDelegate(delegate);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(gridRowHeight);
    // The platform's default column width, a designed width.
    setDefaultColWidth(designWidth(cells_.defaultColWidth, font()));
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setWordWrap(false);
    setAcceptDrops(true);
    // Turns the user's selection into the rectangle around it, in real rows. With real rows 0, 1
    // and 4 on display, selecting displayed rows 1 to 2 gives real rows 1 to 4, the hidden ones
    // between included.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // `setSelectionRect` stores the rectangle itself before it selects, so its own signal is
        // ignored.
        if (syncingSelection_)
            return;
        QModelIndexList selected = selectionModel()->selectedIndexes();
        // An emptied selection leaves the last rectangle in place, for `syncView` to show again.
        if (selected.isEmpty())
            return;
        TGridRect rect{selected.front().column(), selected.front().row(), selected.front().column(),
                       selected.front().row()};
        for (const QModelIndex& index : selected) {
            rect.Left = std::min(rect.Left, index.column());
            rect.Right = std::max(rect.Right, index.column());
            rect.Top = std::min(rect.Top, index.row());
            rect.Bottom = std::max(rect.Bottom, index.row());
        }
        rect.Top = RealRowIndex(rect.Top);
        rect.Bottom = RealRowIndex(rect.Bottom);
        selection_ = rect;
    });
    syncView();
}

TAdvStringGrid::~TAdvStringGrid() {
    // The model reads the cells, which go before the view's children do.
    setModel(nullptr);
    delete model_;
}

void TAdvStringGrid::cellChanged(int col, int row) {
    if (UpdatesSuspended()) {
        // Raised just from none: a rebuild that is already due must not shrink to a repaint.
        if (pending_ == Pending::none)
            pending_ = Pending::cells;
        return;
    }
    model_->cellChanged(col, row);
}

// For changes to the number, order, width or merging of rows and columns, which need the whole
// view rebuilt.
void TAdvStringGrid::shapeChanged() {
    if (UpdatesSuspended()) {
        pending_ = Pending::shape;
        return;
    }
    syncView();
}

void TAdvStringGrid::nodesChanged() {
    if (UpdatesSuspended()) {
        pending_ = Pending::shape;
        return;
    }
    // If as many rows are on display as the model has, a repaint is enough, for example to show or
    // drop a node button; the model fetches texts afresh.
    if (cells_.displayRowCount() != model_->rowCount(QModelIndex()))
        syncView();
    else
        viewport()->update();
}

// Removes or inserts just the rows concerned instead of resetting the model, which would lose the
// current cell. That works only while the model matches the store, so with a rebuild due the state
// is stored and the rebuild left to do the rest.
void TAdvStringGrid::setNodeContracted(int row, bool contracted) {
    if (UpdatesSuspended() || pending_ == Pending::shape) {
        cells_.setContracted(row, contracted);
        pending_ = Pending::shape;
        return;
    }
    int shown = cells_.displayRowCount();
    int nodeRow = cells_.displRowIndex(row);
    if (contracted) {
        auto hide = [&] { cells_.setContracted(row, true); };
        // The rows the node hides are the displayed rows right below it: counted, then hidden inside
        // the removal.
        cells_.setContracted(row, true);
        // With 10 rows on display and a node at displayed row 2 of span 4 whose rows all show, 10
        // - 7 = 3 rows go, displayed rows 3 to 5.
        int gone = shown - cells_.displayRowCount();
        // Undone at once: Qt has to hear of the removal before the rows go, so `removeShown`
        // contracts the node again at the right moment.
        cells_.setContracted(row, false);
        // A node that is itself hidden, or has no shown rows to hide, changes its state and leaves
        // the model alone.
        if (nodeRow < 0 || gone <= 0)
            hide();
        else
            model_->removeShown(nodeRow + 1, gone, hide);
    } else {
        cells_.setContracted(row, false);
        // Opening goes the other way round: the store shows the rows first, and the difference in
        // count says how many the model takes in.
        int added = cells_.displayRowCount() - shown;
        if (nodeRow >= 0 && added > 0) {
            model_->insertShown(nodeRow + 1, added);
            // The view knows no merged cells for rows that were hidden, so their spans are set
            // now.
            applySpans(nodeRow + 1, nodeRow + added);
        }
    }
    viewport()->update();
}

// `first` and `last` are displayed rows, both included. The store marks an unmerged direction with
// 0, while `setSpan` needs at least 1, hence the maximum.
void TAdvStringGrid::applySpans(int first, int last) {
    for (int d = first; d <= last; ++d) {
        int r = cells_.realRowIndex(d);
        for (int c = 0; c < ColCount(); ++c) {
            const GridCell* cell = cells_.at(c, r);
            if (cell && cell->more && (cell->more->mergeCols > 1 || cell->more->mergeRows > 1))
                setSpan(d, c, std::max(cell->more->mergeRows, 1), std::max(cell->more->mergeCols, 1));
        }
    }
}

// Copies the store's whole shape into the view. The scroll positions are read before the reset and
// put back last, because showing the selection makes a cell current and may scroll to it.
void TAdvStringGrid::syncView() {
    int scrollX = horizontalScrollBar()->value();
    int scrollY = verticalScrollBar()->value();
    model_->reshape();
    // Spans belong to row and column numbers, which may now stand for other cells, so they are
    // dropped and set anew.
    clearSpans();
    for (int c = 0; c < ColCount(); ++c) {
        setColumnWidth(c, cells_.colWidth(c));
        setColumnHidden(c, cells_.colHidden(c));
    }
    applySpans(0, cells_.displayRowCount() - 1);
    setSelectionRect(selection_);
    horizontalScrollBar()->setValue(scrollX);
    verticalScrollBar()->setValue(scrollY);
    viewport()->update();
}

void TAdvStringGrid::resumeIfDone() {
    if (UpdatesSuspended())
        return;
    Pending pending = pending_;
    // Cleared before the work: `setSelectionRect`, called by `syncView`, returns early while a
    // rebuild is pending and would leave the selection unshown.
    pending_ = Pending::none;
    if (pending == Pending::shape)
        syncView();
    else if (pending == Pending::cells)
        viewport()->update();
}

void TAdvStringGrid::BeginUpdate() {
    // A count, not a flag, so that pairs of `BeginUpdate` and `EndUpdate` can nest.
    ++updateCount_;
}

void TAdvStringGrid::EndUpdate() {
    // An `EndUpdate` without its `BeginUpdate` leaves the count at 0, so it cannot upset the next
    // pair.
    if (updateCount_ > 0)
        --updateCount_;
    resumeIfDone();
}

// `resumeIfDone` is called for locking as well; it checks for itself whether anything still holds
// updates back.
void TAdvStringGrid::setPaintLocked(bool locked) {
    paintLocked_ = locked;
    resumeIfDone();
}

void TAdvStringGrid::Repaint() {
    if (UpdatesSuspended()) {
        if (pending_ == Pending::none)
            pending_ = Pending::cells;
        return;
    }
    viewport()->update();
}

void TAdvStringGrid::RepaintCell(int col, int row) {
    // Counts requests, including those whose repaint waits or whose cell is out of view.
    ++cellRepaints_;
    cellChanged(col, row);
}

void TAdvStringGrid::setPlainTextColumn(int col, bool plain) {
    if (col < 0)
        return;
    // Grown as needed, so a column can be marked before the grid has it; columns past the end
    // count as not plain.
    if (static_cast<size_t>(col) >= plainColumns_.size())
        plainColumns_.resize(static_cast<size_t>(col) + 1, false);
    plainColumns_[static_cast<size_t>(col)] = plain;
    Repaint();
}

bool TAdvStringGrid::IsPlainTextColumn(int col) const {
    return col >= 0 && static_cast<size_t>(col) < plainColumns_.size() &&
           plainColumns_[static_cast<size_t>(col)];
}

// The plain mark covers data rows, so a header in such a column may still use markup. Painting,
// link lookup and copying all go by this answer.
bool TAdvStringGrid::DrawnAsMarkup(int col, int row) const {
    const bool plain = row >= fixedRows_ && IsPlainTextColumn(col);
    // Only what the cell lays out counts.
    return !plain && isHtmlText(std::string_view(Cells(col, row)).substr(0, longestCellLayout));
}

QString TAdvStringGrid::ShownText(int col, int row) const {
    return DrawnAsMarkup(col, row) ? shownHtmlText(Cells(col, row)) : toQString(Cells(col, row));
}

void TAdvStringGrid::setColCount(int count) {
    cells_.resize(count, cells_.RowCount());
    shapeChanged();
}

void TAdvStringGrid::setRowCount(int count) {
    cells_.resize(cells_.ColCount(), count);
    shapeChanged();
}

void TAdvStringGrid::setFixedRows(int count) {
    // The fixed counts alter looks and editing but not the model's shape, so a repaint will do.
    fixedRows_ = std::max(count, 0);
    Repaint();
}

void TAdvStringGrid::setFixedCols(int count) {
    fixedCols_ = std::max(count, 0);
    Repaint();
}

void TAdvStringGrid::setCells(int col, int row, const std::string& text) {
    if (cells_.setCell(col, row, text))
        cellChanged(col, row);
}

// Returns whether the whole text is a number: " +12 " gives 12, an empty text or "-" gives 0,
// "1.5" fails as a whole number because reading stops at the point. `value` is meant for use just
// when the result is true, since "1.5x" fails with 1.5 already in it.
bool TAdvStringGrid::ReadNumber(std::string_view text, bool whole, double& value) {
    text = trimmed(text);
    value = 0;
    if (text.empty() || text == "-")
        return true;
    // `std::from_chars` does not take a leading plus, so it is removed first; a plus on its own is
    // left and fails.
    if (text.front() == '+' && text.size() > 1) {
        text.remove_prefix(1);
        // One sign at most: "+-1" is no number.
        if (text.front() == '-' || text.front() == '+')
            return false;
    }
    const char* end = text.data() + text.size();
    if (whole) {
        // Reading into 32 bits makes a number beyond that range an error instead of a wrong value.
        int32_t number = 0;
        auto [at, error] = std::from_chars(text.data(), end, number);
        value = number;
        return error == std::errc() && at == end;
    }
    auto [at, error] = std::from_chars(text.data(), end, value, std::chars_format::general);
    // `std::from_chars` also reads "inf" and "nan", which are no cell values.
    return error == std::errc() && at == end && std::isfinite(value);
}

int32_t TAdvStringGrid::Ints(int col, int row) const {
    double value = 0;
    // A cell outside the grid reads empty and so gives 0, not an exception.
    if (!ReadNumber(Cells(col, row), true, value))
        throw EAdvGridError("Cell does not contain integer value");
    // Exact, as a double holds every 32-bit integer.
    return static_cast<int32_t>(value);
}

void TAdvStringGrid::setInts(int col, int row, int32_t value) {
    setCells(col, row, std::to_string(value));
}

double TAdvStringGrid::Floats(int col, int row) const {
    double value = 0;
    if (!ReadNumber(Cells(col, row), false, value))
        throw EAdvGridError("Cell does not contain a float value");
    return value;
}

void TAdvStringGrid::setFloats(int col, int row, double value) {
    setCells(col, row, ZEFA::shortestRealText(value));
}

// The cell keeps the object; the pointer ends when the object is replaced, taken or removed with
// its row.
TObject* TAdvStringGrid::Objects(int col, int row) const {
    const GridCell* cell = cells_.at(col, row);
    return cell ? cell->object.get() : nullptr;
}

// The object held before is destroyed, and one given for a cell outside the grid is destroyed on
// return. Nothing is redrawn, as objects are not shown.
void TAdvStringGrid::setObjects(int col, int row, std::unique_ptr<TObject> object) {
    if (GridCell* cell = cells_.at(col, row))
        cell->object = std::move(object);
}

// Hands ownership to the caller and leaves the cell without an object, so a second call returns
// null.
std::unique_ptr<TObject> TAdvStringGrid::takeObject(int col, int row) {
    GridCell* cell = cells_.at(col, row);
    return cell ? std::move(cell->object) : nullptr;
}

int32_t TAdvStringGrid::AttachedValue(int col, int row) const {
    const GridCell* cell = cells_.at(col, row);
    return cell ? cell->value : 0;
}

void TAdvStringGrid::setAttachedValue(int col, int row, int32_t value) {
    if (GridCell* cell = cells_.at(col, row))
        cell->value = value;
}

// A cell that has a check box keeps it and takes the new state. Check box and radio button are
// separate bits, so one cell can hold both.
void TAdvStringGrid::AddCheckBox(int col, int row, bool state) {
    if (GridCell* cell = cells_.at(col, row)) {
        cell->set(GridCell::checkBox, true);
        cell->set(GridCell::checked, state);
        cellChanged(col, row);
    }
}

void TAdvStringGrid::RemoveCheckBox(int col, int row) {
    if (GridCell* cell = cells_.at(col, row)) {
        cell->set(GridCell::checkBox, false);
        cell->set(GridCell::checked, false);
        cellChanged(col, row);
    }
}

bool TAdvStringGrid::HasCheckBox(int col, int row) const {
    const GridCell* cell = cells_.at(col, row);
    return cell && cell->has(GridCell::checkBox);
}

bool TAdvStringGrid::GetCheckBoxState(int col, int row) const {
    const GridCell* cell = cells_.at(col, row);
    return cell && cell->has(GridCell::checkBox) && cell->has(GridCell::checked);
}

// Does not add a box where there is none, and does not raise `OnCheckBoxClick`, which is for the
// user's clicks.
void TAdvStringGrid::SetCheckBoxState(int col, int row, bool state) {
    GridCell* cell = cells_.at(col, row);
    if (cell && cell->has(GridCell::checkBox)) {
        cell->set(GridCell::checked, state);
        cellChanged(col, row);
    }
}

void TAdvStringGrid::AddRadioButton(int col, int row, bool state) {
    if (GridCell* cell = cells_.at(col, row)) {
        cell->set(GridCell::radio, true);
        cell->set(GridCell::radioChecked, state);
        cellChanged(col, row);
    }
}

void TAdvStringGrid::RemoveRadioButton(int col, int row) {
    if (GridCell* cell = cells_.at(col, row)) {
        cell->set(GridCell::radio, false);
        cell->set(GridCell::radioChecked, false);
        cellChanged(col, row);
    }
}

bool TAdvStringGrid::HasRadioButton(int col, int row) const {
    const GridCell* cell = cells_.at(col, row);
    return cell && cell->has(GridCell::radio);
}

bool TAdvStringGrid::GetRadioButtonState(int col, int row) const {
    const GridCell* cell = cells_.at(col, row);
    return cell && cell->has(GridCell::radio) && cell->has(GridCell::radioChecked);
}

void TAdvStringGrid::SetRadioButtonState(int col, int row, bool state) {
    GridCell* cell = cells_.at(col, row);
    if (cell && cell->has(GridCell::radio)) {
        cell->set(GridCell::radioChecked, state);
        cellChanged(col, row);
    }
}

bool TAdvStringGrid::HasComment(int col, int row) const {
    const GridCell* cell = cells_.at(col, row);
    return cell && !cell->comment().empty();
}

std::string TAdvStringGrid::CellComment(int col, int row) const {
    const GridCell* cell = cells_.at(col, row);
    return cell ? cell->comment() : std::string();
}

void TAdvStringGrid::SetComment(int col, int row, const std::string& comment, TColor color) {
    if (GridCell* cell = cells_.at(col, row)) {
        cell->extras().comment = comment;
        cell->extras().commentColor = color;
        cellChanged(col, row);
    }
}

void TAdvStringGrid::RemoveComment(int col, int row) {
    GridCell* cell = cells_.at(col, row);
    if (cell && cell->more) {
        // The extras stay, as they may also hold the cell's colour and merge; an empty comment
        // counts as none.
        cell->more->comment.clear();
        cellChanged(col, row);
    }
}

TColor TAdvStringGrid::Colors(int col, int row) const {
    const GridCell* cell = cells_.at(col, row);
    return cell && cell->more ? cell->more->color : clNone;
}

void TAdvStringGrid::setColors(int col, int row, TColor color) {
    GridCell* cell = cells_.at(col, row);
    // Clearing the colour of a cell without extras would allocate them for nothing.
    if (!cell || (color == clNone && !cell->more))
        return;
    cell->extras().color = color;
    cellChanged(col, row);
}

TAlignment TAdvStringGrid::Alignment(int col, int row) const {
    const GridCell* cell = cells_.at(col, row);
    return cell ? cell->alignment : TAlignment::taDefault;
}

void TAdvStringGrid::setAlignment(int col, int row, TAlignment alignment) {
    if (GridCell* cell = cells_.at(col, row)) {
        cell->alignment = alignment;
        cellChanged(col, row);
    }
}

// The merge is kept at its top left cell, and the covered cells keep their contents. A merge of 1
// by 1 is stored but counts as none in `IsMergedCell`.
void TAdvStringGrid::MergeCells(int col, int row, int cols, int rows) {
    GridCell* cell = cells_.at(col, row);
    if (!cell || cols < 1 || rows < 1)
        return;
    cell->extras().mergeCols = cols;
    cell->extras().mergeRows = rows;
    shapeChanged();
}

void TAdvStringGrid::SplitCells(int col, int row) {
    GridCell* cell = cells_.at(col, row);
    if (!cell || !cell->more)
        return;
    cell->more->mergeCols = 0;
    cell->more->mergeRows = 0;
    shapeChanged();
}

bool TAdvStringGrid::IsMergedCell(int col, int row) const {
    const GridCell* cell = cells_.at(col, row);
    return cell && cell->more && (cell->more->mergeCols > 1 || cell->more->mergeRows > 1);
}

void TAdvStringGrid::AddNode(int row, int32_t span) {
    cells_.addNode(row, span);
    nodesChanged();
}

void TAdvStringGrid::RemoveNode(int row) {
    cells_.removeNode(row);
    nodesChanged();
}

void TAdvStringGrid::SetNodeSpan(int row, int32_t span) {
    if (!IsNode(row) || GetNodeSpan(row) == span)
        return;
    cells_.setNodeSpan(row, span);
    // The span of an open node hides nothing, so the view changes just for a contracted one.
    if (GetNodeState(row))
        nodesChanged();
}

void TAdvStringGrid::ContractNode(int row) {
    if (!IsNode(row) || GetNodeState(row))
        return;
    setNodeContracted(row, true);
}

void TAdvStringGrid::ExpandNode(int row) {
    if (!IsNode(row) || !GetNodeState(row))
        return;
    setNodeContracted(row, false);
}

void TAdvStringGrid::ExpandAll() {
    bool changed = false;
    for (int r = 0; r < RowCount(); ++r)
        if (GetNodeState(r)) {
            // Set in the store directly, so that many nodes cost one update of the view and not
            // one each.
            cells_.setContracted(r, false);
            changed = true;
        }
    if (changed)
        nodesChanged();
}

void TAdvStringGrid::InsertRows(int row, int count) {
    cells_.insertRows(row, count);
    shapeChanged();
}

void TAdvStringGrid::RemoveRows(int row, int count) {
    cells_.removeRows(row, count);
    shapeChanged();
}

void TAdvStringGrid::MoveRow(int from, int to) {
    cells_.moveRow(from, to);
    shapeChanged();
}

void TAdvStringGrid::ReorderRows(int first, const std::vector<int>& order) {
    cells_.reorderRows(first, order);
    shapeChanged();
}

// Sorts the rows below the fixed ones; `col` has to be a column of the grid. Two cells that both
// read as numbers compare by value, so "9" comes before "10"; otherwise their texts compare, and
// "10" comes before "9a".
void TAdvStringGrid::SortByColumn(int col, bool ascending) {
    auto number = [](const std::string& text, double& value) {
        std::string_view t = trimmed(text);
        if (t.empty())
            return false;
        auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
        return error == std::errc() && end == t.data() + t.size();
    };
    cells_.sortRows(fixedRows_, [&](const std::vector<GridCell>& a, const std::vector<GridCell>& b) {
        const std::string& x = a[static_cast<size_t>(col)].text;
        const std::string& y = b[static_cast<size_t>(col)].text;
        double u = 0, v = 0;
        // Descending order swaps the operands instead of negating the result: equal cells must
        // compare false both ways for the sort to work, and they then keep their order.
        if (number(x, u) && number(y, v))
            return ascending ? u < v : v < u;
        return ascending ? x < y : y < x;
    });
    shapeChanged();
}

// A width the user has set wins over the code's.
void TAdvStringGrid::setColWidths(int col, int32_t width) {
    if (!IsUserColWidth(col))
        applyColWidth(col, width);
}

void TAdvStringGrid::setUserColWidth(int col, int32_t width) {
    if (col < 0 || col >= ColCount())
        return;
    if (userWidths_.size() <= static_cast<size_t>(col))
        userWidths_.resize(static_cast<size_t>(col) + 1, false);
    // The mark stays, so later calls of `setColWidths` pass this column by.
    userWidths_[static_cast<size_t>(col)] = true;
    applyColWidth(col, width);
}

bool TAdvStringGrid::IsUserColWidth(int col) const {
    return col >= 0 && static_cast<size_t>(col) < userWidths_.size() && userWidths_[static_cast<size_t>(col)];
}

void TAdvStringGrid::setColumnSizing(bool allowed) {
    if (allowed == ColumnSizing())
        return;
    if (allowed) {
        columnSizing_ = new GridColumnSizing(this);
    } else {
        delete columnSizing_;
        columnSizing_ = nullptr;
        // The pointer may be over a column edge at this moment, and a resize cursor would
        // otherwise remain.
        viewport()->unsetCursor();
    }
}

void TAdvStringGrid::applyColWidth(int col, int32_t width) {
    cells_.setColWidth(col, width);
    // The width is read back from the store, which has raised a negative one to 0. While updates
    // are suspended, `syncView` sets it later.
    if (!UpdatesSuspended() && col >= 0 && col < model_->columnCount(QModelIndex()))
        setColumnWidth(col, cells_.colWidth(col));
    else
        pending_ = Pending::shape;
}

void TAdvStringGrid::setDefaultColWidth(int32_t width) {
    cells_.defaultColWidth = std::max(width, 0);
    horizontalHeader()->setDefaultSectionSize(cells_.defaultColWidth);
    // Columns without a width of their own take the new default, so all widths are set again.
    shapeChanged();
}

int32_t TAdvStringGrid::DefaultRowHeight() const {
    return gridRowHeight;
}

void TAdvStringGrid::HideColumn(int col) {
    cells_.setColHidden(col, true);
    shapeChanged();
}

void TAdvStringGrid::UnHideColumn(int col) {
    cells_.setColHidden(col, false);
    shapeChanged();
}

void TAdvStringGrid::setSelectionRect(const TGridRect& rect) {
    // Kept even when it cannot be shown now; `syncView` tries again with the rows as they are
    // then.
    selection_ = rect;
    if (UpdatesSuspended() || pending_ == Pending::shape)
        return;
    int rows = model_->rowCount(QModelIndex());
    int cols = model_->columnCount(QModelIndex());
    int top = DisplRowIndex(rect.Top);
    int bottom = DisplRowIndex(rect.Bottom);
    // A first or last row that is hidden has no displayed row (-1), and the view's selection then
    // stays as it was.
    if (top < 0 || rect.Left < 0 || bottom < 0 || bottom >= rows || rect.Right >= cols || top > bottom ||
        rect.Left > rect.Right)
        return;
    syncingSelection_ = true;
    QModelIndex topLeft = model_->index(top, rect.Left);
    selectionModel()->select(QItemSelection(topLeft, model_->index(bottom, rect.Right)),
                             QItemSelectionModel::ClearAndSelect);
    // Making the cell current must not touch the selection just made, hence `NoUpdate`.
    selectionModel()->setCurrentIndex(topLeft, QItemSelectionModel::NoUpdate);
    syncingSelection_ = false;
}

void TAdvStringGrid::ScrollInView(int col, int row) {
    // Until the rebuild is done, displayed rows of the store and of the model may not agree, so no
    // index is made.
    if (UpdatesSuspended() || pending_ == Pending::shape)
        return;
    int shown = DisplRowIndex(row);
    if (shown >= 0 && col >= 0 && shown < model_->rowCount(QModelIndex()) &&
        col < model_->columnCount(QModelIndex()))
        scrollTo(model_->index(shown, col));
}

void TAdvStringGrid::toggleNodeByUser(int realRow) {
    if (!IsNode(realRow))
        return;
    // Taken before the change and still right for the later event: a node hides or shows rows
    // below itself, so its own place stays.
    int row = DisplRowIndex(realRow);
    bool allow = true;
    if (GetNodeState(realRow)) {
        // The event before the change can forbid it through `allow`; the one after it finds the
        // node in its new state.
        if (OnBeforeExpandNode)
            OnBeforeExpandNode(row, realRow, allow);
        if (!allow)
            return;
        ExpandNode(realRow);
        if (OnExpandNode)
            OnExpandNode(row, realRow);
    } else {
        if (OnBeforeContractNode)
            OnBeforeContractNode(row, realRow, allow);
        if (!allow)
            return;
        ContractNode(realRow);
        if (OnContractNode)
            OnContractNode(row, realRow);
    }
}

void TAdvStringGrid::clickCheckBoxByUser(int col, int row) {
    if (!HasCheckBox(col, row))
        return;
    bool allow = true;
    // Mind the order: this event takes the row first, `OnCheckBoxClick` and `OnRadioClick` the
    // column.
    if (OnCanClickCell)
        OnCanClickCell(row, col, allow);
    if (!allow)
        return;
    bool state = !GetCheckBoxState(col, row);
    SetCheckBoxState(col, row, state);
    // Comes after the state is stored, so the handler and the grid agree.
    if (OnCheckBoxClick)
        OnCheckBoxClick(col, row, state);
}

void TAdvStringGrid::clickRadioByUser(int col, int row) {
    if (!HasRadioButton(col, row))
        return;
    bool allow = true;
    if (OnCanClickCell)
        OnCanClickCell(row, col, allow);
    if (!allow)
        return;
    // A click turns the button on and never off, and one already on reports the click again. Other
    // radio buttons are left as they are here.
    SetRadioButtonState(col, row, true);
    if (OnRadioClick)
        OnRadioClick(col, row, 0);
}

std::string TAdvStringGrid::anchorAt(const QModelIndex& index, const QPoint& point) const {
    // The cast relies on the delegate the constructor installs.
    auto* delegate = static_cast<StringGridDelegate*>(itemDelegate());
    return delegate->anchorAt(index, visualRect(index), point);
}

void TAdvStringGrid::mousePressEvent(QMouseEvent* event) {
    // A click outside the open editor ends it first, also where the click is the grid's own (a node,
    // a check box, a link).
    FinishEditing();
    // Looked up after the edit has ended, since the end of an edit may change which row lies under
    // the mouse.
    QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid() || event->button() != Qt::LeftButton) {
        QTableView::mousePressEvent(event);
        return;
    }
    int row = RealRowIndex(index.row());
    int col = index.column();
    QPoint point = event->position().toPoint();
    auto* delegate = static_cast<StringGridDelegate*>(itemDelegate());
    CellLayout layout = delegate->layoutOf(index, visualRect(index));
    // The first part hit takes the click: node, check box, radio button, link, then header sort.
    // Those return early, so such a click neither moves the current cell nor opens an editor; the
    // rest goes to the base class.
    if (layout.node.contains(point)) {
        toggleNodeByUser(row);
        return;
    }
    if (layout.check.contains(point)) {
        clickCheckBoxByUser(col, row);
        return;
    }
    if (layout.radio.contains(point)) {
        clickRadioByUser(col, row);
        return;
    }
    std::string anchor = anchorAt(index, point);
    if (!anchor.empty()) {
        bool autoHandle = true;
        if (OnAnchorClick)
            OnAnchorClick(row, col, anchor, autoHandle);
        // A handler that sets `autoHandle` to false keeps the link to itself. `rfind` from
        // position 0 tests the start of the text; links that are not web addresses are left to the
        // handler.
        if (autoHandle && (anchor.rfind("http://", 0) == 0 || anchor.rfind("https://", 0) == 0))
            QDesktopServices::openUrl(QUrl(toQString(anchor)));
        return;
    }
    if (row == 0 && row < fixedRows_ && OnCanSort) {
        // Sorting has to be allowed by the handler; otherwise the click goes on as an ordinary
        // one.
        bool doSort = false;
        OnCanSort(col, doSort);
        if (doSort) {
            SortByColumn(col);
            if (OnClickSort)
                OnClickSort(col);
            return;
        }
    }
    QTableView::mousePressEvent(event);
}

void TAdvStringGrid::keyPressEvent(QKeyEvent* event) {
    int key = event->key();
    // The handler may swallow the key by setting it to 0. The tests on `key` below see its change,
    // while copying and the base class go by the event itself.
    if (OnKeyDown)
        OnKeyDown(key, event->modifiers());
    if (key == 0) {
        event->accept();
        return;
    }
    // With no current cell the row is -1, which fails each row test below.
    int row = currentIndex().isValid() ? RealRowIndex(currentIndex().row()) : -1;
    const Qt::KeyboardModifiers held =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier | Qt::ShiftModifier);
    if (key == Qt::Key_Space && held == Qt::NoModifier && row >= 0) {
        const int col = currentIndex().column();
        if (HasCheckBox(col, row) || HasRadioButton(col, row)) {
            // In a cell with both, the check box takes the space key.
            if (HasCheckBox(col, row))
                clickCheckBoxByUser(col, row);
            else
                clickRadioByUser(col, row);
            event->accept();
            return;
        }
    }
    if (key == Qt::Key_Insert && OnCanInsertRow && row >= fixedRows_) {
        bool canInsert = true;
        // The row comes in above the current one unless the handler forbids it. The key counts as
        // used either way.
        OnCanInsertRow(row, canInsert);
        if (canInsert)
            InsertRows(row, 1);
        event->accept();
        return;
    }
    // Handled here because the base class would copy the model's text, which for a markup cell is
    // the raw markup.
    if (event->matches(QKeySequence::Copy)) {
        if (row >= 0)
            QGuiApplication::clipboard()->setText(ShownText(currentIndex().column(), row));
        event->accept();
        return;
    }
    if (key == Qt::Key_Delete && (event->modifiers() & Qt::ControlModifier) && OnCanDeleteRow &&
        row >= fixedRows_) {
        bool canDelete = true;
        OnCanDeleteRow(row, canDelete);
        if (canDelete)
            RemoveRows(row, 1);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

// Tells whether the keys may stop at a cell. It has to be on view and not under a merge; a check
// box or radio button then suffices, even in a fixed cell, and a data cell otherwise has to be
// editable. The searches below ask this for cell after cell, so `OnCanEditCell` runs often and
// should be quick and change nothing.
bool TAdvStringGrid::keyReachable(int col, int realRow) const {
    if (col < 0 || col >= ColCount() || realRow < 0 || realRow >= RowCount() || IsHiddenColumn(col) ||
        IsHiddenRow(realRow) || ColWidths(col) <= 0 || coveredByMerge(col, realRow))
        return false;
    if (HasCheckBox(col, realRow) || HasRadioButton(col, realRow))
        return true;
    if (realRow < fixedRows_ || col < fixedCols_)
        return false;
    if (editableCell(col, realRow))
        return true;
    // A node whose row takes no text still takes the keys that open and close it, in its first shown
    // data cell.
    if (!IsNode(realRow))
        return false;
    // One editable cell on view in the row gives the keys a place already, so the node needs no
    // extra stop.
    for (int c = fixedCols_; c < ColCount(); ++c)
        if (!IsHiddenColumn(c) && editableCell(c, realRow))
            return false;
    // With one fixed column and column 1 hidden, the stop is column 2.
    int first = fixedCols_;
    while (first < col && IsHiddenColumn(first))
        ++first;
    return first == col;
}

bool TAdvStringGrid::editableCell(int col, int realRow) const {
    bool editable = true;
    if (OnCanEditCell)
        OnCanEditCell(col, realRow, editable);
    return editable;
}

bool TAdvStringGrid::coveredByMerge(int col, int realRow) const {
    // A merge of 3 columns starting at column 1 covers column 3, as 3 > 3 - 1, but not column 4,
    // as 3 > 4 - 1 is false.
    for (int c = 0; c < col; ++c)
        if (const GridCell* cell = cells_.at(c, realRow);
            cell && cell->more && cell->more->mergeCols > col - c)
            return true;
    return false;
}

QModelIndex TAdvStringGrid::reachableInRow(int row, int from, int to) const {
    // Both ends are searched and the direction follows from them: from 4 to 0 visits 4, 3, 2, 1,
    // 0. `row` is a displayed row.
    const int step = to >= from ? 1 : -1;
    for (int col = from; col != to + step; col += step)
        if (keyReachable(col, RealRowIndex(row)))
            return model_->index(row, col);
    return {};
}

QModelIndex TAdvStringGrid::reachableInColumn(int col, int from, int to) const {
    const int step = to >= from ? 1 : -1;
    for (int row = from; row != to + step; row += step)
        if (keyReachable(col, RealRowIndex(row)))
            return model_->index(row, col);
    return {};
}

QModelIndex TAdvStringGrid::reachableFrom(int col, int row, int step, bool wrap) const {
    const int64_t cols = model_->columnCount(QModelIndex());
    const int64_t total = cols * model_->rowCount(QModelIndex());
    // Cells are numbered along the rows, so a step off one row's end lands on the next: with 4
    // columns, row 2 column 0 is 8, and a step back to 7 is row 1 column 3.
    int64_t at = row * cols + col;
    // At most as many steps as there are cells, so a wrapping search ends even if nothing is
    // reachable.
    for (int64_t n = 0; n < total; ++n, at += step) {
        if (at < 0 || at >= total) {
            if (!wrap)
                return {};
            // Going back from the first cell, -1 becomes the last one; going on from the last,
            // `total` becomes 0.
            at = (at + total) % total;
        }
        if (keyReachable(static_cast<int>(at % cols), RealRowIndex(static_cast<int>(at / cols))))
            return model_->index(static_cast<int>(at / cols), static_cast<int>(at % cols));
    }
    return {};
}

QModelIndex TAdvStringGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    // The base class proposes a cell, knowing page height and hidden columns; the rest finds the
    // nearest reachable cell in that direction.
    const QModelIndex base = QTableView::moveCursor(action, modifiers);
    const int rows = model_->rowCount(QModelIndex());
    const int cols = model_->columnCount(QModelIndex());
    if (rows == 0 || cols == 0)
        return base;
    const QModelIndex current = currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    const int col = current.isValid() ? current.column() : 0;
    const bool here = current.isValid() && keyReachable(col, RealRowIndex(row));
    // Where nothing is reachable the focus stays; from a cell the keys could not reach, any reachable
    // cell that follows the move is taken.
    const auto orStay = [&](const QModelIndex& found, int step) {
        if (found.isValid())
            return found;
        if (here)
            return current;
        // Used when the current cell itself is not reachable: the search runs on from the edge of
        // the proposed row, and the base class's cell is the last resort.
        const int target = base.isValid() ? base.row() : row;
        const QModelIndex any = reachableFrom(step > 0 ? 0 : cols - 1, target, step, false);
        return any.isValid() ? any : base;
    };
    const bool whole = modifiers & Qt::ControlModifier;
    switch (action) {
    case MoveHome:
        if (whole) {
            // Data rows are tried first; if none is reachable the search starts again at the top,
            // where a fixed row may hold a check box. The minimum keeps the start inside a grid
            // made up of fixed rows.
            const QModelIndex data = reachableFrom(0, std::min(fixedRows_, rows - 1), 1, false);
            return orStay(data.isValid() ? data : reachableFrom(0, 0, 1, false), 1);
        }
        return orStay(reachableInRow(row, 0, cols - 1), 1);
    case MoveEnd:
        return orStay(whole ? reachableFrom(cols - 1, rows - 1, -1, false) : reachableInRow(row, cols - 1, 0),
                      -1);
    case MoveNext:
    case MovePrevious: {
        const int step = action == MoveNext ? 1 : -1;
        // Starts one cell past the current one and wraps: in 3 rows of 4 columns, the last cell is
        // 11, the next 12, and 12 modulo 12 is the first.
        const int64_t at = static_cast<int64_t>(row) * cols + col + step;
        const int64_t total = static_cast<int64_t>(rows) * cols;
        const int64_t from = (at + total) % total;
        return orStay(reachableFrom(static_cast<int>(from % cols), static_cast<int>(from / cols), step, true),
                      step);
    }
    case MoveLeft:
    case MoveRight: {
        const int step = action == MoveRight ? 1 : -1;
        // The proposed column counts just when it is in the same row; otherwise the neighbouring
        // one is taken, and past the edge the focus stays.
        const int target = base.isValid() && base.row() == row ? base.column() : col + step;
        if (target < 0 || target >= cols)
            return orStay({}, step);
        QModelIndex found = reachableInRow(row, target, step > 0 ? cols - 1 : 0);
        return orStay(found, step);
    }
    default: {
        const int step = action == MoveDown || action == MovePageDown ? 1 : -1;
        const int target = base.isValid() ? base.row() : row + step;
        // The base class proposing the same row means the edge of the grid is reached.
        if (target < 0 || target >= rows || target == row)
            return orStay({}, step);
        // Looks from the target onwards. If a page from row 2 aims at row 12 and nothing from
        // there on is reachable, the second search goes from 11 back to 3.
        QModelIndex found = reachableInColumn(col, target, step > 0 ? rows - 1 : 0);
        // A page past the last reachable cell stops at the nearest one before it.
        if (!found.isValid() && std::abs(target - row) >= 2)
            found = reachableInColumn(col, target - step, row + step);
        return orStay(found, step);
    }
    }
}

bool TAdvStringGrid::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QTableView::viewportEvent(event);
    auto* help = static_cast<QHelpEvent*>(event);
    QModelIndex index = indexAt(help->pos());
    std::string tip;
    if (index.isValid()) {
        int row = RealRowIndex(index.row());
        // The tip is the cell's comment, else its link, which `OnAnchorHint` may replace, else the
        // grid's hint, which `OnGridHint` may change. If all are empty, a tip still showing is
        // hidden.
        tip = CellComment(index.column(), row);
        if (tip.empty()) {
            std::string anchor = anchorAt(index, help->pos());
            if (!anchor.empty() && OnAnchorHint)
                OnAnchorHint(row, index.column(), anchor);
            tip = anchor;
        }
    }
    if (tip.empty()) {
        tip = Hint();
        if (index.isValid() && OnGridHint)
            OnGridHint(RealRowIndex(index.row()), index.column(), tip);
    }
    if (tip.empty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), toQString(tip), viewport());
    return true;
}

void TAdvStringGrid::dragEnterEvent(QDragEnterEvent* event) {
    // Answered like a move, since Qt sends no moves to a widget that refuses the entry.
    dragMoveEvent(event);
}

void TAdvStringGrid::dragMoveEvent(QDragMoveEvent* event) {
    // Without a handler, or one that accepts, the drag is refused.
    bool accept = false;
    if (OnDragOver)
        OnDragOver(event->source(), accept);
    if (accept)
        event->acceptProposedAction();
    else
        event->ignore();
}

void TAdvStringGrid::dropEvent(QDropEvent* event) {
    if (OnDragDrop)
        OnDragDrop(event->source());
    event->acceptProposedAction();
}

void TAdvStringGrid::editingFinished() {
    if (OnEditingDone)
        OnEditingDone();
}

void TAdvStringGrid::FinishEditing() {
    // The text is committed before the editor closes, which would otherwise drop it. The pointer
    // is copied because `closeEditor` clears the member.
    if (QWidget* editor = openEditor_) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void TAdvStringGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // Editors that are not the recorded one go straight to the base class, as does a second close
    // of the same one.
    if (!editor || editor != openEditor_) {
        QTableView::closeEditor(editor, hint);
        return;
    }
    const int col = editCol_;
    const int row = editRow_;
    const bool moves =
        hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem;
    // A click or an arrow key has made its cell current already; Tab and Shift+Tab move on from the
    // edited cell below.
    const QModelIndex current = currentIndex();
    const int toCol = current.isValid() && !moves ? current.column() : col;
    // The target is held as a real row, since the handler below may open or close nodes and shift
    // the displayed ones.
    const int toRow = current.isValid() && !moves ? RealRowIndex(current.row()) : row;
    // Cleared before the base class runs: closing moves the focus, and a close that comes back
    // from there must not run the handler twice.
    openEditor_ = nullptr;
    // For Tab the base class is told not to move, as it would open the next editor before the
    // handler has run.
    QTableView::closeEditor(editor, moves ? QAbstractItemDelegate::NoHint : hint);
    editingFinished();
    // The handler may have rebuilt the view (a new row), which loses the current cell.
    setCurrentCell(toCol, toRow);
    if (!moves)
        return;
    // `moveCursor` starts from the current cell, which has to be the edited one again by now.
    const QModelIndex next =
        moveCursor(hint == QAbstractItemDelegate::EditNextItem ? MoveNext : MovePrevious, Qt::NoModifier);
    if (!next.isValid())
        return;
    selectionModel()->setCurrentIndex(next, QItemSelectionModel::ClearAndSelect);
    // Tab may stop at a fixed cell with a check box or radio button, which takes the focus but no
    // editor.
    if (next.flags() & Qt::ItemIsEditable)
        edit(next);
}

void TAdvStringGrid::setCurrentCell(int col, int realRow) {
    if (UpdatesSuspended() || pending_ == Pending::shape)
        return;
    const int shown = DisplRowIndex(realRow);
    if (shown < 0 || shown >= model_->rowCount(QModelIndex()) || col < 0 ||
        col >= model_->columnCount(QModelIndex()))
        return;
    const QModelIndex at = model_->index(shown, col);
    // `NoUpdate` leaves the selection alone; a cell that is current already is not set again.
    if (currentIndex() != at)
        selectionModel()->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
}
