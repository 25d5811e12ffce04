#pragma once
// One calculation of a task ("Solution"): the algorithm, the task it was given, the working copy that
// the calculation consumes ("rest") and the result itself, with its status, option text, quality record
// and recommendations. Every calculation of the program runs through `run`.

#include "engine/model/interfaces/IKubrix.h"
#include "engine/model/interfaces/ITask.h"
#include "engine/model/items/IItemType.h"
#include "engine/model/items/ItemType.h"
#include "engine/model/results/PackResult.h"
#include "engine/task/TaskSimple.h"
#include "framework/method/IMethod.h"

#include <list>
#include <string>

namespace ZEFA::KBX {

// The flags of a solution's option text.
struct SolutionOptions {
    bool recomm = false;
    bool select = false;
    bool addpack = false;
};

// Status codes of a solution; above 8 the calculation failed.
enum SolutionStatus : int32_t {
    solNew = 0,
    solReady = 1,
    solRunning = 2,
    solDone = 3,
    solSuccess = 4,
    solOverload = 5,
    solUnderload = 6,
    solCanceled = 7,
    solFailed = 9,
    solCheckFailed = 10,
    solTimeout = 11,
};

// Whether a calculation with this status finished: done, or done with recommendations (4, 5 or 6).
inline bool finishedStatus(int32_t status) {
    return status >= solDone && status <= solUnderload;
}

// A calculation counts pieces in signed 32 bits: a task or a result holds at most this many.
inline constexpr uint64_t maxRunPieces = 2147483647;

// The items of the list added with their quantities (goods level, factor 1).
ItemQMap makeItemQMap(const ZEFA::Ptr<ItemList>& list);

class Solution : public PackResult, public virtual ZEFA::IMethod {
public:
    // One recommendation: add (positive) or take out (negative) pieces of an item type.
    struct Recom {
        Recom();
        // Parsed from one line "<id>\t<name>\t<quantity>" or "<name>\t<quantity>".
        explicit Recom(const std::string& line);
        Recom(const Recom& other);
        Recom(const ZEFA::Ptr<IItemType>& type, int32_t index, int32_t quantity,
              const ZEFA::Ptr<Solution>& solution);
        Recom& operator=(const Recom& other);
        ~Recom();

        // "<id>\t<name>\t<quantity>\n", a positive quantity with "+".
        std::string text() const;
        // The item type's volume times the quantity; 0.0 without a type.
        double volume() const;

        std::string id;
        std::string name;
        int32_t quantity = 0;
        ZEFA::Ptr<IItemType> itemType;
        ZEFA::Ptr<Solution> solution;
    };

    Solution(int32_t successMin = 0, int32_t successMax = 0);
    Solution(const Solution&) = delete;
    Solution& operator=(const Solution&) = delete;

    std::string typeId() const override { return "Solution"; }
    ZEFA::Root* self() override { return this; }
    // Restores each element's record of its items from the rest's loaded counts; always true.
    bool initStorage() override;
    // The stored record of the last finished calculation.
    ResultQuality quality() const override { return qualityRecord; }
    // Free space of the loaded vehicles plus the volume of the unused ones; -1.0 when unlimited.
    double freeVolume() const override;
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;
    // A deep copy for a report built on another thread beside the page that shows this solution: it
    // shares no object with this one, and a report over it reads as one over this. The task and the rest
    // are copied first, so that their items are made in the order of their lists, as the run and a read
    // made them, and what orders items by creation orders the copy's alike; the recommendations keep
    // copies of their item types (a plain copy leaves them out, and with them their volumes), not their
    // solutions.
    ZEFA::Ptr<Solution> reportCopy() const;

