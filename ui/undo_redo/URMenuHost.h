#pragma once
// What the undo manager needs of the main window: the Undo and Redo actions, their drop-down menus,
// the owner of the menu entries and the binding of each entry to the window's click handler.

class QMenu;
class QObject;
class TAction;
class TMenuItem;

class URMenuHost {
public:
    virtual ~URMenuHost() = default;
    virtual TAction* actEditUndo() = 0;
    virtual TAction* actEditRedo() = 0;
    virtual QMenu* pmenuUndo() = 0;
    virtual QMenu* pmenuRedo() = 0;
    virtual QObject* menuItemOwner() = 0;
    virtual void BindUndoMenuItem(TMenuItem* item) = 0;
    virtual void BindRedoMenuItem(TMenuItem* item) = 0;
};
