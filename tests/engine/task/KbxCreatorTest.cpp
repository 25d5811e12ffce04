// The domain creator: its names, what each makes, the names it must refuse, and the starting states.

#include "engine/model/creator/KbxCreator.h"
#include "engine/algorithms/facade/AlgCreator.h"
#include "engine/algorithms/managers/PackManagerLorryMaxSq.h"
#include "engine/algorithms/managers/PackManagerLorryMinZ.h"
#include "engine/algorithms/rows/ButtRow.h"
#include "engine/algorithms/rows/MultiRow.h"
#include "engine/model/blocks/Block3dB.h"
#include "engine/model/blocks/Block3dM.h"
#include "engine/model/blocks/Block3dU.h"
#include "engine/model/boxes/BoxPos3dImpl.h"
#include "engine/model/boxes/OneBoxPackedSet.h"
#include "engine/model/boxes/tBoxImpl.h"
#include "engine/model/items/TareItem.h"
#include "engine/model/items/TypedItem.h"
#include "engine/model/planes/PlaneImpl.h"
#include "engine/model/results/PackResult.h"
#include "engine/model/results/PalletItem.h"
#include "engine/model/results/PalletVehicle.h"
#include "engine/model/vehicles/VehicleInfo.h"
#include "engine/model/vehicles/VehicleKinds.h"
#include "engine/model/vehicles/VehicleList.h"
#include "engine/reports/ReportTsk.h"
#include "engine/reports/ReportTskAlg.h"
#include "engine/task/InitZefa.h"
#include "engine/task/Objective.h"
#include "engine/task/Report.h"
#include "engine/task/ReportInfo.h"
#include "engine/task/Solution.h"
#include "engine/task/TaskSimple.h"
#include "framework/genetic/CreateGenObject.h"
#include "framework/numeric/CreateNumObject.h"
#include "framework/object/RootFactory.h"
#include "support/DocumentHelpers.h"
#include "support/ItemFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <typeinfo>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

struct NameRow {
    const char* name;
    // The name the made object reports: differs from `name` for the six older names.
    const char* type;
};

// The domain names, written out here so that a missing or misspelled row of the creator fails.
const std::vector<NameRow> domainNames = {
    {"Item3dImpl", "Item3dImpl"},
    {"Block3dUni", "Block3dUni"},
    {"Block3dU", "Block3dU"},
    {"Block3dMulti", "Block3dMulti"},
    {"Block3dM", "Block3dM"},
    {"PackManagerStub", "PackManagerStub"},
    {"PackManagerLorry", "PackManagerLorry"},
    {"PackManagerLorryMinZ", "PackManagerLorryMinZ"},
    {"PackManagerLorryMaxSq", "PackManagerLorryMaxSq"},
    {"PackManagerWagon", "PackManagerWagon"},
    {"PlaneImpl", "PlaneImpl"},
    {"PackResultElement", "PackResultElement"},
    {"PackResult", "PackResult"},
    {"BoxImpl2d", "BoxImpl2d"},
    {"BoxImpl3d", "BoxImpl3d"},
    {"BoxPos2dImpl", "BoxPos2dImpl"},
    {"BoxPos3dImpl", "BoxPos3dImpl"},
    {"ItemList", "ItemList"},
    {"TaskSimple", "TaskSimple"},
    {"Solution", "Solution"},
    {"PackedSetList", "PackedSetList"},
    {"OneBoxPackedSet", "OneBoxPackedSet"},
    {"PlaneList", "PackedSetList"},
    {"PalletVehicle", "PalletVehicle"},
    {"PalletItem", "PalletItem"},
    {"Objective", "Objective"},
    {"ReportTskAlg", "ReportTskAlg"},
    {"ReportTskVeh", "ReportTskVeh"},
    {"ReportTskItm", "ReportTskItm"},
    {"ReportVehInf", "ReportVehInf"},
    {"ReportResult", "ReportResult"},
    {"ReportInfo", "ReportInfo"},
    {"ReportRecommend", "ReportRecommend"},
    {"ReportTsk", "ReportTsk"},
    {"ReportResStep", "ReportResStep"},
    {"ReportResElem", "ReportResElem"},
    {"ReportRowStep", "ReportRowStep"},
    {"ReportRows", "ReportRows"},
    {"Report", "Report"},
    {"VehicleWithInfo", "VehicleWithInfo"},
    {"Vehicle", "VehicleWithInfo"},
    {"VehicleWithInfoWithAxles", "VehicleWithInfoWithAxles"},
    {"VehicleA", "VehicleWithInfoWithAxles"},
    {"VehicleWithAxles", "VehicleWithInfoWithAxles"},
    {"FreightCarWithInfoWithRoof", "FreightCarWithInfoWithRoof"},
    {"FreightCar", "FreightCarWithInfoWithRoof"},
    {"FreightCarWithRoof", "FreightCarWithInfoWithRoof"},
    {"VehicleInfo", "VehicleInfo"},
    {"VehicleCategory", "VehicleCategory"},
    {"VehicleList", "VehicleList"},
    {"SimpleRow", "SimpleRow"},
    {"BlockRow", "BlockRow"},
    {"MultiRow", "MultiRow"},
    {"FlackyRow", "FlackyRow"},
    {"ButtRow", "ButtRow"},
    {"ItemType", "ItemType"},
    {"Item3dElem", "Item3dElem"},
    {"Item3dUniv", "Item3dUniv"},
    {"ItemTypeList", "ItemTypeList"},
    {"Block3dButt", "Block3dButt"},
    {"Block3dB", "Block3dB"},
    {"TareItem", "TareItem"},
};