    // Whether a calculation can start.
    bool checkReady() const;
    // The status code; a new solution found ready becomes 1.
    int32_t status();
    void markCanceled() { status_value = solCanceled; }
    // Makes the working task, a cleaned deep copy of the task, and empties the result.
    void prepare();
    // The calculation; every exception is turned into a status and a log entry. Under a deadline the
    // calculation has the first half of the time; when it passes that, a plan made without blocks in the
    // second half is kept, so that a run that leaves that plan its time ends with a plan.
    void run();
    static SolutionOptions parseOptions(const std::string& text);
    // The calculation proper, with or without the recommendation step.
    void finish(bool recomm);
    // Placement check (the loads within their tonnages when the algorithm weighs) and the count of every
    // item by name: the task's pieces are those the result carries and those left.
    bool checkResult() const;
    // What any calculation leaves, also one stopped part way: the placement check, and of no item more
    // pieces carried and left than the task holds.
    bool checkPartialResult() const;
    // Why a result read from a file or the service cannot be shown; empty when it can. Its status is 1
    // or one a calculation ends with, every placed box lies inside its vehicle (its pallet's within the
    // pallet), every placed block holds pieces, the pieces loaded stay within what a calculation counts,
    // the result passes `checkResult` when its calculation finished, `checkPartialResult` whatever else
    // its status, and the rest keeps of each pallet row the task's stock less the pallets it holds.
    std::string readFault() const;
    // Tries each vehicle alone and keeps the best.
    void select(bool recomm);
    // Prepares packing another task into the existing result; false when a new calculation is needed.
    bool addPack(const ZEFA::Ptr<ITask>& other);
    // The calculation once, its exceptions turned into a status and a log entry.
    void runOnce();
    // The calculation as the options choose it: select or finish.
    void calculate();
    // Calculates `plan`, a copy of this solution made before its calculation, silently under this
    // solution's time limit with blocks of one piece (no block search); whether it finished.
    bool planWithoutBlocks(Solution& plan) const;
    // Moves the other solution's content here; the other one is left failed and empty.
    void takeFrom(const ZEFA::Ptr<Solution>& other);

    // The recommendation step and its procedures.
    void recommend();
    Recom recommendType(const ZEFA::Ptr<ITask>& taskCopy, const ZEFA::Ptr<ItemType>& type,
                        const int32_t& number);
    Recom recommendAddPack(const ZEFA::Ptr<ITask>& taskCopy, const ZEFA::Ptr<ItemType>& type, uint32_t limit,
                           const int32_t& number);
    Recom recommendSearch(const ZEFA::Ptr<ITask>& taskCopy, const ZEFA::Ptr<ItemType>& type, uint32_t limit,
                          const int32_t& number);
    ZEFA::Ptr<Solution> stubTrial(const ZEFA::Ptr<ITask>& taskCopy, const ZEFA::Ptr<ItemType>& type,
                                  const uint32_t& pieces);
    // Drops weak records and answers the measure.
    int32_t filterRecommendations();
    int32_t averageRecommendation() const;

    // Stored references: a setter refuses an object of the wrong interface.
    ZEFA::Ptr<ZEFA::Root> getAlg() const;
    bool setAlg(const ZEFA::Ptr<ZEFA::Root>& ref);
    ZEFA::Ptr<ZEFA::Root> getTask() const;
    bool setTask(const ZEFA::Ptr<ZEFA::Root>& ref);
    ZEFA::Ptr<ZEFA::Root> getRest() const;
    bool setRest(const ZEFA::Ptr<ZEFA::Root>& ref);
    // The records as lines, each followed by an empty line; reading keeps non-zero quantities.
    std::string getRecommend() const;
    bool setRecommend(const std::string& text);

    ResultQuality qualityRecord;
    std::string options;
    int32_t status_value = solNew;
    ZEFA::Ptr<IKubrix> alg;
    ZEFA::Ptr<ITask> task;
    ZEFA::Ptr<ITask> rest;
    std::list<Recom> recommendations;
    std::string user;
    std::string host;
    int32_t successMin;
    int32_t successMax;

    ZEFA_STORAGE(Solution, PackResult)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, alg, getAlg, setAlg)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, task, getTask, setTask)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, rest, getRest, setRest)
    ZEFA_FUNC(std::string, recommend, getRecommend, setRecommend)
    ZEFA_ATTR(int32_t, status_value, status_value)
    ZEFA_ATTR(std::string, user_value, user)
    ZEFA_ATTR(std::string, host_value, host)
    ZEFA_ATTR(int32_t, success_min_value, successMin)
    ZEFA_ATTR(int32_t, success_max_value, successMax)
    ZEFA_ATTR(std::string, func_value, options)
    ZEFA_STORAGE_END
};

} // namespace ZEFA::KBX
