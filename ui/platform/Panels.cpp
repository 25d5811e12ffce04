/*
 * Paints and lays out the container controls, whose texts come in as windows-1251 strings and
 * become QString where Qt shows them. In the collapsing panel the arrow and outside callers share
 * one path: it switches the content, sets the height limits and then has SplitterLayout resize the
 * pane if the panel stands in a vertical splitter. The caption bar's text is laid out anew for a
 * paint and for a hit test. A pager page keeps its caption itself, so it can be set before the
 * page has a tab.
 */
#include "ui/platform/Panels.h"

#include "ui/platform/HtmlText.h"
#include "ui/platform/QtText.h"
#include "ui/platform/SplitterLayout.h"

#include <QHBoxLayout>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSplitter>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

TPanel::TPanel(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::StyledPanel);
}

void TPanel::setCaption(const std::string& caption) {
    caption_ = caption;
    update();
}

void TPanel::paintEvent(QPaintEvent* event) {
    // The frame is drawn first, so that the caption lands on top of it.
    QFrame::paintEvent(event);
    if (caption_.empty())
        return;
    QPainter painter(this);
    painter.drawText(contentsRect(), Qt::AlignCenter, toQString(caption_));
}

// The caption bar's text: small HTML with links.
class PanelCaption : public QWidget {
public:
    // The panel is passed beside the parent because the parent is the bar, while the link
    // callbacks belong to the panel.
    explicit PanelCaption(TAdvPanel* panel, QWidget* parent) : QWidget(parent), panel_(panel) {
        setMouseTracking(true);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }

    const std::string& text() const { return text_; }
    void setText(const std::string& text) {
        text_ = text;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QPointF offset;
        HtmlTextDocument doc;
        layout(doc, offset);
        painter.translate(offset);
        doc.drawContents(&painter);
    }
    void mousePressEvent(QMouseEvent* event) override {
        std::string anchor = anchorAt(event->position());
        if (!anchor.empty() && panel_->OnAnchorClick)
            panel_->OnAnchorClick(anchor);
    }
    // The hint callback gets the anchor by reference: it may put another text in its place, or
    // empty it so that no tip is shown. This is why the anchor is tested again after the call.
    bool event(QEvent* event) override {
        if (event->type() != QEvent::ToolTip)
            return QWidget::event(event);
        auto* help = static_cast<QHelpEvent*>(event);
        std::string anchor = anchorAt(help->pos());
        if (!anchor.empty() && panel_->OnAnchorHint)
            panel_->OnAnchorHint(anchor);
        if (anchor.empty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), toQString(anchor), this);
        return true;
    }

private:
    // Painting and hit testing both come through here, so a link is found where it is drawn. The
    // text is centred in height: 16 pixels of text in a bar of 22 start at 3, and a text taller
    // than the bar starts at 0, so that its top stays visible.
    void layout(HtmlTextDocument& doc, QPointF& offset) const {
        doc.setDefaultFont(font());
        if (isHtmlText(text_))
            doc.setCellHtml(text_);
        else
            doc.setPlainText(toQString(text_));
        offset = QPointF(0, std::max<qreal>(0, (height() - doc.size().height()) / 2));
    }
    std::string anchorAt(const QPointF& point) const {
        QPointF offset;
        HtmlTextDocument doc;
        layout(doc, offset);
        // The document counts from its own corner, so the centring offset is taken off the
        // widget's point.
        return doc.anchorAt(point - offset);
    }

    TAdvPanel* panel_;
    std::string text_;
};

TAdvPanel::TAdvPanel(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    bar_ = new QWidget(this);
    bar_->setAutoFillBackground(true);
    bar_->setBackgroundRole(QPalette::Mid);
    // A fixed height also sets the minimum height, which the caption and collapsed heights are
    // read from.
    bar_->setFixedHeight(22);
    auto* barLayout = new QHBoxLayout(bar_);
    barLayout->setContentsMargins(4, 0, 2, 0);
    barLayout->setSpacing(1);
    barText_ = new PanelCaption(this, bar_);
    barText_->setObjectName(QStringLiteral("caption"));
    collapse_ = new QToolButton(bar_);
    collapse_->setObjectName(QStringLiteral("collapse"));
    collapse_->setAutoRaise(true);
    collapse_->setArrowType(Qt::UpArrow);
    close_ = new QToolButton(bar_);
    close_->setAutoRaise(true);
    close_->setText(QStringLiteral("\u00D7"));
    close_->hide();
    barLayout->addWidget(barText_, 1);
    barLayout->addWidget(collapse_);
    barLayout->addWidget(close_);
    content_ = new QWidget(this);
    layout->addWidget(bar_);
    layout->addWidget(content_, 1);
    connect(collapse_, &QToolButton::clicked, this, [this] { setCollapsed(!collapsed_); });
    // The panel is already hidden when OnClose runs.
    connect(close_, &QToolButton::clicked, this, [this] {
        hide();
        if (OnClose)
            OnClose();
    });
    // Needs the bar, since the limits are reckoned from its height.
    applyHeightLimits();
}

std::string TAdvPanel::CaptionText() const {
    return barText_->text();
}

