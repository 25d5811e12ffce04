/*
 * Runs one calculation in a worker thread, on this computer or on the server, and shows its
 * progress, time and latest log line. The worker's reports are stored in fields such as status and
 * depth, and a one-second timer brings these to the bars and the owner. Start and StartRemote
 * create the worker, adopt resets the fields and btnPlayClick sets it going. When it ends,
 * onThreadTerminate leads to showCancelled or to Done, which shows the messages and informs the
 * owner. Whether the deep bar is hidden tells a remote run from a local one throughout.
 */
#include "ui/thr_frame/FrameThr.h"

#include "framework/util/Escape.h"
#include "ui/alert_form/ShowAlert.h"
#include "ui/common/HintTexts.h"
#include "ui/common/IMainFormServices.h"
#include "ui/kbx_thread/KBXThread.h"
#include "ui/lang/ClassSteps.h"
#include "ui/lang/LangMulti.h"
#include "ui/lang/TextWithDefault.h"
#include "ui/platform/QtText.h"
#include "ui/platform/TAction.h"
#include "ui/soapclient/KBXRemouteThread.h"
#include "ui/soapclient/RemouteSolutionPrm.h"

#include <QFontMetrics>
#include <QLabel>
#include <QStyle>
#include <cstdio>
#include <string_view>
#include <utility>

using ZEFA::Ptr;
using ZEFA::KBX::Report;
using ZEFA::KBX::Solution;

