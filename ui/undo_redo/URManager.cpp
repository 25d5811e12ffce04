/*
 * Keeps recorded actions in one list split by `position_`: those before it are in effect, those
 * from it on are undone. Undo and redo move the position and replay the action they pass, while
 * recording and forgetting edit the list and must leave the position on a valid element or the
 * end. Each such change finishes in `updateMenus`, which rebuilds both menus through the host, or
 * only notes the need while the menus are held. A replay call is wrapped in a `Step`, so several
 * actions cost one menu update.
 */
#include "ui/undo_redo/URManager.h"

#include "ui/platform/QtText.h"
#include "ui/platform/TAction.h"
#include "ui/platform/TImageList.h"
#include "ui/undo_redo/URMenuHost.h"

#include <QGuiApplication>
#include <QMenu>

namespace {

// Shared by all managers; until `setBatch` supplies both functions, a step runs without a batch.
URManager::Batch replayBatch;

} // namespace

// One undo or redo call: the hourglass, the grids' refresh batch and the menus, restored on every exit.
class URManager::Step {
public:
    // Remembers the refill count at the start, so the destructor can tell whether the menus were
    // already rebuilt during the step.
    explicit Step(URManager& manager) : manager_(manager), refills_(manager.refills_) {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            cursor_ = true;
        }
        if (replayBatch.open && replayBatch.close) {
            replayBatch.open();
            batch_ = true;
        }
    }
    ~Step() {
        // An exception leaving a destructor would end the program, so failures of the batch or the
        // menus stop here and the cursor is still restored.
        try {
            if (batch_)
                replayBatch.close();
            // The batch's end refilled the menus when it held them.
            if (manager_.refills_ == refills_)
                manager_.updateMenus();
        } catch (...) {
        }
        if (cursor_)
            QGuiApplication::restoreOverrideCursor();
    }
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

private:
    URManager& manager_;
    int refills_;
    bool cursor_ = false;
    bool batch_ = false;
};

// `position_` can start from `actions_.end()` because the list is declared, and so built, before
// it. Kind 0 is registered first as the fallback for kinds without texts; a later registration of
// kind 0 changes nothing.
URManager::URManager() : position_(actions_.end()) {
    registerDescription(0, "action", "");
}

URManager::~URManager() {
    // The `QPointer` is null for an entry its Qt owner has already deleted, so nothing is freed
    // twice.
    for (const QPointer<TMenuItem>& item : undoItems_)
        delete item.data();
    for (const QPointer<TMenuItem>& item : redoItems_)
        delete item.data();
    while (!actions_.empty())
        actions_.pop_front();
}

void URManager::setBatch(Batch batch) {
    replayBatch = batch;
}

URAction* URManager::latest() const {
    if (position_ == actions_.begin())
        return nullptr;
    return std::prev(Actions::const_iterator(position_))->get();
}

int URManager::undo(int count) {
    Step step(*this);
    int done = 0;
    for (int i = 0; i < count && !actions_.empty(); ++i) {
        if (position_ == actions_.begin())
            break;
        // The position moves before the undo here but after the redo in `redo`, so an action that
        // throws counts as undone in both cases.
        --position_;
        (*position_)->undo();
        ++done;
    }
    return done;
}

int URManager::redo(int count) {
    Step step(*this);
    int done = 0;
    for (int i = 0; i < count && !actions_.empty(); ++i) {
        if (position_ == actions_.end())
            break;
        (*position_)->redo();
        ++position_;
        ++done;
    }
    return done;
}

void URManager::add(std::unique_ptr<URAction> action) {
    if (!action)
        return;
    actions_.erase(position_, actions_.end());
    action->owner = this;
    actions_.push_back(std::move(action));
    // The erase may have removed the element `position_` pointed to, so it has to be set again
    // before anything reads it.
    position_ = actions_.end();
    updateMenus();
}

void URManager::registerDescription(int32_t kind, const std::string& format, const std::string& hint) {
    descriptions.try_emplace(kind, format, hint);
}

void URManager::clear() {
    actions_.clear();
    position_ = actions_.end();
    updateMenus();
}

void URManager::forget(const std::function<bool(const URAction&)>& which) {
    for (auto it = actions_.begin(); it != actions_.end();) {
        if (!*it || !which(**it)) {
            ++it;
            continue;
        }
        // Erasing from a list leaves other iterators valid, so only the loss of the element at the
        // position needs care. With A in effect and B, C undone, forgetting B moves the position
        // to C, and A is still the latest in effect.
        const bool atPosition = it == position_;
        it = actions_.erase(it);
        if (atPosition)
            position_ = it;
    }
    updateMenus();
}

void URManager::refill(QMenu* menu, std::vector<QPointer<TMenuItem>>& items, bool undoMenu) {
    for (const QPointer<TMenuItem>& item : items)
        if (item) {
            if (menu)
                menu->removeAction(item);
            // An entry may be the one whose click runs this refill.
            item->deleteLater();
        }
    items.clear();
    if (!menu)
        return;
    auto add = [&](const URAction& action) {
        auto* item = new TMenuItem(menuHost->menuItemOwner());
        // A description names the user's texts (a page, a group): an "&" there is a character.
        item->setText(literalAmpersands(toQString(action.description())));
        item->setHint(action.hint());
        item->ImageIndex = action.imageIndex();
        if (TImageList::mainList())
            item->setIcon(TImageList::iconOf(item->ImageIndex));
        if (undoMenu)
            menuHost->BindUndoMenuItem(item);
        else
            menuHost->BindRedoMenuItem(item);
        menu->addAction(item);
        items.emplace_back(item);
    };
    // Both menus start with the action nearest the position. For A, B, C with C undone, the undo
    // menu lists B, then A, and the redo menu lists C.
    if (undoMenu) {
        int n = 0;
        for (auto at = position_; at != actions_.begin() && n < menuLimit; ++n)
            add(**--at);
    } else {
        int n = 0;
        for (auto at = position_; at != actions_.end() && n < menuLimit; ++at, ++n)
            add(**at);
    }
}

void URManager::releaseMenus() {
    // Holds nest: only the release that brings the count to zero updates, and only if an update
    // was asked for meanwhile. A release without a hold does nothing.
    if (menuHolds_ > 0 && --menuHolds_ == 0 && menusWaiting_)
        updateMenus();
}

void URManager::updateMenus() {
    if (!menuHost)
        return;
    if (menuHolds_ > 0) {
        menusWaiting_ = true;
        return;
    }
    menusWaiting_ = false;
    ++refills_;
    if (TAction* undoAction = menuHost->actEditUndo())
        undoAction->setEnabled(canUndo());
    if (TAction* redoAction = menuHost->actEditRedo())
        redoAction->setEnabled(canRedo());
    refill(menuHost->pmenuUndo(), undoItems_, true);
    refill(menuHost->pmenuRedo(), redoItems_, false);
}