// Made through the registry with one reference, answered by the domain creator alone, made again by
// its own type name as the same class, and destroyed when the handle is dropped.
void checkDomainName(const NameRow& row) {
    SCOPED_TRACE(row.name);
    Ptr<Root> made = RootFactory::instance().create(row.name);
    ASSERT_TRUE(made);
    // The handle must be the only owner; a creator that left an extra reference would keep the
    // object alive past the release at the end.
    EXPECT_EQ(made->refCount(), 1);
    EXPECT_EQ(made->typeId(), row.type);
    // The other creators must refuse the name, so that the object made through the registry can
    // only have come from the domain creator, whatever order the creators stand in.
    EXPECT_FALSE(GEN::createGenObject(row.name));
    EXPECT_FALSE(createAlgObject(row.name));
    EXPECT_FALSE(createNumObject(row.name));
    // The reported type goes back into the factory, as a stored type name would: PlaneList reports
    // PackedSetList, and that name must lead to the same class but to a new object.
    const Ptr<Root> again = RootFactory::instance().create(made->typeId());
    ASSERT_TRUE(again);
    EXPECT_EQ(typeid(*again), typeid(*made));
    EXPECT_NE(again.get(), made.get());

    auto* logging = dynamic_cast<Logger*>(made.get());
    ASSERT_TRUE(logging);
    EXPECT_FALSE(logging->attached);
    EXPECT_FALSE(logging->fallback);
    // Destruction cannot be seen from outside, so a logger serves as a witness. While the object
    // holds it, its count is 2: the local handle and the attached one.
    Ptr<RecordingLogger> watch(new RecordingLogger);
    logging->attached = watch;
    EXPECT_EQ(watch->refCount(), 2);
    // Dropping the last handle has to destroy the object, which in turn releases the logger. A
    // count still at 2 would mean that the object leaked. The second object, again, was not given
    // this logger and does not disturb the count.
    made = nullptr;
    EXPECT_EQ(watch->refCount(), 1);
}

// The setup runs once before the first test of the suite and not before each one, which matters
// because initZEFA appends its creators to the shared factory on a repeated call instead of
// replacing them.
class KbxCreatorTest : public ::testing::Test {
protected:
    // The objects of reports, solutions and containers make their algorithm through the registry.
    static void SetUpTestSuite() { initZEFA(); }
};

TEST_F(KbxCreatorTest, EveryNameOfTheTable) {
    std::set<std::string> expected;
    for (const NameRow& row : domainNames) {
        checkDomainName(row);
        expected.insert(row.name);
    }
    // The comparison works both ways: a name absent from the creator's list fails, and so does a
    // name added there without a row in this table. Sets are compared, so order plays no part.
    const std::vector<std::string> known = kbxTypeNames();
    EXPECT_EQ(std::set<std::string>(known.begin(), known.end()), expected);
}

