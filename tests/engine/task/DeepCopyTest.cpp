// Every type name that the domain, genetic and numeric creators make is created by name, given a base
// state and stored values, deep-copied through a clone map (into a new object and into a target), and
// compared with its copy: the same XML text, the same base state, the same sharing, nothing of the
// source's graph held by the copy.

#include "engine/algorithms/facade/AlgCreator.h"
#include "engine/model/creator/KbxCreator.h"
#include "engine/task/InitZefa.h"
#include "framework/genetic/CreateGenObject.h"
#include "framework/numeric/CreateNumObject.h"
#include "framework/object/RootFactory.h"
#include "framework/quality/tIQualified.h"
#include "support/DocumentHelpers.h"
#include "support/RecordingLogger.h"
#include "support/StoredGraph.h"

#include <gtest/gtest.h>

#include <set>

using namespace ZEFA;
using testsupport::collectReferenced;

namespace {

// Type names whose class has no deep copy of its own: cloning one gives nothing.
const std::set<std::string> uncopiedTypeNames = {"GetAlgImpl"};

// Whether a copy takes the source's logger attachments, for classes that do not take them everywhere:
// into a new object, and into a target of the class. An algorithm's copy takes no start time, deadline
// or logger, a new item scorer has no logger links, a composite row's copy takes its members only, a
// plane-set scorer's copy takes its weights only.
struct CopiedLoggers {
    bool intoNew;
    bool intoTarget;
};
const std::map<std::string, CopiedLoggers> copiedLoggerRules = {
    {"tVector<Long>", {true, false}},    {"tVector<Real>", {true, false}},
    {"tVector<LReal>", {true, false}},   {"tMatrix<Long>", {false, false}},
    {"tMatrix<Real>", {false, false}},   {"tMatrix<LReal>", {false, false}},
    {"Population", {false, false}},      {"Block3dM", {false, false}},
    {"VehicleList", {false, false}},     {"PlaneImpl", {false, false}},
    {"PackAlg2d", {false, false}},       {"Item2dQualificator", {false, false}},
    {"MultiRow", {false, false}},        {"FlackyRow", {false, false}},
    {"BlockCombinerUM", {false, false}}, {"PlaneSet3dQualificator", {false, false}},
};

// Types whose copy starts unscored: a loading plane; a composite row, whose copy takes its members only.
const std::set<std::string> unscoredCopies = {"PlaneImpl", "MultiRow", "FlackyRow"};

// Types that a copy shares instead of copying: an information record's category.
const std::set<std::string> sharedByCopy = {"VehicleCategory"};

// Types whose copy copies what they refer to with a map of its own, outside the caller's map: an
// information record's vehicle.
const std::set<std::string> copiedOutsideTheMap = {"VehicleInfo"};

// Types whose copy stores effective values instead of the stored ones: a vehicle with information
// stores the name that name() shows, a freight car its effective door, a roofed car its effective roof.
// A graph that reaches one is compared with a first copy of itself, which a second copy must repeat.
const std::set<std::string> normalisedByCopy = {
    "VehicleWithInfo",    "VehicleWithInfoWithAxles",   "FreightCar",
    "FreightCarWithRoof", "FreightCarWithInfoWithRoof", "VehicleInfo",
};

std::vector<std::string> creatableTypeNames() {
    std::vector<std::string> names = KBX::kbxTypeNames();
    for (const std::vector<std::string>& more : {GEN::genTypeNames(), KBX::algTypeNames(), numTypeNames()})
        names.insert(names.end(), more.begin(), more.end());
    return names;
}

// Fills an object's stored values the way a document would: every scalar gets a value of its own,
// blocks of fewer than three elements are grown to three, and every reference takes an object that the
// field accepts, made by type name and filled in turn. One object is made per type name and is reused
// by every field that takes that type, so the graph shares objects (a list holds its element three
// times). Types already being filled on the way down are never offered, so the graph has no cycle.
class CopyFiller {
public:
    explicit CopyFiller(std::vector<std::string> names) : names_(std::move(names)) {}

    void fill(IStorage& object, const std::string& typeName) {
        onPath_.insert(typeName);
        for (Ptr<StorageData> node = object.storageData(); node; node = node->next())
            fillNode(*node);
        object.initStorage();
        onPath_.erase(typeName);
    }

