/*
 * Shows keyed messages in a modal dialog and remembers answers in the registry. Execute first lets
 * PrepareMessage fill the label and look for a stored answer, and returns that at once if there is
 * one. Otherwise it sizes the form to the text, picks buttons and icon, runs the dialog and writes
 * the answer. One form serves message after message, so these steps set the widgets anew each
 * time.
 */
#include "ui/alert_form/TAlertForm.h"

#include "framework/util/ReplaceAll.h"
#include "ui/platform/TRegistry.h"
#include "ui/update_thread/CheckUpdateThread.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <algorithm>

namespace {

// Ends with the separator because a message's key is appended directly, giving each message a
// subkey of its own.
const char* const alertsKey = "\\Software\\kubrix-zent\\Alerts\\";
constexpr int narrowestForm = 300;
// Caps the label's measured width and height in pixels, and stands in for the screen's width when
// there is no screen.
constexpr int measureLimit = 4096;

} // namespace

std::string ReplaceAll(std::string s, const std::string& from, const std::string& to) {
    return ZEFA::replaceAll(std::move(s), from, to);
}

TAlertForm::TAlertForm(LangMulti& languages, QWidget* parent) : TForm(parent), languages_(languages) {
    setDesign("AlertForm", "Quobel", fixedDialog, "Tahoma", 14);

    // These places are only a start: FitToText moves the buttons down and ArrangeButtons spreads
    // the visible ones.
    ButtonOk = makeButton("ButtonOk", "OK", QRect(10, 122, 99, 32), answerOk);
    ButtonYes = makeButton("ButtonYes", "Yes", QRect(116, 122, 98, 32), answerYes);
    ButtonNo = makeButton("ButtonNo", "No", QRect(222, 122, 98, 32), answerNo);
    ButtonCancel = makeButton("ButtonCancel", "Cancel", QRect(328, 122, 98, 32), answerCancel);
    ButtonOk->setHint("Close message");
    ButtonYes->setHint("Answer yes to question");
    ButtonNo->setHint("Answer no to question");
    ButtonCancel->setHint("Cancel command which asks question and keep everything as it is");
    CheckBoxShow = makeComponent<TCheckBox>(this, "CheckBoxShow");
    CheckBoxShow->setGeometry(16, 92, 346, 22);
    CheckBoxShow->setCaption("don't show this message again");
    CheckBoxShow->setHint("Do not show this message again: next time it gets the same answer");
    HTMLLabelMsg = makeComponent<THTMLabel>(this, "HTMLLabelMsg");
    // This corner anchors the layout: FitToText and widestMessage work from the label's x and y.
    HTMLLabelMsg->move(84, 16);
    HTMLLabelMsg->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    HTMLLabelMsg->setHTMLText({"test message"});
    HTMLLabelMsg->setHint("Text of message or question");
    HTMLLabelMsg->resize(HTMLLabelMsg->sizeHint());
    imageIcon = makeComponent<TImage>(this, "imageIcon");
    imageIcon->setGeometry(16, 16, 42, 42);
    imageIcon->setAlignment(Qt::AlignCenter);
    setFixedSize(689, 165);

    languages_.currentLanguage().applyToForm(this).collectFromForm(this);
    FormCreate();
}

TAlertForm::~TAlertForm() {
    // The thread object was given a reference to this form, so it has to end while the form is
    // still whole.
    updateThread.reset(); // waits for the check's thread
}

TButton* TAlertForm::makeButton(const char* name, const char* caption, QRect place, int modalResult) {
    TButton* button = makeComponent<TButton>(this, name);
    button->setGeometry(place);
    button->setCaption(caption);
    // Return answers the button that has the focus, else the default one; Escape answers Cancel (2).
    button->setAutoDefault(true);
    // The number passed here ends up as the answer that Execute returns.
    connect(button, &QPushButton::clicked, this, [this, modalResult] { setModalResult(modalResult); });
    return button;
}

void TAlertForm::FormCreate() {
    updateThread = std::make_unique<CheckUpdateThread>(languages_, *this, false);
}

