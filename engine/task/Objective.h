#pragma once
// The task container ("Objective"): the algorithm, the task and the stored solutions and reports that the
// main window edits, with the task files, the default part files and the checks before a calculation.

#include "engine/model/interfaces/IKubrix.h"
#include "engine/model/interfaces/ITask.h"
#include "engine/model/items/IItem.h"
#include "engine/model/items/ItemList.h"
#include "engine/model/results/PalletVehicle.h"
#include "engine/model/vehicles/VehicleList.h"
#include "engine/task/Report.h"
#include "engine/task/Solution.h"
#include "engine/task/StreamCodes.h"
#include "framework/documents/ReadReport.h"
#include "framework/method/IMethod.h"
#include "framework/storage/StorageBindings.h"
#include "framework/util/WholeFile.h"

#include <functional>
#include <list>
#include <string>

namespace ZEFA {
class XML;
}

namespace ZEFA::KBX {

// The key of the warning a whole task's read gives for each stored result it leaves out.
inline constexpr const char* resultLeftOutKey = "ResultLeftOut";
// The key of the warning that a group of members of different orders is packed ungrouped.
inline constexpr const char* orderVsGroupKey = "order_vs_group";

// One finding of the checks before a calculation: code 1 a warning the run may go past, 2 an error.
struct TaskFinding {
    uint8_t code = 0;
    std::string key;
    std::string text;
};
// Told each finding in its turn; true goes on to the next check.
using FindingAnswer = std::function<bool(const TaskFinding&)>;

class Objective : public virtual ZEFA::IMethod, public virtual ZEFA::Logger, public virtual ZEFA::IStorage {
public:
    // What a task-file reader or writer throws to leave early with a result code.
    struct StreamAbort {
        StreamResult code;
    };

    Objective();
    ~Objective() override;

    std::string typeId() const override { return "Objective"; }
    ZEFA::Root* self() override { return this; }

    // Starts a new task from the defaults.
    virtual void newTask();
    // Completes a container after reading; always true.
    bool initStorage() override;
    // Nothing to lose: no stored solution and no entry in the task's lists.
    virtual bool isEmpty() const;
    // Creates the algorithm when missing and sets its defaults; 0 when none can be made.
    virtual int resetAlgorithm();
    // Speed level 0 to 3; 4 without an algorithm or when no level fits.
    virtual int8_t speed() const;
    virtual int setSpeed(const int8_t& level);
    // Default part files: kind 1 to 4 one part, 0 all four in order; any other kind does nothing.
    virtual void loadDefaults(const char* folder, const int8_t& kind);
    // Answers the result of the write (kind 0: the first failure of the four).
    virtual StreamResult saveDefaults(const char* folder, const int8_t& kind);
    virtual ZEFA::Ptr<VehicleList> vehicles() const;
    // A new vehicle of the kind (0 container ... 4 semi-trailer), not added to any list.
    virtual ZEFA::Ptr<IVehicle> newVehicle(const int8_t& kind, const std::string& name,
                                           const ZEFA::Ptr<IVehicle>& source);
    virtual ZEFA::Ptr<VehicleList> pallets() const;
    virtual ZEFA::Ptr<PalletVehicle> newPallet();
    virtual ZEFA::Ptr<ItemList> items() const;
    virtual ZEFA::Ptr<IItem3d> newItem();
    // A prepared solution over deep copies of the task and the algorithm; not stored.
    virtual ZEFA::Ptr<Solution> newSolution(const char* name);
    // A new report with the name (null: ""); not stored.
    virtual ZEFA::Ptr<Report> newReport(const char* name);
    virtual void addSolution(const ZEFA::Ptr<Solution>& solution);
    virtual void addReport(const ZEFA::Ptr<Report>& report);
    // A copy that keeps one part only.
    virtual ZEFA::Ptr<Objective> partCopy(const int8_t& kind, const ZEFA::Ptr<Solution>& solution);
    // Takes one part of the other container.
    virtual void mergePart(const int8_t& kind, const ZEFA::Ptr<Objective>& other);
    // The first finding of the checks: 0 none, 1 warning, 2 error; key and text are written only on a
    // finding and may be null.
    virtual uint8_t checkTask(const ZEFA::Ptr<Solution>& addPackTarget, std::string* key, std::string* text);
    // Walks the checks in their order and tells `answer` each finding; the walk ends at an error or at a
    // warning the answer refuses, and answers that finding's code, 0 when it went past every check.
    uint8_t walkChecks(const ZEFA::Ptr<Solution>& addPackTarget, const FindingAnswer& answer) const;
    // The last two of those checks alone, each 1 with key and text (when given) or 0. With orders on, a
    // group whose members carry different orders is packed ungrouped (`orderVsGroupKey`); packed only on
    // pallets, items that fit on no pallet type are left behind.
    uint8_t checkOrderGroups(std::string* key, std::string* text) const;
    uint8_t checkPalletsOnly(std::string* key, std::string* text) const;
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;

