// The task report of a large task (10,000 item types, 50 vehicles, 5 pallet types, a rest task of the
// same items) expanded with the default templates, against a plain string build of the same HTML.
// Each iteration times both; the counter "ratio" is report time over plain time.
#include "bench/support/PlainAgainstReport.h"
#include "engine/model/interfaces/ITask.h"
#include "engine/model/items/Item3dImpl.h"
#include "engine/model/items/ItemList.h"
#include "engine/model/results/PalletVehicle.h"
#include "engine/model/vehicles/CreateVehicle.h"
#include "engine/model/vehicles/VehicleList.h"
#include "engine/reports/ReportTsk.h"
#include "engine/task/TaskSimple.h"
#include "framework/util/CLocale.h"

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace ZEFA;
using namespace ZEFA::KBX;

using benchsupport::timePlainAgainstReport;

namespace {

// The overrides hand out the public lists below, so the fixture fills those lists directly and the
// report reads the same objects through the task interface.
class BenchTask : public TaskSimple {
public:
    Ptr<VehicleList> vehicles() const override { return vehicleList; }
    Ptr<VehicleList> pallets() const override { return palletList; }
    Ptr<ItemList> items() const override { return itemList; }
    Ptr<VehicleList> vehicleList{new VehicleList};
    Ptr<VehicleList> palletList{new VehicleList};
    Ptr<ItemList> itemList{new ItemList};
};

// Counts the processes and nothing else.
class ProcessCounter : public ILogger {
public:
    void message(const std::string&, const std::string&) override {}
    void warning(const std::string&, const std::string&) override {}
    void error(const std::string&, const std::string&) override {}
    void setProgress(double) override {}
    void startProc(const std::string&, double) override { ++processes; }
    bool finishProc() override { return true; }
    unsigned procDepth() override { return 0; }
    void reset() override {}
    void finishProcsTo(const std::string&) override {}
    void setProcDepth(unsigned) override {}
    void countError() override {}
    // Only `startProc` changes it and `reset()` leaves it alone, so it is a running total over all
    // report runs since the counter was attached.
    uint64_t processes = 0;
};

// Data shared by the report and the plain build. `plainBuild` reads only `task`, so the two texts
// can match only while the report prints nothing that comes from `rest`.
struct LargeTask {
    Ptr<BenchTask> task{new BenchTask};
    Ptr<BenchTask> rest{new BenchTask};

