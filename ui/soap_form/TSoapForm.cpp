#include "ui/soap_form/TSoapForm.h"

#include "ui/lang/TextWithDefault.h"
#include "ui/platform/QtText.h"
#include "ui/soapclient/RemouteSolutionPrm.h"
#include "ui/soapclient/ServiceSite.h"

#include <QPainter>

namespace {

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

} // namespace

TSoapForm::TSoapForm(LangMulti& languages, QWidget* parent) : TForm(parent), languages_(languages) {
    setDesign("SoapForm", "Parameters of remote connection", toolWindow, "Tahoma", 14);

    htmHeader = makeComponent<THTMLabel>(this, "htmHeader");
    htmHeader->setGeometry(0, 0, 528, 94);
    QFont large = font();
    large.setPixelSize(22);
    htmHeader->setFont(large);
    htmHeader->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    htmHeader->setHTMLText({std::string("<p align=\"center\"><a href=\"") + ServiceSite::registerPage +
                            "\">Register</a> on <a href=\"" + ServiceSite::webSite + "\">" +
                            siteName(ServiceSite::webSite) + "</a></p>"});

    txtUser = makeCaption("txtUser", "User Name:", 110);
    edtUser = makeEdit("edtUser", 110, 320);
    txtPassword = makeCaption("txtPassword", "Password:", 150);
    edtPass = makeEdit("edtPass", 150, 320);
    edtPass->setEchoMode(QLineEdit::Password);
    txtAdress = makeCaption("txtAdress", "Server Adress:", 190);
    edtURL = makeEdit("edtURL", 190, 290);
    btnKubrix = makeComponent<TSpeedButton>(this, "btnKubrix");
    btnKubrix->setGeometry(editLeft + 290 + 4, 190, rowHeight, rowHeight);
    btnKubrix->setIcon(globeIcon());
    btnKubrix->setAutoRaise(true);
    btnKubrix->setHint("The service's own address");

    btnOk = makeComponent<TButton>(this, "btnOk");
    btnOk->setCaption("OK");
    btnOk->setGeometry(150, 245, 100, 30);
    btnOk->setDefault(true);
    btnCancel = makeComponent<TButton>(this, "btnCancel");
    btnCancel->setCaption("Cancel");
    btnCancel->setGeometry(278, 245, 100, 30);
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

TextContainer& TSoapForm::section() {
    return languages_.currentLanguage().forms[formSectionId(this)];
}

std::string TSoapForm::DefaultAddress() {
    return textWithDefault(section(), "Addr", ServiceSite::webSite);
}

void TSoapForm::FormShow() {
    languages_.currentLanguage().applyToForm(this).collectFromForm(this);
    setCaption(textWithDefault(section(), "Caption", "Parameters of remote connection"));
    RemouteSolutionPrm stored = ReadRemouteSolutionPrm();
    edtUser->setText(toQString(stored.login));
    edtPass->setText(toQString(stored.password));
    edtURL->setText(toQString(stored.server_url.empty() ? DefaultAddress() : stored.server_url));
}

void TSoapForm::btnKubrixClick() {
    edtURL->setText(toQString(DefaultAddress()));
}

void TSoapForm::btnOkClick() {
    WriteRemouteSolutionPrm(
        {fromQString(edtUser->text()), fromQString(edtPass->text()), fromQString(edtURL->text())});
    setModalResult(1);
}

void TSoapForm::btnCancelClick() {
    setModalResult(2);
}
