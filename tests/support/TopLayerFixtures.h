#pragma once
// Stand-ins for tests of the upper packer layers: a layer that takes the place of the layers below
// them (its per-vehicle step loads by a plain rule and records its calls, its task entry records its
// arguments and loads into one element), item types and elements, and a logger of process shares.

#include "engine/model/items/ItemType.h"
#include "engine/model/items/TypedItem.h"
#include "framework/method/IMethod.h"
#include "support/LayerFixtures.h"
#include "support/RecordingLogger.h"
#include "support/ResultFixtures.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

using ZEFA::Ptr;
using namespace ZEFA::KBX;

inline Ptr<ItemType> typedItemType(const std::string& name, double mass = 1.0, uint32_t order = noOrder,
                                   int8_t kind = 0) {
    Ptr<ItemType> type(new ItemType(name, 100, 100, 100, mass));
    type->order_value = order;
    type->setKind(kind);
    return type;
}

inline Ptr<Item3dElem> typedElement(const Ptr<ItemType>& type, const std::string& name, uint32_t pieces,
                                    double ownMass = 0.0) {
    Ptr<Item3dElem> e(new Item3dElem(type, name, pieces));
    e->mass_value = ownMass;
    return e;
}

inline Ptr<ItemList> typedList(std::vector<Ptr<IItem>> entries) {
    Ptr<ItemList> list(new ItemList);
    for (Ptr<IItem>& e : entries)
        list->push_back(std::move(e));
    return list;
}

// One position per piece, in a row along the length.
inline void placeTypedPieces(TestPackManager& manager, const Ptr<IItem>& item, uint32_t pieces) {
    auto* item3d = dynamic_cast<IItem3d*>(item.get());
    for (uint32_t i = 0; i < pieces; ++i) {
        const int32_t x = static_cast<int32_t>(manager.size()) * 100;
        manager.addPackedSet(Ptr<IPackedSet>(new OneBoxPackedSet(
            Ptr<IBoxPos3d>(new BoxPos3dImpl(Ptr<IItem3d>(item3d), 0, Point3l(x, 0, 0))))));
    }
}

// What a per-vehicle step returns.
enum class StepAnswer { loaded, noManager, noVehicle, none };

// Takes the place of the layers below: the per-vehicle step takes up to `stepLimit` pieces of each
// elementary entry into one element and records the call; the task entry records its arguments and
// loads up to `packLimit(item)` pieces of each entry into one new element of the result.
template <class Base> class StandInLayer : public Base {
public:
    struct StepCall {
        ItemList* list;
        std::vector<IItem*> entries;
        Ptr<IVehicle> vehicle;
        bool prepared;
        bool axles;
    };
    struct PackCall {
        PackResult* result;
        ItemList* items;
        std::vector<Ptr<IItem>> entries;
        std::vector<uint32_t> quantities;
        IListVehicle* vehicles;
        ZEFA::Root* prepared;
    };

    ZEFA::Ptr<PackResultElement> packVehicle(const ZEFA::Ptr<ItemList>& items,
                                             const ZEFA::Ptr<IVehicle>& vehicle,
                                             const ZEFA::Ptr<ZEFA::Root>& prepared) override {
        StepCall call{items.get(), {}, vehicle, static_cast<bool>(prepared), this->getParam(7, nullptr)};
        if (items)
            for (const Ptr<IItem>& e : *items)
                call.entries.push_back(e.get());
        steps.push_back(call);
        if (throwOnStep == steps.size())
            throw ZEFA::DeadLineException();
        const StepAnswer answer =
            steps.size() <= answers.size() ? answers[steps.size() - 1] : StepAnswer::loaded;
        if (answer == StepAnswer::none)
            return nullptr;
        Ptr<TestPackManager> manager(new TestPackManager);
        Ptr<IVehicle> own = vehicle;
        if (const auto* loaded = dynamic_cast<const PackResultElement*>(vehicle.get())) {
            if (const Ptr<IPackManager> sets = loaded->packManager())
                for (auto it = sets->begin(), stop = sets->end(); it != stop; ++it)
                    manager->addPackedSet(*it);
            own = loaded->vehicle();
        }
        manager->setVehicle(own);
        if (items)
            for (const Ptr<IItem>& e : *items) {
                if (!e || !e->isElementary())
                    continue;
                const uint32_t n = std::min(e->quantity(), stepLimit);
                placeTypedPieces(*manager, e, n);
                e->takeQuantity(n);
            }
        return Ptr<PackResultElement>(
            new PackResultElement(answer == StepAnswer::noVehicle ? nullptr : own,
                                  answer == StepAnswer::noManager ? nullptr : Ptr<IPackManager>(manager), 1));
    }

    ZEFA::Ptr<ZEFA::Root> pack(const ZEFA::Ptr<PackResult>& result, const ZEFA::Ptr<ItemList>& items,
                               const ZEFA::Ptr<IListVehicle>& vehicles,
                               const ZEFA::Ptr<ZEFA::Root>& prepared) override {
        PackCall call{result.get(), items.get(), {}, {}, vehicles.get(), prepared.get()};
        if (items)
            for (const Ptr<IItem>& e : *items) {
                call.entries.push_back(e);
                call.quantities.push_back(e ? e->quantity() : 0);
            }
        packs.push_back(call);
        if (throwOnPack)
            throw ZEFA::DeadLineException();
        if (result && items) {
            Ptr<TestPackManager> manager(new TestPackManager);
            manager->setVehicle(Ptr<IVehicle>(new StubVehicle));
            for (const Ptr<IItem>& e : *items) {
                if (!e || !e->isElementary())
                    continue;
                const uint32_t n = std::min(e->quantity(), packLimit ? packLimit(*e) : e->quantity());
                placeTypedPieces(*manager, e, n);
                e->takeQuantity(n);
            }
            if (manager->size() > 0)
                result->push_back(Ptr<PackResultElement>(
                    new PackResultElement(manager->vehicle(), Ptr<IPackManager>(manager), 1)));
        }
        return packReturn;
    }

    std::vector<StepCall> steps;
    std::vector<StepAnswer> answers;
    uint32_t stepLimit = 4294967295u;
    size_t throwOnStep = 0;

    std::vector<PackCall> packs;
    std::function<uint32_t(const IItem&)> packLimit;
    bool throwOnPack = false;
    Ptr<ZEFA::Root> packReturn;
};

// Records the processes with their shares as "start|name|share".
class ShareLogger : public RecordingLogger {
public:
    void startProc(const std::string& name, double part) override {
        lines.push_back("start|" + name + "|" + std::to_string(part));
    }
};

} // namespace testsupport
