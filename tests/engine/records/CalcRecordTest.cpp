// SQL records: the default column list, the calculation key's fixed columns, id and copies, and their
// places in the algorithm creator.
#include "engine/algorithms/facade/AlgCreator.h"
#include "engine/records/CalcIdKey.h"
#include "engine/records/CalcRequest.h"
#include "engine/records/SqlDatabase.h"
#include "engine/task/InitZefa.h"
#include "framework/object/RootFactory.h"
#include "support/DocumentHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

class CalcRecordTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { initZEFA(); }
};

// A record with no stored attribute.
class BareRecord : public virtual ISQL {
public:
    std::string tableName() const override { return "bare"; }
};

// A record with three stored attributes.
class SmallRecord : public virtual ISQL {
public:
    std::string tableName() const override { return "small"; }
    int32_t count = 0;
    std::string label;
    double weight = 0.0;

    ZEFA_STORAGE_INLINE(SmallRecord, ZEFA::IStorage)
    ZEFA_ATTR(int32_t, count, count)
    ZEFA_ATTR(std::string, label, label)
    ZEFA_ATTR(double, weight, weight)
    ZEFA_STORAGE_END
};

std::vector<std::pair<std::string, int>> columnsOf(const ISQL& record) {
    std::vector<std::pair<std::string, int>> out;
    for (const ISQL::ColInfo& column : record.columns())
        out.emplace_back(column.name, column.type);
    return out;
}

Ptr<CalcIdKey> filledKey() {
    Ptr<CalcIdKey> key(new CalcIdKey);
    key->key = "K-17";
    key->name = "Order 17";
    key->date = DateTime(1700000000u);
    key->status = -3;
    key->volume = 12.5;
    key->mass = 830.25;
    key->setId(static_cast<int32_t>(3000000000u));
    return key;
}

void expectSameOrder(const CalcIdKey& a, const CalcIdKey& b) {
    EXPECT_EQ(a.key, b.key);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.date, b.date);
    EXPECT_EQ(a.status, b.status);
    EXPECT_EQ(a.volume, b.volume);
    EXPECT_EQ(a.mass, b.mass);
}

TEST_F(CalcRecordTest, DefaultColumnsFollowTheStoredAttributes) {
    const Ptr<BareRecord> bare(new BareRecord);
    EXPECT_TRUE(bare->columns().empty());
    const Ptr<SmallRecord> small(new SmallRecord);
    const std::vector<std::pair<std::string, int>> expected{{"count", 6}, {"label", 10}, {"weight", 8}};
    EXPECT_EQ(columnsOf(*small), expected);
    EXPECT_EQ(small->rowId(), 0u);
    const Ptr<ISQLDatabase> none;
    EXPECT_TRUE(small->storeDependents(none));
    EXPECT_TRUE(small->loadDependents(none));
}

TEST_F(CalcRecordTest, CalcIdKeyHasFixedColumnsAndStoresOnlyTheOrder) {
    const Ptr<CalcIdKey> fresh(new CalcIdKey);
    const Ptr<CalcIdKey> key = filledKey();
    const std::vector<std::pair<std::string, int>> expected{
        {"id", 7}, {"key", 10}, {"name", 10}, {"date", 12}, {"status", 6}, {"volume", 8}, {"mass", 8}};
    const ISQL& asRecord = *key;
    EXPECT_EQ(columnsOf(asRecord), expected);
    EXPECT_EQ(columnsOf(*fresh), expected);
    EXPECT_EQ(key->tableName(), "kbx_data");
    EXPECT_EQ(key->typeId(), "CalcIdKey");
    const Ptr<ISQLDatabase> none;
    EXPECT_TRUE(key->storeDependents(none));
    EXPECT_TRUE(key->loadDependents(none));

    std::vector<std::string> names;
    for (Ptr<const StorageData> node = key->constStorageData(); node; node = node->constNext())
        names.push_back(node->name());
    EXPECT_EQ(names, (std::vector<std::string>{"key", "name", "date", "status", "volume", "mass"}));

    // The row id travels in no document.
    const Ptr<CalcIdKey> read(new CalcIdKey);
    const std::vector<std::string> log = readXmlText(writeXmlText(key.get()), read.get());
    EXPECT_TRUE(log.empty());
    expectSameOrder(*read, *key);
    EXPECT_EQ(read->rowId(), 0u);
}

TEST_F(CalcRecordTest, IdKeepsAllBitsThroughSetIdAndCopies) {
    const Ptr<CalcIdKey> key = filledKey();
    EXPECT_EQ(key->rowId(), 3000000000u);
    EXPECT_EQ(static_cast<uint32_t>(key->id()), 3000000000u);

    const Ptr<CalcIdKey> target(new CalcIdKey);
    CloneMap map;
    EXPECT_EQ(key->clone(&map, target.get()), static_cast<Root*>(target.get()));
    expectSameOrder(*target, *key);
    EXPECT_EQ(target->rowId(), 3000000000u);
    EXPECT_EQ(map[static_cast<const Root*>(key.get())], static_cast<Root*>(target.get()));

    const Ptr<Root> made(key->clone(nullptr, nullptr));
    const auto* copy = dynamic_cast<CalcIdKey*>(made.get());
    ASSERT_TRUE(copy);
    expectSameOrder(*copy, *key);
    EXPECT_EQ(copy->rowId(), 3000000000u);
}

TEST_F(CalcRecordTest, RecordTypesJoinTheAlgorithmCreatorAtTheirPlaces) {
    registerRecordTypes();
    registerRecordTypes();
    const std::vector<std::string> names = algTypeNames();
    const auto at = [&](const char* name) {
        return std::find(names.begin(), names.end(), name) - names.begin();
    };
    EXPECT_EQ(at("CalcIdKey"), at("AlgParam") + 1);
    EXPECT_EQ(at("RowQualificator"), at("CalcIdKey") + 1);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.back(), "CalcRequest");
    for (const char* name : {"CalcIdKey", "CalcRequest"}) {
        EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
        const Ptr<Root> made = RootFactory::instance().create(name);
        ASSERT_TRUE(made) << name;
        EXPECT_EQ(made->typeId(), name);
        EXPECT_EQ(made->refCount(), 1) << name;
    }
    EXPECT_TRUE(dynamic_cast<CalcIdKey*>(createAlgObject("CalcIdKey").get()));
}

} // namespace
