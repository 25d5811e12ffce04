#pragma once
// The progress frame of a result page while its run goes on: starts the run's worker (a local
// `TKBXThread`, or a `TKBXRemouteThread` in server mode), shows the progress and depth, the run's time
// beside the bar and below the panel an entry of its log taken once a second (before the first, the step
// its last line begins; while the run waits for a cancelled one to end, that it waits), offers Play,
// Pause and Cancel, and at the run's end shows the run's error alerts and passes the end on to its
// owner, the page frame. Toward the worker it is the callback; toward its
// owner and the main window a process that relays to the owner, whose state it uses.

#include "framework/object/Ptr.h"
#include "ui/kbx_thread/KBXProcess.h"
#include "ui/lang/TextContainer.h"
#include "ui/platform/Buttons.h"
#include "ui/platform/Inputs.h"
#include "ui/platform/Labels.h"
#include "ui/platform/Panels.h"
#include "ui/soapclient/SoapError.h"

#include <QElapsedTimer>
#include <QTimer>
#include <cstdint>
#include <optional>
#include <string>

class QLabel;
class TKBXThread;
class WorkerThread;

// Hides the tab of a result page of the main page control, shows the task page and lists the page
// under the restore menu; nothing for a page the control does not hold.
void hideResultPage(QWidget* page);

class TFrameThr : public TFrame, public KBXProcess {
    Q_OBJECT
public:
    // `owner` is the page frame of the run (may be null); the frame applies the current language.
    TFrameThr(QWidget* parent, KBXProcess* owner);
    // Lets a running thread go: it is told to terminate and reports nothing more.
    ~TFrameThr() override;

    std::string ProcessName() override;
    int8_t State() override;
    void SetState(int8_t state) override;
    // Keeps the value (-3 once a remote cancel was confirmed) and shows the queue text for a value below
    // 1 in server mode.
    int32_t Progress(int32_t value, int32_t run) override;
    void Cancelled(int32_t run) override;
    void Depth(int32_t value, int32_t run) override;
    // Keeps the last error line and the last line that does not end an element, then passes it on.
    void LogText(const std::string& text, int8_t level) override;
    void SoapFailure(const SoapError& error) override;
    // Creates the worker when there is none (remote in server mode without a report), then Play.
    void Start(ZEFA::Ptr<ZEFA::KBX::Solution> solution, ZEFA::Ptr<ZEFA::KBX::Report> report) override;
    // Attaches a remote worker to the calculation of this identifier when there is none, then Play.
    virtual void StartRemote(const std::string& id);
    void Close() override;
    void Stop() override;
    // The run's alerts ("calc_error", the last error line, the remote error), then the owner's Done.
    void Done(const std::string& id) override;
    void SetResult(ZEFA::Ptr<ZEFA::KBX::Solution> solution, ZEFA::Ptr<ZEFA::KBX::Report> report,
                   int32_t run) override;
    void Picture(const std::string& name, int32_t width, int32_t height, ZEFA::KBX::StepStyle style,
                 double scale) override;

    int32_t Status() const { return status; }
    // How long the current run has been running, pauses left out.
    int64_t ElapsedMs() const;
    // "h:mm:ss".
    static std::string ElapsedText(int64_t milliseconds);
    // What a log line shows below the panel: the text of an entry, the name of a process it begins, a
    // plain line as it is; empty for a line that ends an element.
    static std::string LineDisplayText(const std::string& line);

    void btnPlayClick();
    void btnPauseClick();
    // Hides the page; the button (`sender` given) ends a local run, a closed page (no sender) pauses it.
    void btnCancelClick(QObject* sender);
    void FrameResize();
    void timerUpdateTimer();
    void onThreadTerminate(WorkerThread* worker);
    // The frame's steps in the language walks: the section is named with hint 29.
    void ApplyTexts(TextContainer& section);
    void CollectTexts(TextContainer& section);

    TLabel* labOnServer;
    TPanel* pnlProgress;
    TAdvProgressBar* pbarProgress;
    TAdvProgressBar* pbarDeep;
    TSpeedButton* btnCancel;
    TSpeedButton* btnPlay;
    TSpeedButton* btnPause;
    TLabel* labProgress;
    // The run's time and its last line; their texts are the run's, not the language's.
    QLabel* labElapsed;
    QLabel* labLine;
    QTimer* timerUpdate;

    // The running worker, not owned (it frees itself); null between runs.
    TKBXThread* thread = nullptr;
    KBXProcess* owner;
    int32_t depth = 0;
    int32_t status = 0;
    // The run's last error line, followed by a line break.
    std::string errorText;
    // A remote run's warnings (the recommendations left unfetched), shown when it ends.
    std::string warningText;
    SoapError remoteError;
    // A local run shows the depth bar.
    bool localRun() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The new worker's handler, its freeing, and a fresh start of the run's figures.
    void adopt(TKBXThread* worker);
    std::string userList() const;
    // The run's clock goes while the run is running.
    void runClockStart();
    void runClockStop();
    // The run's time and last line into their labels.
    void showRunTexts();
    void showCancelled();
    int elapsedWidth() const;

    QElapsedTimer runClock_;
    int64_t runMs_ = 0;
    bool runStarted_ = false;
    std::string lastLine_;
    // The text of the run's message, warning or error last taken from the worker.
    std::optional<std::string> lastEntry_;
};
