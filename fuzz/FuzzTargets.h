#pragma once
// What the reader harnesses read documents into: every type the program's creators make, picked by the
// first byte of the input, and the answers walked afterwards (their recursions must end).

#include "engine/model/items/IItem.h"
#include "engine/records/CalcRequest.h"
#include "engine/task/InitZefa.h"
#include "engine/tuning/TuningTypes.h"
#include "framework/logging/ILogger.h"
#include "framework/numeric/tMatrix.h"
#include "framework/object/RootFactory.h"
#include "framework/storage/IStorage.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fuzzing {

// Type names of the objects a document may be read into. Add new creatable types here.
inline const std::vector<std::string>& targetTypes() {
    static const std::vector<std::string> types = {"Genom",
                                                   "Population",
                                                   "GetAlgImpl",
                                                   "ItemType",
                                                   "Item3dImpl",
                                                   "Item3dElem",
                                                   "Item3dUniv",
                                                   "ItemTypeList",
                                                   "ItemList",
                                                   "TareItem",
                                                   "BoxImpl3d",
                                                   "BoxImpl2d",
                                                   "BoxPos3dImpl",
                                                   "BoxPos2dImpl",
                                                   "OneBoxPackedSet",
                                                   "PackedSetList",
                                                   "PlaneList",
                                                   "Block3dUni",
                                                   "Block3dU",
                                                   "Block3dMulti",
                                                   "Block3dM",
                                                   "Block3dButt",
                                                   "Block3dB",
                                                   ZEFA::Vector::classTypeId(),
                                                   ZEFA::lVector::classTypeId(),
                                                   ZEFA::iVector::classTypeId(),
                                                   ZEFA::Matrix::classTypeId(),
                                                   ZEFA::lMatrix::classTypeId(),
                                                   ZEFA::iMatrix::classTypeId(),
                                                   "BlockRow",
                                                   "KubrixImpl",
                                                   "RowsAlg3d",
                                                   "AlgParam",
                                                   "TaskSimple",
                                                   "Solution",
                                                   "Objective",
                                                   "ReportTsk",
                                                   "ReportResElem",
                                                   "ReportRows",
                                                   "ReportResult",
                                                   "Report",
                                                   "KubrixTest",
                                                   "KubrixTester",
                                                   "IdealTester",
                                                   "CalcRequest"};
    return types;
}

// Makes every type the program creates by name known, once.
inline void registerTypes() {
    static const bool registered = [] {
        ZEFA::initZEFA();
        ZEFA::KBX::registerTuningTypes();
        ZEFA::KBX::registerRecordTypes();
        return true;
    }();
    (void)registered;
}

// A new object of the type that `selector` picks, held by the returned handle.
inline ZEFA::Ptr<ZEFA::IStorage> makeTarget(uint8_t selector) {
    registerTypes();
    const std::vector<std::string>& types = targetTypes();
    return ZEFA::ptr_cast<ZEFA::IStorage>(
        ZEFA::RootFactory::instance().create(types[selector % types.size()]));
}

// Asks a read item for the answers that walk its parts.
inline void walkAnswers(const ZEFA::Ptr<ZEFA::IStorage>& object) {
    if (auto item = ZEFA::ptr_cast<ZEFA::KBX::IItem>(object)) {
        (void)item->name();
        (void)item->mass();
        (void)item->fillRatio();
        (void)item->quantity();
    }
}

// A file in memory that the readers open by name and that vanishes with the process.
class MemoryFile {
public:
    MemoryFile()
        : fd_(memfd_create("quobel-fuzz", MFD_CLOEXEC)), path_("/proc/self/fd/" + std::to_string(fd_)) {}
    ~MemoryFile() {
        if (fd_ >= 0)
            close(fd_);
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    // The file's name, now holding the bytes.
    const std::string& hold(const uint8_t* data, size_t size) {
        if (ftruncate(fd_, 0) != 0 || pwrite(fd_, data, size, 0) != static_cast<ssize_t>(size))
            abort();
        return path_;
    }

private:
    int fd_;
    std::string path_;
};

// A folder of this user's for what a harness writes, the same for every run, so that none leaves one
// behind per process.
inline const std::string& scratchFolder() {
    static const std::string folder = [] {
        std::string path = (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") +
                           std::string("/quobel-fuzz-") + std::to_string(getuid());
        mkdir(path.c_str(), 0700);
        return path;
    }();
    return folder;
}

// Formats every report, as a real logger would, and keeps nothing.
class DiscardingLogger : public ZEFA::ILogger {
public:
    void message(const std::string& text, const std::string& key) override {
        seen += text.size() + key.size();
    }
    void warning(const std::string& text, const std::string& key) override {
        seen += text.size() + key.size();
    }
    void error(const std::string& text, const std::string& key) override { seen += text.size() + key.size(); }
    void setProgress(double) override {}
    void startProc(const std::string&, double) override {}
    bool finishProc() override { return true; }
    unsigned procDepth() override { return 0; }
    void reset() override {}
    void finishProcsTo(const std::string&) override {}
    void setProcDepth(unsigned) override {}
    void countError() override {}
    void open(bool, bool, bool) override {}
    void close(bool, bool, bool) override {}

    size_t seen = 0;
};

} // namespace fuzzing
