#pragma once
// The application's hint hide pause: a widget's own hint stays shown this long. Installed on the
// application; widgets that draw their own hints (grid cells, panel links) have no hint of their own and
// are left alone.

#include <QObject>

class HintPause : public QObject {
public:
    explicit HintPause(int milliseconds, QObject* parent = nullptr);

    bool eventFilter(QObject* watched, QEvent* event) override;

    int milliseconds;
};
