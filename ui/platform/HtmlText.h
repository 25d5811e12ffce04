#pragma once
// The small HTML of grid cells and panel captions (<b>, <i>, <P align>, <a href>, <img src="idx:N">):
// a text document whose "idx:N" pictures come from an image list, and the test whether a text needs it.

#include <QString>
#include <QTextDocument>
#include <string>
#include <string_view>

class TImageList;

// True when the text holds markup or an entity; plain texts are drawn without a document.
bool isHtmlText(std::string_view text);

// The most of a cell's text that a cell lays out, in bytes: far more than a cell shows, and little
// enough that a name of megabytes costs a paint no more than a short one.
inline constexpr size_t longestCellLayout = 4096;

// The windows-1251 text a cell lays out: the text itself up to `longestCellLayout` bytes; a longer one
// cut there and ended with an ellipsis, a markup text before a tag or an entity the cut would split.
std::string cellLayoutText(std::string_view text, bool markup);

// The text that a markup text shows, as plain text: its pictures left out, the blanks around it dropped.
QString shownHtmlText(const std::string& html);

// The page with each "#..." colour attribute that Qt cannot read (such as "#107748d") replaced by the
// colour an HTML renderer takes from it by the legacy colour rules; other colours stay as written.
QString withLegacyColours(const QString& html);

class HtmlTextDocument : public QTextDocument {
public:
    // `images` null: the program's image list.
    explicit HtmlTextDocument(const TImageList* images = nullptr, QObject* parent = nullptr);
    // Sets the windows-1251 HTML.
    void setCellHtml(const std::string& html);
    // The link target at a point of the laid-out document, empty when none.
    std::string anchorAt(const QPointF& point) const;

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    const TImageList* images_;
};
