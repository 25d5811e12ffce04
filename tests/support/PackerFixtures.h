#pragma once
// Stand-ins for the tests of the packing driver: a vehicle whose quantity, name and loading kind can be
// set, a manager that carries over the sets of a loaded element (made by name as "TestCarryManager"),
// a 3D algorithm that fills a fixed number of planes with a fixed number of pieces each, a driver
// whose managers are the carrying ones, a combiner of fixed blocks and a logger of process parts.

#include "engine/algorithms/packer/KubrixImpl.h"
#include "framework/method/IMethod.h"
#include "support/CombinerFixtures.h"
#include "support/ItemFixtures.h"
#include "support/LimitCombiner.h"
#include "support/RecordingLogger.h"
#include "support/ResultFixtures.h"

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

using ZEFA::Ptr;
using namespace ZEFA::KBX;

// A vehicle with a stock: -1 (4294967295) unlimited, takes stop at 0.
class StockVehicle : public StubVehicle {
public:
    std::string name() const override { return label; }
    uint32_t quantity() const override { return stock; }
    void setQuantity(const uint32_t& n) override { stock = n; }
    void takeQuantity(const uint32_t& n) override {
        if (stock != unlimited)
            stock = n > stock ? 0 : stock - n;
    }
    int8_t loadingKind() const override { return kind; }
    uint32_t fullHeight() const override { return sides[2]; }

    static constexpr uint32_t unlimited = 4294967295u;
    std::string label = "van";
    uint32_t stock = 1;
    int8_t kind = 1;
};

inline Ptr<StockVehicle> stockVehicle(const std::string& label, uint32_t stock, uint32_t height = 2700) {
    Ptr<StockVehicle> v(new StockVehicle);
    v->label = label;
    v->stock = stock;
    v->sides[2] = height;
    return v;
}

// Holds its sets; started on a loaded element it starts from that element's sets. Refuses vehicles
// while `refuseAll` is set.
class CarryManager : public TestPackManager {
public:
    std::string typeId() const override { return "TestCarryManager"; }
    bool setup(const Ptr<IVehicle>& vehicle, double factor, uint16_t axis) override {
        if (refuseAll)
            return false;
        lastFactor = factor;
        lastAxis = axis;
        if (const auto* element = dynamic_cast<const PackResultElement*>(vehicle.get())) {
            if (const Ptr<IPackManager> loaded = element->packManager())
                for (auto it = loaded->begin(), stop = loaded->end(); it != stop; ++it)
                    addPackedSet(*it);
            setVehicle(element->vehicle());
        } else {
            setVehicle(vehicle);
        }
        return true;
    }
    uint32_t doorArea() const override { return door; }
    void setDoorArea(const uint32_t& area) override { door = area; }

    static inline bool refuseAll = false;
    uint32_t door = 0;
    double lastFactor = 0.0;
    uint16_t lastAxis = 99;
};

inline Ptr<ZEFA::Root> createCarryManager(const std::string& typeName) {
    return typeName == "TestCarryManager" ? Ptr<ZEFA::Root>(new CarryManager) : nullptr;
}

inline void registerCarryManager() {
    static const bool registered = [] {
        ZEFA::RootFactory::instance().registerCreator(&createCarryManager);
        return true;
    }();
    (void)registered;
}

// A 3D algorithm that fills up to `planesPerPack` planes per pack, each with up to `perPlane` pieces of
// the first elementary item that has some. It counts its calls and keeps what it was handed.
class PlaneFiller : public virtual IPackAlg3d {
public:
    Ptr<ZEFA::Root> preparePlaneSets(const Ptr<ItemList>& items) override {
        ++prepares;
        return Ptr<ZEFA::Root>(new ItemList);
    }
    void refreshPrepared(const Ptr<ZEFA::Root>& prepared) override {
        ++refreshes;
        lastRefreshed = prepared;
    }
    int32_t pack(const Ptr<ItemList>& items, const Ptr<IPackManager>& manager,
                 const Ptr<ZEFA::Root>& prepared) override {
        ++packs;
        lastPrepared = prepared;
        if (!prepared)
            ++selfPrepares;
        int32_t packed = 0;
        const uint32_t first = manager->size();
        for (uint32_t plane = 0; plane < planesPerPack && items; ++plane) {
            Ptr<IItem> item;
            for (const Ptr<IItem>& entry : *items)
                if (entry && (anyEntry || entry->isElementary()) && entry->quantity() > 0) {
                    item = entry;
                    break;
                }
            if (!item)
                break;
            const uint32_t k = std::min(perPlane, item->quantity());
            std::vector<Ptr<IBoxPos3d>> positions;
            const Ptr<IItem3d> item3d = ZEFA::ptr_cast<IItem3d>(item);
            for (uint32_t i = 0; i < k; ++i)
                positions.push_back(Ptr<IBoxPos3d>(placed(item3d, static_cast<int32_t>(i * 100), 0,
                                                          static_cast<int32_t>((first + plane) * 100))));
            item->takeQuantity(k);
            manager->addPackedSet(setOf(positions));
            packed += static_cast<int32_t>(k);
            if (failOnPack == packs)
                throw ZEFA::DeadLineException();
        }
        if (failOnPack == packs)
            throw ZEFA::DeadLineException();
        return packed;
    }
    void setAreaLimits(const int32_t& chink, const int32_t& breakSize) override {
        areaLimits = {chink, breakSize};
    }
    void setHeightLimit(const uint32_t& limit) override { heightLimit = limit; }
    uint8_t style() const override { return styleByte; }
    void setStyle(uint8_t s) override { styleByte = s; }
    bool getParam(int8_t index, uint32_t* value) const override {
        const auto found = params.find(index);
        if (found == params.end())
            return false;
        if (value)
            *value = found->second.second;
        return found->second.first;
    }
    void setParam(int8_t index, bool on, uint32_t value) override { params[index] = {on, value}; }

