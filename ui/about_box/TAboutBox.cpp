/*
 * Shows a borderless window filled by an HTML viewer, whose page is put together anew at each
 * showing. The constructor prepares the pictures and hooks the viewer's requests and clicks to
 * this class; FormShow then writes the page and loads it. Names in the page's markup come back as
 * picture requests, and its links come back as clicks. The OK link and a key that carries text
 * both set the modal result to 1.
 */
#include "ui/about_box/TAboutBox.h"

#include "ui/about_box/AboutPictures.h"
#include "ui/lang/ClassSteps.h"
#include "ui/lang/TextWithDefault.h"
#include "ui/platform/LangFormat.h"
#include "ui/platform/OpenLink.h"
#include "ui/platform/ProgramVersion.h"
#include "ui/platform/QtText.h"
#include "ui/soapclient/ServiceSite.h"

#include <QKeyEvent>
#include <cstdlib>

namespace {

// The telephone line of the "ru" addresses.
const char* const phoneRu = "+7 000 000-00-00";

// Only an opening tag: whatever is appended after it must end with "</font>".
const char* const linkFont = "<font size='1' color='#107748d'>";

// White made transparent, as the page wants of the logo and the edition pictures.
QImage whiteTransparent(const QImage& picture) {
    // The loop below reads each pixel as one 32-bit QRgb, which holds only after this conversion.
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // The mask ignores alpha and matches exact white alone: 0xFFFFFFFF becomes 0, while
        // 0xFFFEFFFF, a smoothed edge for instance, stays as it is.
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFFFFFF) == 0xFFFFFF)
                line[x] = 0;
    }
    return image;
}

} // namespace

TAboutBox::TAboutBox(LangMulti& languages, QWidget* parent) : TForm(parent), languages_(languages) {
    // The static makes the registration run once, at the first construction, and ahead of
    // applyToForm below.
    static const bool stepsRegistered =
        registerClassSteps<TAboutBox>("TAboutBox", &TAboutBox::ApplyTexts, nullptr);
    (void)stepsRegistered;

    setDesign("AboutBox", "About", Qt::Dialog | Qt::FramelessWindowHint, "Tahoma", 14);

    imgBkg = makeComponent<TImage>(this, "imgBkg");
    imgBkg->setPixmap(QPixmap::fromImage(aboutBackground()));
    // Stays hidden: it only stores the picture that the page requests as "BKG" and that FormCreate
    // measures.
    imgBkg->hide();
    imgOk = makeComponent<TImage>(this, "imgOk");
    imgOk->setPixmap(QPixmap::fromImage(aboutOkButton()));
    imgOk->resize(imgOk->pixmap().size());
    ilistModif = new TImageList(this);
    ilistModif->setObjectName("ilistModif");
    // The order of adding sets the index that htmlAboutBitmapRequest looks up.
    for (const QImage& picture : aboutModifications())
        ilistModif->Add(picture);

    htmlAbout = makeComponent<THTMLViewer>(this, "htmlAbout");
    htmlAbout->setFrameShape(QFrame::NoFrame);
    // With both bars off and the wheel swallowed in eventFilter, a page taller than the window is
    // cut off, so longer texts have to fit the background's 250 pixels.
    htmlAbout->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    htmlAbout->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    htmlAbout->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    htmlAbout->document()->setDocumentMargin(8);
    htmlAbout->document()->setDefaultFont(QFont("Times New Roman"));
    htmlAbout->document()->setDefaultStyleSheet("a { text-decoration: none; }");
    QPalette colours = htmlAbout->palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Link, Qt::white);
    htmlAbout->setPalette(colours);
    // Both hooks are in place before FormShow loads a page, since the page's pictures are found
    // only through the first.
    htmlAbout->OnBitmapRequest = [this](const QString& name, QImage& image) {
        return htmlAboutBitmapRequest(name, image);
    };
    htmlAbout->OnHotSpotClick = [this](const QString& link, bool& handled) {
        htmlAboutHotSpotClick(link, handled);
    };
    // A scroll area gets wheel events at its viewport and keys at the widget with the focus, so
    // the filter watches both.
    for (QObject* watched : {static_cast<QObject*>(htmlAbout), static_cast<QObject*>(htmlAbout->viewport())})
        watched->installEventFilter(this);

    // Comes after the viewer is made, because the class's step, ApplyTexts, writes to htmlAbout.
    languages_.currentLanguage().applyToForm(this).collectFromForm(this);
    FormCreate();
}

void TAboutBox::FormCreate() {
    // The size is set first, as rect() below reads it: 460 by 250 with the present background.
    setFixedSize(imgBkg->pixmap().size());
    htmlAbout->setGeometry(rect());
}

std::string TAboutBox::text(const char* key, const char* builtIn) {
    // The language is looked up at each call, so a change of language shows at the next opening.
    return textWithDefault(languages_.currentLanguage().others["about"], key, builtIn);
}

