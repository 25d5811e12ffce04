#pragma once
// Sets the main window's replay flag for one undo or redo and puts the earlier value back on every exit.

class IMainFormServices;

class ReplayScope {
public:
    // The program's main window when none is given; `showTaskPage` also brings the task page forward.
    explicit ReplayScope(bool showTaskPage = false, IMainFormServices* services = nullptr);
    ~ReplayScope();
    ReplayScope(const ReplayScope&) = delete;
    ReplayScope& operator=(const ReplayScope&) = delete;

private:
    IMainFormServices* services_;
    bool was_ = false;
};