    // The objects made for references, by type name.
    std::map<std::string, Ptr<Root>> made;

private:
    void fillNode(StorageData& node) {
        const int n = ++counter_;
        switch (node.typeCode()) {
        case dtBool:
            node.setBool(true);
            break;
        case dtByte:
            node.setByte(static_cast<uint8_t>(2 + n % 5));
            break;
        case dtChar:
            node.setChar(static_cast<char>('a' + n % 26));
            break;
        case dtShort:
            node.setShort(static_cast<int16_t>(2 + n % 5));
            break;
        case dtUShort:
            node.setUShort(static_cast<uint16_t>(2 + n % 5));
            break;
        case dtLong:
            node.setLong(2 + n % 5);
            break;
        case dtULong:
            node.setULong(static_cast<uint32_t>(2 + n % 5));
            break;
        case dtReal:
            node.setReal(1.25 + n);
            break;
        case dtLReal:
            node.setLReal(2.5L + n);
            break;
        case dtString:
            node.setString("value" + std::to_string(n));
            break;
        case dtDateTime:
            node.setDateTime(DateTime(86400u * static_cast<uint32_t>(n)));
            break;
        case dtRootRef:
            fillReference(node);
            break;
        case dtBlock:
            if (node.getULong() < 3)
                node.setULong(3);
            for (Ptr<StorageData> element = node.elements(); element; element = element->next())
                fillNode(*element);
            break;
        default:
            break;
        }
    }

    static bool takes(StorageData& node, const Ptr<Root>& object) {
        if (!node.setRootRef(object))
            return false;
        Ptr<Root> stored;
        return node.readRootRef(stored) && stored == object;
    }

    // Objects without references of their own are offered first, so a reference ends in a plain item
    // where one fits.
    void fillReference(StorageData& node) {
        for (bool plainPass : {true, false})
            for (const std::string& name : names_) {
                if (onPath_.count(name))
                    continue;
                Ptr<Root> probe = RootFactory::instance().create(name);
                auto* storage = dynamic_cast<IStorage*>(probe.get());
                if (!storage || hasReferences(*storage) != !plainPass || !takes(node, probe))
                    continue;
                Ptr<Root>& shared = made[name];
                if (!shared) {
                    shared = RootFactory::instance().create(name);
                    fill(dynamic_cast<IStorage&>(*shared), name);
                }
                takes(node, shared);
                return;
            }
    }

    static bool hasReferences(IStorage& object) {
        for (Ptr<StorageData> node = object.storageData(); node; node = node->next())
            if (node->typeCode() == dtRootRef)
                return true;
        return false;
    }

