#pragma once
// What the grids and undo actions ask of the main window: the undo manager and its menus, the replay
// flag, the edit context, the grid locks, the notices to the other grids, the modified mark, help
// topics, the task page and the main actions. The main window implements it and installs itself first
// thing in its constructor; tests install a fake.

#include "engine/task/Solution.h"
#include "framework/object/Ptr.h"
#include "framework/object/Root.h"
#include "ui/undo_redo/URMenuHost.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ZEFA::KBX {
class Solution;
}

class GridMng;
class QMenu;
class QWidget;
class TAction;
class TFrameSol;
class TAdvColorSelector;
class TAdvOfficePager;
class TAdvStringGrid;
class TEdit;
class TFormControlEditLink;
class URManager;

class IMainFormServices : public URMenuHost {
public:
    virtual URManager& undoManager() = 0;
    // Set while an undo action replays (and during a language switch): nothing is recorded then.
    virtual bool replaying() const = 0;
    virtual void setReplaying(bool replaying) = 0;

    // Locks the painting of the grids of the mask (1 algorithm, 2 vehicles, 4 pallets, 8 items) that are
    // not locked yet; answers those it locked.
    virtual int LockGrids(int mask) = 0;
    virtual void UnlockGrids(int mask, bool repaint) = 0;
    // Passes a column kind switched in one grid to the other grids.
    virtual void NotifyOtherGrids(GridMng* caller, int32_t kind, int32_t value, bool flag) = 0;
    // Marks the task changed, with the reason of the change.
    virtual void SetTaskModified(uint8_t reason) = 0;
    virtual void ShowHelpTopic(const std::string& section, const std::string& group,
                               const std::string& element) = 0;
    // Shows the first page of the main pager (the task page).
    virtual void showTaskPage() = 0;
    // The close-up handler of the algorithm style drop-down that some grids' editors call.
    virtual void tcbAlgStyleDropUp() = 0;
    // The colour editor of the items grid: the edit link over the hidden colour selector, which turns
    // the selected colour into the cell's text ("#RRGGBB").
    virtual TFormControlEditLink* elinkColor() = 0;
    virtual TAdvColorSelector* selectorColor() = 0;
    // The actions of the main action manager, in its order.
    virtual std::vector<TAction*> mainActions() = 0;
    // The object dragged from the database pane (a vehicle for the vehicles grid), or null: drops
    // carry no pointer, the grids take the object from here.
    virtual ZEFA::Ptr<ZEFA::Root> dragObject() { return nullptr; }

    // Calculation runs: the action "&On Server" (checked: the server mode), the user-list box (shown or
    // not, its text the user list of a remote run), the main page control, and the restore menu, which
    // lists a hidden result page (with an undo entry, marking the task modified).
    virtual TAction* actServer() = 0;
    virtual TEdit* edtUserList() = 0;
    virtual TAdvOfficePager* pagerMain() = 0;
    virtual void AddRestoreItem(QWidget* page) = 0;

    // What the solution pages ask of the main window.
    // The command line's debug level ("--debug=N"; 5 for "--debug"; 0 without) and rest autosave path.
    virtual int debugLevel() const { return 0; }
    virtual std::string restAutosavePath() const { return {}; }
    // A page for the solution ("%s %d" of the caption, else the task's name, else hint 24), shown at once.
    virtual void OpenSolutionPage(const ZEFA::Ptr<ZEFA::KBX::Solution>& solution,
                                  const std::string& caption) {}
    // The frame's run is done: its solution goes to the task container.
    virtual void SolutionFinished(TFrameSol* frame) {}
    // The frame's remote run failed without a result: its page goes.
    virtual void DropRunPage(TFrameSol* frame) {}
    // The alert about an incorrect calculation result.
    virtual void ShowCalcError() {}
    // The step-style menu that both step-style buttons of a solution page drop down, and its fillings:
    // the step levels -1 to 5 or the directions 0 to 2, the current one checked.
    virtual QMenu* pmenuSStyle() { return nullptr; }
    virtual void FillStepLevelMenu(int8_t current) {}
    virtual void FillStepDirectionMenu(uint16_t current) {}

    // The database pane's: the task page while a remote task loads (made active, disabled, hourglass; and
    // given back), the connection dialog (1 OK, 2 cancelled), loading a remote order's task and opening its
    // result page.
    virtual void setTaskPageLoading(bool) {}
    virtual int showConnectionDialog() { return 2; }
    virtual void RestoreTaskFrom(const ZEFA::Ptr<ZEFA::KBX::Solution>&, const std::string&) {}
    virtual void AddRemoteResultPage(const std::string&, const std::string&) {}

    // What the report pages ask of the main window: the file of a report template of the current
    // language (the user's copy in the per-user data folder, else the shipped one), "" when none.
    virtual std::string ReportTemplatePath(const std::string& name) { return {}; }

    // The edit context: the grid and cell whose edit began last, and the cell's text before the edit.
    TAdvStringGrid* editGrid = nullptr;
    int32_t editCol = 0;
    int32_t editRow = 0;
    std::string editOldText;
};

// The main window's services; null until it is made.
IMainFormServices* mainForm();
// The server mode: the main window's "On Server" action is checked.
bool serverMode();
// The main window's action of that object name; null without a main window or such an action.
TAction* mainAction(const char* name);
void setMainForm(IMainFormServices* services);
