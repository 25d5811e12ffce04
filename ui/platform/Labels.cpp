/*
 * Sets up labels that show captions literally, and an HTML label that joins its lines and passes
 * clicked links to openExternalLink.
 */
#include "ui/platform/Labels.h"

#include "ui/platform/OpenLink.h"
#include "ui/platform/QtText.h"

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

QUOBEL_TEXT_CAPTION(TLabel)

TStaticText::TStaticText(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

QUOBEL_TEXT_CAPTION(TStaticText)

TImage::TImage(QWidget* parent) : QLabel(parent) {}

THTMLabel::THTMLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::RichText);
    // With this on, QLabel would open links itself and not emit linkActivated.
    setOpenExternalLinks(false);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    connect(this, &QLabel::linkActivated, this, [](const QString& link) { openExternalLink(link); });
}

void THTMLabel::setHTMLText(const std::vector<std::string>& lines) {
    lines_ = lines;
    std::string joined;
    for (const std::string& line : lines) {
        joined += line;
        // Rich text reads the newline as a blank, which keeps words of neighbouring lines apart.
        joined += '\n';
    }
    setText(toQString(joined));
}
