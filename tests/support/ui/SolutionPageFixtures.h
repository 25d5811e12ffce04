#pragma once
// What the solution page's tests, benchmark and review pictures share: a task solved by the engine (a
// lorry with axles and 30 boxes of three types, one named "Crate <A> & Co"), hand-built results for
// exact numbers, and a fake main window that answers the page's questions.

#include "engine/model/blocks/Block3dUni.h"
#include "engine/model/items/ItemType.h"
#include "engine/model/vehicles/CreateVehicle.h"
#include "engine/task/InitZefa.h"
#include "engine/task/Objective.h"
#include "engine/task/TaskSimple.h"
#include "framework/util/CalendarClock.h"
#include "support/ResultFixtures.h"
#include "support/ui/GridFixtures.h"
#include "support/ui/RecordingAlerts.h"
#include "ui/sol_frame/FrameSol.h"

#include <QMenu>
#include <QVBoxLayout>
#include <ctime>

namespace testsupport {

// A lorry 13600 x 2450 x 2700 of 20 t with axles (front limit 7 t, back limit 13 t).
inline Ptr<IVehicle> axleLorry(const std::string& name = "lorry") {
    Ptr<IVehicle> lorry = createVehicle(1, nullptr);
    lorry->setName(name);
    lorry->setSize(0, 13600);
    lorry->setSize(1, 2450);
    lorry->setSize(2, 2700);
    lorry->setQuantity(2);
    lorry->setTonnage(20000.0);
    if (auto* axles = dynamic_cast<IVehAxles*>(lorry.get())) {
        axles->setFrontAxlePos(1500);
        axles->setBackAxlePos(3000);
        axles->setFrontAxleTon(7000.0);
        axles->setBackAxleTon(13000.0);
    }
    return lorry;
}

// Goods of a task: an item type and its quantity.
struct Goods {
    const char* name;
    uint32_t l, w, h, quantity, colour;
    double mass;
};

// Adds the goods to the task's items; a colour of 0 keeps the item's own.
inline void addGoods(Objective& o, const std::vector<Goods>& goods) {
    for (const Goods& g : goods) {
        Ptr<IItem3d> item = o.newItem();
        auto* type = dynamic_cast<ItemType*>(item.get());
        type->name_value = g.name;
        type->size_value[0] = g.l;
        type->size_value[1] = g.w;
        type->size_value[2] = g.h;
        type->mass_value = g.mass;
        item->setQuantity(g.quantity);
        if (g.colour != 0)
            item->setColor(g.colour);
        o.items()->push_back(item);
    }
}

// The calculation of the goods in the vehicle, not run yet, with its option text.
inline Ptr<Solution> taskSolution(const Ptr<IVehicle>& vehicle, const std::vector<Goods>& goods,
                                  const std::string& options = "") {
    ZEFA::initZEFA();
    Ptr<Objective> o(new Objective);
    o->resetAlgorithm();
    o->setSpeed(0);
    o->vehicles()->push_back(vehicle);
    addGoods(*o, goods);
    Ptr<Solution> s = o->newSolution("plan");
    s->options = options;
    s->limitTime(600);
    return s;
}

// The calculation of the lorry and 30 boxes, not run yet: 10 "Crate <A> & Co", 12 "Box B", 8 "Box C".
inline Ptr<Solution> lorryTask() {
    return taskSolution(axleLorry(), {{"Crate <A> & Co", 1200, 800, 1000, 10, 0xC04040, 120.0},
                                      {"Box B", 600, 400, 500, 12, 0x40A040, 25.0},
                                      {"Box C", 1000, 1000, 800, 8, 0x4060C0, 60.0}});
}

// The engine's plan of the lorry task.
inline Ptr<Solution> solvedLorryTask() {
    Ptr<Solution> s = lorryTask();
    s->run();
    return s;
}

// A solution over hand-built elements, with a rest task of the vehicles and items given.
inline Ptr<Solution> handSolution(std::vector<Ptr<PackResultElement>> elements,
                                  std::vector<Ptr<IVehicle>> restVehicles = {},
                                  std::vector<Ptr<IItem>> restItems = {}) {
    Ptr<Solution> s(new Solution(0, 0));
    for (const Ptr<PackResultElement>& e : elements)
        s->push_back(e);
    Ptr<TaskSimple> rest(new TaskSimple);
    for (const Ptr<IVehicle>& v : restVehicles)
        rest->vlist->push_back(v);
    for (const Ptr<IItem>& i : restItems)
        rest->ilist->push_back(i);
    s->rest = rest;
    return s;
}

inline Ptr<Item3dImpl> namedGoods(const std::string& name, uint32_t l, uint32_t w, uint32_t h, double mass,
                                  uint32_t colour = 0xFFFFFF, uint32_t quantity = 1) {
    Ptr<Item3dImpl> item(new Item3dImpl(name, l, w, h, quantity, colour));
    item->mass_value = mass;
    return item;
}

// The main window as the solution pages see it: debug level, rest autosave path, the step-style menu,
// the pages it was asked to open, the finished frames and those whose pages it was asked to drop, and the
// program's alerts, recorded.
class FakeSolutionMain : public FakeMainForm {
public:
    FakeSolutionMain() : previousAlerts_(programAlerts()) { setProgramAlerts(&alerts); }
    ~FakeSolutionMain() override { setProgramAlerts(previousAlerts_); }

    int debugLevel() const override { return debug; }
    std::string restAutosavePath() const override { return restPath; }
    void OpenSolutionPage(const Ptr<Solution>& solution, const std::string& caption) override {
        openedPages.push_back(solution);
    }
    void SolutionFinished(TFrameSol* frame) override { finished.push_back(frame); }
    void DropRunPage(TFrameSol* frame) override { dropped.push_back(frame); }
    void ShowCalcError() override { ++calcErrors; }
    QMenu* pmenuSStyle() override { return &styleMenu; }
    void FillStepLevelMenu(int8_t current) override { filledLevel = current; }
    void FillStepDirectionMenu(uint16_t current) override { filledDirection = current; }
    // The keys of the alerts shown, in order.
    std::vector<std::string> alertKeys() const {
        std::vector<std::string> keys;
        for (const RecordingAlerts::Call& call : alerts.calls)
            keys.push_back(call.key);
        return keys;
    }

    int debug = 0;
    std::string restPath;
    RecordingAlerts alerts;
    std::vector<Ptr<Solution>> openedPages;
    std::vector<TFrameSol*> finished;
    std::vector<TFrameSol*> dropped;
    int calcErrors = 0;
    QMenu styleMenu;
    int filledLevel = -100;
    int filledDirection = -100;

private:
    AlertService* previousAlerts_;
};

// A page holding a frame, as the main window's pager gives one.
struct SolutionPage {
    explicit SolutionPage(const Ptr<Solution>& solution, int number = 1) {
        page.resize(1200, 800);
        new QVBoxLayout(&page);
        frame = new TFrameSol(&page, solution, number);
    }
    QWidget page;
    TFrameSol* frame;
};

} // namespace testsupport
