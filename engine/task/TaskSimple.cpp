/*
 * Keeps one calculation task and carries out its list operations: merging another task in, linking
 * items to types and back, dropping empty entries, and deep copying. The four list members may be
 * null, since the setters accept that, so the operations test them before use. Types are handled
 * before items wherever both are copied, and one clone map carries the link between them. The
 * stored list references pass through one shared checked setter.
 */
#include "engine/task/TaskSimple.h"

#include "engine/model/items/TypedLists.h"
#include "framework/genetic/BaseState.h"
#include "framework/util/CalendarClock.h"
#include "framework/util/Random.h"
#include "framework/util/TimeUtils.h"

#include <cstdio>

namespace ZEFA::KBX {

ZEFA_STORAGE_DEFINE(TaskSimple)

namespace {

// A list setter's rule: null clears, an object of another class is refused.
template <class L> bool setTaskList(ZEFA::Ptr<L>& member, const ZEFA::Ptr<ZEFA::Root>& ref) {
    if (!ref) {
        member = nullptr;
        return true;
    }
    // The cast comes before the assignment, so a refused object leaves the member's old list in
    // place.
    L* typed = ZEFA::fastCast<L>(ref.get());
    if (!typed)
        return false;
    member = typed;
    return true;
}

} // namespace

TaskSimple::TaskSimple()
    : vlist(new VehicleList), plist(new VehicleList), tlist(new ItemTypeList), ilist(new ItemList),
      create_time(ZEFA::DateTime::fromTime(ZEFA::currentLocalTime())) {
    // Every task reseeds the thread's generator from the clock and keeps one draw as its key.
    ZEFA::randomSeed(static_cast<uint32_t>(ZEFA::calendarNow()));
    // Eight hex digits and the terminator need nine of the sixteen characters; a draw of 255 gives
    // "000000FF".
    char key[16];
    std::snprintf(key, sizeof key, "%08X", static_cast<unsigned>(ZEFA::randomNext()));
    random_key = key;
}

// Two vehicle entries and 15 pieces in four item entries give "v/i/t=2/015/004". Numbers above 999
// only widen the text, and the longest result still fits the buffer.
std::string TaskSimple::label() const {
    if (!ilist || !vlist)
        return std::string();
    char text[64];
    std::snprintf(text, sizeof text, "v/i/t=%d/%03u/%03u", static_cast<int>(vlist->size()),
                  ilist->availableQuantity(), ilist->countItems(false));
    return text;
}

// The lists are emptied in place, not replaced, so whoever shares a list object sees it empty too.
void TaskSimple::clearLists() {
    if (vlist)
        vlist->clear();
    if (plist)
        plist->clear();
    if (ilist)
        ilist->clear();
    if (tlist)
        tlist->clear();
}

// Only the time is set; the status stays as it was.
void TaskSimple::confirm() {
    confirm_time = ZEFA::DateTime::fromTime(ZEFA::currentLocalTime());
}

// Nothing changes unless the other task has both an item and a vehicle list. Types and items are
// added as copies, while the vehicle entries are appended as the same objects, which both tasks
// then share.
void TaskSimple::addTask(const ZEFA::Ptr<ITask>& other) {
    if (!other)
        return;
    const ZEFA::Ptr<ItemList> otherItems = other->items();
    const ZEFA::Ptr<VehicleList> otherVehicles = other->vehicles();
    if (!otherItems || !otherVehicles)
        return;
    // The other task's entries are taken first: the other task may be this one or share its lists.
    const ItemTypeList::Container otherTypes =
        other->itemTypes() ? other->itemTypes()->container() : ItemTypeList::Container();
    const ZEFA::Ptr<ItemList> itemSnapshot(new ItemList);
    // Copying the container keeps the source fixed while the own list grows. A task with three
    // vehicles added to itself ends with six entries.
    itemSnapshot->container() = otherItems->container();
    const VehicleList::Container vehicleSnapshot = otherVehicles->container();
    const ZEFA::Ptr<VehicleList> otherPallets = other->pallets();

    // The map filled by the type copies is handed on to the item append, so the types must be
    // cloned first.
    ZEFA::CloneMap map;
    if (!otherTypes.empty()) {
        if (!tlist)
            tlist = new ItemTypeList;
        for (const ZEFA::Ptr<ItemType>& type : otherTypes)
            tlist->push_back(type ? ZEFA::Ptr<ItemType>(ZEFA::cloneAs<ItemType>(type.get(), &map)) : nullptr);
    }
    if (!ilist)
        ilist = new ItemList;
    ilist->appendWithShiftedOrders(itemSnapshot, &map);
    // Pallets are replaced by a deep copy of the other task's list, or by null when it has none.
    plist = otherPallets ? ZEFA::deepCopy(otherPallets) : nullptr;
    if (!vlist)
        vlist = new VehicleList;
    for (const ZEFA::Ptr<IVehicle>& vehicle : vehicleSnapshot)
        vlist->push_back(vehicle);
}

void TaskSimple::bindItemTypes() {
    if (ilist)
        ilist = typifyItemList(*ilist, tlist);
}

// The items are rebuilt while the types are still there, and only then is the type list emptied.
// Afterwards the type list is never null.
void TaskSimple::unbindItemTypes() {
    if (ilist)
        ilist = makeItemList(*ilist);
    if (tlist)
        tlist->clear();
    else
        tlist = new ItemTypeList;
}

void TaskSimple::removeEmpty() {
    if (ilist)
        ilist->removeEmpty();
    if (vlist)
        vlist->removeEmpty();
    if (plist)
        plist->removeEmpty();
}

// Hand-written: also copies the auxiliary values and random key, which are not stored.
ZEFA::Root* TaskSimple::clone(ZEFA::CloneMap* map, ZEFA::Root* target) const {
    // A target that is no TaskSimple is left alone and a new task is made, so callers must go on
    // with the returned pointer.
    auto* copy = ZEFA::fastCast<TaskSimple>(target);
    if (!copy)
        copy = new TaskSimple;
    ZEFA::CloneMap local;
    ZEFA::CloneMap* used = map ? map : &local;
    copy->m_name = m_name;
    copy->m_descr = m_descr;
    // Types before items, through one map, so the copied items share the copied types.
    copy->vlist = ZEFA::cloneAs<VehicleList>(vlist.get(), used);
    copy->plist = ZEFA::cloneAs<VehicleList>(plist.get(), used);
    copy->tlist = ZEFA::cloneAs<ItemTypeList>(tlist.get(), used);
    copy->ilist = ZEFA::cloneAs<ItemList>(ilist.get(), used);
    copy->create_time = create_time;
    copy->confirm_time = confirm_time;
    copy->m_prio = m_prio;
    copy->m_status = m_status;
    copy->aux_text1 = aux_text1;
    copy->aux_number1 = aux_number1;
    copy->aux_number2 = aux_number2;
    copy->aux_text2 = aux_text2;
    copy->aux_short = aux_short;
    // Replaces the key that the constructor drew for a new copy, so source and copy carry the same
    // one.
    copy->random_key = random_key;
    ZEFA::copyBaseState(*this, *copy);
    ZEFA::recordClone(used, this, copy);
    return copy;
}

ZEFA::Ptr<ZEFA::Root> TaskSimple::getVlist() const {
    return ZEFA::Ptr<ZEFA::Root>(vlist);
}

bool TaskSimple::setVlist(const ZEFA::Ptr<ZEFA::Root>& ref) {
    return setTaskList(vlist, ref);
}

ZEFA::Ptr<ZEFA::Root> TaskSimple::getPlist() const {
    return ZEFA::Ptr<ZEFA::Root>(plist);
}

bool TaskSimple::setPlist(const ZEFA::Ptr<ZEFA::Root>& ref) {
    return setTaskList(plist, ref);
}

ZEFA::Ptr<ZEFA::Root> TaskSimple::getTlist() const {
    return ZEFA::Ptr<ZEFA::Root>(tlist);
}

bool TaskSimple::setTlist(const ZEFA::Ptr<ZEFA::Root>& ref) {
    return setTaskList(tlist, ref);
}

ZEFA::Ptr<ZEFA::Root> TaskSimple::getIlist() const {
    return ZEFA::Ptr<ZEFA::Root>(ilist);
}

bool TaskSimple::setIlist(const ZEFA::Ptr<ZEFA::Root>& ref) {
    return setTaskList(ilist, ref);
}

} // namespace ZEFA::KBX
