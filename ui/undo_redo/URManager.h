#pragma once
// The undo history: the actions in the order they were recorded and the position between those in
// effect and those undone; it undoes and redoes them step by step, keeps the description texts of each
// action kind and keeps the main window's Undo and Redo actions and menus up to date.

#include "ui/undo_redo/URActDesc.h"
#include "ui/undo_redo/URAction.h"

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <vector>

#include <QPointer>

class QMenu;
class TMenuItem;
class URMenuHost;

class URManager {
public:
    using Actions = std::list<std::unique_ptr<URAction>>;

    URManager();
    ~URManager();
    URManager(const URManager&) = delete;
    URManager& operator=(const URManager&) = delete;

    // Takes back up to `count` actions, the latest first; answers how many.
    int undo(int count);
    // Applies again up to `count` undone actions, the earliest first; answers how many.
    int redo(int count);
    // Records an action just carried out: the undone ones are dropped. Null is ignored.
    void add(std::unique_ptr<URAction> action);
    // The texts of a kind, unless it has some already.
    void registerDescription(int32_t kind, const std::string& format, const std::string& hint);
    // Forgets every action.
    void clear();
    // Forgets the actions, in effect or undone, that `which` picks; the others keep their order and
    // the position stays between the same of them.
    void forget(const std::function<bool(const URAction&)>& which);
    // The menu host's Undo and Redo actions enabled as there is something to do, their menus refilled.
    void updateMenus();
    // While held (the grids' refresh batch holds them), menu updates wait and run once at the release.
    void holdMenus() { ++menuHolds_; }
    void releaseMenus();

    const Actions& actions() const { return actions_; }
    Actions::const_iterator position() const { return position_; }
    // The latest action in effect, or null.
    URAction* latest() const;
    bool canUndo() const { return position_ != actions_.begin(); }
    bool canRedo() const { return position_ != actions_.end(); }

    std::map<int32_t, URActDesc> descriptions;
    int menuLimit = 20;
    // The main window; null keeps the history without menus.
    URMenuHost* menuHost = nullptr;

    // What brackets every undo and redo call (the grids' refresh batch), set by the grids.
    struct Batch {
        void (*open)() = nullptr;
        void (*close)() = nullptr;
    };
    static void setBatch(Batch batch);

private:
    class Step;
    void refill(QMenu* menu, std::vector<QPointer<TMenuItem>>& items, bool undoMenu);

    Actions actions_;
    Actions::iterator position_;
    std::vector<QPointer<TMenuItem>> undoItems_;
    std::vector<QPointer<TMenuItem>> redoItems_;
    int menuHolds_ = 0;
    int refills_ = 0;
    bool menusWaiting_ = false;
};
