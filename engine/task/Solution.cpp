/*
 * Runs a packing calculation and holds its task, rest, status and recommendations. The control
 * path goes from run through runOnce, which turns what is thrown into a status, to calculate,
 * which lets the options choose between select and finish. Under a deadline a copy made beforehand
 * can be calculated without blocks after a timeout, and takeFrom then moves its plan in. The
 * remaining methods copy the solution and convert its references and recommendations for storage.
 */
#include "engine/task/Solution.h"

#include "engine/algorithms/packer/KubrixImpl.h"
#include "engine/model/items/TypedItem.h"
#include "framework/genetic/BaseState.h"
#include "framework/logging/LogFunctions.h"
#include "framework/logging/MutedLogger.h"
#include "framework/object/RootFactory.h"
#include "framework/util/CalendarClock.h"
#include "framework/util/TimeUtils.h"

#include <cstdarg>
#include <sstream>

namespace ZEFA::KBX {

ZEFA_STORAGE_DEFINE(Solution)

namespace {

// A reference setter's rule: null clears, an object without the interface is refused.
template <class I> bool setSolutionRef(ZEFA::Ptr<I>& member, const ZEFA::Ptr<ZEFA::Root>& ref) {
    if (!ref) {
        member = nullptr;
        return true;
    }
    I* typed = ZEFA::fastCast<I>(ref.get());
    if (!typed)
        return false;
    // Reached for a fitting object alone; a refused one leaves the member as it was.
    member = typed;
    return true;
}

// The keyed text of a log entry, as logError would format it.
std::string keyedLogText(ZEFA::ILogger* logger, const std::string& key, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = ZEFA::formatKeyed(logger, key, format, args);
    va_end(args);
    return text;
}

// Gives a method the first half of its time, from its start to its deadline, for as long as it lives;
// the whole time comes back however the scope is left.
class HalvedDeadline {
public:
    explicit HalvedDeadline(ZEFA::IMethod& method) : method_(method), end_(method.deadline) {
        // A start of 100 and an end of 500 give a middle of 300. Adding half the difference to the
        // start avoids the sum of two large times.
        method_.deadline = method_.startTime + (end_ - method_.startTime) / 2;
    }
    ~HalvedDeadline() { method_.deadline = end_; }
    HalvedDeadline(const HalvedDeadline&) = delete;
    HalvedDeadline& operator=(const HalvedDeadline&) = delete;

private:
    ZEFA::IMethod& method_;
    const int64_t end_;
};

// Members are held by their interfaces, while storage works with Root, so the handle is converted
// by a cast. A null member gives a null reference.
template <class I> ZEFA::Ptr<ZEFA::Root> rootOf(const ZEFA::Ptr<I>& member) {
    return member ? ZEFA::Ptr<ZEFA::Root>(ZEFA::fastCast<ZEFA::Root>(member.get())) : nullptr;
}

} // namespace

ItemQMap makeItemQMap(const ZEFA::Ptr<ItemList>& list) {
    ItemQMap map;
    if (list)
        list->addContentsToItemQMap(map, 1);
    return map;
}

Solution::Solution(int32_t successMin, int32_t successMax)
    : task(new TaskSimple), successMin(successMin), successMax(successMax) {
    ZEFA::Ptr<ZEFA::Root> made = ZEFA::RootFactory::instance().create("AlgParam");
    // If the made object lacks the IKubrix interface, the algorithm stays null and checkReady
    // answers false.
    alg = ZEFA::fastCast<IKubrix>(made.get());
}

bool Solution::checkReady() const {
    if (!alg || !task)
        return false;
    const ZEFA::Ptr<ItemList> items = task->items();
    if (!items)
        return false;
    const ZEFA::Ptr<VehicleList> vehicles = task->vehicles();
    if (!vehicles)
        return false;
    // An empty item list is accepted as long as the task has item types.
    if (items->empty()) {
        const ZEFA::Ptr<ItemTypeList> types = task->itemTypes();
        if (!types || types->empty())
            return false;
    }
    // A task without vehicles is still ready when this solution already holds elements or the task
    // offers pallets.
    if (vehicles->empty() && empty()) {
        const ZEFA::Ptr<VehicleList> pallets = task->pallets();
        if (!pallets || pallets->empty())
            return false;
    }
    return true;
}

int32_t Solution::status() {
    // Readiness is looked at while the status is solNew and at no other time, so a later status is
    // not overwritten by asking for it.
    if (status_value == solNew && checkReady())
        status_value = solReady;
    return status_value;
}

void Solution::prepare() {
    // The rest starts as a copy of the whole task, so changes to it leave the task as it was
    // given. Without a task there is no rest.
    rest = task ? ZEFA::cloneAs<ITask>(task.get(), nullptr) : nullptr;
    if (rest)
        rest->removeEmpty();
    clear();
    status_value = solReady;
}

void Solution::run() {
    if (deadline == 0) {
        runOnce();
        return;
    }
    // The copy has to be made before the first attempt, which changes this solution.
    const ZEFA::Ptr<Solution> spare(ZEFA::cloneAs<Solution>(this, nullptr));
    {
        const HalvedDeadline half(*this);
        runOnce();
    }
    // The second attempt is made after a timeout alone. If it brings no finished plan, the
    // solution keeps the state and the timeout status of the first attempt.
    if (status_value != solTimeout || !spare || !planWithoutBlocks(*spare))
        return;
    // takeFrom also brings the spare's algorithm, whose block parameter was changed for the second
    // attempt. Putting the own one back keeps the caller's settings.
    const ZEFA::Ptr<IKubrix> own = alg;
    takeFrom(spare);
    alg = own;
    // Counted from the common start, so the time covers both attempts and not the second alone.
    setWorkTime(ZEFA::calendarSeconds(startTime));
    ZEFA::logWarning(this, "Solution_timeoutPlan",
                     "The calculation passed the middle of its time: the plan made without blocks in the "
                     "rest of it is kept.");
}

// Calculates the given plan and answers whether it can replace the timed-out one; this solution
// itself is not changed. A standard exception, a further timeout among them, means no plan.
bool Solution::planWithoutBlocks(Solution& plan) const {
    if (!plan.alg)
        return false;
    // Its log would repeat the calculation's; its progress and a stop go as the calculation's do.
    plan.attached = new ZEFA::MutedLogger(currentLogger());
    // The copy gets the same start and the full deadline, so it has what is left of the time. With
    // a start of 100 and a deadline of 500, a first attempt stopped at 300 leaves 200.
    plan.startTime = startTime;
    plan.deadline = deadline;
    plan.alg->setParam(KubrixImpl::blockStaffParam, true, 1);
    // A stop goes on to the calculation's caller.
    try {
        plan.calculate();
    } catch (const std::exception&) {
        return false;
    }
    // A calculation that returns normally may still have no usable outcome, so the status decides.
    return finishedStatus(plan.status_value);
}

void Solution::calculate() {
    const SolutionOptions flags = parseOptions(options);
    if (flags.select)
        select(flags.recomm);
    else
        finish(flags.recomm);
}

// Errors end here as a status, except for what the logger raises in the last handler. The timeout
// handler stands first because run looks for solTimeout before it tries again.
void Solution::runOnce() {
    ZEFA::Logger* log = this;
    try {
        calculate();
    } catch (const ZEFA::DeadLineException&) {
        ZEFA::logWarning(log, "Solution_timeout", "Solution was canceled by timeout.");
        status_value = solTimeout;
    } catch (const std::exception& e) {
        ZEFA::logError(log, "Solution_exception", "Solution was stoped by exception: %s.", e.what());
        status_value = solFailed;
    } catch (...) {
        // The thread's stop comes here, and its logger raises it again from this very entry. The entry
        // goes to the logger directly: logError would swallow what the logger raises.
        if (ZEFA::ILogger* current = currentLogger())
            current->error(keyedLogText(current, "Solution_unhandled", "Solution was stoped by unhandled."),
                           "Solution_unhandled");
        // Reached when the logger returns normally, or when there is none.
        status_value = solFailed;
    }
}

// The words are separated by white space; their order does not matter, repeats change nothing and
// unknown words are skipped. The text "-s --recomm" sets select and recomm.
SolutionOptions Solution::parseOptions(const std::string& text) {
    SolutionOptions flags;
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        if (word == "-r" || word == "--recomm")
            flags.recomm = true;
        else if (word == "-s" || word == "--select")
            flags.select = true;
        else if (word == "-a" || word == "--addpack")
            flags.addpack = true;
    }
    return flags;
}

