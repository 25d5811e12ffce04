/*
 * Colours XML text one block at a time with a fixed list of patterns. The constructor fills the
 * list and highlightBlock applies it in order, so where two patterns match, the later one decides
 * the format.
 */
#include "ui/sol_frame/XmlHighlighter.h"

namespace {

QTextCharFormat coloured(const QColor& colour, bool bold = false) {
    QTextCharFormat format;
    format.setForeground(colour);
    if (bold)
        format.setFontWeight(QFont::Bold);
    return format;
}

} // namespace

XmlHighlighter::XmlHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {
    rules_.push_back({QRegularExpression(R"(<!\[CDATA\[.*?\]\]>)"), coloured(QColor(0x60, 0x60, 0x60))});
    rules_.push_back(
        {QRegularExpression(R"(</?[A-Za-z_][\w:.-]*|/?>|<\?xml|\?>)"), coloured(Qt::darkBlue, true)});
    // The lookahead keeps the equals sign out of the match: in id="5" it colours just id.
    rules_.push_back({QRegularExpression(R"(\b[A-Za-z_][\w:.-]*(?==))"), coloured(Qt::darkRed)});
    rules_.push_back({QRegularExpression(R"("[^"]*")"), coloured(Qt::darkGreen)});
}

void XmlHighlighter::highlightBlock(const QString& text) {
    for (const Rule& rule : rules_) {
        auto matches = rule.pattern.globalMatch(text);
        while (matches.hasNext()) {
            const auto match = matches.next();
            setFormat(static_cast<int>(match.capturedStart()), static_cast<int>(match.capturedLength()),
                      rule.format);
        }
    }
}
