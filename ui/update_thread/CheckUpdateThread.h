#pragma once
// The update check, once per program start: on a thread of its own it fetches the update folder's
// "version.h" (the setting "Update\Url", http or https; none, and nothing is asked) and reads the build
// number after "#define KBX_BUILD". A build above the program's own is handed to the main thread, which
// formats the language's "new-update" template and shows the alert "new_update" with the installer's
// link, once no other message is on screen. Every failure ends the check silently; destroying the
// checker cancels the fetch, drops a hand-over not yet shown, and waits for the thread.

#include "ui/platform/TWebData.h"

#include <QPointer>
#include <atomic>
#include <memory>
#include <string>
#include <thread>

class AlertService;
class LangMulti;
class TAlertForm;

class CheckUpdateThread {
public:
    // The alert goes through the alert form unless `alerts` is set before the thread starts.
    CheckUpdateThread(LangMulti& languages, TAlertForm& alertForm, bool createSuspended);
    ~CheckUpdateThread();
    CheckUpdateThread(const CheckUpdateThread&) = delete;
    CheckUpdateThread& operator=(const CheckUpdateThread&) = delete;

    // Starts a thread created suspended.
    void Start();
    // The thread's body.
    void Execute();
    // Main thread: the message from the template, then the alert.
    void ShowUpdateAlert(int32_t build);
    // The body has ended.
    bool Finished() const { return finished_; }

    // The update alert's template with the installer's address of `updateUrl`: two "%s" for the edition
    // word, then "%04d" for the own build and for the offered one.
    static std::string builtInTemplate(const std::string& updateUrl);
    // The build number of the version file's data: leading digits after blanks, as atol reads them.
    static int32_t buildOf(const std::string& data);

    std::string alertKey = "new_update";
    std::string message;
    AlertService* alerts;
    // From the settings "Update\Url" (without a final "/") and "Update\CaFile", read by the constructor;
    // the thread reads them, so they change only before it starts.
    std::string updateUrl;
    std::string caFile;

private:
    // Hands the build to the main thread without waiting; dropped when the form or the checker is gone.
    void handOver(int32_t build);
    // Shows the alert now, or once the message on screen is answered.
    static void showWhenFree(std::shared_ptr<CheckUpdateThread*> checker, QPointer<TAlertForm> form,
                             int32_t build);

    LangMulti& languages_;
    TAlertForm* alertForm_;
    TWebData web_;
    std::atomic<bool> finished_{false};
    // Points to the checker while it lives; hand-overs hold it.
    std::shared_ptr<CheckUpdateThread*> self_;
    std::thread thread_;
};
