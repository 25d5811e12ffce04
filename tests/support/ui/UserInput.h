#pragma once
// Keys, clicks and drags as the user gives them: keys go to the widget with the focus, a click to a
// grid cell's centre (or its box or fold button), a splitter handle moves under the mouse.

#include "ui/platform/TAdvStringGrid.h"

#include <QApplication>
#include <QSplitter>
#include <QTest>
#include <string>

namespace testsupport {

inline void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    QApplication::processEvents(); // Return ends an edit through a queued call
}

inline void type(const std::string& text) {
    for (char c : text)
        QTest::keyClick(QApplication::focusWidget(), c);
}

// Any characters (UTF-8), each a key whose event carries it as its text, as a keyboard layout gives it.
inline void typeText(const char* utf8) {
    for (const QChar c : QString::fromUtf8(utf8))
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c),
                            Qt::NoModifier);
}

// The same with the events run after every key, as they run between a user's keys: what a key sets
// off (a refusal's message, a queued call) comes before the next key.
inline void typeTextKeyByKey(const char* utf8) {
    for (const QChar c : QString::fromUtf8(utf8)) {
        if (QWidget* focused = QApplication::focusWidget())
            QTest::sendKeyEvent(QTest::Click, focused, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QApplication::processEvents();
    }
}

// Brings the cell into view and clicks it.
inline void clickCell(TAdvStringGrid& grid, int col, int row) {
    grid.ScrollInView(col, row);
    QApplication::processEvents();
    const QRect cell = grid.visualRect(grid.model()->index(grid.DisplRowIndex(row), col));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
}

// Brings the cell into view and clicks its check box, drawn at the left of the cell (of its merged
// cells).
inline void clickCheckBox(TAdvStringGrid& grid, int col, int row) {
    grid.ScrollInView(col, row);
    QApplication::processEvents();
    const QRect cell = grid.visualRect(grid.model()->index(grid.DisplRowIndex(row), col));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(cell.left() + 8, cell.center().y()));
}

// Brings a node row into view and clicks its fold button, drawn at the left of its column-0 cell.
inline void clickNode(TAdvStringGrid& grid, int row) {
    grid.ScrollInView(0, row);
    QApplication::processEvents();
    const QRect cell = grid.visualRect(grid.model()->index(grid.DisplRowIndex(row), 0));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(cell.left() + 6, cell.center().y()));
}

// Drags the handle above the splitter's pane `index` by `dy` pixels; each point is taken from where
// the drag began on screen, since the handle moves under the mouse.
inline void dragHandle(QSplitter* splitter, int index, int dy) {
    QSplitterHandle* handle = splitter->handle(index);
    const QPoint start = handle->mapToGlobal(handle->rect().center());
    QTest::mousePress(handle, Qt::LeftButton, {}, handle->mapFromGlobal(start));
    QTest::mouseMove(handle, handle->mapFromGlobal(start + QPoint(0, dy / 2)));
    QTest::mouseMove(handle, handle->mapFromGlobal(start + QPoint(0, dy)));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, handle->mapFromGlobal(start + QPoint(0, dy)));
    QApplication::processEvents();
}

} // namespace testsupport
