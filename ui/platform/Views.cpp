#include "ui/platform/Views.h"

#include "ui/platform/HtmlText.h"
#include "ui/platform/QtText.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace {

// Draws a node's caption as small HTML with the program's pictures.
class HtmlNodeDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The caption, after the picture of the node's control when it has one.
    static std::string captionHtml(const QModelIndex& index) {
        std::string html = fromQString(index.data().toString());
        const int control = index.data(THTMLTreeview::ControlRole).toInt();
        if (control == THTMLTreeview::ncNone)
            return html;
        const bool on = index.data(THTMLTreeview::CheckedRole).toBool();
        const int image = (control == THTMLTreeview::ncRadio ? 3 : 1) + (on ? 1 : 0);
        return "<img src=\"idx:" + std::to_string(image) + "\">" + html;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem look = option;
        initStyleOption(&look, index);
        look.text.clear();
        look.widget->style()->drawControl(QStyle::CE_ItemViewItem, &look, painter, look.widget);
        HtmlTextDocument document;
        document.setDefaultFont(option.font);
        document.setCellHtml(captionHtml(index));
        painter->save();
        painter->translate(option.rect.topLeft());
        document.drawContents(painter, QRectF(0, 0, option.rect.width(), option.rect.height()));
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        HtmlTextDocument document;
        document.setDefaultFont(option.font);
        document.setCellHtml(captionHtml(index));
        return QSize(static_cast<int>(document.idealWidth()) + 4, static_cast<int>(document.size().height()));
    }
};

} // namespace

THTMLTreeview::THTMLTreeview(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setItemDelegate(new HtmlNodeDelegate(this));
}

void THTMLTreeview::setNodeControl(QTreeWidgetItem* node, NodeControl control, bool on) {
    node->setData(0, ControlRole, static_cast<int>(control));
    setNodeChecked(node, on);
}

THTMLTreeview::NodeControl THTMLTreeview::nodeControl(const QTreeWidgetItem* node) {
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
        setNodeChecked(node, true);
        if (OnRadioClick)
            OnRadioClick(node);
        break;
    default:
        break;
    }
}

void THTMLTreeview::mousePressEvent(QMouseEvent* event) {
    QTreeWidgetItem* node = itemAt(event->pos());
    // The control's picture is the first 18 pixels of the node's caption.
    if (node && nodeControl(node) != ncNone) {
        const QRect rect = visualItemRect(node);
        if (event->pos().x() >= rect.left() && event->pos().x() < rect.left() + 18) {
            clickNodeControl(node);
            setCurrentItem(node);
            return;
        }
    }
    QTreeWidget::mousePressEvent(event);
}

THTMLViewer::THTMLViewer(QWidget* parent) : QTextBrowser(parent) {
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &THTMLViewer::hotSpotClicked);
}

void THTMLViewer::LoadFromString(const QString& html) {
    setSource(QUrl());
    setHtml(withLegacyColours(html));
    verticalScrollBar()->setValue(0);
}

QVariant THTMLViewer::loadResource(int type, const QUrl& name) {
    QImage image;
    if (type == QTextDocument::ImageResource && OnImageRequest &&
        OnImageRequest(fromQString(QUrl::fromPercentEncoding(name.toEncoded())), image))
        return image;
    if (type == QTextDocument::ImageResource && OnBitmapRequest && OnBitmapRequest(name.toString(), image))
        return image;
    return QTextBrowser::loadResource(type, name);
}

void THTMLViewer::hotSpotClicked(const QUrl& link) {
    bool handled = false;
    if (OnHotSpotClick)
        OnHotSpotClick(link.toString(), handled);
    if (handled)
        return;
    if (link.scheme().isEmpty() && link.path().isEmpty() && link.hasFragment())
        scrollToAnchor(link.fragment());
    else if (link.isLocalFile())
        setSource(link);
}
