#pragma once
// Stand-ins for tests of the packer layers: a 3D algorithm that lines the pieces up along the load
// space's length (counting its packings and the load spaces it was given), a lorry with axles, and
// helpers that read the layers' log lines.

#include "engine/algorithms/planesets/PackAlg3d.h"
#include "engine/model/boxes/BoxPos3dImpl.h"
#include "engine/model/boxes/OneBoxPackedSet.h"
#include "engine/model/boxes/tBoxImpl.h"
#include "engine/model/interfaces/IPackAlg3d.h"
#include "engine/model/results/PackResult.h"
#include "engine/model/vehicles/VehicleKinds.h"
#include "framework/method/IMethod.h"
#include "support/RecordingLogger.h"
#include "support/ResultFixtures.h"

#include <algorithm>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

using ZEFA::Ptr;
using namespace ZEFA::KBX;

// Places the pieces one after another along the length of the manager's load space, from its near
// end (from its far end when the space is filled from there), on its floor, while they fit the space
// and, with tonnage on (parameter 1), the manager's free mass. Everything else is answered plainly.
class LineUpAlg3d : public virtual IPackAlg3d {
public:
    std::string typeId() const override { return "LineUpAlg3d"; }
    Ptr<ZEFA::Root> preparePlaneSets(const Ptr<ItemList>&) override { return nullptr; }
    void refreshPrepared(const Ptr<ZEFA::Root>&) override {}
    int32_t pack(const Ptr<ItemList>& items, const Ptr<IPackManager>& manager,
                 const Ptr<ZEFA::Root>&) override {
        ++packs;
        if (packs == throwOnPack)
            throw ZEFA::DeadLineException();
        if (manager && manager->vehicle() && manager->vehicle()->isPallet())
            ++palletPacks;
        tonnageSeen.push_back(getParam(1, nullptr));
        offered.push_back(items ? items->availableQuantity() : 0);
        freeMasses.push_back(manager ? manager->freeMass() : 0.0);
        const Ptr<IBox> space = manager ? manager->loadSpace() : nullptr;
        if (!space || !items)
            return 0;
        spaces.push_back({space->size(0), space->size(1), space->size(2)});
        factors.push_back(manager->mod[0]);
        const Point3l origin = space->pos();
        const bool fromFar = (space->dir() & 0x8000) != 0;
        int64_t near = origin[0], far = int64_t(origin[0]) + space->size(0);
        // Continue behind (in front of) what the manager already holds.
        if (manager->size() > 0) {
            if (fromFar)
                far = std::min<int64_t>(far, manager->minCoord(0));
            else
                near = std::max<int64_t>(near, manager->maxCoord(0));
        }
        double free = manager->freeMass();
        const bool massLimit = getParam(1, nullptr) && free != -1.0;
        int32_t packed = 0;
        for (const Ptr<IItem>& entry : items->container()) {
            auto* item = dynamic_cast<IItem3d*>(entry.get());
            if (!item || !item->isElementary())
                continue;
            const uint32_t l = item->size(0);
            while (item->quantity() > 0 && near + l <= far && item->size(1) <= space->size(1) &&
                   item->size(2) <= space->size(2) && (!massLimit || item->mass() <= free)) {
                const int64_t x = fromFar ? far - l : near;
                manager->addPackedSet(Ptr<IPackedSet>(new OneBoxPackedSet(Ptr<IBoxPos3d>(new BoxPos3dImpl(
                    Ptr<IItem3d>(item), 0, Point3l(static_cast<int32_t>(x), origin[1], origin[2]))))));
                if (fromFar)
                    far -= l;
                else
                    near += l;
                free -= item->mass();
                item->takeQuantity(1);
                ++packed;
            }
        }
        return packed;
    }
    void setAreaLimits(const int32_t&, const int32_t&) override {}
    void setHeightLimit(const uint32_t&) override {}
    uint8_t style() const override { return style_; }
    void setStyle(uint8_t s) override { style_ = s; }
    bool getParam(int8_t index, uint32_t* value) const override {
        const auto it = params.find(index);
        if (it == params.end())
            return false;
        if (value)
            *value = it->second.second;
        return it->second.first;
    }
    void setParam(int8_t index, bool on, uint32_t value) override { params[index] = {on, value}; }
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override {
        auto* copy = dynamic_cast<LineUpAlg3d*>(target);
        if (!copy)
            copy = new LineUpAlg3d;
        copy->params = params;
        copy->style_ = style_;
        ZEFA::recordClone(map, this, copy);
        return copy;
    }

    int packs = 0;
    // Packings of a pallet type.
    int palletPacks = 0;
    // The packing (from 1) that throws a passed deadline; 0 none.
    int throwOnPack = 0;
    // Per packing: the tonnage switch, the pieces offered and the manager's free mass.
    std::vector<bool> tonnageSeen;
    std::vector<uint32_t> offered;
    std::vector<double> freeMasses;
    std::vector<std::vector<uint32_t>> spaces;
    std::vector<double> factors;
    std::map<int, std::pair<bool, uint32_t>> params;
    uint8_t style_ = 0;
};

// One setup a manager was given.
struct ManagerSetup {
    double factor;
    uint16_t axis;
    double mod0;
};

