// Task container: opening task files, by their first bytes, into the whole task or one part of it. A read
// that fails, or whose documents report an error, leaves the container as it was.

#include "engine/task/ItemRowCheck.h"
#include "engine/task/Objective.h"
#include "engine/task/TaskFilePeek.h"
#include "engine/task/X3D.h"
#include "engine/task/XMLAdapterKBX.h"
#include "framework/documents/TXT.h"
#include "framework/documents/XML.h"
#include "framework/documents/XmlByteEncoding.h"
#include "framework/documents/XmlNodes.h"
#include "framework/logging/LogFunctions.h"
#include "framework/util/RegularFile.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace ZEFA::KBX {

namespace {

constexpr int8_t noKindOfName = -1; // what kindOfObjectName answers for any other text

bool loadSucceeded(StreamResult result) {
    return result >= -8 && result <= 0;
}

// Reads the document's object into a list in place; a failed read, or one with faults, puts the list's
// entries back.
template <class Entries, class Document>
void readListKeepingEntries(Document& document, ZEFA::IStorage* list, Entries& entries,
                            const ZEFA::ReadReport& report) {
    const Entries saved = entries;
    try {
        document >> list;
        if (report.failed())
            throw Objective::StreamAbort{streamIOError};
    } catch (...) {
        entries = saved;
        throw;
    }
}

// What a failure means for the file, when its documents said nothing about it.
const char* failureText(StreamResult result) {
    switch (result) {
    case streamCantOpen:
        return "The file does not exist or cannot be read.";
    case streamBadFormat:
        return "The file is no task file that this program reads.";
    case streamBadData:
        return "The file holds another part of a task than the one asked for.";
    case streamUnsupported:
        return "This part of a task is not read from files.";
    default:
        return nullptr;
    }
}

} // namespace

// One load: the read report that every document made meanwhile reports to (a load within a load
// reports to the outer one), and what is left of it when the load ends.
class Objective::LoadSession {
public:
    LoadSession(Objective& owner, const char* fileName) : owner_(owner), outer_(!owner.reading_) {
        if (outer_)
            owner_.reading_ = new ZEFA::ReadReport(fileName ? fileName : "",
                                                   ZEFA::Ptr<ZEFA::ILogger>(owner_.currentLogger()));
        scope_.emplace(owner_.reading_.get());
    }
    ~LoadSession() {
        scope_.reset();
        if (outer_ && owner_.reading_)
            finish(streamIOError);
    }
    LoadSession(const LoadSession&) = delete;
    LoadSession& operator=(const LoadSession&) = delete;

    ZEFA::ReadReport& report() { return *owner_.reading_; }

    // The load's result: a failure when the documents reported an error.
    StreamResult finish(StreamResult result) {
        if (!outer_)
            return result;
        ZEFA::ReadReport& read = report();
        if (loadSucceeded(result) && read.failed())
            result = streamIOError;
        if (!loadSucceeded(result) && read.errors() == 0)
            if (const char* text = failureText(result))
                read.add(false, "LoadFailed", text);
        read.finish();
        owner_.lastReport_ = owner_.reading_;
        owner_.reading_ = nullptr;
        return result;
    }

private:
    Objective& owner_;
    bool outer_;
    std::optional<ZEFA::IOF::LoggerScope> scope_;
};

Objective::Kept Objective::keep() const {
    return Kept{alg, tsk, solutions, {item_counter, pallet_counter, color_counter}, ownFile_, ownIdentity_};
}

void Objective::putBack(const Kept& kept) {
    alg = kept.alg;
    tsk = kept.tsk;
    solutions = kept.solutions;
    item_counter = kept.counters[0];
    pallet_counter = kept.counters[1];
    color_counter = kept.counters[2];
    ownFile_ = kept.ownFile;
    ownIdentity_ = kept.ownIdentity;
}

void Objective::refuseFaults() const {
    if (reading_ && reading_->failed())
        throw StreamAbort{streamIOError};
}

void Objective::refuseUnsoundResults(const std::list<ZEFA::Ptr<ZEFA::IStorage>>& read) const {
    bool unsound = false;
    for (const ZEFA::Ptr<ZEFA::IStorage>& entry : read) {
        const auto* solution = ZEFA::fastCast<const Solution>(entry.get());
        const std::string fault = solution ? solution->readFault() : std::string();
        if (fault.empty())
            continue;
        unsound = true;
        if (reading_)
            reading_->add(false, "ResultCheck", fault);
    }
    if (unsound)
        throw StreamAbort{streamIOError};
}