void TAdvPanel::setCaptionText(const std::string& text) {
    barText_->setText(text);
}

int TAdvPanel::CaptionHeight() const {
    // The minimum height holds from construction on, before any layout has given the bar its
    // actual height.
    return bar_->minimumHeight();
}

bool TAdvPanel::CloseButton() const {
    // Asks for the button's own hidden flag, so the answer is right even while the panel itself is
    // not on screen.
    return !close_->isHidden();
}

void TAdvPanel::setCloseButton(bool shown) {
    close_->setVisible(shown);
}

int TAdvPanel::CollapsedHeight() const {
    return bar_->minimumHeight() + 2 * frameWidth();
}

int TAdvPanel::ExpandedMinHeight() const {
    // A negative content height means none was set, and the caption's height stands in. With a bar
    // of 22 and a frame of 1 the collapsed height is 24 and the expanded minimum 24 + 22 = 46.
    return CollapsedHeight() + (contentMinHeight_ >= 0 ? contentMinHeight_ : CaptionHeight());
}

void TAdvPanel::setContentMinHeight(int height) {
    // A negative height is stored as 0, since below 0 would read as not set.
    contentMinHeight_ = std::max(height, 0);
    applyHeightLimits();
}

// Only the direct parent counts; in a horizontal splitter the panel's height is not a pane's size.
QSplitter* TAdvPanel::paneOf() const {
    auto* splitter = qobject_cast<QSplitter*>(parentWidget());
    return splitter && splitter->orientation() == Qt::Vertical ? splitter : nullptr;
}

void TAdvPanel::applyHeightLimits() {
    if (collapsed_) {
        // Equal minimum and maximum pin the panel to its bar, so a splitter handle cannot pull it
        // open.
        setMinimumHeight(CollapsedHeight());
        setMaximumHeight(CollapsedHeight());
    } else {
        setMinimumHeight(ExpandedMinHeight());
        setMaximumHeight(QWIDGETSIZE_MAX);
    }
}

// The order matters: the height is read before the limits change, and the pane is resized after
// them, because SplitterLayout fits sizes between the panel's current minimum and maximum.
void TAdvPanel::setCollapsed(bool collapsed) {
    QSplitter* splitter = paneOf();
    const int index = splitter ? splitter->indexOf(this) : -1;
    const bool change = collapsed != collapsed_;
    if (change && collapsed) {
        // In a splitter the size may still be waiting to be applied, so it is asked of
        // SplitterLayout and not read from the widget.
        const int now = index >= 0 ? SplitterLayout::of(splitter).paneSize(index) : height();
        // A height below the expanded minimum, as before a first layout, does not replace the one
        // kept earlier.
        if (now >= ExpandedMinHeight())
            expandedHeight_ = now;
    }
    collapsed_ = collapsed;
    content_->setVisible(!collapsed);
    collapse_->setArrowType(collapsed ? Qt::DownArrow : Qt::UpArrow);
    applyHeightLimits();
    // Without a kept height (0) expanding asks for the expanded minimum. Setting the state it
    // already has leaves the pane's size alone.
    if (change && index >= 0)
        SplitterLayout::of(splitter).setPaneSize(
            index, collapsed ? CollapsedHeight() : std::max(expandedHeight_, ExpandedMinHeight()));
}

TGroupBox::TGroupBox(QWidget* parent) : QGroupBox(parent) {}

std::string TGroupBox::Caption() const {
    return fromQString(title());
}

void TGroupBox::setCaption(const std::string& caption) {
    setTitle(toQString(caption));
}

PagerPage::PagerPage(QWidget* parent) : QWidget(parent) {}

// Climbs the parents because QTabWidget holds its pages in an inner stack, not directly. The
// nearest tab widget decides: if the page is not itself one of its tabs, the result is null.
QTabWidget* PagerPage::pager(int& index) const {
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            index = tabs->indexOf(const_cast<PagerPage*>(this));
            return index >= 0 ? tabs : nullptr;
        }
    }
    return nullptr;
}

std::string PagerPage::Caption() const {
    return caption_;
}

void PagerPage::setCaption(const std::string& caption) {
    // Kept even when no pager is found; AddSheet reads it when the tab is made.
    caption_ = caption;
    int index = -1;
    if (QTabWidget* tabs = pager(index))
        tabs->setTabText(index, literalAmpersands(toQString(caption)));
}

void PagerPage::showHint(const std::string& hint) {
    TComponent::showHint(hint);
    int index = -1;
    if (QTabWidget* tabs = pager(index))
        tabs->setTabToolTip(index, toQString(hint));
}

TTabSheet::TTabSheet(QWidget* parent) : PagerPage(parent) {}

TAdvOfficePage::TAdvOfficePage(QWidget* parent) : PagerPage(parent) {}

TAdvOfficePager::TAdvOfficePager(QWidget* parent) : QTabWidget(parent) {}

int TAdvOfficePager::AddSheet(PagerPage* sheet) {
    int index = addTab(sheet, literalAmpersands(toQString(sheet->Caption())));
    setTabToolTip(index, toQString(sheet->Hint()));
    return index;
}

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent) {}

TFrame::TFrame(QWidget* parent) : QWidget(parent) {}
