/*
 * Asks the configured address for the newest build number on a worker thread and shows an alert
 * when it is above the running program's. The result travels from `Execute` through a queued call
 * to the alert form's thread, where it waits while that form is busy. Queued calls hold `self_`, a
 * shared cell that the destructor empties, so one arriving late finds null and does nothing.
 */
#include "ui/update_thread/CheckUpdateThread.h"

#include "framework/util/Escape.h"
#include "ui/alert_form/ShowAlert.h"
#include "ui/alert_form/TAlertForm.h"
#include "ui/platform/LangFormat.h"
#include "ui/platform/ProgramVersion.h"
#include "ui/platform/TRegistry.h"

#include <QMetaObject>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <strings.h>

namespace {

bool isWebAddress(const std::string& url) {
    return strncasecmp(url.c_str(), "http://", 7) == 0 || strncasecmp(url.c_str(), "https://", 8) == 0;
}

// Without the cast, bytes above 127 would be negative where `char` is signed and pass for blanks.
bool isBlankOrControl(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

} // namespace

CheckUpdateThread::CheckUpdateThread(LangMulti& languages, TAlertForm& alertForm, bool createSuspended)
    : alerts(&alertForm), languages_(languages), alertForm_(&alertForm),
      self_(std::make_shared<CheckUpdateThread*>(this)) {
    TRegistry registry;
    if (registry.OpenKey("\\Software\\kubrix-zent\\Update", false)) {
        updateUrl = registry.ReadString("Url");
        caFile = registry.ReadString("CaFile");
        registry.CloseKey();
    }
    // The paths appended later bring their own slash.
    while (!updateUrl.empty() && updateUrl.back() == '/')
        updateUrl.pop_back();
    // Starting comes last because the thread reads the address and `caFile` without a lock.
    if (!createSuspended)
        Start();
}

CheckUpdateThread::~CheckUpdateThread() {
    // Cancelling first keeps the join from waiting for the whole download; the cell is emptied
    // once the thread has ended.
    web_.Cancel();
    if (thread_.joinable())
        thread_.join();
    *self_ = nullptr;
}

void CheckUpdateThread::Start() {
    if (!thread_.joinable() && !finished_)
        thread_ = std::thread([this] { Execute(); });
}

std::string CheckUpdateThread::builtInTemplate(const std::string& updateUrl) {
    // The result is a printf pattern, so a percent sign in the address is doubled: "a%20b" becomes
    // "a%%20b" and prints as "a%20b". The installer link stands twice, hence two editions before
    // the two builds in the arguments.
    std::string installer = ReplaceAll(ZEFA::htmlEscape(updateUrl), "%", "%%") + "/setup-%s";
    return "<b>New update of programm is available:</b><br/><a href=\"" + installer + "\">" + installer +
           "</a><br/>Current build: %04d<br/>Update  build: %04d";
}

int32_t CheckUpdateThread::buildOf(const std::string& data) {
    size_t start = 0;
    while (start < data.size() && isBlankOrControl(data[start]))
        ++start;
    // `strtoll` sets `errno` only on failure, so an old value must be cleared. Text without digits
    // gives 0, as does 3000000000, which does not fit 32 bits.
    errno = 0;
    long long build = std::strtoll(data.c_str() + start, nullptr, 10);
    if (errno == ERANGE || build > INT32_MAX || build < INT32_MIN)
        return 0;
    return static_cast<int32_t>(build);
}

void CheckUpdateThread::Execute() {
    // An exception leaving a thread's function would terminate the program.
    try {
        if (isWebAddress(updateUrl)) {
            web_.caFile = caFile;
            web_.AddItem(updateUrl + "/version.h", "#define KBX_BUILD", " ", " ");
            web_.Execute();
            int32_t build = buildOf(web_.Items().front().Data);
            if (build > programBuild && !web_.Cancelled())
                handOver(build);
        }
    } catch (...) {
        // The check ends without a word.
    }
    finished_ = true;
}

void CheckUpdateThread::handOver(int32_t build) {
    std::shared_ptr<CheckUpdateThread*> checker = self_;
    TAlertForm* form = alertForm_;
    QMetaObject::invokeMethod(
        form, [checker, form, build] { showWhenFree(checker, form, build); }, Qt::QueuedConnection);
}

void CheckUpdateThread::showWhenFree(std::shared_ptr<CheckUpdateThread*> checker, QPointer<TAlertForm> form,
                                     int32_t build) {
    if (!*checker || !form)
        return;
    if (form->Executing()) {
        // Single-shot, so each wait ends after one call; the form is then checked again, since
        // another alert may have opened it meanwhile.
        QObject::connect(
            form, &QDialog::finished, form, [checker, form, build] { showWhenFree(checker, form, build); },
            Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
        return;
    }
    (*checker)->ShowUpdateAlert(build);
}

void CheckUpdateThread::ShowUpdateAlert(int32_t build) {
    std::string builtIn = builtInTemplate(updateUrl);
    // A reference into the language's texts: an empty entry is filled with the built-in pattern
    // and stays so for later calls.
    std::string& pattern = languages_.currentLanguage().others["alert"]["new-update"].name;
    if (pattern.empty())
        pattern = builtIn;
    message = formatLangText(pattern, builtIn.c_str(), programEdition, programEdition, programBuild, build);
    ShowAlert(languages_, *alerts, alertKey, message, alertOk);
}
