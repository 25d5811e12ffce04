// Task container: the default part files from which a new task starts.

#include "engine/task/Objective.h"

#include <string>

namespace ZEFA::KBX {

namespace {

// The file of a default part, "" for a kind without one.
const char* defaultPartFileName(int8_t kind) {
    // Each name begins with a slash because it is put straight behind the folder: "conf" and
    // dataAlg give "conf/def_alg.xml", so the folder comes without a trailing slash.
    switch (kind) {
    case dataAlg:
        return "/def_alg.xml";
    case dataVehicles:
        return "/def_veh.xml";
    case dataPallets:
        return "/def_pal.xml";
    case dataItems:
        return "/def_itm.xml";
    default:
        return "";
    }
}

} // namespace

void Objective::loadDefaults(const char* folder, const int8_t& kind) {
    if (kind == dataWhole) {
        // Relies on dataAlg to dataItems being consecutive values. Each part's result is dropped,
        // so a missing file does not keep the next from loading.
        for (int8_t part = dataAlg; part <= dataItems; ++part)
            loadDefaults(folder, part);
        return;
    }
    if (kind >= dataAlg && kind <= dataItems)
        loadDefault(folder, kind);
}

// Reads into a container of its own, so the task being edited is untouched and only the default of
// the given kind changes.
StreamResult Objective::loadDefault(const char* folder, const int8_t& kind) {
    const std::string path = std::string(folder ? folder : "") + defaultPartFileName(kind);
    ZEFA::Ptr<Objective> read(new Objective);
    // What is wrong with a default file reaches this container's logger.
    read->attached = ZEFA::Ptr<ZEFA::ILogger>(currentLogger());
    const StreamResult result = read->loadXml(path.c_str(), kind);
    // loadXml answers a part read with the negated kind, so dataItems (4) comes back as -4. After
    // a failure the default is set to null below instead of keeping the earlier one.
    const bool loaded = result == streamOk || result == -kind;
    switch (kind) {
    case dataAlg:
        def_alg = loaded ? read->alg : ZEFA::Ptr<IKubrix>();
        break;
    case dataVehicles:
        def_veh = loaded ? read->vehicles() : ZEFA::Ptr<VehicleList>();
        break;
    case dataPallets:
        def_pal = loaded ? read->pallets() : ZEFA::Ptr<VehicleList>();
        break;
    default:
        def_itm = loaded ? read->items() : ZEFA::Ptr<ItemList>();
        break;
    }
    return result;
}

StreamResult Objective::saveDefaults(const char* folder, const int8_t& kind) {
    if (kind == dataWhole) {
        StreamResult first = streamOk;
        for (int8_t part = dataAlg; part <= dataItems; ++part) {
            const StreamResult result = saveDefaults(folder, part);
            // Keeps the first result other than streamOk and still saves the remaining parts:
            // streamOk, streamCantOpen, streamOk, streamOk answers streamCantOpen.
            if (first == streamOk)
                first = result;
        }
        return first;
    }
    if (kind < dataAlg || kind > dataItems)
        return streamOk;
    return saveDefault(folder, kind);
}

StreamResult Objective::saveDefault(const char* folder, const int8_t& kind) {
    const std::string path = std::string(folder ? folder : "") + defaultPartFileName(kind);
    // The copy is in force before the file is written, whatever the write answers.
    switch (kind) {
    case dataAlg:
        // Cloned, so that later edits of the task do not reach the defaults.
        def_alg = ZEFA::cloneAs<IKubrix>(alg.get());
        break;
    case dataVehicles:
        def_veh = ZEFA::cloneAs<VehicleList>(vehicles().get());
        break;
    case dataPallets:
        def_pal = ZEFA::cloneAs<VehicleList>(pallets().get());
        break;
    default:
        def_itm = ZEFA::cloneAs<ItemList>(items().get());
        break;
    }
    return saveXml(path.c_str(), kind, ZEFA::Ptr<Solution>());
}

} // namespace ZEFA::KBX
