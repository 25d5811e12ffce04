/*
 * Draws tree captions written in small HTML, with check boxes and radio buttons of their own, and
 * shows HTML pages whose pictures come from callbacks. A node's control and state live in its item
 * data; the delegate reads them back to measure, paint and find links, and uses one layout method
 * for all three so that they agree. A mouse press is offered to the node's control first, then to
 * the base class, then to a link. The viewer asks its callbacks for a picture before its resource
 * folder, and installs its picture handler anew for each page it loads.
 */
#include "ui/platform/Views.h"

#include "ui/platform/HtmlText.h"
#include "ui/platform/QtText.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace {

// A picture's source as the page wrote it (windows-1251), from the resource's name.
std::string pageSource(const QUrl& name) {
    // Goes through the encoded form so that escapes become the characters written: "a%20b.png"
    // gives "a b.png".
    return fromQString(QUrl::fromPercentEncoding(name.toEncoded()));
}

// Draws the HTML captions of a tree view; items with a check box, and plain texts, as the style does.
class HtmlTreeDelegate : public QStyledItemDelegate {
public:
    explicit HtmlTreeDelegate(THTMLTreeview* tree) : QStyledItemDelegate(tree), tree_(tree) {}

    // The order of the tests decides: a node with a control is drawn here whatever its text, an
    // item with Qt's own check state goes to the style even when its text holds a tag, and the
    // rest need a "<" or "&".
    static bool isHtml(const QModelIndex& index) {
        if (index.data(THTMLTreeview::ControlRole).toInt() != THTMLTreeview::ncNone)
            return true;
        if (index.data(Qt::CheckStateRole).isValid())
            return false;
        const QString text = index.data(Qt::DisplayRole).toString();
        return text.contains(QLatin1Char('<')) || text.contains(QLatin1Char('&'));
    }

    // Lays the caption out in the item's rectangle, after the node's control when it has one; the offset
    // places it there.
    void layout(HtmlTextDocument& doc, const QModelIndex& index, const QRect& rect, QPointF& offset) const {
        // In a row with left 20, top 36 and height 18, a caption 14 high after a control starts at
        // x 20 + 2 + 18 = 40 and y 36 + 2 = 38. One taller than the row gets a negative shift, and
        // paint clips it.
        doc.setDefaultFont(tree_->font());
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        doc.setDefaultTextOption(option);
        doc.setCellHtml(fromQString(index.data().toString()));
        offset = QPointF(rect.left() + 2 + controlWidth(index),
                         rect.top() + (rect.height() - doc.size().height()) / 2);
    }

    // The room of the node's control before its caption (THTMLTreeview::mousePressEvent takes it).
    static int controlWidth(const QModelIndex& index) {
        return index.data(THTMLTreeview::ControlRole).toInt() == THTMLTreeview::ncNone ? 0 : controlRoom;
    }