    std::vector<std::string> names_;
    std::set<std::string> onPath_;
    int counter_ = 0;
};

std::string xmlOf(Root* object) {
    return testsupport::writeXmlText(dynamic_cast<IStorage*>(object));
}

// Checks one copy against its source; `intoTarget` tells which kind of copy it is.
void expectSameAsSource(const std::string& name, const Ptr<Root>& source, const std::string& expectedXml,
                        Root* copy, const CloneMap& map, const CopyFiller& filler, bool intoTarget) {
    SCOPED_TRACE(name + (intoTarget ? " copied into a target" : " copied anew"));
    ASSERT_NE(copy, source.get());
    EXPECT_EQ(copy->typeId(), source->typeId());
    auto recorded = map.find(source.get());
    ASSERT_NE(recorded, map.end());
    EXPECT_EQ(recorded->second, copy);
    EXPECT_EQ(xmlOf(copy), expectedXml);

    if (auto* quality = dynamic_cast<const tIQualified<double>*>(source.get());
        quality && !unscoredCopies.count(name)) {
        auto* copied = dynamic_cast<const tIQualified<double>*>(copy);
        ASSERT_TRUE(copied);
        EXPECT_EQ(copied->getQuality(), quality->getQuality());
        EXPECT_EQ(copied->qualityCount(), quality->qualityCount());
    }
    if (auto* logger = dynamic_cast<const Logger*>(source.get())) {
        auto rule = copiedLoggerRules.find(name);
        const bool carried =
            rule == copiedLoggerRules.end() || (intoTarget ? rule->second.intoTarget : rule->second.intoNew);
        auto* copied = dynamic_cast<const Logger*>(copy);
        ASSERT_TRUE(copied);
        EXPECT_EQ(copied->attached == logger->attached, carried);
        EXPECT_EQ(copied->fallback == logger->fallback, carried);
    }

    // Every object the source shares is copied once, through the map, and the copy holds none of the
    // source's objects.
    std::set<const Root*> sourceGraph, copyGraph;
    collectReferenced(dynamic_cast<const IStorage&>(*source), sourceGraph);
    collectReferenced(dynamic_cast<const IStorage&>(*copy), copyGraph);
    EXPECT_EQ(copyGraph.size(), sourceGraph.size());
    std::set<const Root*> outsideTheMap;
    std::set<const Root*> owners{source.get()};
    owners.insert(sourceGraph.begin(), sourceGraph.end());
    for (const Root* owner : owners)
        if (copiedOutsideTheMap.count(owner->typeId()))
            collectReferenced(dynamic_cast<const IStorage&>(*owner), outsideTheMap);
    for (const Root* shared : sourceGraph) {
        if (outsideTheMap.count(shared) && !sharedByCopy.count(shared->typeId())) {
            EXPECT_FALSE(copyGraph.count(shared)) << shared->typeId() << " is held by source and copy";
            continue;
        }
        if (sharedByCopy.count(shared->typeId())) {
            EXPECT_TRUE(copyGraph.count(shared)) << shared->typeId() << " is not shared by the copy";
            continue;
        }
        EXPECT_FALSE(copyGraph.count(shared)) << shared->typeId() << " is held by source and copy";
        auto entry = map.find(shared);
        ASSERT_NE(entry, map.end()) << shared->typeId() << " was not copied through the map";
        EXPECT_TRUE(copyGraph.count(entry->second)) << shared->typeId();
    }
    for (const auto& [typeName, object] : filler.made)
        EXPECT_TRUE(sourceGraph.count(object.get())) << typeName << " was made but not taken";
}

TEST(DeepCopyTest, EveryCreatableTypeCopiesItsValuesBaseStateAndSharing) {
    initZEFA();
    RootFactory& factory = RootFactory::instance();
    const std::vector<std::string> names = creatableTypeNames();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        Ptr<Root> source = factory.create(name);
        ASSERT_TRUE(source);
        auto* storage = dynamic_cast<IStorage*>(source.get());
        ASSERT_TRUE(storage);
        const std::string emptyText = xmlOf(source.get());

        if (uncopiedTypeNames.count(name)) {
            CloneMap map;
            EXPECT_FALSE(cloneAs<Root>(source.get(), &map));
            continue;
        }

        CopyFiller filler(names);
        filler.fill(*storage, name);
        if (storage->constStorageData()) {
            EXPECT_NE(xmlOf(source.get()), emptyText) << "no stored value was set";
        }
        if (auto* quality = dynamic_cast<tIQualified<double>*>(source.get())) {
            quality->setQuality(0.625);
            quality->setQualityCount(3);
        }
        auto* logger = dynamic_cast<Logger*>(source.get());
        ASSERT_TRUE(logger);
        logger->attached = Ptr<ILogger>(new testsupport::RecordingLogger);
        logger->fallback = Ptr<ILogger>(new testsupport::RecordingLogger);
        Ptr<Root> extra(source);

        std::string expectedXml = xmlOf(source.get());
        std::set<const Root*> graph{source.get()};
        collectReferenced(*storage, graph);
        for (const Root* object : graph)
            if (normalisedByCopy.count(object->typeId())) {
                CloneMap firstMap;
                Ptr<Root> first(cloneAs<Root>(source.get(), &firstMap));
                ASSERT_TRUE(first);
                expectedXml = xmlOf(first.get());
                CloneMap againMap;
                Ptr<Root> again(cloneAs<Root>(first.get(), &againMap));
                EXPECT_EQ(xmlOf(again.get()), expectedXml) << "a second copy changed the values again";
                break;
            }

        CloneMap map;
        Ptr<Root> copy(cloneAs<Root>(source.get(), &map));
        ASSERT_TRUE(copy) << "no copy";
        EXPECT_EQ(copy->refCount(), 1);
        EXPECT_EQ(source->refCount(), 2);
        expectSameAsSource(name, source, expectedXml, copy.get(), map, filler, false);

        Ptr<Root> target = factory.create(name);
        ASSERT_TRUE(target);
        dynamic_cast<Logger&>(*target).attached = Ptr<ILogger>(new testsupport::RecordingLogger);
        Ptr<Root> held(target);
        CloneMap targetMap;
        ASSERT_EQ(source->clone(&targetMap, target.get()), target.get());
        EXPECT_EQ(target->refCount(), 2);
        expectSameAsSource(name, source, expectedXml, target.get(), targetMap, filler, true);
    }
}

} // namespace
