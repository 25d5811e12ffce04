/*
 * Builds and runs the dialog for the user name, password and server address of the remote
 * calculation service. The constructor lays out the controls and connects the buttons; FormShow
 * then applies the current language and fills the boxes from the stored parameters. OK checks all
 * three fields, writes them together and closes with result 1, while a refused field or a failed
 * write keeps the dialog open. Cancel closes with result 2 and writes nothing. The default address
 * is a text of the current language, used both for an empty stored address and by the globe
 * button.
 */
#include "ui/soap_form/TSoapForm.h"

#include "framework/logging/LineLogger.h"
#include "framework/util/Escape.h"
#include "ui/alert_form/ShowAlert.h"
#include "ui/alert_form/UnheldTextAlert.h"
#include "ui/lang/TextWithDefault.h"
#include "ui/platform/QtText.h"
#include "ui/soapclient/RemouteSolutionPrm.h"
#include "ui/soapclient/ServiceSite.h"

#include <QPainter>

namespace {

// The captions end at 16 + 140 = 156, which leaves 8 pixels before the edit boxes at 164.
constexpr int captionLeft = 16;
constexpr int captionWidth = 140;
constexpr int editLeft = 164;
constexpr int rowHeight = 26;

// The site's name as shown: the address without its scheme.
std::string siteName(const char* address) {
    std::string name = address;
    size_t scheme = name.find("://");
    return scheme == std::string::npos ? name : name.substr(scheme + 3);
}

// The picture of the default-address button: a small globe.
QIcon globeIcon() {
    QPixmap picture(16, 16);
    // A new QPixmap has undefined contents; the transparent fill keeps the corners around the
    // globe clear.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(16, 119, 72), 1.2));
    painter.setBrush(QColor(214, 236, 222));
    painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    painter.drawEllipse(QRectF(5, 1.5, 6, 13));
    painter.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
    return QIcon(picture);
}

// A text of the dialog by key, as textWithDefault gives it; an empty description first takes the
// built-in one, which the help shows.
std::string& describedText(TextContainer& section, const std::string& key, const char* builtIn,
                           const char* description) {
    // Indexing creates the entry when the key is new. The reference lets the description be filled
    // in place, and one that is already there is kept.
    std::string& desc = section[key].desc;
    if (desc.empty())
        desc = description;
    return textWithDefault(section, key, builtIn);
}

} // namespace

