#pragma once
// The application's hint window: one event filter on every tool-tip request. `OnShowHint` decides the
// text of the widget under the cursor (its tool tip to begin with); the hint is shown as rich text for
// `HideTimeout` ms. A widget without a tool tip and without a text from the handler keeps its own hints.

#include <QObject>
#include <QPoint>
#include <functional>
#include <string>

class QWidget;

struct THintInfo {
    // The widget that got the request and the cursor in its coordinates.
    QWidget* HintControl = nullptr;
    QPoint CursorPos;
    // The hint's width in pixels; 0 leaves it to the text.
    int HintMaxWidth = 0;
};

class THTMLHint : public QObject {
public:
    // Filters the application's events until destroyed.
    explicit THTMLHint(QObject* parent = nullptr);
    ~THTMLHint() override;

    int HideTimeout = 60000;
    std::function<void(std::string& hint, bool& canShow, THintInfo& info)> OnShowHint;

    // What a request for the widget at the point shows: false when the widget keeps its own hint.
    bool showHintAt(QWidget* control, const QPoint& pos, const QPoint& globalPos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
