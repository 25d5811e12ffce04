#include "ui/platform/HtmlText.h"

#include "ui/platform/QtText.h"
#include "ui/platform/TImageList.h"

#include <QAbstractTextDocumentLayout>
#include <QUrl>

bool isHtmlText(std::string_view text) {
    return text.find_first_of("<&") != std::string_view::npos;
}

HtmlTextDocument::HtmlTextDocument(const TImageList* images, QObject* parent)
    : QTextDocument(parent), images_(images) {
    setDocumentMargin(2);
}

void HtmlTextDocument::setCellHtml(const std::string& html) {
    setHtml(toQString(html));
}

std::string HtmlTextDocument::anchorAt(const QPointF& point) const {
    return fromQString(documentLayout()->anchorAt(point));
}

QVariant HtmlTextDocument::loadResource(int type, const QUrl& name) {
    if (type == QTextDocument::ImageResource && name.scheme() == QLatin1String("idx")) {
        bool ok = false;
        int index = name.path().toInt(&ok);
        return TImageList::pictureOf(images_, ok ? index : -1);
    }
    // No other resource is fetched: a cell never reaches the network or the file system.
    return {};
}