void TAboutBox::FormShow() {
    // Texts go into the page as markup without escaping; the built-in "text" relies on this for
    // its "<br/>". With the built-in format, build 57 reads "Build: 0057".
    std::string version = formatLangText(text("version", "Version: %s"), "Version: %s", programVersion);
    std::string build = formatLangText(text("build", "Build: %04d"), "Build: %04d", programBuild);
    bool ru = languages_.currentLangName() == "ru";
    // The chosen string is both the link's target and its visible text, so it must also pass
    // isExternalLink when clicked.
    std::string site = ru ? ServiceSite::webSiteBare : ServiceSite::webSite;
    std::string mail = ServiceSite::mail;

    // "BKG", "LOGO", "mod:4" and "OK" must match htmlAboutBitmapRequest letter for letter, as it
    // compares them with case.
    page = "<HTML><BODY BACKGROUND=\"BKG\">\n";
    page += "<table width='100%' border='0' "
            "HSPACE='0' VSPACE='0' CELLSPACING='0' CELLPADDING='0' height='100%'><tr>\n";
    page += "<td align='left' valign='top'>";
    page += "<a href=\"help:about_us.htm\"><img src='LOGO' border='0'/></a>";
    page += "</td><td rowspan='2' width='100%' align='right' valign='top'>";
    page += "<a href=\"help:modif.htm\"><img src='mod:4' border='0'/></a>";
    page += "<br/><b><font face='Arial' size='3' color='black'>" + version + "</font></b>";
    page += "<br/><code><font size='2' color='black'></code>" + build + "</font>";
    page += "</td></tr>\n<tr height='100%'><td align='right' valign='top'>";
    page += "<a href='" + site + "'>" + linkFont + site + "</font></a>";
    page += "<br/><a href='mailto:" + mail + "'>" + linkFont + "mail:" + mail + "</font></a>";
    if (ru)
        page += std::string("<br/>") + linkFont + "tel: " + phoneRu + "</font>";
    page += "</td>\n</tr><tr>";
    page += "<td colspan='2' width='100%' align='center' valign='bottom'>";
    page += "<b><font size='3' color='#107748d'>" + text("text", "Cargo optimal packind<br/>for vehicle") +
            "</font></b>";
    page += "<br/><a name='OK' href='OK'><img src='OK' border='0'/></a>";
    page += std::string("<br/><a href=\"help:license.htm\">") + linkFont +
            text("license", "LICENSE AGREEMENT") + "</font></a>";
    page += std::string("<br/>") + linkFont + text("copyright", "Quobel") + "</font>";
    page += "</td>\n</tr></table>\n<a name='END'/>\n</BODY></HTML>";
    htmlAbout->LoadFromString(toQString(page));
}

// Writes to `image` only when it answers true; on false the caller's image is untouched.
bool TAboutBox::htmlAboutBitmapRequest(const QString& name, QImage& image) {
    QImage picture;
    if (name == "BKG") {
        image = imgBkg->pixmap().toImage();
        return true;
    }
    if (name == "OK") {
        // Handed over as it is: whiteTransparent would also clear the white letters of "OK".
        image = imgOk->pixmap().toImage();
        return true;
    }
    int index = -1;
    if (name == "LOGO")
        index = 0;
    else if (name.startsWith("mod:")) {
        bool number = false;
        // "mod:4" gives 4, and "mod:" or "mod:x" is refused here. "mod:-1" parses but fails the
        // check for a negative index below.
        index = name.mid(4).toInt(&number);
        if (!number)
            return false;
    }
    if (index < 0 || !ilistModif->GetBitmap(index, picture))
        return false;
    image = whiteTransparent(picture);
    return true;
}

void TAboutBox::htmlAboutHotSpotClick(const QString& link, bool& handled) {
    handled = true;
    // For "help:modif.htm" the topic is "modif.htm". The whole topic is lowered, so topics have to
    // be named in lower case. Without an OpenHelp the click does nothing yet still counts as
    // handled.
    if (link.startsWith("help:", Qt::CaseInsensitive)) {
        if (OpenHelp)
            OpenHelp(fromQString(link.mid(5).toLower()));
    } else if (link.compare("ok", Qt::CaseInsensitive) == 0) {
        setModalResult(1);
    } else if (isExternalLink(link)) {
        openExternalLink(link);
    } else {
        // Leaves any other link to the viewer.
        handled = false;
    }
}

void TAboutBox::FormKeyPress(QKeyEvent* key) {
    // Arrows, function keys and bare modifiers carry no text and leave the box open; a letter or a
    // space closes it.
    if (!key->text().isEmpty())
        setModalResult(1);
}

bool TAboutBox::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel)
        return true;
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        FormKeyPress(key);
        // The same test as in FormKeyPress: a key that closed the box goes no further, while the
        // others still reach the viewer, for moving between links. Keep the two tests alike.
        return !key->text().isEmpty();
    }
    return TForm::eventFilter(watched, event);
}

void TAboutBox::ApplyTexts(TextContainer& section) {
    // Only the character set is taken here; the section's texts are read in FormShow.
    htmlAbout->fontCharset = section.charset;
}

int ShowAboutBox(TAboutBox& box) {
    // Keeps a second modal run from starting on a window that is already showing.
    if (box.isVisible())
        return 0;
    return box.ShowModal();
}
