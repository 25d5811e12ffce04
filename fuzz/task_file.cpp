// Fuzz harness of the task files as the program opens them (Objective::loadFile, XML, TXT and loading-plan
// files of every kind): the first byte picks the part asked for, the rest is the file. A load that fails
// must leave the task as it was, and one that succeeds must leave no empty entry in the task's lists. What
// Open tells of the file before reading it (`peekTaskFile`) must agree with what a read as the task found.
#include "FuzzTargets.h"
#include "engine/model/vehicles/CreateVehicle.h"
#include "engine/task/Objective.h"
#include "engine/task/StorageText.h"
#include "engine/task/TaskFilePeek.h"
#include "framework/documents/IOF.h"

using namespace ZEFA;
using namespace ZEFA::KBX;

namespace {

// The task a file is opened over: one vehicle and one item.
Ptr<Objective> smallTask() {
    Ptr<Objective> o(new Objective);
    Ptr<IVehicle> vehicle = createVehicle(0, nullptr);
    vehicle->setName("v1");
    o->vehicles()->push_back(vehicle);
    Ptr<IItem3d> item = o->newItem();
    item->setName("box");
    o->items()->push_back(ptr_cast<IItem>(item));
    return o;
}

std::string storedForm(const Ptr<Objective>& o) {
    try {
        return objectToXmlText(o.get(), "data", "1.4");
    } catch (const ExceptionXML& e) {
        return e.what();
    }
}

template <class List> bool holdsEmptyEntry(const Ptr<List>& list) {
    if (!list)
        return false;
    for (const auto& entry : *list)
        if (!entry)
            return true;
    return false;
}

// A file read whole as the task (kind 0) held what the peek tells: a refusal by the peek, which is the
// stricter, aside.
void checkPeekAgrees(const std::string& path, int8_t kind, StreamResult result) {
    if (kind != dataWhole || result > 0)
        return;
    ReadReport report(path);
    const int8_t peeked = peekTaskFile(path.c_str(), report);
    if (peeked == peekRefused)
        return;
    const bool itemList = taskFileFormat(path.c_str()) == TaskFileFormat::storageTxt;
    if (peeked != (itemList ? int8_t{dataItems} : static_cast<int8_t>(-result)))
        abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    fuzzing::registerTypes();
    static fuzzing::MemoryFile file;
    const std::string& path = file.hold(data + 1, size - 1);
    const int8_t kind = static_cast<int8_t>(data[0] % 9);
    Ptr<Objective> o = smallTask();
    Ptr<fuzzing::DiscardingLogger> logger(new fuzzing::DiscardingLogger);
    o->attached = logger;
    const std::string before = storedForm(o);
    const StreamResult result = o->loadFile(path.c_str(), kind);
    checkPeekAgrees(path, kind, result);
    if (result > 0) {
        if (storedForm(o) != before)
            abort(); // a failed load changed the task
        return 0;
    }
    if (holdsEmptyEntry(o->items()) || holdsEmptyEntry(o->vehicles()) || holdsEmptyEntry(o->pallets()))
        abort();
    for (const Ptr<IStorage>& solution : o->solutions)
        if (!solution)
            abort();
    for (const Ptr<IItem>& item : *o->items())
        fuzzing::walkAnswers(ptr_cast<IStorage>(item));
    (void)storedForm(o);
    return 0;
}
