#include "ui/platform/Views.h"

#include "ui/platform/HtmlText.h"

#include <QScrollBar>

THTMLTreeview::THTMLTreeview(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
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
