#pragma once
// The main window shown at the size the typing tests give it, taking the keys, and a table's panel
// expanded.

#include "ui/main/TMainForm.h"
#include "ui/platform/Panels.h"

#include <QApplication>
#include <QSplitter>
#include <QTest>
#include <gtest/gtest.h>

namespace mainform {

inline TMainForm& shownActive(TMainForm& f) {
    f.resize(1280, 1000);
    f.show();
    f.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
    return f;
}

// Expands a table's panel and gives it room for a few rows.
inline void expandTable(TMainForm& f, TAdvPanel* panel) {
    panel->setCollapsed(false);
    QList<int> sizes = f.splitterTask->sizes();
    sizes[f.splitterTask->indexOf(panel)] = 250;
    f.splitterTask->setSizes(sizes);
    QApplication::processEvents();
}

} // namespace mainform
