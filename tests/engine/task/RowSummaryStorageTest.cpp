// The stored form of the row and summary reports: both walks of each chain, the part setters, and
// creation by type name.
#include "engine/model/creator/KbxCreator.h"
#include "engine/reports/ReportResult.h"
#include "engine/task/InitZefa.h"
#include "engine/task/ReportInfo.h"
#include "support/ChainText.h"

#include <functional>
#include <gtest/gtest.h>

using namespace ZEFA::KBX;
using ZEFA::Ptr;

namespace {

// Walks the chain through a non-const object, so storageData() and next() are called on mutable
// nodes. Each node becomes "name:Type", the form the expected lists below use, so a renamed,
// retyped or reordered node fails the comparison.
std::vector<std::string> mutableChainText(ZEFA::IStorage& object) {
    std::vector<std::string> out;
    for (Ptr<ZEFA::StorageData> node = object.storageData(); node; node = node->next())
        out.push_back(node->name() + ":" + ZEFA::storageTypeName(node->typeCode()));
    return out;
}

TEST(RowSummaryStorageTest, ChainsByTypeName) {
    // Creation by name needs the report types, whichever tests ran before.
    ZEFA::initZEFA();
    // The order of each list counts, because whole vectors are compared. Each one closes with
    // show:Bool and report:String, after the type's own nodes.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"ReportRowStep",
         {"odd_row:String", "evn_row:String", "header:String", "footer:String", "show:Bool",
          "report:String"}},
        {"ReportRows", {"step:RootRef", "show:Bool", "report:String"}},
        {"ReportResult", {"veh:RootRef", "pal:RootRef", "row:RootRef", "show:Bool", "report:String"}},
        {"ReportRecommend",
         {"statuses:String", "header:String", "footer:String", "show:Bool", "report:String"}},
        {"ReportInfo",
         {"unlim:String", "statuses:String", "recommend:RootRef", "show:Bool", "report:String"}},
    };
    for (const auto& [type, chain] : cases) {
        const Ptr<ZEFA::Root> made = createKbxObject(type);
        // The assertion has to stop the test here, since the lines below dereference the object.
        ASSERT_TRUE(made) << type;
        EXPECT_EQ(made->typeId(), type);
        // Creation by name returns a plain Root, so the storage side is reached by a cross cast,
        // which yields null for a type without it.
        auto* stored = dynamic_cast<ZEFA::IStorage*>(made.get());
        ASSERT_NE(stored, nullptr) << type;
        EXPECT_EQ(testsupport::chainText(*stored), chain) << type;
        EXPECT_EQ(mutableChainText(*stored), chain) << type;
    }
}

// Runs the same sequence on five parts: a wrong class is refused, the held part is set again, a
// fitting part replaces it, and null clears it.
TEST(RowSummaryStorageTest, PartSettersCheckTheClass) {
    const Ptr<ReportResult> result(new ReportResult);
    const Ptr<ReportInfo> info(new ReportInfo);
    // A subclass, so setStep has to accept derived objects and not only an exact type match.
    struct DerivedRowStep : ReportRowStep {};
    struct Case {
        std::string label;
        std::function<Ptr<ZEFA::Root>()> get;
        std::function<bool(const Ptr<ZEFA::Root>&)> set;
        Ptr<ZEFA::Root> wrong, right;
    };
    // Held separately, because the "row" case later replaces and then clears result->row.
    const Ptr<ReportRows> rows = result->row;
    const std::vector<Case> cases = {
        {"rows.step", [&] { return rows->getStep(); },
         [&](const Ptr<ZEFA::Root>& p) { return rows->setStep(p); }, Ptr<ZEFA::Root>(new ReportResStep),
         Ptr<ZEFA::Root>(new DerivedRowStep)},
        {"veh", [&] { return result->getVeh(); }, [&](const Ptr<ZEFA::Root>& p) { return result->setVeh(p); },
         Ptr<ZEFA::Root>(new ReportRows), Ptr<ZEFA::Root>(new ReportResElem)},
        {"pal", [&] { return result->getPal(); }, [&](const Ptr<ZEFA::Root>& p) { return result->setPal(p); },
         Ptr<ZEFA::Root>(new ReportRowStep), Ptr<ZEFA::Root>(new ReportResElem)},
        {"row", [&] { return result->getRow(); }, [&](const Ptr<ZEFA::Root>& p) { return result->setRow(p); },
         Ptr<ZEFA::Root>(new ReportRowStep), Ptr<ZEFA::Root>(new ReportRows)},
        {"recommend", [&] { return info->getRecommend(); },
         [&](const Ptr<ZEFA::Root>& p) { return info->setRecommend(p); }, Ptr<ZEFA::Root>(new ReportInfo),
         Ptr<ZEFA::Root>(new ReportRecommend)},
    };
    for (const Case& c : cases) {
        // This reference keeps the first part alive after it is replaced, so comparing with it and
        // reading its count stay valid.
        const Ptr<ZEFA::Root> held = c.get();
        ASSERT_TRUE(held) << c.label;
        EXPECT_FALSE(c.set(c.wrong)) << c.label;
        // A refused call must leave the previous part in place, not clear it.
        EXPECT_EQ(c.get(), held) << c.label;
        // Counted just before the part is set to itself: a reference added without releasing the
        // old one would show as count + 1.
        const int32_t count = held->refCount();
        EXPECT_TRUE(c.set(held)) << c.label;
        EXPECT_EQ(held->refCount(), count) << c.label;
        EXPECT_TRUE(c.set(c.right)) << c.label;
        EXPECT_EQ(c.get(), c.right) << c.label;
        // Null is a permitted value for each part, unlike an object of the wrong class.
        EXPECT_TRUE(c.set(nullptr)) << c.label;
        EXPECT_FALSE(c.get()) << c.label;
    }
}

} // namespace
