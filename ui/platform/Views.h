#pragma once
// View stand-ins: the HTML tree view (QTreeWidget, items may carry check boxes), the HTML viewer
// (QTextBrowser) and the string grid, a QTableView over a headless store of cell texts.

#include "ui/platform/StringGridCells.h"
#include "ui/platform/TComponent.h"

#include <QTableView>
#include <QTextBrowser>
#include <QTreeWidget>

class THTMLTreeview : public QTreeWidget, public TComponent {
    Q_OBJECT
public:
    explicit THTMLTreeview(QWidget* parent = nullptr);
};

class THTMLViewer : public QTextBrowser, public TComponent {
    Q_OBJECT
public:
    explicit THTMLViewer(QWidget* parent = nullptr);
};

class StringGridModel;

// The cells live in `cells()`; the view shows every cell, headers hidden.
class TAdvStringGrid : public QTableView, public TComponent {
    Q_OBJECT
public:
    explicit TAdvStringGrid(QWidget* parent = nullptr);
    ~TAdvStringGrid() override;

    const StringGridCells& cells() const { return cells_; }
    int ColCount() const { return cells_.ColCount(); }
    int RowCount() const { return cells_.RowCount(); }
    void setColCount(int count);
    void setRowCount(int count);
    const std::string& Cells(int col, int row) const { return cells_.cell(col, row); }
    void setCells(int col, int row, const std::string& text);

private:
    StringGridCells cells_;
    StringGridModel* model_;
};