TEST_F(KbxCreatorTest, OtherNamesGiveNothing) {
    // Near misses in letter case, spaces and digits, together with class names that the domain
    // creator does not offer. The match is on the whole exact name: BoxImpl2d and BoxImpl3d are
    // accepted but BoxImpl4d is refused.
    for (const char* name : {"",
                             "Itemtype",
                             "ItemType ",
                             " ItemType",
                             "item3dimpl",
                             "PackResult2",
                             "BoxImpl4d",
                             "BoxImpl%dd",
                             "TypedItem",
                             "PlaneSet3d",
                             "PlaneSet3dElement",
                             "KeyOfPlaneSet3d",
                             "ListOfPlaneSet3d",
                             "OrderInfo",
                             "OrderList",
                             "Item2dImpl",
                             "FreightCarWithInfo",
                             "VehTrailer",
                             "VehSemiTrailer",
                             "RowImpl",
                             "IPlane",
                             "ReportBase",
                             "PackManagerImpl",
                             "PackManagerCriteriaImpl",
                             "Block3d",
                             "AlgParam",
                             "KubrixTest",
                             "tVector<Long>"})
        EXPECT_FALSE(createKbxObject(name)) << name;
    // The other creators' names reach them.
    for (const char* name : {"AlgParam", "Kubrix", "tVector<Long>", "Genom"})
        EXPECT_TRUE(RootFactory::instance().create(name)) << name;
    // A name published by another creator must not be answered here; otherwise the class made for
    // it would depend on which creator is asked first.
    for (const std::vector<std::string>& names : {GEN::genTypeNames(), algTypeNames(), numTypeNames()})
        for (const std::string& name : names)
            EXPECT_FALSE(createKbxObject(name)) << name;
}

// Calls the domain creator directly, not the registry, and casts to the wanted class, so a null
// handle stands for an unknown name as well as for a wrong class. The failure is recorded with
// EXPECT, since a fatal ASSERT of googletest is only allowed in functions that return void.
template <class T> Ptr<T> made(const char* name) {
    const Ptr<T> object = ptr_cast<T>(createKbxObject(name));
    EXPECT_TRUE(object) << name;
    return object;
}

void expectNewCriteriaManager(const char* name) {
    SCOPED_TRACE(name);
    const Ptr<PackManagerCriteriaImpl> m = made<PackManagerCriteriaImpl>(name);
    ASSERT_TRUE(m);
    // Axis 3 (none), factor 1, every axis factor 1, no vehicle.
    EXPECT_EQ(m->toString(), "mng: 3|1, mod:[1:1:1], veh: []");
    EXPECT_EQ(m->packPrinciple(), 0);
    EXPECT_TRUE(m->empty());
    EXPECT_TRUE(m->supports.empty());
    EXPECT_FALSE(m->currentPlane);
}

