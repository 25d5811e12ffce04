#pragma once
// View stand-ins: the HTML tree view (QTreeWidget, items may carry check boxes), the HTML viewer
// (QTextBrowser) and the string grid, a QTableView over a headless store of cell texts.

#include "ui/platform/StringGridCells.h"
#include "ui/platform/TComponent.h"

#include <QImage>
#include <QTableView>
#include <QTextBrowser>
#include <QTreeWidget>
#include <functional>

class THTMLTreeview : public QTreeWidget, public TComponent {
    Q_OBJECT
public:
    explicit THTMLTreeview(QWidget* parent = nullptr);
};

// A page viewer. A clicked link goes to `OnHotSpotClick` first; when that leaves it unhandled, the viewer
// follows an anchor or a local page itself and ignores any other link. Pictures are asked of
// `OnBitmapRequest` by name before the viewer looks for them.
class THTMLViewer : public QTextBrowser, public TComponent {
    Q_OBJECT
public:
    explicit THTMLViewer(QWidget* parent = nullptr);

    // Shows the page with an empty base reference, scrolled to the top.
    void LoadFromString(const QString& html);

    std::function<void(const QString& link, bool& handled)> OnHotSpotClick;
    // True with the picture of that name.
    std::function<bool(const QString& name, QImage& image)> OnBitmapRequest;

    QVariant loadResource(int type, const QUrl& name) override;

private:
    void hotSpotClicked(const QUrl& link);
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