    // The node's control as the style draws a check box or radio button, centred in its room.
    void paintControl(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
        const int control = index.data(THTMLTreeview::ControlRole).toInt();
        if (control == THTMLTreeview::ncNone)
            return;
        const bool radio = control == THTMLTreeview::ncRadio;
        QStyleOptionButton button;
        button.initFrom(tree_);
        const int size = tree_->style()->pixelMetric(
            radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, &button, tree_);
        // With an indicator of 13 in a row 18 high at left 20, the box starts at 22 + (16 - 13) /
        // 2 = 23, and 2 pixels below the row's top.
        button.rect = QRect(option.rect.left() + 2 + (controlRoom - 2 - size) / 2,
                            option.rect.top() + (option.rect.height() - size) / 2, size, size);
        // Replaces the state initFrom took from the tree, so the tree's own focus or hover does
        // not show on the control.
        button.state =
            QStyle::State_Enabled |
            (index.data(THTMLTreeview::CheckedRole).toBool() ? QStyle::State_On : QStyle::State_Off);
        tree_->style()->drawPrimitive(radio ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox,
                                      &button, painter, tree_);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (!isHtml(index)) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem panel = option;
        initStyleOption(&panel, index);
        // Without its text the style draws just the item's background, selection and icon;
        // otherwise the raw tags would appear under the laid out caption.
        panel.text.clear();
        tree_->style()->drawControl(QStyle::CE_ItemViewItem, &panel, painter, tree_);
        paintControl(painter, option, index);
        HtmlTextDocument doc(tree_->HTMLImages);
        QPointF offset;
        layout(doc, index, option.rect, offset);
        // The painter is shared by the items, so the clip and the shift must be undone. The clip
        // is set before the shift because the rectangle is in the view's coordinates.
        painter->save();
        painter->setClipRect(option.rect);
        painter->translate(offset);
        QAbstractTextDocumentLayout::PaintContext context;
        const bool selected = option.state & QStyle::State_Selected;
        context.palette.setColor(QPalette::Text,
                                 option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        doc.documentLayout()->draw(painter, context);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (tree_->ItemHeight() <= 0 && !isHtml(index))
            return QStyledItemDelegate::sizeHint(option, index);
        int width = 0;
        if (isHtml(index)) {
            HtmlTextDocument doc(tree_->HTMLImages);
            QPointF offset;
            // An empty rectangle will do here: the width comes from the document alone and the
            // offset is dropped.
            layout(doc, index, QRect(), offset);
            // An ideal width of 50.7 after a control gives 50 + 4 + 18 = 72.
            width = static_cast<int>(doc.idealWidth()) + 4 + controlWidth(index);
        } else {
            width = QStyledItemDelegate::sizeHint(option, index).width();
        }
        // A set row height wins over the font's: a font 15 high gives 19 only when no height is
        // set.
        const int height = tree_->ItemHeight() > 0 ? tree_->ItemHeight() : option.fontMetrics.height() + 4;
        return QSize(width, height);
    }

    std::string anchorAt(const QModelIndex& index, const QRect& rect, const QPoint& point) const {
        if (!isHtml(index))
            return {};
        HtmlTextDocument doc(tree_->HTMLImages);
        QPointF offset;
        layout(doc, index, rect, offset);
        // Takes off the same offset that paint adds, which turns a point of the viewport into one
        // of the document.
        return doc.anchorAt(QPointF(point) - offset);
    }

private:
    // mousePressEvent repeats this as a plain 18, so the two must change together.
    static constexpr int controlRoom = 18;
    THTMLTreeview* tree_;
};

} // namespace

THTMLTreeview::THTMLTreeview(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    // The view does not own its delegate; the tree as its parent deletes it.
    setItemDelegate(new HtmlTreeDelegate(this));
}

std::string THTMLTreeview::anchorAt(const QPoint& point) const {
    const QModelIndex index = indexAt(point);
    if (!index.isValid())
        return {};
    // The cast holds only as long as the constructor's delegate stays in place; setting another
    // one on this tree would break it.
    return static_cast<const HtmlTreeDelegate*>(itemDelegate())->anchorAt(index, visualRect(index), point);
}