namespace {

constexpr int panelWidth = 420;
constexpr int panelHeight = 129;
constexpr int barHeight = 41;
constexpr int deepHeight = 16;
constexpr int buttonWidth = 161;
constexpr int buttonHeight = 42;
// Centres the buttons in the space below the two bars: 41 + 16 + (129 - 41 - 16 - 42) / 2 = 72.
constexpr int buttonTop = barHeight + deepHeight + (panelHeight - barHeight - deepHeight - buttonHeight) / 2;

const char* const onServerDefault = "calculation on server %s for user %s";
const char* const inQueueDefault = "task in queue of calculations ...";
const char* const cancelledDefault = "The run was cancelled.";
const char* const waitingDefault = "Waiting for the cancelled run to end ...";

QFont boldFont(const char* family, int pixels) {
    QFont font{QString::fromLatin1(family)};
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}

// A text of the language's section "online"; an empty one takes the built-in text, which the language
// then keeps.
std::string onlineText(const char* key, const char* builtIn) {
    return textWithDefault(uiLanguage().others["online"], key, builtIn);
}

TSpeedButton* makeButton(QWidget* parent, const char* name, const char* caption, const char* hint,
                         QStyle::StandardPixmap icon) {
    auto* button = makeComponent<TSpeedButton>(parent, name);
    button->setCaption(caption);
    button->setHint(hint);
    button->setFont(boldFont("Tahoma", 27));
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->resize(buttonWidth, buttonHeight);
    return button;
}

TAdvProgressBar* makeBar(QWidget* parent, const char* name, const char* hint, int pixels) {
    auto* bar = makeComponent<TAdvProgressBar>(parent, name);
    bar->setHint(hint);
    bar->setFont(boldFont("Verdana", pixels));
    bar->setValue(0);
    return bar;
}

// An attribute value as the log wrote it, its five references read back.
std::string attributeText(std::string_view value) {
    static const std::pair<std::string_view, char> references[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string out;
    // A single pass, so text that a reference produces is not read again: "&amp;lt;" becomes
    // "&lt;" and not "<". An unknown or cut reference is copied as it stands.
    for (size_t i = 0; i < value.size(); ++i) {
        char c = value[i];
        if (c == '&')
            for (const auto& [reference, meant] : references)
                if (value.substr(i, reference.size()) == reference) {
                    c = meant;
                    // Stops at the reference's last character, because the loop's own step moves
                    // past it.
                    i += reference.size() - 1;
                    break;
                }
        out += c;
    }
    return out;
}

} // namespace

// Hides the page's tab, switches to the task page and offers the page for restoring. Without a
// main form, or for a page that is not in the pager, nothing happens.
void hideResultPage(QWidget* page) {
    IMainFormServices* main = mainForm();
    TAdvOfficePager* pager = main ? main->pagerMain() : nullptr;
    const int index = pager && page ? pager->indexOf(page) : -1;
    if (index < 0)
        return;
    pager->setTabVisible(index, false);
    main->showTaskPage();
    main->AddRestoreItem(page);
}

TFrameThr::TFrameThr(QWidget* parent, KBXProcess* owner) : TFrame(parent), owner(owner) {
    // Registered before applyToForm at the end of the constructor, and once however many frames
    // are created.
    static const bool stepsRegistered =
        registerClassSteps<TFrameThr>("TFrameThr", &TFrameThr::ApplyTexts, &TFrameThr::CollectTexts);
    (void)stepsRegistered;
    setName("FrameThr");

    labOnServer = makeComponent<TLabel>(this, "labOnServer");
    labOnServer->setTextFormat(Qt::PlainText);
    labOnServer->setAlignment(Qt::AlignCenter);
    labOnServer->setWordWrap(true);
    labOnServer->setFont(boldFont("Courier New", 37));
    QPalette inactiveCaption = labOnServer->palette();
    inactiveCaption.setColor(QPalette::WindowText, QColor(191, 205, 219));
    labOnServer->setPalette(inactiveCaption);
    labOnServer->hide();

    pnlProgress = makeComponent<TPanel>(this, "pnlProgress");
    pnlProgress->setFrameShape(QFrame::NoFrame);
    pnlProgress->resize(panelWidth, panelHeight);

    pbarProgress = makeBar(pnlProgress, "pbarProgress", "Progress of calculation process", 27);
    pbarProgress->setLevel(0, {clRed, 14811105});
    pbarProgress->setLevel(1, {clYellow, 13303807});
    pbarProgress->setLevel(2, {65408, 11064319});
    pbarProgress->setLevel(3, {clLime, 13290239});
    pbarProgress->setLevelPercents(40, 80);

    pbarDeep = makeBar(pnlProgress, "pbarDeep", "Deep of calculation process", 13);
    pbarDeep->setMaximum(12);
    pbarDeep->setFormat(std::string("deep"));
    pbarDeep->setLevel(0, {clMoneyGreen, 14811105});
    pbarDeep->setLevel(1, {clYellow, 13303807});
    pbarDeep->setLevel(2, {5483007, 11064319});
    pbarDeep->setLevel(3, {clRed, 13290239});
    pbarDeep->setLevelPercents(100, 200);

    btnCancel = makeButton(pnlProgress, "btnCancel", "Cancel", "Cancel of calculation process",
                           QStyle::SP_DialogCancelButton);
    btnPlay =
        makeButton(pnlProgress, "btnPlay", "Play", "Continue calculation process", QStyle::SP_MediaPlay);
    btnPause =
        makeButton(pnlProgress, "btnPause", "Pause", "Pause of calculation process", QStyle::SP_MediaPause);
    // Play and Pause occupy the same place; btnPlayClick and btnPauseClick swap them.
    btnPause->hide();

    labProgress = makeComponent<TLabel>(pnlProgress, "labProgress");
    labProgress->setTextFormat(Qt::PlainText);
    labProgress->setAlignment(Qt::AlignCenter);
    labProgress->setFont(boldFont("Tahoma", 27));
    labProgress->setAutoFillBackground(true);
    QPalette white = labProgress->palette();
    white.setColor(QPalette::Window, qColorOf(clWhite));
    labProgress->setPalette(white);
    labProgress->hide();

    labElapsed = new QLabel(pnlProgress);
    labElapsed->setObjectName("labElapsed");
    labElapsed->setTextFormat(Qt::PlainText);
    labElapsed->setAlignment(Qt::AlignCenter);
    labElapsed->setFont(boldFont("Verdana", 20));

    labLine = new QLabel(this);
    labLine->setObjectName("labLine");
    labLine->setTextFormat(Qt::PlainText);
    labLine->setAlignment(Qt::AlignCenter);

    connect(btnCancel, &QToolButton::clicked, this, [this] { btnCancelClick(btnCancel); });
    connect(btnPlay, &QToolButton::clicked, this, [this] { btnPlayClick(); });
    connect(btnPause, &QToolButton::clicked, this, [this] { btnPauseClick(); });

    timerUpdate = new QTimer(this);
    timerUpdate->setObjectName("timerUpdate");
    timerUpdate->setInterval(1000);
    // The run's time moves every second, not a little later now and then.
    timerUpdate->setTimerType(Qt::PreciseTimer);
    connect(timerUpdate, &QTimer::timeout, this, [this] { timerUpdateTimer(); });
    // Ticks from construction on, also with no run; the code it calls copes with a missing thread.
    timerUpdate->start();

    FrameResize();
    // Comes last, since the language texts go to components that must exist by then.
    uiLanguage().applyToForm(this).collectFromForm(this);
}

TFrameThr::~TFrameThr() {
    // The frame does not delete the worker, which frees itself when it ends; it just detaches from
    // it, so that the worker does not go on reporting to a destroyed frame.
    if (thread)
        thread->abandon();
    thread = nullptr;
}

bool TFrameThr::localRun() const {
    // The deep bar's own hidden flag serves as the mark of a local run. isHidden looks at the
    // explicit setting, so a frame on a tab that is not showing still answers correctly. Code that
    // starts a run has to set the bar before anything asks here.
    return !pbarDeep->isHidden();
}

std::string TFrameThr::userList() const {
    IMainFormServices* main = mainForm();
    TEdit* box = main ? main->edtUserList() : nullptr;
    // A hidden box counts as having no user list, whatever text it holds.
    return box && !box->isHidden() ? fromQString(box->text()) : std::string();
}

std::string TFrameThr::ProcessName() {
    return owner ? owner->ProcessName() : std::string();
}

int8_t TFrameThr::State() {
    // Without an owner there is nowhere to keep a state, so SetState has no effect and the answer
    // stays psNew.
    return owner ? owner->State() : static_cast<int8_t>(psNew);
}

void TFrameThr::SetState(int8_t state) {
    if (owner)
        owner->SetState(state);
}

int32_t TFrameThr::Progress(int32_t value, int32_t) {
    // A status of -3, set when a remote run is cancelled, sticks: later values are dropped and the
    // caller gets -3 back. adopt clears it for the next run.
    if (status == -3)
        return -3;
    status = value;
    // In server mode a value below 1 swaps the bar for the queue text, and the first value from 1
    // up brings the bar back.
    if (value < 1 && serverMode()) {
        pbarProgress->hide();
        labProgress->setCaption(onlineText("in_queue", inQueueDefault));
        labProgress->show();
    } else {
        labProgress->hide();
        pbarProgress->show();
    }
    return status;
}

void TFrameThr::Cancelled(int32_t) {}

void TFrameThr::Depth(int32_t value, int32_t) {
    // Just stored; the bar and the owner get it at the next timer tick.
    depth = value;
}

// Keeps what Done will show and what the line label needs, then passes the entry on unchanged.
// Errors replace one another so that the last remains, while warnings of remote runs add up.
void TFrameThr::LogText(const std::string& text, int8_t level) {
    // The message box shows the entry's text, not the log's markup around it.
    if (level == 2)
        errorText = LineDisplayText(text) + "\n";
    else if (level == 1 && !localRun())
        warningText += LineDisplayText(text) + "\n";
    const size_t start = text.find_first_not_of('\t');
    // Closing tags and lines of nothing but tabs are passed over, so the label keeps the last line
    // that says something.
    if (start != std::string::npos && text.compare(start, 2, "</") != 0)
        lastLine_ = text;
    if (owner)
        owner->LogText(text, level);
}

void TFrameThr::SoapFailure(const SoapError& error) {
    // Held until the run ends; Done shows it if it names a server.
    remoteError = error;
}

void TFrameThr::SetResult(Ptr<Solution> solution, Ptr<Report> report, int32_t run) {
    if (owner)
        owner->SetResult(std::move(solution), std::move(report), run);
}

void TFrameThr::Picture(const std::string& name, int32_t width, int32_t height, ZEFA::KBX::StepStyle style,
                        double scale) {
    if (owner)
        owner->Picture(name, width, height, style, scale);
}

// Makes the worker the frame's current one and clears what the previous run left behind. It has to
// come before btnPlayClick, which resumes the worker stored here.
void TFrameThr::adopt(TKBXThread* worker) {
    thread = worker;
    thread->OnTerminate = [this](WorkerThread* ended) { onThreadTerminate(ended); };
    // The worker deletes itself after ending, so onThreadTerminate has to drop the pointer.
    thread->FreeOnTerminate = true;
    status = 0;
    errorText.clear();
    warningText.clear();
    remoteError = SoapError();
    pbarProgress->setValue(0);
    pbarDeep->setValue(0);
    runClock_.invalidate();
    runMs_ = 0;
    runStarted_ = false;
    lastLine_.clear();
    lastEntry_.reset();
}

void TFrameThr::Start(Ptr<Solution> solution, Ptr<Report> report) {
    // With a worker still present, as in a paused run, the arguments are not used and the call
    // simply continues that run.
    if (!thread) {
        TKBXThread* worker;
        // A run with a report is done locally even in server mode.
        if (serverMode() && !report) {
            worker = new TKBXRemouteThread(this, userList());
            // From here localRun() answers false, which btnPlayClick and FrameResize below rely
            // on.
            pbarDeep->hide();
            const RemouteSolutionPrm prm = ReadRemouteSolutionPrm();
            labOnServer->setCaption(formatLangText(onlineText("on_server", onServerDefault), onServerDefault,
                                                   prm.server_url.c_str(), prm.login.c_str()));
            labOnServer->show();
            btnPlay->hide();
            btnPause->hide();
        } else {
            worker = new TKBXThread(this, 0);
            pbarDeep->show();
            labOnServer->hide();
        }
        worker->SetObjects(std::move(solution), std::move(report));
        adopt(worker);
    }
    btnPlayClick();
    FrameResize();
    showRunTexts();
}

// Takes up a remote calculation by its id. As in Start, an existing worker is kept and the id is
// then ignored.
void TFrameThr::StartRemote(const std::string& id) {
    if (!thread) {
        auto* worker = new TKBXRemouteThread(this, id, userList());
        pbarDeep->hide();
        adopt(worker);
        btnPlay->hide();
        btnPause->hide();
    }
    btnPlayClick();
    FrameResize();
    showRunTexts();
}

void TFrameThr::btnPlayClick() {
    if (!thread)
        return;
    const int8_t state = State();
    // Running and ended runs are left alone, so what remains is a new or a paused one.
    if (state == psRunning || state == psFinished || state == psTerminated)
        return;
    // The state is set before the worker moves on, so psRunning cannot overwrite a state that the
    // resumed run brings about.
    SetState(psRunning);
    thread->resume();
    runClockStart();
    if (localRun()) {
        btnPause->show();
        btnPlay->hide();
    }
}

void TFrameThr::btnPauseClick() {
    // Remote runs cannot be paused here; for them the call does nothing.
    if (!localRun() || !thread || State() != psRunning)
        return;
    SetState(psPaused);
    thread->suspend();
    // Time spent paused does not count as run time.
    runClockStop();
    btnPause->hide();
    btnPlay->show();
}

// Called with the button for a cancel and with null from Close for a closed page. The page is
// hidden at the end in both cases, whatever the answer to the question was. A remote run that is
// not cancelled goes on, as btnPauseClick ignores it.
void TFrameThr::btnCancelClick(QObject* sender) {
    if (!localRun() && sender &&
        ShowProgramAlert("cancel_remote", "Cancel remote calculation on server?", alertYesNo) == answerYes) {
        status = -3;
        // A call to the service under way ends at once.
        if (auto* remote = dynamic_cast<TKBXRemouteThread*>(thread))
            remote->requestCancel();
    }
    // The button ends a local run, which then gives its memory back; a closed page only pauses it, so
    // that the page comes back with its run.
    if (sender && localRun())
        Stop();
    else if (State() == psRunning)
        btnPauseClick();
    hideResultPage(parentWidget());
}

void TFrameThr::Close() {
    btnCancelClick(nullptr);
}

void TFrameThr::Stop() {
    // A suspended worker cannot act on a request to end, so a paused run is first set going, which
    // also makes the state psRunning for the check below.
    if (State() == psPaused)
        btnPlayClick();
    if (State() == psRunning && thread)
        thread->requestTerminate();
}

// Moves the latest values to the bars and on to the owner, so both follow the run once a second
// however often the worker reports.
void TFrameThr::timerUpdateTimer() {
    pbarProgress->setValue(status);
    if (owner)
        owner->Progress(status, 0);
    pbarDeep->setValue(depth);
    if (owner)
        owner->Depth(depth, 0);
    showRunTexts();
}

void TFrameThr::runClockStart() {
    runStarted_ = true;
    // A clock already going is left alone, since starting it again would lose the time since its
    // start.
    if (!runClock_.isValid())
        runClock_.start();
}

// Adds the finished stretch to the total. Invalidating the clock makes a second stop harmless: 5
// seconds of running, a minute's pause and 3 more seconds give 8000 ms.
void TFrameThr::runClockStop() {
    if (runClock_.isValid())
        runMs_ += runClock_.elapsed();
    runClock_.invalidate();
}

int64_t TFrameThr::ElapsedMs() const {
    // The finished stretches plus the one under way, if the clock is going.
    return runMs_ + (runClock_.isValid() ? runClock_.elapsed() : 0);
}

std::string TFrameThr::ElapsedText(int64_t milliseconds) {
    // Negative times count as 0 and parts of a second are cut off: 3725999 ms is 3725 seconds,
    // shown as 1:02:05. Hours are not wrapped at a day.
    const int64_t seconds = std::max<int64_t>(milliseconds, 0) / 1000;
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

// Turns a log line into what a person should read: the name of a <p name="..."> line, the CDATA
// content of another tag, or the line without its leading tabs. Closing tags and blank lines give
// an empty text.
std::string TFrameThr::LineDisplayText(const std::string& line) {
    const size_t start = line.find_first_not_of('\t');
    if (start == std::string::npos)
        return std::string();
    const std::string_view text = std::string_view(line).substr(start);
    if (text.substr(0, 2) == "</")
        return std::string();
    if (text.substr(0, 9) == "<p name=\"") {
        // The opening part is 9 characters long, so the value starts at 9. Without a closing
        // quote, as in a cut line, the value runs to the end.
        const size_t end = text.find('"', 9);
        return attributeText(text.substr(9, end == std::string_view::npos ? end : end - 9));
    }
    const size_t data = text.find("<![CDATA[");
    if (text.front() == '<' && data != std::string_view::npos) {
        // A line cut short for the view has no end of its section.
        const size_t dataEnd = text.rfind("]]>");
        // The end mark has to lie behind the 9 characters that open the section; otherwise the
        // rest of the line is taken, and the length below cannot go negative.
        const size_t end = dataEnd != std::string_view::npos && dataEnd >= data + 9 ? dataEnd : text.size();
        // A "]]>" of the text was split across two sections.
        std::string entry(text.substr(data + 9, end - data - 9));
        // The 15 characters of the split shrink to 3, so "a]]]]><![CDATA[>b" reads "a]]>b".
        // Stepping on by 3 keeps the search off what was just put in.
        for (size_t at = 0; (at = entry.find("]]]]><![CDATA[>", at)) != std::string::npos; at += 3)
            entry.replace(at, 15, "]]>");
        return entry;
    }
    return std::string(text);
}

void TFrameThr::showRunTexts() {
    labElapsed->setText(runStarted_ ? toQString(ElapsedText(ElapsedMs())) : QString());
    // An empty result means no new entry, and the previous one stays on show.
    if (thread)
        if (std::optional<std::string> entry = thread->TakeEntry())
            lastEntry_ = std::move(entry);
    const bool waiting = thread && thread->waitingForEnding();
    // The notice about waiting outranks the worker's entry, which in turn outranks the last log
    // line.
    const QString line = toQString(waiting      ? onlineText("waiting", waitingDefault)
                                   : lastEntry_ ? *lastEntry_
                                                : LineDisplayText(lastLine_));
    // The label gets a text cut to its width, while the tooltip keeps the whole line.
    labLine->setText(labLine->fontMetrics().elidedText(line, Qt::ElideRight, std::max(labLine->width(), 0)));
    labLine->setToolTip(line);
}

int TFrameThr::elapsedWidth() const {
    // Measured on a sample text rather than the current time, so the bar's width does not change
    // as the digits do.
    return labElapsed->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00")) + 16;
}

// Lays the frame out by hand, so it has to run again after a start has shown or hidden the deep
// bar. At a frame width of 420 the inner width is 400: a local run has Play or Pause at 34 and
// Cancel at 205, a remote run has Cancel alone at 120.
void TFrameThr::FrameResize() {
    const int top = std::max(0, (height() - panelHeight) / 2);
    const int width = this->width() - 20;
    // The clock takes at most a third of the width, leaving the rest to the bar.
    const int clock = std::min(elapsedWidth(), std::max(width / 3, 0));
    labOnServer->setGeometry(0, 0, this->width(), barHeight);
    pnlProgress->setGeometry(10, top, width, panelHeight);
    pbarProgress->setGeometry(0, 0, width - clock, barHeight);
    labProgress->setGeometry(0, 0, width - clock, barHeight);
    labElapsed->setGeometry(width - clock, 0, clock, barHeight);
    pbarDeep->setGeometry(0, barHeight, width, deepHeight);
    labLine->setGeometry(10, top + panelHeight + 4, width, labLine->fontMetrics().height() + 4);
    const int middle = width / 2;
    if (localRun()) {
        btnCancel->move(middle + 5, buttonTop);
        btnPlay->move(middle - buttonWidth - 5, buttonTop);
        btnPause->move(middle - buttonWidth - 5, buttonTop);
    } else {
        btnCancel->move(middle - buttonWidth / 2, buttonTop);
    }
}

void TFrameThr::resizeEvent(QResizeEvent* event) {
    TFrame::resizeEvent(event);
    FrameResize();
}

void TFrameThr::onThreadTerminate(WorkerThread* worker) {
    auto* ended = static_cast<TKBXThread*>(worker);
    // An end reported by a worker that is no longer the current one must not touch the present
    // run.
    if (ended != thread)
        return;
    const int8_t endState = ended->state;
    runClockStop();
    // Done while the pointer is still set, so that the worker's last entry can be fetched.
    showRunTexts();
    SetState(endState);
    const auto* remote = dynamic_cast<const TKBXRemouteThread*>(ended);
    // The id is copied here because Done needs it after the worker has been let go.
    const std::string id = remote ? remote->calcId : std::string();
    thread = nullptr;
    // Either the worker's own end state or the state the owner holds after SetState is enough to
    // treat the run as cancelled; Done and its messages are then skipped.
    if (endState == psTerminated || State() == psTerminated) {
        showCancelled();
        return;
    }
    Done(id);
}

void TFrameThr::showCancelled() {
    // An ended run has nothing to pause or go on with; its page, shown again, says how it ended.
    btnPlay->hide();
    btnPause->hide();
    // Stored as the last entry, which outranks log lines; with the thread gone, nothing replaces
    // it until adopt resets it.
    lastEntry_ = onlineText("cancelled", cancelledDefault);
    showRunTexts();
}

void TFrameThr::Done(const std::string& id) {
    // Checked before the errors below set status to 1000 themselves, so they do not bring up this
    // message as well.
    if (status > 999)
        ShowProgramAlert("calc_error", "Incorrect result of calculation.", alertOk);
    if (!errorText.empty()) {
        // A log line is data: shown as it reads.
        ShowProgramAlert("", ZEFA::htmlEscape(errorText), alertOk);
        status = 1000;
    }
    // A service error suppresses the warnings. It sets status to 1000, like a logged error, and
    // the next timer tick passes that on to the owner.
    if (!remoteError.server.empty()) {
        ShowProgramAlert("", remoteError.what(), alertOk);
        status = 1000;
    } else if (!warningText.empty()) {
        ShowProgramAlert("", ZEFA::htmlEscape(warningText), alertOk);
    }
    // The owner hears of the end after the messages have been shown; for a local run the id is
    // empty.
    if (owner)
        owner->Done(id);
}

void TFrameThr::ApplyTexts(TextContainer& section) {
    for (TComponent* component :
         std::initializer_list<TComponent*>{pbarProgress, pbarDeep, btnCancel, btnPlay, btnPause})
        component->fontCharset = section.charset;
    // The section's name comes from the hint texts both here and in CollectTexts, replacing what
    // the section held.
    section.name = FormatHint(29);
}

void TFrameThr::CollectTexts(TextContainer& section) {
    section.name = FormatHint(29);
}
