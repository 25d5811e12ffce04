#include "ui/platform/Views.h"

#include "ui/platform/HtmlText.h"
#include "ui/platform/QtText.h"

#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace {

// Draws a node's caption as small HTML with the program's pictures.
class HtmlNodeDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem look = option;
        initStyleOption(&look, index);
        look.text.clear();
        look.widget->style()->drawControl(QStyle::CE_ItemViewItem, &look, painter, look.widget);
        HtmlTextDocument document;
        document.setDefaultFont(option.font);
        document.setCellHtml(fromQString(index.data().toString()));
        painter->save();
        painter->translate(option.rect.topLeft());
        document.drawContents(painter, QRectF(0, 0, option.rect.width(), option.rect.height()));
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        HtmlTextDocument document;
        document.setDefaultFont(option.font);
        document.setCellHtml(fromQString(index.data().toString()));
        return QSize(static_cast<int>(document.idealWidth()) + 4, static_cast<int>(document.size().height()));
    }
};

} // namespace

THTMLTreeview::THTMLTreeview(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setItemDelegate(new HtmlNodeDelegate(this));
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