TSoapForm::TSoapForm(LangMulti& languages, QWidget* parent) : TForm(parent), languages_(languages) {
    setDesign("SoapForm", "Parameters of remote connection", toolWindow, "Tahoma", 14);

    htmHeader = makeComponent<THTMLabel>(this, "htmHeader");
    htmHeader->setGeometry(0, 0, 528, 94);
    QFont large = font();
    large.setPixelSize(22);
    htmHeader->setFont(large);
    htmHeader->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // The link and its visible text both come from ServiceSite::webSite, so they cannot drift
    // apart.
    htmHeader->setHTMLText({std::string("<p align=\"center\"><a href=\"") + ServiceSite::registerPage +
                            "\">Register</a> on <a href=\"" + ServiceSite::webSite + "\">" +
                            siteName(ServiceSite::webSite) + "</a></p>"});
    htmHeader->setHint("Links to registration page and to web site of remote calculation service");

    txtUser = makeCaption("txtUser", "User Name:", 110);
    txtUser->setHint("Name of user on remote calculation service");
    edtUser = makeEdit("edtUser", 110, 320);
    txtPassword = makeCaption("txtPassword", "Password:", 150);
    txtPassword->setHint("Password of user on remote calculation service");
    edtPass = makeEdit("edtPass", 150, 320);
    edtPass->setEchoMode(QLineEdit::Password);
    txtAdress = makeCaption("txtAdress", "Server Adress:", 190);
    txtAdress->setHint("Address of remote calculation service");
    edtURL = makeEdit("edtURL", 190, 290);
    btnKubrix = makeComponent<TSpeedButton>(this, "btnKubrix");
    // The address box is 290 wide where the others have 320, to make room for this button: it
    // starts at 164 + 290 + 4 = 458 and ends at 484, the same right edge as the boxes above.
    btnKubrix->setGeometry(editLeft + 290 + 4, 190, rowHeight, rowHeight);
    btnKubrix->setIcon(globeIcon());
    btnKubrix->setAutoRaise(true);
    btnKubrix->setHint("The service's own address");

    btnOk = makeComponent<TButton>(this, "btnOk");
    btnOk->setCaption("OK");
    btnOk->setHint("Store parameters of connection and close window");
    btnOk->setGeometry(150, 245, 100, 30);
    btnOk->setDefault(true);
    btnCancel = makeComponent<TButton>(this, "btnCancel");
    btnCancel->setCaption("Cancel");
    btnCancel->setHint("Close window without storing parameters");
    btnCancel->setGeometry(278, 245, 100, 30);
    // A Qt push button with auto-default takes over the Enter key while it has the focus. Turning
    // that off here leaves Enter to OK, the default button.
    btnCancel->setAutoDefault(false);
    setFixedSize(528, 291);

    connect(btnKubrix, &QToolButton::clicked, this, [this] { btnKubrixClick(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
}

TLabel* TSoapForm::makeCaption(const char* name, const char* caption, int top) {
    TLabel* label = makeComponent<TLabel>(this, name);
    label->setCaption(caption);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(captionLeft, top, captionWidth, rowHeight);
    return label;
}

TEdit* TSoapForm::makeEdit(const char* name, int top, int width) {
    TEdit* edit = makeComponent<TEdit>(this, name);
    edit->setGeometry(editLeft, top, width, rowHeight);
    return edit;
}

// Looks the section up anew on each call, so the texts follow the language that is current at that
// moment.
TextContainer& TSoapForm::section() {
    return languages_.currentLanguage().forms[formSectionId(this)];
}

// Gives the address from the language's "Addr" text, with the built-in site as the fallback; a
// language can therefore carry an address of its own.
std::string TSoapForm::DefaultAddress() {
    return describedText(section(), "Addr", ServiceSite::webSite,
                         "Default address of remote calculation service");
}

void TSoapForm::FormShow() {
    // The language's texts are applied to the controls before the form's texts are collected back
    // into the language. The title is set after both, from its own "Caption" entry.
    languages_.currentLanguage().applyToForm(this).collectFromForm(this);
    setCaption(
        describedText(section(), "Caption", "Parameters of remote connection", "Title of this window"));
    std::string why;
    // The logger hands its messages to why, which keeps the last one. An empty why after the read
    // means that nothing was reported, and the alert further down is skipped.
    ZEFA::LineLogger reasons([&why](bool, const std::string& text, const std::string&) { why = text; });
    RemouteSolutionPrm stored = ReadRemouteSolutionPrm(&reasons);
    edtUser->setText(toQString(stored.login));
    edtPass->setText(toQString(stored.password));
    // The default address is only shown at this point; it is stored when the user presses OK.
    edtURL->setText(toQString(stored.server_url.empty() ? DefaultAddress() : stored.server_url));
    // A stored password that cannot be read shows as an empty box, which OK would store.
    if (!why.empty())
        ShowProgramAlert("password_not_read",
                         "The stored password cannot be read: type it again, or OK stores the empty box.",
                         alertOk | alertErrorIcon, ZEFA::htmlEscape(why));
}

void TSoapForm::btnKubrixClick() {
    // Replaces whatever is in the box without asking; Cancel still leaves the stored address as it
    // was.
    edtURL->setText(toQString(DefaultAddress()));
}

void TSoapForm::btnOkClick() {
    // Each field is stored and sent as windows-1251: a character that code page lacks would go as "?".
    const std::pair<TEdit*, TLabel*> fields[] = {
        {edtUser, txtUser}, {edtPass, txtPassword}, {edtURL, txtAdress}};
    // The fields are checked in the order shown, and the first one refused gets the focus and ends
    // the click. Nothing has been written by then, so a bad address cannot leave a new user name
    // stored.
    for (const auto& [edit, caption] : fields) {
        std::string field = caption->Caption();
        // The visible caption, translated or not, serves as the field's name in the message: "User
        // Name:" becomes "User Name".
        while (!field.empty() && (field.back() == ':' || field.back() == ' '))
            field.pop_back();
        // The last argument is true for the password box alone, which tells the check that this
        // text is the password.
        if (!TextHeldOrRefused(edit->text(), field, edit == edtPass)) {
            edit->setFocus();
            return;
        }
    }
    // A password that cannot be stored sealed is not stored at all: the dialog says so and stays open.
    std::string why;
    ZEFA::LineLogger reasons([&why](bool, const std::string& text, const std::string&) { why = text; });
    // All three values go in one call, and the reason for a failure arrives through the logger in
    // why. It is escaped before it reaches the alert, so that characters such as "<" in it are not
    // read as markup.
    if (!WriteRemouteSolutionPrm(
            {fromQString(edtUser->text()), fromQString(edtPass->text()), fromQString(edtURL->text())},
            &reasons)) {
        ShowProgramAlert("password_not_stored",
                         "The parameters were not stored: the password cannot be kept encrypted.",
                         alertOk | alertErrorIcon, ZEFA::htmlEscape(why));
        edtPass->setFocus();
        return;
    }
    // Reached only after a successful write, so result 1 tells the caller that the parameters are
    // stored.
    setModalResult(1);
}

void TSoapForm::btnCancelClick() {
    setModalResult(2);
}
