#pragma once
// The undo action of opening or closing a result page of the main window. It owns nothing: the pages
// belong to the main window.

#include "ui/undo_redo/URAction.h"

#include <QPointer>
#include <QWidget>

class URActPage : public URAction {
public:
    // Remembers the page active now; `opened` is the sense (false: closed).
    URActPage(QWidget* page, bool opened);

    void undo() override;
    void redo() override;
    int32_t kind() const override { return 31; }
    int32_t imageIndex() const override;
    std::string description() const override;

    QPointer<QWidget> active;
    QPointer<QWidget> page;
    uint8_t sense;

private:
    // Closes the page, then makes active the remembered page (the task page when that was this one).
    void closeAndReturn();
    void show();
};
