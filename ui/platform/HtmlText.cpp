#include "ui/platform/HtmlText.h"

#include "ui/platform/FolderResources.h"
#include "ui/platform/QtText.h"
#include "ui/platform/TImageList.h"

#include <QAbstractTextDocumentLayout>
#include <QColor>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QUrl>
#include <algorithm>

bool isHtmlText(std::string_view text) {
    return text.find_first_of("<&") != std::string_view::npos;
}

QString shownHtmlText(const std::string& html) {
    QString text = QTextDocumentFragment::fromHtml(toQString(html)).toPlainText();
    text.remove(QChar::ObjectReplacementCharacter);
    return text.trimmed();
}

namespace {

// How far back from a cut a tag or an entity it would split is looked for: a longer one is cut anyway.
constexpr size_t longestCutTag = 1024;
constexpr size_t longestCutEntity = 32;

// Where a cut at `at` goes in markup: before the tag or entity that begins before it and ends after it.
size_t markupCut(std::string_view text, size_t at) {
    const std::string_view before = text.substr(0, at);
    const auto openedAt = [&](char open, char close, size_t within) {
        const size_t opened = before.rfind(open);
        const size_t closed = before.rfind(close);
        return opened != std::string_view::npos && (closed == std::string_view::npos || closed < opened) &&
                       at - opened <= within
                   ? opened
                   : at;
    };
    return std::min(openedAt('<', '>', longestCutTag), openedAt('&', ';', longestCutEntity));
}

// A colour value read by the legacy rules: non-hex digits count as 0, the digits are padded to three
// equal parts, each cut to its last 8 digits, shared leading zeros dropped, then each cut to 2 digits
// (a part of one digit is that digit's value).
QString legacyColour(QString digits) {
    digits = digits.left(128);
    for (QChar& c : digits) {
        char16_t u = c.unicode();
        if (!((u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F')))
            c = QLatin1Char('0');
    }
    while (digits.isEmpty() || digits.size() % 3 != 0)
        digits += QLatin1Char('0');
    qsizetype length = digits.size() / 3;
    QString parts[3] = {digits.mid(0, length), digits.mid(length, length), digits.mid(2 * length, length)};
    if (length > 8) {
        for (QString& part : parts)
            part = part.right(8);
        length = 8;
    }
    while (length > 2 && parts[0][0] == QLatin1Char('0') && parts[1][0] == QLatin1Char('0') &&
           parts[2][0] == QLatin1Char('0')) {
        for (QString& part : parts)
            part.remove(0, 1);
        --length;
    }
    QString colour = QStringLiteral("#");
    for (const QString& part : parts)
        colour += part.left(2).rightJustified(2, QLatin1Char('0'));
    return colour;
}

} // namespace

std::string cellLayoutText(std::string_view text, bool markup) {
    if (text.size() <= longestCellLayout)
        return std::string(text);
    const size_t cut = markup ? markupCut(text, longestCellLayout) : longestCellLayout;
    return std::string(text.substr(0, cut)) + "\x85"; // "…"
}

QString withLegacyColours(const QString& html) {
    if (!html.contains(QLatin1String("color"), Qt::CaseInsensitive))
        return html;
    static const QRegularExpression attribute(QStringLiteral("(color\\s*=\\s*)(['\"])#([^'\"]*)\\2"),
                                              QRegularExpression::CaseInsensitiveOption);
    QString result;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& match : attribute.globalMatch(html)) {
        QString value = QLatin1Char('#') + match.captured(3);
        if (QColor::isValidColorName(value))
            continue;
        result += QStringView(html).mid(done, match.capturedStart(3) - 1 - done);
        result += legacyColour(match.captured(3));
        done = match.capturedEnd(3);
    }
    if (done == 0)
        return html;
    result += QStringView(html).mid(done);
    return result;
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
    return FolderResources::refused(type);
}
