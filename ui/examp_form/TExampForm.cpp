/*
 * Shows a language's page of examples in a modal dialog and acts on the links clicked in it. The
 * constructor builds the widgets, applies the language texts and loads the page: its bytes are
 * read, decoded, given absolute references and handed to the viewer. A clicked link comes back
 * through OnHotSpotClick to htmlExampHotSpotClick, which opens an example, opens an external link
 * or leaves the link to the viewer. ShowExampForm wraps one showing and carries the "not show"
 * tick from the stored answers to the box and back.
 */
#include "ui/examp_form/TExampForm.h"

#include "framework/util/RegularFile.h"
#include "ui/alert_form/TAlertForm.h"
#include "ui/platform/OpenLink.h"
#include "ui/platform/QtText.h"

#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QStringDecoder>
#include <QVBoxLayout>
#include <filesystem>

namespace {

// The page names its charset (a byte order mark, or "charset=" near its start).
bool declaresCharset(const QByteArray& bytes) {
    if (QStringConverter::encodingForData(bytes))
        return true;
    // Lower-cased first, so that "CHARSET=" counts too.
    return bytes.left(2048).toLower().contains("charset=");
}

// The page with `text` inserted after every `marker`, in one pass (the inserted text is not searched).
QString insertAfter(const QString& page, const QString& marker, const QString& text) {
    // With the marker src=" and the text /x/, the page src="a" src="b" becomes src="/x/a"
    // src="/x/b". The marker must not be empty, or the search would never move on.
    QString result;
    result.reserve(page.size() + page.count(marker) * text.size());
    qsizetype from = 0;
    for (qsizetype at = page.indexOf(marker); at >= 0; at = page.indexOf(marker, from)) {
        at += marker.size();
        result += QStringView(page).mid(from, at - from);
        result += text;
        from = at;
    }
    result += QStringView(page).mid(from);
    return result;
}

} // namespace

