#pragma once
// The colouring of the log's XML lines: tags, attribute names, attribute values and CDATA text.

#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

class XmlHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    explicit XmlHighlighter(QTextDocument* document);

protected:
    void highlightBlock(const QString& text) override;

private:
    struct Rule {
        QRegularExpression pattern;
        QTextCharFormat format;
    };
    std::vector<Rule> rules_;
};