    uint32_t planesPerPack = 1000;
    uint32_t perPlane = 10;
    // Blocks are packed too (as one box each).
    bool anyEntry = false;
    // The pack of this number (from 1) throws a deadline after its first plane.
    int failOnPack = 0;
    uint8_t styleByte = 0;
    std::map<int, std::pair<bool, uint32_t>> params;
    int packs = 0, prepares = 0, refreshes = 0, selfPrepares = 0;
    Ptr<ZEFA::Root> lastPrepared, lastRefreshed;
    std::pair<int32_t, int32_t> areaLimits{-1, -1};
    uint32_t heightLimit = 0;
};

// A row-style algorithm: its constraint lets the combiner form no block.
class NoBlockFiller : public PlaneFiller, public ICombineConstrainer {
public:
    void constrainCombine(const Ptr<IBlockCombiner>& combiner) override { combiner->setItemCap(1); }
};

// A driver whose managers carry loaded elements over ("TestCarryManager"), with a plane filler current.
// Vehicles named in `refused` are not taken by their managers; run starts are counted.
class CarryDriver : public KubrixImpl {
public:
    CarryDriver() {
        registerCarryManager();
        filler = new PlaneFiller;
        pack_alg3d = filler;
    }
    std::string managerName(const uint8_t& loadingKind) const override { return manager; }
    bool attachVehicle(const Ptr<IVehicle>& vehicle, const Ptr<IPackManager>& m) override {
        if (vehicle && refused.count(vehicle->name()))
            return false;
        return KubrixImpl::attachVehicle(vehicle, m);
    }
    Ptr<ItemList> startPack(const Ptr<ItemList>& items, ICombineConstrainer* constrainer,
                            ICombineConstrainer* second) override {
        ++starts;
        return KubrixImpl::startPack(items, constrainer, second);
    }

    std::string manager = "TestCarryManager";
    std::set<std::string> refused;
    Ptr<PlaneFiller> filler;
    int starts = 0;
};

// Records processes with their parts ("start|name|part") besides what RecordingLogger records.
class ProcLogger : public RecordingLogger {
public:
    void startProc(const std::string& name, double part) override {
        char text[64];
        std::snprintf(text, sizeof text, "%.12g", part);
        lines.push_back("start|" + name + "|" + text);
    }
    // The lines that begin with the prefix, in order.
    std::vector<std::string> with(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& line : lines)
            if (line.rfind(prefix, 0) == 0)
                out.push_back(line);
        return out;
    }
};

// A combiner that makes `blocks` blocks of the list's first item, remembering what it was given.
class BlockMaker : public LimitCombiner {
public:
    uint32_t itemCap() const override { return cap; }
    IBlockCombiner& setItemCap(const uint32_t& n) override {
        cap = n;
        return *this;
    }
    uint32_t maxMultiWarp() const override { return warp; }
    IBlockCombiner& setMaxMultiWarp(const uint32_t& n) override {
        warp = n;
        return *this;
    }
    void resetLimits() override {
        LimitCombiner::resetLimits();
        cap = 0;
        ++resets;
    }
    void setContext(ZEFA::KBX::IKubrix* packer) override { context = packer; }
    Ptr<ItemList> combine(const Ptr<ItemList>& list) override {
        ++combines;
        Ptr<ItemList> made(new ItemList);
        if (list && !list->empty())
            for (uint32_t i = 0; i < blocks; ++i)
                made->push_back(Ptr<IItem>(new TestBlock({{list->front(), 2}}, 1)));
        return made;
    }

    uint32_t blocks = 0, cap = 0, warp = 0;
    int resets = 0, combines = 0;
    ZEFA::KBX::IKubrix* context = nullptr;
};

} // namespace testsupport