// A manager whose load space is the vehicle's box cut to the factor along the axis (when the factor is
// at most 1) and to |mod[0]| of the length, from the far end when mod[0] is negative. Started on a
// loaded element it continues that element's sets. Its setups are recorded in `log`.
class ScaledManager : public TestPackManager {
public:
    explicit ScaledManager(std::vector<ManagerSetup>* log = nullptr) : setups(log) {}
    std::string typeId() const override { return "ScaledManager"; }
    bool setup(const Ptr<IVehicle>& vehicle, double f, uint16_t a) override {
        factor = f;
        axis = a;
        if (setups)
            setups->push_back({f, a, mod[0]});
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
    Ptr<IBox> loadSpace() const override {
        const Ptr<IVehicle> v = vehicle();
        if (!v)
            return nullptr;
        Ptr<BoxImpl3d> box(new BoxImpl3d);
        for (uint16_t i = 0; i < 3; ++i) {
            double share = i == axis && factor <= 1.0 ? factor : 1.0;
            if (i == 0)
                share *= mod[0] < 0 ? -mod[0] : mod[0];
            box->size_value[i] = static_cast<uint32_t>(v->size(i) * share);
        }
        if (mod[0] < 0) {
            box->pos_value[0] = static_cast<int32_t>(v->size(0) - box->size_value[0]);
            box->dir_value = 0x8000;
        }
        return Ptr<IBox>(box);
    }
    double freeMass() const override {
        const Ptr<IVehicle> v = vehicle();
        if (!v || v->tonnage() == -1.0)
            return -1.0;
        double mass = 0.0;
        for (auto it = begin(), stop = end(); it != stop; ++it)
            if (*it)
                mass += (*it)->mass();
        return v->tonnage() - mass;
    }

    double factor = 1.0;
    uint16_t axis = 3;
    std::vector<ManagerSetup>* setups;
};

// A layer of the packer whose managers are ScaledManagers, attached through the layers' own rule.
template <class Layer> class WithScaledManagers : public Layer {
public:
    Ptr<IPackManager> createManager(const Ptr<IVehicle>& vehicle) override {
        if (refuse && refuse())
            return nullptr;
        const Ptr<IPackManager> manager(new ScaledManager(&setups));
        if (!this->attachVehicle(vehicle, manager))
            return nullptr;
        return manager;
    }
    std::vector<ManagerSetup> setups;
    // No manager while this answers true.
    std::function<bool()> refuse;
};

// A real 3D algorithm that counts its packings.
class CountingAlg3d : public virtual IPackAlg3d {
public:
    explicit CountingAlg3d(Ptr<IPackAlg3d> a = Ptr<IPackAlg3d>(new PackAlg3d)) : inner(std::move(a)) {}
    std::string typeId() const override { return "CountingAlg3d"; }
    Ptr<ZEFA::Root> preparePlaneSets(const Ptr<ItemList>& items) override {
        attachSub(inner.get());
        return inner->preparePlaneSets(items);
    }
    void refreshPrepared(const Ptr<ZEFA::Root>& prepared) override { inner->refreshPrepared(prepared); }
    int32_t pack(const Ptr<ItemList>& items, const Ptr<IPackManager>& manager,
                 const Ptr<ZEFA::Root>& prepared) override {
        ++packs;
        attachSub(inner.get());
        return inner->pack(items, manager, prepared);
    }
    void setAreaLimits(const int32_t& chink, const int32_t& breakSize) override {
        inner->setAreaLimits(chink, breakSize);
    }
    void setHeightLimit(const uint32_t& limit) override { inner->setHeightLimit(limit); }
    uint8_t style() const override { return inner->style(); }
    void setStyle(uint8_t s) override { inner->setStyle(s); }
    bool getParam(int8_t index, uint32_t* value) const override { return inner->getParam(index, value); }
    void setParam(int8_t index, bool on, uint32_t value) override { inner->setParam(index, on, value); }

    Ptr<IPackAlg3d> inner;
    int packs = 0;
};

// The placements of a result, element by element, as text.
inline std::string planText(const PackResult& result) {
    std::ostringstream out;
    for (const Ptr<PackResultElement>& e : result) {
        if (!e)
            continue;
        out << e->name() << " x" << e->quantity_value << ":";
        if (const Ptr<IPackManager> sets = e->packManager())
            for (auto it = sets->begin(), stop = sets->end(); it != stop; ++it)
                if (const Ptr<IPackedSet> set = *it)
                    for (auto p = set->begin(), last = set->end(); p != last; ++p)
                        if (const Ptr<IBoxPos3d> pos = *p)
                            out << " " << (pos->item() ? pos->item()->name() : "?") << "@"
                                << pos->nearCoord(0) << "," << pos->nearCoord(1) << "," << pos->nearCoord(2);
        out << "\n";
    }
    return out.str();
}

inline Ptr<VehLorry> lorry(uint32_t length, uint32_t width, uint32_t height, double tonnage = -1.0,
                           uint32_t quantity = 1) {
    Ptr<VehLorry> v(new VehLorry);
    v->setName("lorry");
    v->setSize(0, length);
    v->setSize(1, width);
    v->setSize(2, height);
    v->setTonnage(tonnage);
    v->setQuantity(quantity);
    return v;
}

// Lines of a recording logger that begin with the text (after the kind and key).
inline std::vector<std::string> linesStarting(const RecordingLogger& log, const std::string& text) {
    std::vector<std::string> out;
    for (const std::string& l : log.lines) {
        const auto bar = l.find('|', l.find('|') + 1);
        if (bar != std::string::npos && l.compare(bar + 1, text.size(), text) == 0)
            out.push_back(l.substr(bar + 1));
    }
    return out;
}

inline size_t countLines(const RecordingLogger& log, const std::string& line) {
    return static_cast<size_t>(std::count(log.lines.begin(), log.lines.end(), line));
}

} // namespace testsupport