// Returns the stored answer, or answerNone when the message has to be shown. The label is filled
// in both cases.
int TAlertForm::PrepareMessage(const std::string& key, const std::string& text, int buttons,
                               const std::string& details) {
    int stored = answerNone;
    std::string message = text;
    // A failure or a question about the user's work is shown every time: it offers no "don't show" and
    // has no stored answer.
    if (key.empty() || alertAskedEveryTime(buttons)) {
        CheckBoxShow->hide();
    } else {
        CheckBoxShow->show();
        // Clears the tick left by the previous message, so that it cannot silence this one.
        CheckBoxShow->setChecked(false);
        stored = StoredAnswer(key);
    }
    if (!key.empty()) {
        // This lookup also serves callers that reach the service directly, without ShowAlert.
        const std::string& translated = languages_.currentLanguage().others["alert"][key].name;
        if (!translated.empty())
            message = translated;
    }
    // Added after the translation is chosen, so a language text never drops the details.
    if (!details.empty())
        message += "\n" + details;
    // HTML treats a newline as a space, so "a\nb" has to become "a<br/>b" to show as two lines.
    HTMLLabelMsg->setHTMLText({ReplaceAll(message, "\n", "<br/>")});
    return stored;
}

int TAlertForm::Execute(const std::string& key, const std::string& text, int buttons,
                        const std::string& details) {
    if (int stored = PrepareMessage(key, text, buttons, details); stored != answerNone)
        return stored;
    // The width must be settled first: SetButtons ends in ArrangeButtons, which divides it among
    // the buttons.
    FitToText();
    SetButtons(buttons);
    SetIcon(buttons);
    executing_ = true;
    int answer = ShowModal();
    executing_ = false;
    // The same condition as in PrepareMessage, so a message whose stored answer would not be read
    // does not write one either.
    if (!key.empty() && !alertAskedEveryTime(buttons))
        WriteAnswer(key, answer, text, buttons);
    return answer;
}

void TAlertForm::FitToText() {
    // A line as long as it is while the dialog fits on the screen; a longer one wraps at its words.
    HTMLLabelMsg->setWordWrap(false);
    QSize size = HTMLLabelMsg->sizeHint().boundedTo(QSize(measureLimit, measureLimit));
    if (const int widest = widestMessage(); size.width() > widest) {
        HTMLLabelMsg->setWordWrap(true);
        // A wrapped text needs its height measured at the width it will really get.
        size = QSize(widest, std::min(HTMLLabelMsg->heightForWidth(widest), measureLimit));
    }
    // The minimum of 70 keeps the check box below the icon, which ends at 58. A text 17 high gives
    // 45, raised to 70, so the buttons go to 100 and the form is 144 high; a text 100 high gives
    // 128, 158 and 202. The check box's row is kept even when it is hidden.
    int checkTop = std::max(HTMLLabelMsg->y() + size.height() + 12, 70);
    int buttonTop = checkTop + CheckBoxShow->height() + 8;
    HTMLLabelMsg->resize(size);
    CheckBoxShow->move(CheckBoxShow->x(), checkTop);
    // Hidden buttons are moved too, since SetButtons decides only later which of them show.
    for (TButton* button : {ButtonOk, ButtonYes, ButtonNo, ButtonCancel})
        button->move(button->x(), buttonTop);
    int height = ButtonOk->y() + ButtonOk->height() + 12;
    // A text 100 wide needs 196 and gets 300; one 400 wide gets 496.
    int width = std::max(HTMLLabelMsg->x() + size.width() + 12, narrowestForm);
    setFixedSize(width, height);
}

int TAlertForm::widestMessage() const {
    // On a screen 1920 wide the text may take 1920 - 32 - 84 - 12 = 1792. The lower bound, 300 -
    // 84 - 12 = 204, keeps the width usable on a very narrow screen.
    int screenWidth = measureLimit;
    if (const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen())
        screenWidth = shown->availableGeometry().width();
    // The frame a window manager adds, the icon's column on the left and the margin on the right.
    return std::max(screenWidth - 32 - HTMLLabelMsg->x() - 12, narrowestForm - HTMLLabelMsg->x() - 12);
}