// Rows whose owning areas do not test the state of an object made by name.
TEST_F(KbxCreatorTest, StartingStates) {
    // Each row pairs a name with a check that is run later. An ASSERT that fails inside a check
    // returns from that lambda alone, so the remaining rows still run.
    const std::vector<std::pair<const char*, std::function<void()>>> rows = {
        {"Item3dElem",
         [] {
             const auto e = made<Item3dElem>("Item3dElem");
             EXPECT_EQ(e->quantity_value, 1u);
             EXPECT_EQ(e->initial_quantity, 1u);
             EXPECT_EQ(e->mass_value, 0.0);
             EXPECT_EQ(e->color_value, 0xFFFFFFu);
             EXPECT_TRUE(e->name_value.empty());
             EXPECT_FALSE(e->type());
             EXPECT_FALSE(e->isQualified());
             EXPECT_EQ(e->quality(), 0.0);
         }},
        {"Item3dUniv",
         [] {
             const auto u = made<Item3dUniv>("Item3dUniv");
             EXPECT_EQ(u->quantity(), 0u);
             EXPECT_FALSE(u->type());
         }},
        {"TareItem",
         [] {
             const auto t = made<TareItem>("TareItem");
             EXPECT_EQ(t->quantity_value, 1u);
             EXPECT_EQ(t->index_value, 0u);
             EXPECT_FALSE(t->tare_value);
             EXPECT_TRUE(t->contents.empty());
         }},
        {"Item3dImpl",
         [] {
             const auto i = made<Item3dImpl>("Item3dImpl");
             EXPECT_EQ(i->quantity(), 1u);
             EXPECT_EQ(i->color(), 0xFFFFFFu);
             EXPECT_EQ(i->qualityCount(), 0u);
         }},
        {"Block3dB",
         [] {
             const auto first = made<Block3dB>("Block3dB");
             const auto second = made<Block3dB>("Block3dB");
             EXPECT_FALSE(first->item());
             EXPECT_EQ(first->height_value + first->size_value + first->row0_value + first->row1_value +
                           first->shift_value,
                       0u);
             EXPECT_TRUE(first->cachedItems().empty());
             // Two blocks are made to show that each has a cache of its own: the addresses differ
             // and the count is 1. A shared cache would let the items of one block appear in
             // another.
             EXPECT_NE(&first->cachedItems(), &second->cachedItems());
             EXPECT_EQ(first->cachedItems().refCount(), 1);
             EXPECT_EQ(first->mass(), 0.0);
             EXPECT_EQ(first->size(0) + first->size(1) + first->size(2), 0u);
             EXPECT_EQ(first->pieceCount() + first->elementCount() + first->minSide(), 0u);
         }},
        {"Block3dU",
         [] {
             const auto u = made<Block3dUni>("Block3dU");
             EXPECT_EQ(u->typeId(), "Block3dU");
             ASSERT_TRUE(ptr_cast<Block3dU>(u));
             EXPECT_TRUE(ptr_cast<Block3dU>(u)->cachedItems().empty());
         }},
        {"PackManagerLorryMinZ", [] { expectNewCriteriaManager("PackManagerLorryMinZ"); }},
        {"PackManagerLorryMaxSq", [] { expectNewCriteriaManager("PackManagerLorryMaxSq"); }},
        {"PlaneImpl",
         [] {
             const auto p = made<PlaneImpl>("PlaneImpl");
             EXPECT_EQ(p->freeMass(), -1.0);
             EXPECT_EQ(p->startTime, 0);
             EXPECT_EQ(p->deadline, 0);
             EXPECT_TRUE(p->empty());
         }},
        {"PackResult",
         [] {
             const auto r = made<PackResult>("PackResult");
             EXPECT_EQ(r->workTime(), 0.0);
             EXPECT_TRUE(r->empty());
         }},
        {"BoxPos3dImpl",
         [] {
             const auto b = made<BoxPos3dImpl>("BoxPos3dImpl");
             EXPECT_EQ(b->crank_value, 0);
             EXPECT_FALSE(b->item_value);
         }},
        {"OneBoxPackedSet", [] { EXPECT_FALSE(made<OneBoxPackedSet>("OneBoxPackedSet")->elementRef()); }},
        {"PalletVehicle", [] { EXPECT_EQ(made<PalletVehicle>("PalletVehicle")->maxPress(), -1.0); }},
        {"PalletItem",
         [] {
             const auto p = made<PalletItem>("PalletItem");
             EXPECT_EQ(p->quantity(), 0u);
             EXPECT_FALSE(p->element());
         }},
        {"Solution",
         [] {
             const auto s = made<Solution>("Solution");
             EXPECT_EQ(s->successMin, 0);
             EXPECT_EQ(s->successMax, 0);
             EXPECT_EQ(s->status_value, 0);
             EXPECT_TRUE(s->empty());
             EXPECT_TRUE(ptr_cast<TaskSimple>(s->task));
             // The algorithm object comes through the registry, so the creators have to be
             // registered before this row runs. The pointer is tested first because the next line
             // dereferences it, and the reference cast there throws if the object is not a Root.
             ASSERT_TRUE(s->alg);
             EXPECT_EQ(dynamic_cast<Root&>(*s->alg).typeId(), "AlgParam");
         }},
        {"ReportTskAlg",
         [] {
             const auto r = made<ReportTskAlg>("ReportTskAlg");
             EXPECT_TRUE(r->show);
             EXPECT_TRUE(r->report.empty());
             EXPECT_EQ(r->deadline, 0);
         }},
        {"Report",
         [] {
             const auto r = made<Report>("Report");
             // Of the five parts tested, only inf and stp start visible; the others have to be
             // switched on. There is no solution until one is given.
             EXPECT_TRUE(r->inf->show);
             EXPECT_TRUE(r->stp->show);
             EXPECT_FALSE(r->tsk->show);
             EXPECT_FALSE(r->tab->show);
             EXPECT_FALSE(r->rst->show);
             EXPECT_FALSE(r->sol);
         }},
        {"ReportInfo",
         [] {
             // The position of a text is its status code, so the order and the empty entry matter:
             // the two bars after canceled, code 7, leave code 8 without a text and put error at
             // 9.
             EXPECT_EQ(made<ReportInfo>("ReportInfo")->statuses,
                       "null|ready to calculation|in progress|done|success|overload|underload|canceled||"
                       "error|check failed|timeout");
         }},
        {"FlackyRow",
         [] {
             const auto f = made<FlackyRow>("FlackyRow");
             EXPECT_EQ(f->typeId(), "FlackyRow");
             EXPECT_TRUE(f->rows.empty());
         }},
        {"ButtRow", [] { EXPECT_EQ(made<ButtRow>("ButtRow")->basicQuantity(), 1u); }},
        {"VehicleList", [] { EXPECT_TRUE(made<VehicleList>("VehicleList")->empty()); }},
        {"VehicleInfo",
         [] {
             // Without a vehicle the forwarded questions answer neutrally.
             const auto info = made<VehicleInfo>("VehicleInfo");
             EXPECT_FALSE(info->vehicle_value);
             EXPECT_FALSE(info->category_value);
             EXPECT_TRUE(info->param_list.empty());
             EXPECT_EQ(info->size(0) + info->size(1) + info->size(2), 0u);
             EXPECT_TRUE(info->name().empty());
             EXPECT_EQ(info->volume(), 0.0L);
         }},
    };
    for (const auto& [name, check] : rows) {
        SCOPED_TRACE(name);
        check();
    }
}