    LargeTask() {
        for (int i = 0; i < 50; ++i) {
            Ptr<IVehicle> v = createVehicle(static_cast<int8_t>(i % 3), nullptr);
            v->setName("Vehicle " + std::to_string(i));
            v->setSize(0, 6000 + 100 * i);
            v->setSize(1, 2400);
            v->setSize(2, 2500 + i);
            // 4294967295 becomes -1 as an `int32_t`, which `appendVehicles` prints as "no limit".
            // Vehicle 7 takes that branch, vehicle 8 has 3, and vehicle 10 has 0 and still gets a
            // row.
            v->setQuantity(i % 7 == 0 ? 4294967295u : static_cast<uint32_t>(i % 5));
            // -1.0 stands for unlimited tonnage (vehicles 0, 9, 18 and so on). The others give a
            // fraction to print: vehicle 1 has 1000.5, written as "1000.500000".
            v->setTonnage(i % 9 == 0 ? -1.0 : 1000.0 * i + 0.5);
            task->vehicleList->push_back(v);
        }
        for (int i = 0; i < 5; ++i) {
            Ptr<PalletVehicle> p(new PalletVehicle);
            p->setName("Pallet " + std::to_string(i));
            p->setPanSize(0, 1200);
            p->setPanSize(1, 800 + 100 * i);
            p->setQuantity(static_cast<uint32_t>(10 * i));
            p->setTonnage(500.0 + i);
            task->palletList->push_back(Ptr<IVehicle>(p));
        }
        for (int i = 0; i < 10000; ++i) {
            // The sizes act as digits of `i`, so no two items share all three: item 7777 is 127 x
            // 105 x 103, and 3 * 2500 + 5 * 50 + 27 gives 7777 back.
            const uint32_t l = 100 + i % 50, w = 100 + (i / 50) % 50, h = 100 + i / 2500;
            // The quantity runs from 10 to 29, never 0, so `plainBuild` skips none of these items.
            // The colour product is unsigned and wraps without overflow trouble; the mask keeps 24
            // bits, which fit the six hex digits of the row colour.
            Ptr<Item3dImpl> item(new Item3dImpl("Item " + std::to_string(i), l, w, h, 10 + i % 20,
                                                static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF));
            item->mass_value = 0.25 * (i % 100);
            task->itemList->push_back(Ptr<IItem>(item));
            // A separate object with the same name and size, so that its quantity of 0 to 6 does
            // not touch the item in `task`.
            Ptr<Item3dImpl> left(new Item3dImpl("Item " + std::to_string(i), l, w, h, i % 7));
            rest->itemList->push_back(Ptr<IItem>(left));
        }
    }
};

// `format` must print one int in at most 31 characters: the length `snprintf` returns is used
// unchecked as the number of characters to copy. "%d" needs 11 at most, for -2147483648.
void appendNumber(std::string& out, const char* format, int32_t value) {
    char text[32];
    out.append(text, static_cast<size_t>(std::snprintf(text, sizeof text, format, value)));
}

// "%lf" writes the largest double with 309 digits before the point; with a sign, the point and six
// decimals that is 317 characters, so the buffer holds any finite value.
void appendDouble(std::string& out, double value) {
    char text[352];
    out.append(text, static_cast<size_t>(std::snprintf(text, sizeof text, "%lf", value)));
}

// Writes one table for vehicles or pallets, numbering its rows from 1 on each call. Tabs and line
// breaks count too, since the result is compared with the report as a whole string.
void appendVehicles(std::string& out, const VehicleList& list) {
    out += "<table width='100%'>\n";
    int32_t n = 0;
    for (const Ptr<IVehicle>& v : list) {
        out += "\t<tr>\n\t\t<td>";
        appendNumber(out, "%d", ++n);
        out += "</td>\n\t\t<td>";
        out += v->name();
        out += "</td>\n\t\t<td>";
        const int8_t kind = v->kind();
        out += kind == 0       ? "Container"
               : kind == 1     ? "Lorry"
               : kind == 2     ? "Freight Car"
               : v->isPallet() ? "Pallet"
                               : "";
        out += "</td>\n\t\t<td>";
        // The cast turns the unsigned "no limit" value into -1; without it the comparison and the
        // printed number would differ.
        if (static_cast<int32_t>(v->quantity()) == -1)
            out += "no limit";
        else
            appendNumber(out, "%d", static_cast<int32_t>(v->quantity()));
        for (uint16_t axis = 0; axis < 3; ++axis) {
            out += "</td>\n\t\t<td>";
            appendNumber(out, "%d", static_cast<int32_t>(v->size(axis)));
        }
        out += "</td>\n\t\t<td>";
        if (v->tonnage() == -1.0)
            out += "unlim.";
        else
            appendDouble(out, v->tonnage());
        out += "</td>\n\t</tr>\n";
    }
    out += "</table>\n";
}

std::string plainBuild(const LargeTask& large) {
    // Must live until the last number is written: `snprintf` takes its decimal separator from the
    // current locale, and a comma would make the text differ from the report's.
    CLocaleScope c;
    std::string out;
    out += "<hr/>";
    appendVehicles(out, *large.task->vehicleList);
    out += "\n<hr/>";
    appendVehicles(out, *large.task->palletList);
    out += "\n<hr/><table width='100%'>\n";
    int32_t n = 0;
    for (const Ptr<IItem>& entry : *large.task->itemList) {
        // The list holds plain `IItem` pointers, while colour, sizes and mass are read through
        // `IItem3d`. An entry of another kind gives null and is skipped, as is one with quantity
        // 0.
        auto* item = dynamic_cast<IItem3d*>(entry.get());
        if (!item || item->quantity() == 0)
            continue;
        out += "\t<tr bgcolor='";
        char color[16];
        out.append(color, static_cast<size_t>(std::snprintf(color, sizeof color, "#%06X", item->color())));
        out += "'>\n\t\t<td>";
        // Incremented only after the skip above, so the printed numbers have no gaps.
        appendNumber(out, "%d", ++n);
        out += "</td>\n\t\t<td>";
        out += item->name();
        out += "</td>\n\t\t<td>";
        appendNumber(out, "%d", static_cast<int32_t>(item->quantity()));
        for (uint16_t axis = 0; axis < 3; ++axis) {
            out += "</td>\n\t\t<td>";
            appendNumber(out, "%d", static_cast<int32_t>(item->size(axis)));
        }
        out += "</td>\n\t\t<td>";
        appendDouble(out, item->mass());
        out += "</td>\n\t</tr>\n";
    }
    out += "</table>\n\n";
    return out;
}

void TaskReportAgainstPlainBuild(benchmark::State& state) {
    const bool counted = state.range(0) != 0;
    LargeTask large;
    Ptr<ReportTsk> report(new ReportTsk);
    report->task = large.task;
    report->rest = large.rest;
    Ptr<ProcessCounter> counter(new ProcessCounter);
    // One counter is attached to the report and its three parts, so `processes` adds up what all
    // four start.
    if (counted)
        for (Logger* r : std::initializer_list<Logger*>{report.get(), report->veh.get(), report->pal.get(),
                                                        report->itm.get()})
            r->attached = counter;
    // Compared once before the timing, since a ratio means something only if both sides produce
    // the same text. This run already adds to `processes` when the counter is attached.
    if (report->run() != plainBuild(large)) {
        state.SkipWithError("the report and the plain build differ");
        return;
    }
    timePlainAgainstReport(
        state, [&] { return plainBuild(large); }, [&] { return report->run(); });
    if (counted)
        state.counters["processes"] = static_cast<double>(counter->processes);
}

} // namespace

BENCHMARK(TaskReportAgainstPlainBuild)->ArgName("logger")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