// Before the base class finishes the loading, the elements get back their link to the items of the
// rest. The packed pieces are found from the difference in quantity.
bool Solution::initStorage() {
    const ZEFA::Ptr<ItemList> items = rest ? rest->items() : nullptr;
    const ZEFA::Ptr<ItemTypeList> types = rest ? rest->itemTypes() : nullptr;
    if (items && !items->empty() && types && !types->empty()) {
        ItemQMap packed;
        for (const ZEFA::Ptr<IItem>& item : *items) {
            const auto* element = ZEFA::fastCast<const Item3dElem>(item.get());
            // An item that began with 10 pieces and has 4 left counts as 6 packed. Adding instead
            // of assigning lets an item that is listed twice keep both counts.
            if (element && element->quantity_value < element->initial_quantity)
                packed[item] += element->initial_quantity - element->quantity_value;
        }
        if (!packed.empty())
            for (const ZEFA::Ptr<PackResultElement>& e : container())
                if (e)
                    e->assignUniversalItems(items, packed);
    }
    return ZEFA::IStorage::initStorage();
}

double Solution::freeVolume() const {
    const double inside = PackResult::freeVolume();
    // Without a rest or its vehicle list the free space inside the loaded elements is the whole
    // answer.
    const ZEFA::Ptr<VehicleList> vehicles = rest ? rest->vehicles() : nullptr;
    if (!vehicles)
        return inside;
    const double unused = vehicles->totalVolume();
    // Unlimited on either side stays unlimited rather than a sum with -1.0.
    if (unused == -1.0 || inside == -1.0)
        return -1.0;
    return inside + unused;
}

