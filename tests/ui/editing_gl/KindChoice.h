#pragma once
// An items row's kind chosen as a user chooses it: the Kind cell clicked, F2, the arrow keys in its list
// and Return.

#include "support/ui/UserInput.h"

#include "ui/common/HintTexts.h"
#include "ui/grids/items/ItmGridColDescr.h"
#include "ui/platform/TAdvStringGrid.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>

namespace mainform {

inline void chooseKind(TAdvStringGrid* grid, int row, int8_t kind) {
    using testsupport::key;
    testsupport::clickCell(*grid, igcKind, row);
    key(Qt::Key_F2);
    auto* list = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NE(list, nullptr);
    list->showPopup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->view()->isVisible(); }));
    const int target = list->findText(QString::fromStdString(ItemKindText(kind, false)));
    ASSERT_GE(target, 0);
    for (int at = list->currentIndex(); at != target; at += at < target ? 1 : -1)
        key(at < target ? Qt::Key_Down : Qt::Key_Up);
    key(Qt::Key_Return);
    if (grid->Editing())
        key(Qt::Key_Return);
    ASSERT_FALSE(grid->Editing());
}

} // namespace mainform
