#pragma once
// What the reader harnesses read documents into: every type the program's creators make, picked by the
// first byte of the input, and the answers walked afterwards (their recursions must end).

#include "engine/model/items/IItem.h"
#include "engine/task/InitZefa.h"
#include "framework/logging/ILogger.h"
#include "framework/numeric/tMatrix.h"
#include "framework/object/RootFactory.h"
#include "framework/storage/IStorage.h"

#include <cstdint>
#include <string>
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
                                                   "Report"};
    return types;
}

// A new object of the type that `selector` picks, held by the returned handle.
inline ZEFA::Ptr<ZEFA::IStorage> makeTarget(uint8_t selector) {
    static const bool registered = [] {
        ZEFA::initZEFA();
        return true;
    }();
    (void)registered;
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
