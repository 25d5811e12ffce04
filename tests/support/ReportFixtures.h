/*
 * Gives report code a small world to run in without a task file. reportVehicle(), reportPallet()
 * and reportItem() build single entries, vehicleListOf() and itemListOf() gather them, and a
 * TestTask hands the lists over through the ITask interface. TagReport replaces the lookup of tag
 * values, so a test can see which tags were asked and fix the text of some of them. Call
 * registerReportCreators() before reading a document that names report or algorithm classes.
 */
#pragma once
// Fixtures of the report tests: the creators they read documents with, a report that answers "[tag]" and
// records what it was asked, a task built in code, and small vehicles and items of every kind.

#include "engine/model/interfaces/ITask.h"
#include "engine/model/items/Item3dImpl.h"
#include "engine/model/items/ItemList.h"
#include "engine/model/items/ItemTypeList.h"
#include "engine/model/results/PalletVehicle.h"
#include "engine/model/vehicles/CreateVehicle.h"
#include "engine/model/vehicles/VehicleList.h"
#include "engine/reports/ReportBase.h"
#include "engine/reports/ReportTypes.h"
#include "support/AlgorithmCreators.h"

#include <map>
#include <string>
#include <vector>

namespace testsupport {

using ZEFA::Ptr;
using namespace ZEFA::KBX;

// The creators, the domain creator knowing the report classes too.
inline void registerReportCreators() {
    registerReportTypes();
    registerAlgorithmCreators();
}

// Answers "[t]" for a tag t, or the text set in `answers`, and records every tag asked.
class TagReport : public ReportBase {
public:
    std::string typeId() const override { return "TagReport"; }
    std::string value(const std::string& tag) override {
        // Recorded before the lookup, so a tag with a set answer is listed too, and a tag asked
        // twice appears twice, in the order of asking.
        asked.push_back(tag);
        // find() keeps `answers` as the test filled it, where operator[] would insert an empty
        // text for each unknown tag. A tag set to an empty text is answered with that empty text,
        // not with its name in brackets.
        auto found = answers.find(tag);
        return found != answers.end() ? found->second : "[" + tag + "]";
    }

    std::map<std::string, std::string> answers;
    std::vector<std::string> asked;

protected:
    const VariableTable& variableTable() const override {
        // Static because the caller gets a reference, which must stay valid after the return; one
        // table serves all TagReport objects.
        static const VariableTable none;
        return none;
    }
};

// A task of three lists, any of which may be empty; the rest answers nothing.
class TestTask : public ITask {
public:
    // Returns the handle as it was set, so a list that was never set comes back null rather than
    // as an empty list.
    Ptr<VehicleList> vehicles() const override { return vehicleList; }
    void setVehicles(const Ptr<VehicleList>& list) override { vehicleList = list; }
    Ptr<VehicleList> pallets() const override { return palletList; }
    void setPallets(const Ptr<VehicleList>& list) override { palletList = list; }
    Ptr<ItemList> items() const override { return itemList; }
    void setItems(const Ptr<ItemList>& list) override { itemList = list; }
    Ptr<ItemTypeList> itemTypes() const override { return nullptr; }
    // The argument is dropped, so itemTypes() stays null even after a call.
    void setItemTypes(const Ptr<ItemTypeList>&) override {}
    std::string name() const override { return std::string(); }
    std::string label() const override { return std::string(); }
    std::string description() const override { return std::string(); }
    // Leaves the three lists in place; a test that needs them gone must set them to null itself.
    void clearLists() override {}
    ZEFA::DateTime createTime() const override { return ZEFA::DateTime(); }
    ZEFA::DateTime confirmTime() const override { return ZEFA::DateTime(); }
    uint16_t priority() const override { return 0; }
    uint16_t status() const override { return 0; }
    void setStatus(uint16_t) override {}
    std::string auxText1() const override { return std::string(); }
    void setAuxText1(const std::string&) override {}
    void confirm() override {}
    void setName(const std::string&) override {}
    void setCreateTime(const ZEFA::DateTime&) override {}
    void addTask(const Ptr<ITask>&) override {}
    int32_t auxNumber1() const override { return 0; }
    int32_t auxNumber2() const override { return 0; }
    std::string auxText2() const override { return std::string(); }
    int16_t auxShort() const override { return 0; }
    std::string randomKey() const override { return std::string(); }
    void bindItemTypes() override {}
    void unbindItemTypes() override {}
    void removeEmpty() override {}
    // Copies nothing: the caller gets back the target it passed in, which is null when it passed
    // null.
    ZEFA::Root* clone(ZEFA::CloneMap*, ZEFA::Root* target) const override { return target; }

    Ptr<VehicleList> vehicleList;
    Ptr<VehicleList> palletList;
    Ptr<ItemList> itemList;
};

// A vehicle of a kind code (0 container, 1 lorry, 2 freight car, 3 trailer, 4 semi-trailer).
inline Ptr<IVehicle> reportVehicle(int8_t kind, const std::string& name, uint32_t length, uint32_t width,
                                   uint32_t height, uint32_t quantity, double tonnage) {
    // The result is used at once without a null check, so the kind must be one createVehicle() can
    // make.
    Ptr<IVehicle> v = createVehicle(kind, nullptr);
    v->setName(name);
    // Axis 0 is the length, 1 the width and 2 the height.
    v->setSize(0, length);
    v->setSize(1, width);
    v->setSize(2, height);
    v->setQuantity(quantity);
    v->setTonnage(tonnage);
    return v;
}

// The pan always measures 1200 by 800; heights and pan mass keep the defaults of PalletVehicle.
inline Ptr<IVehicle> reportPallet(const std::string& name, uint32_t quantity, double tonnage) {
    Ptr<PalletVehicle> p(new PalletVehicle);
    p->setName(name);
    p->setPanSize(0, 1200);
    p->setPanSize(1, 800);
    p->setQuantity(quantity);
    p->setTonnage(tonnage);
    return Ptr<IVehicle>(p);
}

inline Ptr<Item3dImpl> reportItem(const std::string& name, uint32_t l, uint32_t w, uint32_t h,
                                  uint32_t quantity, double mass = 1.5, uint32_t color = 0xFFFFFF) {
    Ptr<Item3dImpl> item(new Item3dImpl(name, l, w, h, quantity, color));
    // The constructor call takes no mass, so it is written to the field afterwards; without the
    // argument an item weighs 1.5.
    item->mass_value = mass;
    return item;
}

inline Ptr<VehicleList> vehicleListOf(const std::vector<Ptr<IVehicle>>& entries) {
    Ptr<VehicleList> list(new VehicleList);
    for (const Ptr<IVehicle>& e : entries)
        list->push_back(e);
    return list;
}

// The plane set fixtures have a helper of the same name that takes a braced list of Item3dImpl
// handles; with both headers included the two are overloads.
inline Ptr<ItemList> itemListOf(const std::vector<Ptr<IItem>>& entries) {
    Ptr<ItemList> list(new ItemList);
    for (const Ptr<IItem>& e : entries)
        list->push_back(e);
    return list;
}

} // namespace testsupport
