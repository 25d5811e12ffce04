// The main window's database pane: showing and hiding it, taking a database vehicle into the vehicles
// table by drag and drop or double click, the tree's links, remote result pages, rebuilding the tree
// and its expansion state in the registry.
#include "engine/model/interfaces/IVehInfo.h"
#include "ui/database/TDBManager.h"
#include "ui/grids/GridMng.h"
#include "ui/main/TDragForGridObject.h"
#include "ui/main/TMainForm.h"
#include "ui/main/WaitCursor.h"
#include "ui/platform/Panels.h"
#include "ui/platform/TAction.h"
#include "ui/platform/TAdvStringGrid.h"
#include "ui/platform/TRegistry.h"
#include "ui/platform/Views.h"
#include "ui/sol_frame/FrameSol.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QSplitter>
#include <QTimer>
#include <QTreeWidgetItemIterator>

namespace {

// Routes the drag events of the vehicles grid and the tree's Enter key to the main window.
class DBPaneEvents : public QObject {
public:
    // The watched objects are kept apart: the window is not asked while it is being destroyed.
    explicit DBPaneEvents(TMainForm& form)
        : QObject(&form), form_(form), tree_(form.treeDB), gridView_(form.gridVeh->viewport()) {
        tree_->installEventFilter(this);
        // Qt delivers the drag events of a scrolling view to its viewport, so the filter watches
        // that and not the grid itself.
        gridView_->installEventFilter(this);
    }

    // The answer true ends an event here, and false lets the watched widget handle it as well. The
    // form is used only after the watched object has matched a stored pointer.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == tree_ && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Return and the keypad's Enter both arrive as 13. The key still goes on to the tree
            // afterwards.
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                form_.treeDBKeyPress(13);
            return false;
        }
        if (watched != gridView_)
            return false;
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
            auto* drag = static_cast<QDragMoveEvent*>(event);
            bool accept = false;
            form_.gridDragOver(form_.gridVeh, drag->mimeData(), accept);
            if (accept)
                drag->acceptProposedAction();
            else
                drag->ignore();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            bool accept = false;
            // The drop asks again instead of relying on the last move's answer, and the vehicle is
            // taken only when this answer is yes.
            form_.gridDragOver(form_.gridVeh, drop->mimeData(), accept);
            if (accept) {
                form_.gridVehDragDrop(drop->mimeData());
                drop->acceptProposedAction();
            } else {
                drop->ignore();
            }
            return true;
        }
        default:
            return false;
        }
    }

private:
    TMainForm& form_;
    QObject* tree_;
    QObject* gridView_;
};

} // namespace

// Meant to run once for a window: a second call would add a second event filter and double the
// connections, so that one drop or double click would be handled twice.
void TMainForm::wireDBPane() {
    pnlDB->OnClose = [this] { pnlDBClose(); };
    connect(actViewDB, &QAction::triggered, this, &TMainForm::actViewDBExecute);
    treeDB->setIndentation(20);
    treeDB->setItemHeight(16);
    treeDB->setDragEnabled(true);
    treeDB->setDragDropMode(QAbstractItemView::DragOnly);
    treeDB->DragTypes = {TDragForGridObject::mimeType};
    treeDB->OnDragData = [this](const QList<QTreeWidgetItem*>&) { return treeDB_StartDrag(); };
    treeDB->OnAnchorClick = [this](const std::string& anchor) { treeDBAnchorClick(anchor); };
    connect(treeDB, &QTreeWidget::itemDoubleClicked, this, [this] { treeDBDblClick(); });
    gridVeh->viewport()->setAcceptDrops(true);
    // The window owns the filter as its QObject parent, so no pointer to it is kept.
    new DBPaneEvents(*this);
    // The branches' captions change as their lists load: the pane follows them while its width is the
    // designed one. Changes of one event-loop pass are fitted once.
    auto fitLater = [this](const QModelIndex& parent) {
        // A valid parent means a row below the top level, which does not change the fit. Ten
        // top-level changes in one pass start one timer: the first sets the flag and the other
        // nine return here.
        if (parent.isValid() || dbFitPending_)
            return;
        dbFitPending_ = true;
        QTimer::singleShot(0, this, [this] {
            // Cleared before the fit, so that a change made during it can ask for another.
            dbFitPending_ = false;
            fitDBPane();
        });
    };
    connect(treeDB->model(), &QAbstractItemModel::rowsInserted, this,
            [fitLater](const QModelIndex& parent) { fitLater(parent); });
    // This signal names the changed cell and not its parent, so the parent is looked up to give
    // fitLater the same top-level test as for inserted rows.
    connect(treeDB->model(), &QAbstractItemModel::dataChanged, this,
            [fitLater](const QModelIndex& topLeft) { fitLater(topLeft.parent()); });
    // The branches the user left expanded open again once the tree is first filled.
    connect(dbManager.get(), &TDBManager::queueEmptied, this, [this] {
        // The signal can come again after later loads; restoring then would undo what the user has
        // opened or closed since.
        if (dbTreeStateRead_)
            return;
        dbTreeStateRead_ = true;
        StoreTreeDBState(false);
    });
}

// Only ever widens the pane, and not at all once dbWidthChosen_ is set or while the pane is
// hidden.
void TMainForm::fitDBPane() {
    if (dbWidthChosen_ || pnlDB->isHidden())
        return;
    // The captions and both frame sides, but no more than a third of the window: captions of 450
    // with a frame of 2 need 454, which a window 1200 wide limits to 400. The pane then changes
    // only if dbWidth_ is below 400.
    const int needed = std::min(treeDB->captionsWidth() + 2 * pnlDB->frameWidth(), width() / 3);
    if (needed > dbWidth_)
        setDBWidth(needed);
}

