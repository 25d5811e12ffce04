/*
 * Watches the mouse on the grid's viewport and turns a drag at a column border into a new width. A
 * press stores the column, the start position and the start width; moves compute the width from
 * these until the release ends the drag. The column index doubles as the state: -1 means no drag,
 * and then moves only switch the cursor.
 */
#include "ui/platform/GridColumnSizing.h"

#include "ui/platform/TAdvStringGrid.h"

#include <QMouseEvent>
#include <algorithm>
#include <cstdlib>

GridColumnSizing::GridColumnSizing(TAdvStringGrid* grid) : QObject(grid), grid_(grid) {
    // Without tracking, moves arrive only while a button is down, and the cursor could not change
    // on hovering.
    grid->viewport()->setMouseTracking(true);
    grid->viewport()->installEventFilter(this);
}

int GridColumnSizing::borderAt(const QPoint& point) const {
    const int displayRow = grid_->rowAt(point.y());
    if (displayRow < 0 || grid_->RealRowIndex(displayRow) >= grid_->FixedRows())
        return -1;
    int best = -1;
    // Starting one past the grip accepts distances from 0 to 3. Of two borders equally near, the
    // lower column index wins.
    int bestDistance = grip + 1;
    for (int c = 0; c < grid_->ColCount(); ++c) {
        if (grid_->isColumnHidden(c))
            continue;
        const int right = grid_->columnViewportPosition(c) + grid_->columnWidth(c);
        const int distance = std::abs(point.x() - right);
        if (distance >= bestDistance)
            continue;
        // A border inside a merged title is no border.
        const QRect cell = grid_->visualRect(grid_->model()->index(displayRow, c));
        // The visual rectangle of a merged cell reaches past this column's own right edge, which
        // shows that the border lies inside it.
        if (cell.isValid() && cell.left() + cell.width() > right)
            continue;
        best = c;
        bestDistance = distance;
    }
    return best;
}

void GridColumnSizing::showCursor(bool sizing) {
    if (sizing == cursorShown_)
        return;
    cursorShown_ = sizing;
    if (sizing)
        grid_->viewport()->setCursor(Qt::SplitHCursor);
    else
        grid_->viewport()->unsetCursor();
}

bool GridColumnSizing::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint point = mouse->position().toPoint();
        const int column = mouse->button() == Qt::LeftButton ? borderAt(point) : -1;
        if (column < 0)
            break;
        if (event->type() == QEvent::MouseButtonPress) {
            column_ = column;
            startX_ = point.x();
            startWidth_ = grid_->columnWidth(column);
        }
        // The press is kept from the grid, so it does not act on the title cell. A double click at
        // a border is swallowed too but starts no drag.
        return true;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint point = mouse->position().toPoint();
        if (column_ >= 0) {
            // Counting from the start avoids adding up steps: a width of 80 grabbed at 200 becomes
            // 95 at 215, and at 100 the result of -20 is raised to 8.
            grid_->setUserColWidth(column_, std::max(minimumWidth, startWidth_ + point.x() - startX_));
            return true;
        }
        showCursor(mouse->buttons() == Qt::NoButton && borderAt(point) >= 0);
        break;
    }
    case QEvent::MouseButtonRelease:
        if (column_ >= 0) {
            const int column = column_;
            // The drag is ended before the callback, so a handler that causes further mouse events
            // finds no drag running.
            column_ = -1;
            if (grid_->OnColumnSized)
                grid_->OnColumnSized(column);
            return true;
        }
        break;
    case QEvent::Leave:
        if (column_ < 0)
            showCursor(false);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