// Moves a result over and leaves the other solution marked as failed, without recommendations,
// user and host. The algorithm, the task and the rest are not copied: both solutions refer to the
// same objects afterwards.
void Solution::takeFrom(const ZEFA::Ptr<Solution>& other) {
    // Taking from itself would clear its own recommendations, user and host further down.
    if (!other || other.get() == this)
        return;
    takeOver(ZEFA::Ptr<PackResult>(other));
    qualityRecord = other->qualityRecord;
    status_value = other->status_value;
    other->status_value = solFailed;
    alg = other->alg;
    task = other->task;
    rest = other->rest;
    recommendations = other->recommendations;
    other->recommendations.clear();
    user = other->user;
    host = other->host;
    other->user.clear();
    other->host.clear();
    successMin = other->successMin;
    successMax = other->successMax;
}

// Hand-written: also copies the quality record and the recommendations, which are not stored as such.
ZEFA::Root* Solution::clone(ZEFA::CloneMap* map, ZEFA::Root* target) const {
    ZEFA::CloneMap local;
    // All parts are cloned through one map, the caller's or a local one, so that an object met
    // twice can be copied once.
    ZEFA::CloneMap* used = map ? map : &local;
    auto* copy = ZEFA::fastCast<Solution>(target);
    if (!copy)
        copy = new Solution;
    copyElements(*copy, used);
    copy->work_time = work_time;
    copy->alg = alg ? ZEFA::cloneAs<IKubrix>(alg.get(), used) : nullptr;
    copy->task = task ? ZEFA::cloneAs<ITask>(task.get(), used) : nullptr;
    copy->rest = rest ? ZEFA::cloneAs<ITask>(rest.get(), used) : nullptr;
    copy->qualityRecord = qualityRecord;
    // When the target is this very solution, clearing the references below would damage the
    // original.
    if (copy != this) {
        copy->recommendations = recommendations;
        for (Recom& r : copy->recommendations) {
            // These references still point to objects of the original, so the copy drops them.
            // reportCopy fills the item type in again.
            r.itemType = nullptr;
            r.solution = nullptr;
        }
    }
    copy->status_value = status_value;
    copy->user = user;
    copy->host = host;
    copy->successMin = successMin;
    copy->successMax = successMax;
    copy->options = options;
    ZEFA::copyBaseState(*this, *copy);
    ZEFA::recordClone(used, this, copy);
    return copy;
}

// Makes a copy whose recommendations point to its own item types. The task and the rest are cloned
// first through the shared map, and the clone of the solution and the lookup of the types then go
// through the same map.
ZEFA::Ptr<Solution> Solution::reportCopy() const {
    ZEFA::CloneMap map;
    const ZEFA::Ptr<ITask> taskCopy(task ? ZEFA::cloneAs<ITask>(task.get(), &map) : nullptr);
    const ZEFA::Ptr<ITask> restCopy(rest ? ZEFA::cloneAs<ITask>(rest.get(), &map) : nullptr);
    const ZEFA::Ptr<Solution> copy(ZEFA::cloneAs<Solution>(this, &map));
    // The two lists are walked in step, which relies on clone keeping the number and the order of
    // the recommendations.
    auto source = recommendations.begin();
    for (Recom& r : copy->recommendations) {
        if (source->itemType)
            r.itemType = ZEFA::cloneAs<IItemType>(source->itemType.get(), &map);
        ++source;
    }
    return copy;
}

ZEFA::Ptr<ZEFA::Root> Solution::getAlg() const {
    return rootOf(alg);
}

bool Solution::setAlg(const ZEFA::Ptr<ZEFA::Root>& ref) {
    return setSolutionRef(alg, ref);
}

ZEFA::Ptr<ZEFA::Root> Solution::getTask() const {
    return rootOf(task);
}

bool Solution::setTask(const ZEFA::Ptr<ZEFA::Root>& ref) {
    return setSolutionRef(task, ref);
}

ZEFA::Ptr<ZEFA::Root> Solution::getRest() const {
    return rootOf(rest);
}

bool Solution::setRest(const ZEFA::Ptr<ZEFA::Root>& ref) {
    return setSolutionRef(rest, ref);
}

// The stored form has one line per recommendation, each ended by a line break; setRecommend reads
// it back.
std::string Solution::getRecommend() const {
    std::string text;
    for (const Recom& r : recommendations)
        text += r.text() + "\n";
    return text;
}

// Replaces the whole list and accepts every text. A line whose quantity comes out as 0 recommends
// no change and is dropped.
bool Solution::setRecommend(const std::string& text) {
    recommendations.clear();
    for (const std::string& line : ZEFA::splitString(text, "\n")) {
        Recom r(line);
        if (r.quantity != 0)
            recommendations.push_back(r);
    }
    return true;
}

} // namespace ZEFA::KBX
