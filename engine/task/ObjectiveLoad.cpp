// Task container: opening task files, by their first bytes, into the whole task or one part of it. A read
// that fails leaves the container as it was.

#include "engine/task/Objective.h"
#include "engine/task/X3D.h"
#include "engine/task/XMLAdapterKBX.h"
#include "framework/documents/TXT.h"
#include "framework/documents/XML.h"

#include <cstring>
#include <fstream>

namespace ZEFA::KBX {

namespace {

constexpr int8_t noKindOfName = -1;

// The data kind whose object name the text is, exactly; -1 for any other text.
int8_t kindOfObjectName(const std::string& name) {
    for (int8_t kind = 0; kind <= 7; ++kind)
        if (name == dataKindName(kind))
            return kind;
    return noKindOfName;
}

bool loadSucceeded(StreamResult result) {
    return result >= -8 && result <= 0;
}

// Reads the document's object into a list in place; a failed read puts the list's entries back.
template <class Entries, class Document>
void readListKeepingEntries(Document& document, ZEFA::IStorage* list, Entries& entries) {
    const Entries saved = entries;
    try {
        document >> list;
    } catch (...) {
        entries = saved;
        throw;
    }
}

} // namespace

StreamResult Objective::loadFile(const char* fileName, const int8_t& kind) {
    char header[101] = {};
    std::streamsize count = 0;
    {
        std::ifstream in(fileName, std::ios_base::in | std::ios_base::binary);
        if (!in.is_open())
            return streamCantOpen;
        in.read(header, 100);
        count = in.gcount();
    }
    if (count < 4)
        return streamBadFormat;
    const std::string text(header, strnlen(header, static_cast<size_t>(count)));
    if (std::memcmp(header, "<?xm", 4) == 0) {
        if (text.find("<zefa") != std::string::npos || text.find("<kbx") == std::string::npos)
            return loadXml(fileName, kind);
        return loadPlan(fileName, kind);
    }
    if (std::memcmp(header, "#kbx", 4) == 0)
        return loadTxt(fileName, kind);
    return streamBadFormat;
}

StreamResult Objective::loadXml(const char* fileName, const int8_t& kind) {
    try {
        int8_t fileKind = noKindOfName;
        {
            ZEFA::XML document(fileName, std::ios_base::in, std::string(), std::string(), "windows-1251");
            document.adapter = ZEFA::Ptr<ZEFA::IXMLAdapter>(new XMLAdapterKBX);
            if (!document.ready())
                throw StreamAbort{streamCantOpen};
            fileKind = kindOfObjectName(document.objectName);
            if (fileKind == noKindOfName)
                throw StreamAbort{streamBadFormat};
            if (kind != dataWhole && fileKind != dataWhole && kind != fileKind)
                throw StreamAbort{streamBadData};
            if (fileKind != dataWhole || kind == dataWhole) {
                const StreamResult result = readXmlPart(document, fileKind);
                document.close();
                return result;
            }
        }
        // A whole task asked for one part: read into a container of its own, then take the part.
        ZEFA::Ptr<Objective> whole(new Objective);
        const StreamResult inner = whole->loadXml(fileName, dataWhole);
        if (!loadSucceeded(inner))
            return inner;
        mergePart(kind, whole);
        return static_cast<StreamResult>(-kind);
    } catch (const StreamAbort& abort) {
        return abort.code;
    } catch (...) {
        return streamIOError;
    }
}

StreamResult Objective::readXmlPart(ZEFA::XML& document, const int8_t& fileKind) {
    switch (fileKind) {
    case dataWhole: {
        const ZEFA::Ptr<IKubrix> savedAlg = alg;
        const ZEFA::Ptr<ITask> savedTsk = tsk;
        const std::list<ZEFA::Ptr<ZEFA::IStorage>> savedSolutions = solutions;
        const int32_t savedCounters[3] = {item_counter, pallet_counter, color_counter};
        try {
            document >> static_cast<ZEFA::IStorage*>(this);
        } catch (...) {
            alg = savedAlg;
            tsk = savedTsk;
            solutions = savedSolutions;
            item_counter = savedCounters[0];
            pallet_counter = savedCounters[1];
            color_counter = savedCounters[2];
            throw;
        }
        break;
    }
    case dataAlg: {
        auto* target = dynamic_cast<ZEFA::IStorage*>(alg.get());
        if (!target)
            throw StreamAbort{streamBadData};
        ZEFA::CloneMap map;
        const ZEFA::Ptr<IKubrix> saved = ZEFA::cloneAs<IKubrix>(alg.get(), &map);
        try {
            document >> target;
        } catch (...) {
            if (saved) {
                ZEFA::Root* back = saved->clone(nullptr, alg.get());
                if (back != static_cast<ZEFA::Root*>(alg.get()))
                    alg = ZEFA::ptr_cast<IKubrix>(ZEFA::Ptr<ZEFA::Root>(back));
            }
            throw;
        }
        break;
    }
    case dataVehicles:
    case dataPallets: {
        const ZEFA::Ptr<VehicleList> list = fileKind == dataVehicles ? vehicles() : pallets();
        if (!list)
            throw StreamAbort{streamBadData};
        readListKeepingEntries(document, list.get(), static_cast<std::list<ZEFA::Ptr<IVehicle>>&>(*list));
        break;
    }
    case dataItems: {
        const ZEFA::Ptr<ItemList> list = items();
        if (!list)
            throw StreamAbort{streamBadData};
        readListKeepingEntries(document, list.get(), list->container());
        break;
    }
    case dataResult:
        throw StreamAbort{streamUnsupported};
    case 6: {
        // Read into a new solution; the stored list changes only when the read succeeded.
        ZEFA::Ptr<Solution> solution(new Solution);
        document >> static_cast<ZEFA::IStorage*>(solution.get());
        solutions.clear();
        solutions.push_back(ZEFA::ptr_cast<ZEFA::IStorage>(solution));
        break;
    }
    default:
        throw StreamAbort{streamBadData};
    }
    return static_cast<StreamResult>(-fileKind);
}

StreamResult Objective::loadPlan(const char* fileName, const int8_t& kind) {
    try {
        X3D document(fileName, 1, std::string(), "UTF-8");
        if (!document.ready())
            return streamCantOpen;
        const StreamResult result = document.readPlan(kind, this);
        document.close();
        return result;
    } catch (const StreamAbort& abort) {
        return abort.code;
    } catch (...) {
        return streamIOError;
    }
}

StreamResult Objective::loadTxt(const char* fileName, const int8_t& kind) {
    try {
        ZEFA::TXT document(fileName, std::ios_base::in, std::string(), std::string());
        if (!document.ready())
            return streamCantOpen;
        if (kindOfObjectName(document.objectName) != dataItems)
            return streamBadFormat;
        // An item file holds items only: any other part asked for is not read from it.
        if (kind != dataWhole && kind != dataItems)
            return streamBadData;
        const ZEFA::Ptr<ItemList> list = items();
        if (!list)
            return streamBadData;
        readListKeepingEntries(document, list.get(), list->container());
        document.close();
        return streamOk;
    } catch (const StreamAbort& abort) {
        return abort.code;
    } catch (...) {
        return streamIOError;
    }
}

} // namespace ZEFA::KBX