int THTMLTreeview::captionsWidth() const {
    return sizeHintForColumn(0) + 2 * frameWidth() +
           style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

void THTMLTreeview::setItemHeight(int height) {
    itemHeight_ = height;
    // Uniform rows let the view measure one row for all, which is right only while a fixed height
    // is set.
    setUniformRowHeights(height > 0);
    scheduleDelayedItemsLayout();
}

void THTMLTreeview::mousePressEvent(QMouseEvent* event) {
    QTreeWidgetItem* node = itemAt(event->pos());
    // The control takes the first 18 pixels of the node's caption.
    if (node && nodeControl(node) != ncNone) {
        const QRect rect = visualItemRect(node);
        if (event->pos().x() >= rect.left() && event->pos().x() < rect.left() + 18) {
            // The handler runs before the node is used again, so it must not delete the node. The
            // base class does not see this press, hence the explicit setCurrentItem.
            clickNodeControl(node);
            setCurrentItem(node);
            return;
        }
    }
    // The base class goes first, so the clicked node is already current when OnAnchorClick runs.
    QTreeWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const std::string anchor = anchorAt(event->position().toPoint());
    if (!anchor.empty() && OnAnchorClick)
        OnAnchorClick(anchor);
}

QMimeData* THTMLTreeview::mimeData(const QList<QTreeWidgetItem*>& items) const {
    return OnDragData ? OnDragData(items) : nullptr;
}

QStringList THTMLTreeview::mimeTypes() const {
    return DragTypes;
}

void THTMLTreeview::setNodeControl(QTreeWidgetItem* node, NodeControl control, bool on) {
    // Stored before the state, because setNodeChecked reads the control to decide whether a group
    // has to be cleared.
    node->setData(0, ControlRole, static_cast<int>(control));
    setNodeChecked(node, on);
}

THTMLTreeview::NodeControl THTMLTreeview::nodeControl(const QTreeWidgetItem* node) {
    // A node never given a control has no data here, which reads as 0, that is ncNone.
    return node ? static_cast<NodeControl>(node->data(0, ControlRole).toInt()) : ncNone;
}

bool THTMLTreeview::nodeChecked(const QTreeWidgetItem* node) {
    return node && node->data(0, CheckedRole).toBool();
}

void THTMLTreeview::setNodeChecked(QTreeWidgetItem* node, bool on) {
    if (!node)
        return;
    node->setData(0, CheckedRole, on);
    QTreeWidgetItem* parent = node->parent();
    // Switching off never touches the siblings, so a group may have no radio on. Radios at the top
    // level have no parent and so form no group.
    if (!on || nodeControl(node) != ncRadio || !parent)
        return;
    for (int i = 0; i < parent->childCount(); ++i) {
        QTreeWidgetItem* other = parent->child(i);
        if (other != node && nodeControl(other) == ncRadio)
            other->setData(0, CheckedRole, false);
    }
}

void THTMLTreeview::clickNodeControl(QTreeWidgetItem* node) {
    switch (nodeControl(node)) {
    case ncCheckBox: {
        const bool state = !nodeChecked(node);
        setNodeChecked(node, state);
        if (OnCheckBoxClick)
            OnCheckBoxClick(node, state);
        break;
    }
    case ncRadio:
        // A radio that is already on stays on, and its handler is called all the same.
        setNodeChecked(node, true);
        if (OnRadioClick)
            OnRadioClick(node);
        break;
    default:
        break;
    }
}

THTMLViewer::THTMLViewer(QWidget* parent) : QTextBrowser(parent) {
    // Keeps the browser from following links by itself, so that hotSpotClicked decides.
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &THTMLViewer::hotSpotClicked);
    // The name of a picture as its document's handler turns it into the resource asked for.
    const auto sourceOf = [](const QString& name) { return pageSource(QUrl::fromEncoded(name.toUtf8())); };
    // The callbacks are looked up at each call, so they may be set after construction.
    pictures_ = new LazyPictureHandler(
        [this, sourceOf](const QString& name) {
            return OnPictureSize ? OnPictureSize(sourceOf(name)) : QSize();
        },
        [this, sourceOf](const QString& name) {
            QImage image;
            return OnImageRequest && OnImageRequest(sourceOf(name), image) ? image : QImage();
        },
        this);
    pictures_->install(document());
}

void THTMLViewer::LoadFromString(const QString& html) {
    // The former page's pictures go and the handler is in place before setHtml brings in new
    // names; the source is emptied first too, so that those names are not resolved against the
    // former page.
    pictures_->forget();
    pictures_->install(document());
    setSource(QUrl());
    setHtml(withLegacyColours(html));
    verticalScrollBar()->setValue(0);
}

size_t THTMLViewer::decodedPictureBytes() const {
    return pictures_->decodedBytes();
}

QVariant THTMLViewer::loadResource(int type, const QUrl& name) {
    QImage image;
    if (type == QTextDocument::ImageResource && OnImageRequest && OnImageRequest(pageSource(name), image))
        return image;
    if (type == QTextDocument::ImageResource && OnBitmapRequest && OnBitmapRequest(name.toString(), image))
        return image;
    return resources_.load(type, name, source());
}

std::unique_ptr<QTextDocument> THTMLViewer::documentOf(const QString& html) {
    const QTextDocument& shown = *document();
    // A document asks its parent's loadResource first; without one it would read any local file named.
    std::unique_ptr<QTextDocument> page(new QTextDocument(this));
    // The settings come before setHtml because a default style sheet does not affect content
    // already set.
    page->setDefaultFont(shown.defaultFont());
    page->setDefaultStyleSheet(shown.defaultStyleSheet());
    page->setDefaultTextOption(shown.defaultTextOption());
    page->setDocumentMargin(shown.documentMargin());
    page->setIndentWidth(shown.indentWidth());
    page->setUseDesignMetrics(shown.useDesignMetrics());
    pictures_->install(page.get());
    page->setHtml(withLegacyColours(html));
    return page;
}

void THTMLViewer::hotSpotClicked(const QUrl& link) {
    bool handled = false;
    if (OnHotSpotClick)
        OnHotSpotClick(link.toString(), handled);
    if (handled)
        return;
    // "#part" scrolls within the shown page, while "page.htm#part" has a path and must name a file
    // of the resource folder.
    if (link.scheme().isEmpty() && link.path().isEmpty() && link.hasFragment())
        scrollToAnchor(link.fragment());
    else if (!resources_.fileOf(link, source()).isEmpty())
        setSource(link);
}
