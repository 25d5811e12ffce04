#include "ui/platform/HtmlText.h"

#include "ui/platform/QtText.h"
#include "ui/platform/TImageList.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QUrl>

bool isHtmlText(std::string_view text) {
    return text.find_first_of("<&") != std::string_view::npos;
}

HtmlTextDocument::HtmlTextDocument(const TImageList* images, QObject* parent)
    : QTextDocument(parent), images_(images) {
    setDocumentMargin(1);
}

void HtmlTextDocument::setCellHtml(const std::string& html) {
    setHtml(toQString(html));
    // Pictures stand in the middle of the line, as the grid's own drawing put them.
    for (QTextBlock block = begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            QTextFragment part = fragment.fragment();
            if (!part.charFormat().isImageFormat())
                continue;
            QTextCursor cursor(this);
            cursor.setPosition(part.position());
            cursor.setPosition(part.position() + part.length(), QTextCursor::KeepAnchor);
            QTextCharFormat format;
            format.setVerticalAlignment(QTextCharFormat::AlignMiddle);
            cursor.mergeCharFormat(format);
        }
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
