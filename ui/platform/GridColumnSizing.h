#pragma once
// The user's sizing of a string grid's columns: in the fixed rows the mouse over a column's right
// border shows the sizing cursor, and a drag from there sets that column's width as the user's
// (`TAdvStringGrid::setUserColWidth`); the grid's `OnColumnSized` is told when the button is released.

#include <QObject>
#include <QPoint>

class TAdvStringGrid;

class GridColumnSizing : public QObject {
public:
    explicit GridColumnSizing(TAdvStringGrid* grid);

    // The column whose right border lies under the viewport point within a fixed row; -1 for none.
    int borderAt(const QPoint& point) const;

    // The narrowest width a drag leaves.
    static constexpr int minimumWidth = 8;
    // How far from a border the mouse still takes it.
    static constexpr int grip = 3;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showCursor(bool sizing);

    TAdvStringGrid* grid_;
    // The column being dragged (-1 none), where the drag began and the column's width then.
    int column_ = -1;
    int startX_ = 0;
    int startWidth_ = 0;
    bool cursorShown_ = false;
};