void TMainForm::actViewDBExecute() {
    // This is the new state, the opposite of the present one. isHidden reads the pane's own flag,
    // whereas isVisible would also be false while the window itself is not shown.
    const bool shown = pnlDB->isHidden();
    pnlDB->setVisible(shown);
    splitterDB->handle(1)->setVisible(shown);
    actViewDB->setChecked(shown);
    // The splitter stands right of the pane again.
    if (shown)
        setDBWidth(dbWidth_);
}

// Brings only the action's tick and the splitter handle in line with the closing; the pane itself
// is not touched here.
void TMainForm::pnlDBClose() {
    actViewDB->setChecked(false);
    splitterDB->handle(1)->setVisible(false);
}

// A null answer means there is no vehicle to take, and both the drag and the double click stop on
// it.
ZEFA::Ptr<ZEFA::KBX::IVehInfo> TMainForm::DBVehicleOfNode(const QTreeWidgetItem* node) const {
    if (!dbManager || !TDBManager::isVehicleNode(node))
        return nullptr;
    return dbManager->vehicleOfNode(node);
}

QMimeData* TMainForm::treeDB_StartDrag() {
    // The previous drag object goes first, so a start on a node without a vehicle leaves none
    // behind. The new one is kept as a member because it has to outlive this call: the grid asks
    // for it during the moves and the drop.
    dragObject_.reset();
    ZEFA::Ptr<ZEFA::KBX::IVehInfo> info = DBVehicleOfNode(treeDB->currentItem());
    if (!info)
        return nullptr;
    dragObject_ = std::make_unique<TDragForGridObject>(ZEFA::Ptr<ZEFA::Root>(info));
    return dragObject_->dragData();
}

ZEFA::Ptr<ZEFA::Root> TMainForm::dragObject() {
    return dragObject_ ? dragObject_->Root : nullptr;
}

// Data that does not name the present drag object, such as a drag from another program, gives
// null; the table's manager gets that null as its source.
QObject* TMainForm::DragSourceOf(const QMimeData* data) const {
    return dragObject_ && dragObject_->isNamedBy(data) ? dragObject_.get() : nullptr;
}

void TMainForm::gridDragOver(TAdvStringGrid* grid, const QMimeData* data, bool& accept) {
    // Set first, so that a grid without a manager refuses the drag.
    accept = false;
    if (GridMng* manager = managerOf(grid))
        manager->dragOver(DragSourceOf(data), accept);
}

void TMainForm::gridVehDragDrop(const QMimeData* data) {
    if (GridMng* manager = managerOf(pnlTaskVeh))
        manager->dragDrop(DragSourceOf(data));
}

void TMainForm::treeDBDblClick() {
    ZEFA::Ptr<ZEFA::KBX::IVehInfo> info = DBVehicleOfNode(treeDB->currentItem());
    GridMng* manager = managerOf(pnlTaskVeh);
    if (info && manager)
        manager->addFromDatabase(ZEFA::Ptr<ZEFA::Root>(info));
}

void TMainForm::treeDBKeyPress(int key) {
    if (key == 13)
        treeDBDblClick();
}

void TMainForm::treeDBAnchorClick(const std::string& anchor) {
    if (dbManager)
        dbManager->Request(anchor);
}

void TMainForm::AddRemoteResultPage(const std::string& key, const std::string& caption) {
    StoreGrids();
    TAdvOfficePage* page = NewResultPage(caption);
    pagerMain_->AddSheet(page);
    // The frame gets the counter's present value before it is raised: with 3 it is number 3, and
    // the next page starts from 4.
    auto* frame = new TFrameSol(page, key, pageCounter);
    ++pageCounter;
    RecordPageOpened(page);
    MarkRunPageOpened(frame);
    pagerMain_->setCurrentWidget(page);
    // Started last, when the page is already in the pager, recorded and current.
    frame->Start(nullptr, nullptr);
}

void TMainForm::RefreshDBTree() {
    WaitCursor hourglass;
    if (dbManager)
        dbManager->Retranslate();
}

void TMainForm::RetranslateDBTree() {
    WaitCursor hourglass;
    if (dbManager)
        dbManager->LanguageChanged();
}

// Writing and reading share one walk, so both give a node the same value name. The names go by
// position and not by caption: with two children under the first branch and one under the second,
// the children are Level1_0, Level1_1 and Level1_2. A branch added in front therefore shifts the
// states of those behind it.
void TMainForm::StoreTreeDBState(bool write) {
    // Until the stored state has been read, the tree may not be filled, and writing would replace
    // the user's state with that of an incomplete tree.
    if (write && !dbTreeStateRead_)
        return;
    TRegistry registry;
    if (!registry.OpenKey("\\Software\\kubrix-zent\\TreeDB", write))
        return;
    // Running numbers per level over the whole tree, in tree order.
    int numbers[2] = {0, 0};
    for (QTreeWidgetItemIterator it(treeDB); *it; ++it) {
        QTreeWidgetItem* node = *it;
        int level = 0;
        for (const QTreeWidgetItem* up = node->parent(); up; up = up->parent())
            ++level;
        // Deeper nodes are not stored, and this test also keeps the index into the two counters
        // within bounds.
        if (level > 1)
            continue;
        const std::string name = "Level" + std::to_string(level) + "_" + std::to_string(numbers[level]++);
        if (write) {
            registry.WriteInteger(name, node->isExpanded() ? 1 : 0);
            continue;
        }
        // A value that cannot be read leaves the node expanded, so a first start shows the
        // branches open. Of the values read, 1 expands and any other number collapses.
        bool expand = true;
        try {
            expand = registry.ReadInteger(name) == 1;
        } catch (const ERegistryException&) {
        }
        node->setExpanded(expand);
    }
    registry.CloseKey();
}