void Objective::leaveOutUnsoundResults() {
    // Held until the reports on them are found.
    std::vector<ZEFA::Ptr<ZEFA::IStorage>> leftOut;
    uint32_t number = 0;
    for (auto entry = solutions.begin(); entry != solutions.end();) {
        const auto* solution = ZEFA::fastCast<const Solution>(entry->get());
        const std::string fault = solution ? solution->readFault() : std::string();
        number += solution ? 1 : 0;
        if (fault.empty()) {
            ++entry;
            continue;
        }
        if (reading_) {
            std::string place = "stored result " + std::to_string(number);
            if (const std::string name = solution->task ? solution->task->name() : ""; !name.empty())
                place += " \"" + name + "\"";
            reading_->add(true, resultLeftOutKey, fault, place);
        }
        leftOut.push_back(*entry);
        entry = solutions.erase(entry);
    }
    solutions.remove_if([&leftOut](const ZEFA::Ptr<ZEFA::IStorage>& entry) {
        const auto* report = ZEFA::fastCast<const Report>(entry.get());
        return report && std::any_of(leftOut.begin(), leftOut.end(), [report](const auto& solution) {
                   return ZEFA::fastCast<const Solution>(solution.get()) == report->sol.get();
               });
    });
}

void Objective::dropEmptyEntries() {
    const auto drop = [this](uint32_t dropped, const char* list) {
        if (dropped > 0 && reading_)
            reading_->add(true, "LoadEmptyEntries",
                          std::to_string(dropped) + " empty entries of the " + list + " list were dropped.");
    };
    // Only the entries that hold nothing: an entry of no quantity is the user's (a group without sets).
    const auto holesIn = [](auto& list) {
        return static_cast<uint32_t>(list.remove_if([](const auto& entry) { return !entry; }));
    };
    if (const ZEFA::Ptr<ItemList> list = items())
        drop(holesIn(*list), "item");
    if (const ZEFA::Ptr<VehicleList> list = vehicles())
        drop(holesIn(list->container()), "vehicle");
    if (const ZEFA::Ptr<VehicleList> list = pallets())
        drop(holesIn(list->container()), "pallet");
    const size_t stored = solutions.size();
    solutions.remove(nullptr);
    drop(static_cast<uint32_t>(stored - solutions.size()), "stored solution");
}

StreamResult Objective::loadFile(const char* fileName, const int8_t& kind) {
    LoadSession session(*this, fileName);
    // Looked at before the read: a file replaced while it is read makes the next save ask, never the
    // other way round.
    const ZEFA::FileIdentity seen = ZEFA::fileIdentity(fileName ? fileName : "");
    StreamResult result = streamBadFormat;
    switch (taskFileFormat(fileName)) {
    case TaskFileFormat::unreadable:
        if (const std::string refused = ZEFA::notRegularFile(fileName); !refused.empty())
            session.report().add(false, "FileNotRegular", refused);
        return session.finish(streamCantOpen);
    case TaskFileFormat::storageXml:
        result = loadXml(fileName, kind);
        break;
    case TaskFileFormat::plan:
        result = loadPlan(fileName, kind);
        break;
    case TaskFileFormat::storageTxt:
        result = loadTxt(fileName, kind);
        break;
    case TaskFileFormat::unknown:
        // A text whose first bytes tell an encoding no reader here reads is named by it.
        if (const std::string encoding = taskFileStartEncoding(fileName); !encoding.empty())
            session.report().add(false, "XMLEncodingNotRead", ZEFA::XmlByteEncoding::refusal(encoding),
                                 "line 1");
        break;
    }
    result = session.finish(result);
    if (kind == dataWhole && result == streamOk) {
        ownFile_ = fileName;
        ownIdentity_ = seen;
    }
    return result;
}

StreamResult Objective::loadXml(const char* fileName, const int8_t& kind) {
    LoadSession session(*this, fileName);
    const StreamResult result = readXmlFile(fileName, kind);
    // A whole task read as one; the results of a task file taken as results are refused instead.
    if (kind == dataWhole && result == streamOk)
        leaveOutUnsoundResults();
    return session.finish(result);
}

