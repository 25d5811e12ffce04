#pragma once
// The main window shown at the size the typing tests give it, taking the keys.

#include "ui/main/TMainForm.h"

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

} // namespace mainform