    // Task files: the format by the first bytes when loading, by the extension when saving. A load
    // that finds faults in the file fails and leaves the container as it was; what the readers report
    // goes to this container's logger and stays at hand in `loadReport`. A whole task keeps its tables
    // when a stored result fails the check of results from outside: that result (with the reports on
    // it) is left out, with a warning `resultLeftOutKey` naming it and the reason.
    StreamResult loadFile(const char* fileName, const int8_t& kind);
    StreamResult loadXml(const char* fileName, const int8_t& kind);
    StreamResult loadPlan(const char* fileName, const int8_t& kind);
    StreamResult loadTxt(const char* fileName, const int8_t& kind);
    StreamResult saveFile(const char* fileName, const int8_t& kind, const ZEFA::Ptr<Solution>& solution,
                          int format);
    StreamResult saveXml(const char* fileName, const int8_t& kind, const ZEFA::Ptr<Solution>& solution);
    StreamResult savePlan(const char* fileName, const int8_t& kind, const ZEFA::Ptr<Solution>& solution);
    StreamResult saveTxt(const char* fileName, const int8_t& kind);

    // What a read of a whole task replaces, kept so that a read refused afterwards can be put back.
    struct Kept {
        ZEFA::Ptr<IKubrix> alg;
        ZEFA::Ptr<ITask> tsk;
        std::list<ZEFA::Ptr<ZEFA::IStorage>> solutions;
        int32_t counters[3] = {0, 0, 0};
        std::string ownFile;
        ZEFA::FileIdentity ownIdentity;
    };
    Kept keep() const;
    void putBack(const Kept& kept);

    // The read report of the last load (null before the first): its errors and warnings, each naming
    // the file and the place in it.
    ZEFA::Ptr<ZEFA::ReadReport> loadReport() const { return lastReport_; }
    // Why the last save could not make or replace its file, naming the file and the system's reason;
    // empty after a save that succeeded or failed for another reason.
    const std::string& saveError() const { return saveError_; }
    // The task file this container last read (loadFile) or wrote whole, empty after a new task. A whole
    // save to it replaces it only while it is the file as this container left it (or is gone), checked
    // right before the replace: else the save fails with streamFileChanged and the file stays as the
    // other writer left it.
    const std::string& ownFile() const { return ownFile_; }
    // Takes the own file as it is now: the next whole save writes over what another wrote there.
    void takeOwnFileAsItIs();
    // Whether a whole save to the file would find it written by another since this container read or
    // wrote it: it is the own file, and another file stands there now.
    bool ownFileChangedAt(const std::string& fileName) const;

    ZEFA::Ptr<IKubrix> createDefaultAlgorithm() const;
    // Add-pack with this container's task, or a fresh preparation when the solution refuses.
    void prepareSolution(const ZEFA::Ptr<Solution>& solution);
    void copySolutionList(Objective& target, ZEFA::CloneMap* map) const;
    // The defaults a new task starts from (empty when not set).
    const ZEFA::Ptr<IKubrix>& defaultAlg() const { return def_alg; }
    const ZEFA::Ptr<VehicleList>& defaultVehicles() const { return def_veh; }
    const ZEFA::Ptr<VehicleList>& defaultPallets() const { return def_pal; }
    const ZEFA::Ptr<ItemList>& defaultItems() const { return def_itm; }

    // Stored references: a setter refuses an object of the wrong interface.
    ZEFA::Ptr<ZEFA::Root> getAlg() const;
    bool setAlg(const ZEFA::Ptr<ZEFA::Root>& ref);
    ZEFA::Ptr<ZEFA::Root> getTsk() const;
    bool setTsk(const ZEFA::Ptr<ZEFA::Root>& ref);

    std::list<ZEFA::Ptr<ZEFA::IStorage>> solutions;
    ZEFA::Ptr<IKubrix> alg;
    ZEFA::Ptr<ITask> tsk;

private:
    class LoadSession;

    StreamResult readXmlFile(const char* fileName, const int8_t& kind);
    // Reads the opened document's object into the part of the file's kind.
    StreamResult readXmlPart(ZEFA::XML& document, const int8_t& fileKind);
    // Fails the read in progress (throws) when its documents reported an error.
    void refuseFaults() const;
    // Fails the read in progress when a solution read as a result holds what no calculation leaves.
    void refuseUnsoundResults(const std::list<ZEFA::Ptr<ZEFA::IStorage>>& read) const;
    // Leaves out the stored results that fail `Solution::readFault`, and the reports on them, each with
    // a warning naming it.
    void leaveOutUnsoundResults();
    // Drops the empty entries that a read left in the task's lists, with a warning.
    void dropEmptyEntries();
    StreamResult loadDefault(const char* folder, const int8_t& kind);
    StreamResult saveDefault(const char* folder, const int8_t& kind);
    // The name names the own file (compared as absolute paths without "." and "..").
    bool isOwnFile(const std::string& fileName) const;

    ZEFA::Ptr<IKubrix> def_alg;
    ZEFA::Ptr<VehicleList> def_veh;
    ZEFA::Ptr<VehicleList> def_pal;
    ZEFA::Ptr<ItemList> def_itm;
    int32_t item_counter = 0;
    int32_t pallet_counter = 0;
    int32_t color_counter = 0;
    // The report of the load in progress, and of the last one.
    ZEFA::Ptr<ZEFA::ReadReport> reading_;
    ZEFA::Ptr<ZEFA::ReadReport> lastReport_;
    std::string saveError_;
    std::string ownFile_;
    ZEFA::FileIdentity ownIdentity_;

public:
    ZEFA_STORAGE(Objective, ZEFA::IStorage)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, alg, getAlg, setAlg)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, tsk, getTsk, setTsk)
    ZEFA_LIST(std::list<ZEFA::Ptr<ZEFA::IStorage>>, solutions, self->solutions)
    ZEFA_STORAGE_END
};

} // namespace ZEFA::KBX