void TAlertForm::SetButtons(int buttons) {
    // The icon bits have to go before the comparisons: 0x24, a yes/no question, becomes 4.
    buttons = alertButtonSet(buttons);
    ButtonOk->setVisible(buttons == alertOk);
    ButtonYes->setVisible(buttons == alertYesNoCancel || buttons == alertYesNo);
    ButtonNo->setVisible(buttons == alertYesNoCancel || buttons == alertYesNo);
    ButtonCancel->setVisible(buttons == alertYesNoCancel);
    // Yes, or OK alone, is the default button and has the focus when the message shows.
    TButton* chosen = buttons == alertOk ? ButtonOk : ButtonYes;
    for (TButton* button : {ButtonOk, ButtonYes, ButtonNo, ButtonCancel})
        button->setDefault(button == chosen);
    chosen->setFocus();
    ArrangeButtons();
}

void TAlertForm::ArrangeButtons() {
    std::vector<TButton*> shown;
    // isHidden tells what SetButtons asked for; isVisible would still be false for each button, as
    // the dialog itself is not on screen yet.
    for (TButton* button : {ButtonOk, ButtonYes, ButtonNo, ButtonCancel})
        if (!button->isHidden())
            shown.push_back(button);
    // Centres lie one step apart. With two buttons 98 wide on a form of 300 the step is 100, so
    // their left edges are at 51 and 151. The added 1 also rules out a division by zero.
    int step = width() / static_cast<int>(shown.size() + 1);
    for (size_t k = 0; k < shown.size(); ++k)
        shown[k]->move(static_cast<int>(k + 1) * step - shown[k]->width() / 2, shown[k]->y());
}

void TAlertForm::SetIcon(int buttons) {
    QStyle::StandardPixmap kind = QStyle::SP_MessageBoxQuestion;
    // Tested before the button set, because a failure usually comes with OK alone and would
    // otherwise get the warning icon.
    if (alertIsError(buttons))
        kind = QStyle::SP_MessageBoxCritical;
    else if (alertButtonSet(buttons) == alertOk)
        kind = QStyle::SP_MessageBoxWarning;
    icon = style()->standardIcon(kind);
    imageIcon->setPixmap(icon.pixmap(32, 32));
}

// A key that cannot be opened, an IsShow of 0 and a registry exception all give answerNone, which
// makes Execute show the message.
int TAlertForm::StoredAnswer(const std::string& key) {
    TRegistry registry;
    if (!registry.OpenKey(alertsKey + key, false))
        return answerNone;
    int answer = answerNone;
    try {
        // IsShow holds the state of the "don't show" box: 1 means the stored value answers in
        // place of the dialog.
        if (registry.ReadInteger("IsShow") != 0)
            answer = registry.ReadInteger("Value");
    } catch (const ERegistryException&) {
        answer = answerNone;
    }
    registry.CloseKey();
    return answer;
}

void TAlertForm::WriteAnswer(const std::string& key, int answer, const std::string& text, int buttons) {
    TRegistry registry;
    if (key.empty() || !registry.OpenKey(alertsKey + key, true))
        return;
    try {
        // The answer is written even with the box unticked, but then IsShow is 0 and StoredAnswer
        // passes over it. IsShow goes last, so a write that fails earlier cannot switch on an
        // answer that was not stored.
        registry.WriteInteger("Value", answer);
        registry.WriteInteger("Flags", buttons);
        registry.WriteString("Msg", text);
        registry.WriteInteger("IsShow", CheckBoxShow->isChecked() ? 1 : 0);
    } catch (const ERegistryException&) {
        // What was written stays.
    }
    registry.CloseKey();
}

void TAlertForm::StoreAnswer(const std::string& key, int answer, const std::string& text, int buttons,
                             bool dontShow) {
    // WriteAnswer reads the choice from the check box, so it has to be set first.
    CheckBoxShow->setChecked(dontShow);
    WriteAnswer(key, answer, text, buttons);
}