TEST_F(KbxCreatorTest, BoxRoofAndPointCopy) {
    EXPECT_EQ(BoxImpl2d::classTypeId(), "BoxImpl2d");
    EXPECT_EQ(BoxImpl3d::classTypeId(), "BoxImpl3d");
    const auto box = made<BoxImpl3d>("BoxImpl3d");
    EXPECT_EQ(box->freezable_value, -1);
    EXPECT_FALSE(box->vehicle());
    EXPECT_FALSE(box->roof());
    EXPECT_EQ(box->roofSize(), 0u);
    // Until this call there is no roof and the size is 0. Setting a size makes the box its own
    // roof.
    box->setRoofSize(300);
    // The cast to IVehRoof is needed for the comparison: with several base classes the address of
    // that part can differ from the address of the box.
    EXPECT_EQ(box->roof().get(), static_cast<IVehRoof*>(box.get()));
    EXPECT_EQ(box->roofSize(), 300u);

    const Ptr<Point3l> point(new Point3l(10, -20, 30));
    Ptr<RecordingLogger> log(new RecordingLogger);
    point->attached = log;
    // Copying a point copies its coordinates but neither its reference count nor its logger. The
    // copy has no handle on it, so its count is 0, and the logger stays at 2, one for the local
    // handle and one for the original point; a copied logger handle would make it 3.
    const Point3l copy(*point);
    EXPECT_TRUE(copy == *point);
    EXPECT_EQ(copy.refCount(), 0);
    EXPECT_FALSE(copy.attached);
    EXPECT_FALSE(copy.fallback);
    EXPECT_EQ(log->refCount(), 2);
}

TEST_F(KbxCreatorTest, TwoCreationsShareNothing) {
    const auto s1 = made<Solution>("Solution"), s2 = made<Solution>("Solution");
    // Each object must own fresh parts. If two solutions shared a task, filling one would change
    // the other; the count of 1 confirms that the solution is the task's only owner.
    EXPECT_NE(s1->task.get(), s2->task.get());
    EXPECT_NE(s1->alg.get(), s2->alg.get());
    EXPECT_EQ(s1->task->refCount(), 1);
    const auto o1 = made<Objective>("Objective"), o2 = made<Objective>("Objective");
    EXPECT_NE(o1->tsk.get(), o2->tsk.get());
    EXPECT_NE(o1->alg.get(), o2->alg.get());
    const auto r1 = made<ReportTsk>("ReportTsk"), r2 = made<ReportTsk>("ReportTsk");
    EXPECT_NE(r1->veh.get(), r2->veh.get());
    EXPECT_NE(r1->veh.get(), r1->pal.get());
    EXPECT_NE(r1->itm.get(), r2->itm.get());
    const auto v1 = made<VehFreightCar>("FreightCar"), v2 = made<VehFreightCar>("FreightCar");
    // Texts are written to the first car only; if they appeared in the second, the two would share
    // text storage. FreightCar is one of the older names, and it makes a VehFreightCar.
    v1->setInfo("first");
    v1->setName("first");
    EXPECT_TRUE(v2->info().empty());
    EXPECT_TRUE(v2->name().empty());
}