QString decodeExamplesPage(const QByteArray& bytes) {
    // decoderForHtml falls back to UTF-8 when it finds no charset, so a page that names none must
    // not reach it.
    if (declaresCharset(bytes)) {
        QStringDecoder declared = QStringDecoder::decoderForHtml(bytes);
        if (declared.isValid())
            return declared.decode(bytes);
    }
    // windows-1251 is not among the encodings built into QStringDecoder, so the decoder may be
    // invalid here.
    QStringDecoder cp1251("windows-1251");
    if (cp1251.isValid())
        return cp1251.decode(bytes);
    return toQString(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

// For the folder "/opt/app/" a link "kbx:a.kbx" becomes "kbx:/opt/app/a.kbx", which
// htmlExampHotSpotClick later cuts back to the path. The folder must end in a slash, since none is
// added.
QString insertExamplesFolder(QString page, const QString& folder) {
    page = insertAfter(page, "src=\"", folder);
    // A file URL already holds the folder's first slash.
    page = insertAfter(page, "\"file:///", folder.startsWith('/') ? folder.mid(1) : folder);
    return insertAfter(page, "\"kbx:", folder);
}

TExampForm::TExampForm(LangMulti& languages, QWidget* parent, std::string programFolder)
    : TForm(parent), programFolder(std::move(programFolder)), languages_(languages) {
    setDesign("ExampForm", "Examples", toolWindow | Qt::WindowStaysOnTopHint, "Tahoma", 13);

    htmlExamp = makeComponent<THTMLViewer>(this, "htmlExamp");
    htmlExamp->setFixedHeight(401);
    htmlExamp->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    htmlExamp->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    htmlExamp->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    htmlExamp->document()->setDocumentMargin(8);
    htmlExamp->document()->setDefaultFont(QFont("Times New Roman"));
    htmlExamp->viewport()->setMouseTracking(true);
    // Mouse events reach the viewport, not the scroll area around it, and without mouse tracking
    // moves arrive only while a button is held.
    htmlExamp->viewport()->installEventFilter(this);
    htmlExamp->OnHotSpotClick = [this](const QString& link, bool& handled) {
        htmlExampHotSpotClick(link, handled);
    };
    chkNotShow = makeComponent<TCheckBox>(this, "chkNotShow");
    chkNotShow->setCaption("not show this window next time");
    chkNotShow->setHint("Do not show window of examples at start of program");
    btnOK = makeComponent<TButton>(this, "btnOK");
    btnOK->setCaption("OK");
    btnOK->setHint("Close window of examples");
    btnOK->setDefault(true);
    btnOK->setFixedWidth(100);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->setSpacing(8);
    layout->addWidget(htmlExamp);
    auto* tick = new QHBoxLayout;
    tick->setContentsMargins(8, 0, 8, 0);
    tick->addWidget(chkNotShow);
    layout->addLayout(tick);
    layout->addWidget(btnOK, 0, Qt::AlignHCenter);
    setFixedSize(449, 489);
    connect(btnOK, &QPushButton::clicked, this, [this] { setModalResult(1); });

    languages_.currentLanguage().applyToForm(this).collectFromForm(this);
    // Comes last: the page needs the viewer, and its title is to replace the caption set above.
    FormCreate();
}

void TExampForm::FormCreate() {
    LoadPage();
}

// With the program in "C:\app\bin" and the language "english" this is "C:/app/bin/examp/english/",
// else "C:/app/bin/../../examp/english/". The second folder is returned unchecked; a missing page
// shows when LoadPage fails to read it.
std::string TExampForm::ExamplesFolder() const {
    std::string language = languages_.currentLangName();
    std::string folder = programFolder + "/examp/" + language + "/";
    std::replace(folder.begin(), folder.end(), '\\', '/');
    if (!std::filesystem::exists(folder + "index.htm")) {
        folder = programFolder + "/../../examp/" + language + "/";
        std::replace(folder.begin(), folder.end(), '\\', '/');
    }
    return folder;
}

void TExampForm::LoadPage() {
    // Cleared first, so a failed read reports false, though the viewer and the title keep what
    // they had.
    pageLoaded = false;
    std::string folder = ExamplesFolder();
    std::string bytes;
    if (!ZEFA::readRegularFile(folder + "index.htm", bytes))
        return;
    const QString folderName = QFile::decodeName(QByteArray::fromStdString(folder));
    QString page = insertExamplesFolder(decodeExamplesPage(QByteArray::fromStdString(bytes)), folderName);
    htmlExamp->setResourceFolder(folderName);
    htmlExamp->LoadFromString(page);
    qsizetype title = page.indexOf("<title>");
    // A page without a complete title element keeps the present window title; the 7 below is the
    // length of "<title>".
    qsizetype titleEnd = title < 0 ? -1 : page.indexOf("</title>", title);
    if (titleEnd >= 0)
        setWindowTitle(page.mid(title + 7, titleEnd - title - 7));
    pageLoaded = true;
}

void TExampForm::htmlExampHotSpotClick(const QString& link, bool& handled) {
    handled = true;
    if (link.startsWith("kbx:")) {
        // The dialog's result is set before the file is opened, so it closes whether or not the
        // opening succeeds.
        setModalResult(1);
        int kind = 0;
        // A task kept (its save question cancelled) keeps the page shown too.
        const bool opened = openFile && openFile(QFile::encodeName(link.mid(4)).toStdString(), kind);
        if (opened && selectPage)
            selectPage(1);
    } else if (isExternalLink(link)) {
        openExternalLink(link);
    } else {
        handled = false;
    }
}

void TExampForm::htmlExampMouseMove() {
    htmlExamp->setFocus();
}

bool TExampForm::eventFilter(QObject* watched, QEvent* event) {
    // The event still goes on to the base class, so the viewer handles the move as usual.
    if (watched == htmlExamp->viewport() && event->type() == QEvent::MouseMove)
        htmlExampMouseMove();
    return TForm::eventFilter(watched, event);
}

int ShowExampForm(TExampForm& form, TAlertForm& alerts) {
    // As stored now: a choice made in the alert settings since the last showing is not undone by OK.
    form.chkNotShow->setChecked(alerts.StoredAnswer(examplesKey) != 0);
    int result = form.ShowModal();
    // Stored whatever the result, so the tick counts even when the dialog was not closed by OK.
    alerts.StoreAnswer(examplesKey, 1, "Do you want load some examples?", 0, form.chkNotShow->isChecked());
    return result;
}