StreamResult Objective::readXmlFile(const char* fileName, const int8_t& kind) {
    try {
        int8_t fileKind = noKindOfName;
        {
            ZEFA::XML document(fileName, std::ios_base::in, std::string(), std::string(), "windows-1251");
            auto* adapter = new XMLAdapterKBX;
            adapter->report = reading_.get();
            document.adapter = ZEFA::Ptr<ZEFA::IXMLAdapter>(adapter);
            if (!document.ready())
                throw StreamAbort{streamCantOpen};
            std::string storage;
            ZEFA::xmlnodes::getProp(document.currentNode, "storage", storage);
            fileKind = kindOfFirstElement(document.objectName, storage);
            if (fileKind == noKindOfName)
                throw StreamAbort{streamBadFormat};
            // A results file's solution is read from a results file only.
            if ((kind != dataWhole && fileKind != dataWhole && kind != fileKind) ||
                (kind == dataSolution && fileKind != dataSolution))
                throw StreamAbort{streamBadData};
            if (fileKind != dataWhole || kind == dataWhole) {
                const StreamResult result = readXmlPart(document, fileKind);
                document.close();
                return result;
            }
        }
        // A whole task asked for one part: read into a container of its own, then take the part.
        ZEFA::Ptr<Objective> whole(new Objective);
        whole->reading_ = reading_;
        const StreamResult inner = whole->readXmlFile(fileName, dataWhole);
        whole->reading_ = nullptr;
        if (!loadSucceeded(inner))
            return inner;
        refuseFaults();
        // The results of a task file, taken as results, are checked as a results file is.
        if (kind == dataResult)
            refuseUnsoundResults(whole->solutions);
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
        const Kept saved = keep();
        // The results are the file's own: a file without them holds none.
        solutions.clear();
        try {
            document >> static_cast<ZEFA::IStorage*>(this);
            refuseFaults();
        } catch (...) {
            putBack(saved);
            throw;
        }
        dropEmptyEntries();
        break;
    }
    case dataAlg: {
        auto* target = ZEFA::fastCast<ZEFA::IStorage>(alg.get());
        if (!target)
            throw StreamAbort{streamBadData};
        ZEFA::CloneMap map;
        const ZEFA::Ptr<IKubrix> saved = ZEFA::cloneAs<IKubrix>(alg.get(), &map);
        try {
            document >> target;
            refuseFaults();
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
        readListKeepingEntries(document, list.get(), static_cast<std::list<ZEFA::Ptr<IVehicle>>&>(*list),
                               *reading_);
        dropEmptyEntries();
        break;
    }
    case dataItems: {
        const ZEFA::Ptr<ItemList> list = items();
        if (!list)
            throw StreamAbort{streamBadData};
        readListKeepingEntries(document, list.get(), list->container(), *reading_);
        dropEmptyEntries();
        break;
    }
    case dataResult:
        throw StreamAbort{streamUnsupported};
    case 6: {
        // Read into a new solution; the stored list changes only when the read succeeded.
        ZEFA::Ptr<Solution> solution(new Solution);
        document >> static_cast<ZEFA::IStorage*>(solution.get());
        refuseFaults();
        refuseUnsoundResults({ZEFA::ptr_cast<ZEFA::IStorage>(solution)});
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
    LoadSession session(*this, fileName);
    try {
        X3D document(fileName, 1, std::string(), "UTF-8");
        if (!document.ready())
            return session.finish(streamCantOpen);
        const StreamResult result = document.readPlan(kind, this);
        document.close();
        return session.finish(result);
    } catch (const StreamAbort& abort) {
        return session.finish(abort.code);
    } catch (...) {
        return session.finish(streamIOError);
    }
}

StreamResult Objective::loadTxt(const char* fileName, const int8_t& kind) {
    LoadSession session(*this, fileName);
    try {
        ZEFA::TXT document(fileName, std::ios_base::in, std::string(), std::string());
        if (!document.ready())
            return session.finish(streamCantOpen);
        if (kindOfObjectName(document.objectName) != dataItems)
            return session.finish(streamBadFormat);
        // An item file holds items only: any other part asked for is not read from it.
        if (kind != dataWhole && kind != dataItems)
            return session.finish(streamBadData);
        const ZEFA::Ptr<ItemList> list = items();
        if (!list)
            return session.finish(streamBadData);
        document.rowCheck = itemRowRefusal;
        readListKeepingEntries(document, list.get(), list->container(), session.report());
        document.close();
        dropEmptyEntries();
        return session.finish(streamOk);
    } catch (const StreamAbort& abort) {
        return session.finish(abort.code);
    } catch (...) {
        return session.finish(streamIOError);
    }
}

} // namespace ZEFA::KBX