// A vehicle made while a document is read has no language, so its texts go under the empty language,
// which every language falls back to; an older name reads into the composed class.
TEST_F(KbxCreatorTest, VehicleReadFromADocument) {
    const Ptr<VehContainer> written(new VehContainer);
    // The language is set before the texts, so they belong to en when written. The document hands
    // on the texts without that key, as the empty language of the vehicle read below shows.
    written->setLanguage("en");
    written->setInfo("Side loader");
    written->setBrand("Acme");
    const Ptr<VehicleList> list(new VehicleList);
    list->push_back(written);
    std::string text = writeXmlText(list.get());
    const std::string composed = "storage=\"VehicleWithInfo\"";
    const size_t at = text.find(composed);
    // The writer uses the composed name, so the older one is put in by hand. The ASSERT keeps the
    // replacement from running on npos, for which std::string::replace throws.
    ASSERT_NE(at, std::string::npos) << text;
    text.replace(at, composed.size(), "storage=\"Vehicle\"");

    const Ptr<VehicleList> read(new VehicleList);
    EXPECT_TRUE(readXmlText(text, read.get()).empty());
    ASSERT_EQ(read->size(), 1u);
    const auto vehicle = ptr_cast<VehContainer>(read->front());
    ASSERT_TRUE(vehicle);
    EXPECT_EQ(vehicle->typeId(), "VehicleWithInfo");
    EXPECT_TRUE(vehicle->language().empty());
    EXPECT_EQ(vehicle->infos(), (LanguageTexts{{"", "Side loader"}}));
    EXPECT_EQ(vehicle->brands(), (LanguageTexts{{"", "Acme"}}));
    // There is no text for de, so the lookup falls back to the one stored under the empty
    // language.
    vehicle->setLanguage("de");
    EXPECT_EQ(vehicle->info(), "Side loader");
}

// A cached block whose document does not carry its item reads without a failure and keeps an empty
// cache, whatever its counts say.
TEST_F(KbxCreatorTest, CachedBlocksReadWithoutTheirItem) {
    const Ptr<Item3dImpl> item = plainItem("A", 100, 200, 300, 1, 5.0);
    const Ptr<ItemList> list(new ItemList);
    // The order matters: the checks at the end expect the Block3dU in front and the Block3dM
    // second.
    list->push_back(Ptr<IItem>(new Block3dU(item, 2, 2, 2)));
    list->push_back(Ptr<IItem>(new Block3dM(item, 0, item, 1)));
    list->push_back(Ptr<IItem>(new Block3dB(item, 2, 3, 1, 1, 50)));
    const std::string full = writeXmlText(list.get());

    // Drop every item reference with what it holds, keeping the numbers.
    std::string text;
    std::istringstream lines(full);
    // Holds the closing line of the element being dropped, indentation included; empty means that
    // lines are being kept.
    std::string skipUntil;
    for (std::string line; std::getline(lines, line);) {
        if (!skipUntil.empty()) {
            // Only a line that begins with the same indentation ends the skipping, so the closing
            // tags of nested, deeper indented elements are passed over. The closing line is
            // dropped as well, since the continue follows the clearing.
            if (line.rfind(skipUntil, 0) == 0)
                skipUntil.clear();
            continue;
        }
        // The pattern has no closing quote, so it matches item_value2 of Block3dM as well as
        // item_value. An element closed by a slash on its own line has no content, so only that
        // line goes.
        if (line.find("name=\"item_value") != std::string::npos) {
            if (line.find("/>") == std::string::npos)
                skipUntil = line.substr(0, line.find('<')) + "</element>";
            continue;
        }
        text += line + "\n";
    }
    // These two checks guard the filter itself: without them the test could pass on a document
    // that still held the items, or on one that had lost the counts too.
    ASSERT_EQ(text.find("item_value"), std::string::npos) << text;
    ASSERT_NE(text.find("amount_value"), std::string::npos) << text;

    const Ptr<ItemList> read(new ItemList);
    EXPECT_TRUE(readXmlText(text, read.get()).empty());
    ASSERT_EQ(read->size(), 3u);
    for (const Ptr<IItem>& entry : *read) {
        SCOPED_TRACE(entry->typeId());
        const auto block = ptr_cast<IBlock3d>(entry);
        ASSERT_TRUE(block);
        // Sizes, mass and piece count need the item, so without it they are 0 even though the
        // block's own counts were read back.
        for (uint16_t axis = 0; axis < 3; ++axis)
            EXPECT_EQ(block->size(axis), 0u);
        EXPECT_EQ(block->mass(), 0.0);
        EXPECT_TRUE(block->itemQMap().empty());
        EXPECT_EQ(block->pieceCount(), 0u);
    }
    // The stored count of 2 survives, which shows that the zeros above come from the absent item
    // and not from a block that was not read.
    EXPECT_EQ(ptr_cast<Block3dU>(read->front())->amount_value[0], 2u);
    EXPECT_FALSE(ptr_cast<Block3dM>(*std::next(read->begin()))->item_value2);
}

} // namespace
