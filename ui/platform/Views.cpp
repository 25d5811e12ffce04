#include "ui/platform/Views.h"

#include "ui/platform/QtText.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QScrollBar>

THTMLTreeview::THTMLTreeview(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
}

THTMLViewer::THTMLViewer(QWidget* parent) : QTextBrowser(parent) {
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &THTMLViewer::hotSpotClicked);
}

void THTMLViewer::LoadFromString(const QString& html) {
    setSource(QUrl());
    setHtml(html);
    verticalScrollBar()->setValue(0);
}

QVariant THTMLViewer::loadResource(int type, const QUrl& name) {
    QImage image;
    if (type == QTextDocument::ImageResource && OnBitmapRequest && OnBitmapRequest(name.toString(), image))
        return image;
    return QTextBrowser::loadResource(type, name);
}

void THTMLViewer::hotSpotClicked(const QUrl& link) {
    bool handled = false;
    if (OnHotSpotClick)
        OnHotSpotClick(link.toString(), handled);
    if (handled)
        return;
    if (link.scheme().isEmpty() && link.path().isEmpty() && link.hasFragment())
        scrollToAnchor(link.fragment());
    else if (link.isLocalFile())
        setSource(link);
}

// Shows the grid's cells to its view.
class StringGridModel : public QAbstractTableModel {
public:
    StringGridModel(const StringGridCells& cells, QObject* parent)
        : QAbstractTableModel(parent), cells_(cells) {}

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : cells_.RowCount();
    }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : cells_.ColCount();
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        return toQString(cells_.cell(index.column(), index.row()));
    }
    void cellChanged(int col, int row) {
        QModelIndex at = index(row, col);
        emit dataChanged(at, at);
    }
    void beginShape() { beginResetModel(); }
    void endShape() { endResetModel(); }

private:
    const StringGridCells& cells_;
};

TAdvStringGrid::TAdvStringGrid(QWidget* parent)
    : QTableView(parent), model_(new StringGridModel(cells_, this)) {
    setModel(model_);
    horizontalHeader()->hide();
    verticalHeader()->hide();
}

TAdvStringGrid::~TAdvStringGrid() {
    // The model reads the cells, which go before the view's children do.
    setModel(nullptr);
    delete model_;
}

void TAdvStringGrid::setColCount(int count) {
    model_->beginShape();
    cells_.resize(count, cells_.RowCount());
    model_->endShape();
}

void TAdvStringGrid::setRowCount(int count) {
    model_->beginShape();
    cells_.resize(cells_.ColCount(), count);
    model_->endShape();
}

void TAdvStringGrid::setCells(int col, int row, const std::string& text) {
    if (cells_.setCell(col, row, text))
        model_->cellChanged(col, row);
}
