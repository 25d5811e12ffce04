/*
 * Draws HTML items in a combo box, keeps what goes into a memo within windows-1251 and colours a
 * progress bar by its level; the other widgets add little to their Qt base. The drop-down list and
 * the closed combo box share one pair of helpers, so an item is laid out alike in both. The memo's
 * key, input method and paste handlers ask the same test before they hand the text to Qt. Changes
 * of the bar's value, colours or thresholds all end in one restyling step.
 */
#include "ui/platform/Inputs.h"

#include "ui/platform/Cp1251Validator.h"
#include "ui/platform/HtmlText.h"
#include "ui/platform/QtText.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QTimer>
#include <algorithm>

namespace {

// An item's HTML laid out on one line in the font.
void layoutItemHtml(HtmlTextDocument& doc, const QString& html, const QFont& font) {
    doc.setDefaultFont(font);
    QTextOption option;
    // This only stops wrapping at a width: a line break or second paragraph in the markup still
    // makes another line, which the delegate's size hint allows for.
    option.setWrapMode(QTextOption::NoWrap);
    doc.setDefaultTextOption(option);
    doc.setCellHtml(fromQString(html));
}

// Draws the laid-out HTML at the left of the rectangle, centred in its height, clipped to it.
void drawItemHtml(QPainter* painter, HtmlTextDocument& doc, const QRect& rect, const QColor& text) {
    painter->save();
    painter->setClipRect(rect);
    // An HTML 16 high in a rectangle 20 high starts 2 down; one 26 high starts 3 above the top,
    // and the clip cuts it evenly at both ends.
    painter->translate(rect.left() + 2, rect.top() + (rect.height() - doc.size().height()) / 2);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, text);
    doc.documentLayout()->draw(painter, context);
    painter->restore();
}

// Draws the items of an HTML combo box's list rendered.
class HtmlComboDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem panel = option;
        initStyleOption(&panel, index);
        const QString html = panel.text;
        // The style still draws the background, selection and icon, but with the text left in it
        // would also paint the raw tags under the rendered HTML.
        panel.text.clear();
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &panel, painter, widget);
        HtmlTextDocument doc;
        layoutItemHtml(doc, html, panel.font);
        const bool selected = option.state & QStyle::State_Selected;
        drawItemHtml(painter, doc, option.rect,
                     option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QSize plain = QStyledItemDelegate::sizeHint(option, index);
        HtmlTextDocument doc;
        layoutItemHtml(doc, index.data(Qt::DisplayRole).toString(), option.font);
        // The 4 extra pixels are the 2 that drawItemHtml leaves at the left and as many at the
        // right.
        return QSize(static_cast<int>(doc.idealWidth()) + 4,
                     std::max(plain.height(), static_cast<int>(doc.size().height())));
    }
};

} // namespace

TComboBox::TComboBox(QWidget* parent) : QComboBox(parent) {}

std::string TComboBox::ItemsText() const {
    std::vector<std::string> lines;
    for (int i = 0; i < count(); ++i)
        lines.push_back(fromQString(itemText(i)));
    return stringListText(lines);
}

void TComboBox::setItemsText(const std::string& text) {
    // The selection goes with the old items, so a caller that wants to keep it has to restore it
    // afterwards.
    clear();
    for (const std::string& line : stringListLines(text))
        addItem(toQString(line));
}

THTMLComboBox::THTMLComboBox(QWidget* parent) : QComboBox(parent) {
    setItemDelegate(new HtmlComboDelegate(this));
}

void THTMLComboBox::paintEvent(QPaintEvent* event) {
    // An editable box shows its text in a line edit of its own, so there is nothing to render
    // here.
    if (isEditable()) {
        QComboBox::paintEvent(event);
        return;
    }
    // The frame and arrow as the style draws them, then the current item rendered in the text field.
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QString html = option.currentText;
    // Emptied before both draw calls, so that the label step paints no raw markup where the HTML
    // goes.
    option.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    if (html.isEmpty())
        return;
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    HtmlTextDocument doc;
    layoutItemHtml(doc, html, font());
    drawItemHtml(&painter, doc, field,
                 palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
}

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {}

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {}

bool TMemo::takes(const QString& text) {
    // Keys such as the arrows carry no text and must pass, or the memo could not be navigated.
    if (text.isEmpty() || fitsCp1251(text))
        return true;
    // The memo is the timer's context, so a memo destroyed in the meantime gets no call. The
    // handler is looked up when the timer fires, not when the text is refused.
    QTimer::singleShot(0, this, [this, text] {
        if (OnRefusedText)
            OnRefusedText(text);
    });
    return false;
}

void TMemo::keyPressEvent(QKeyEvent* event) {
    // Read-only is tested first, so typing into a read-only memo reports no refusal.
    if (!isReadOnly() && !takes(event->text())) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TMemo::inputMethodEvent(QInputMethodEvent* event) {
    // Only committed text is tested: while a composition is still going on its commit string is
    // empty, and it passes.
    if (isReadOnly() || takes(event->commitString())) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    // The composition ends without its text.
    QInputMethodEvent ended(QString(), event->attributes());
    QPlainTextEdit::inputMethodEvent(&ended);
    event->accept();
}

void TMemo::insertFromMimeData(const QMimeData* source) {
    // One character outside the code page refuses the whole paste or drop; nothing is inserted in
    // part.
    if (source && source->hasText() && !takes(source->text()))
        return;
    QPlainTextEdit::insertFromMimeData(source);
}

TListBox::TListBox(QWidget* parent) : QListWidget(parent) {}

THintList::THintList(QWidget* parent) : QListWidget(parent) {}

TAdvProgressBar::TAdvProgressBar(QWidget* parent) : QProgressBar(parent) {
    connect(this, &QProgressBar::valueChanged, this, [this] { restyle(); });
    restyle();
}

void TAdvProgressBar::setLevel(int level, LevelColors colors) {
    if (level < 0 || level > 3)
        return;
    levels_[level] = colors;
    // The level itself has not changed, so without this reset restyle() would return early and
    // keep the old colours.
    styledLevel_ = -1;
    restyle();
}

void TAdvProgressBar::setLevelPercents(int level1, int level2) {
    level1Perc_ = level1;
    level2Perc_ = level2;
    restyle();
}

int TAdvProgressBar::Level() const {
    const int range = maximum() - minimum();
    // Whole percents, rounded down: in a range of 0 to 200 the value 139 gives 69 and level 0, 140
    // gives 70 and level 1 with the default thresholds. An empty range counts as 0 percent.
    const int percent = range > 0 ? (value() - minimum()) * 100 / range : 0;
    if (percent >= 100)
        return 3;
    if (percent >= level2Perc_)
        return 2;
    return percent >= level1Perc_ ? 1 : 0;
}

void TAdvProgressBar::restyle() {
    const int level = Level();
    // The style sheet is set again only when the level changes, not at each step of the value.
    if (level == styledLevel_)
        return;
    styledLevel_ = level;
    // The gradient runs downwards, from colorTo at the top to color at the bottom.
    setStyleSheet(QString("QProgressBar { border: 1px solid #808080; text-align: center; }"
                          "QProgressBar::chunk { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                          "stop:0 %1, stop:1 %2); }")
                      .arg(qColorOf(levels_[level].colorTo).name(), qColorOf(levels_[level].color).name()));
}

std::string TAdvProgressBar::Format() const {
    return fromQString(format());
}

void TAdvProgressBar::setFormat(const std::string& format) {
    QProgressBar::setFormat(toQString(format));
}
