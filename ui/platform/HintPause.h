#pragma once
// The application's hint window and its hide pause: a widget's own hint stays shown this long, as rich
// text. `OnShowHint` may change the text or forbid the hint first (the main window's hints). Installed
// on the application; widgets that draw their own hints (grid cells, panel links) have no hint of their
// own and are left alone unless the handler gives them a text.

#include <QObject>
#include <QPoint>
#include <functional>
#include <string>

class QWidget;

struct THintInfo {
    // The widget that got the request and the cursor in its coordinates.
    QWidget* HintControl = nullptr;
    QPoint CursorPos;
    // The width in pixels that the hint's text is laid out in, all of it for the text; 0 leaves it to
    // the text.
    int HintMaxWidth = 0;
};

class HintPause : public QObject {
public:
    explicit HintPause(int milliseconds, QObject* parent = nullptr);

    bool eventFilter(QObject* watched, QEvent* event) override;

    int milliseconds;
    // The hint text in windows-1251 (the widget's own to begin with).
    std::function<void(std::string& hint, bool& canShow, THintInfo& info)> OnShowHint;
};
