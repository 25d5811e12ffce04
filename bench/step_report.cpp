// The step report run over every step of a loaded element (2,000 single items, or 300 uniform blocks,
// at level 0) with the default templates, against a plain string build of the same HTML. Each
// iteration times both; the counter "ratio" is report time over plain time.
#include "engine/algorithms/managers/PackManagerStub.h"
#include "engine/model/blocks/Block3dUni.h"
#include "engine/model/boxes/BoxPos3dImpl.h"
#include "engine/model/boxes/OneBoxPackedSet.h"
#include "engine/model/items/Item3dImpl.h"
#include "engine/model/vehicles/Vehicle.h"
#include "engine/reports/ReportResStep.h"
#include "framework/util/Escape.h"

#include "bench/support/PlainAgainstReport.h"
#include "bench/support/StepTables.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace ZEFA;
using namespace ZEFA::KBX;

namespace {

using benchsupport::appendInt;
using benchsupport::appendStepHead;
using benchsupport::appendStepPictures;
using benchsupport::timePlainAgainstReport;

const StepStyle benchStyle{0, 0};

// Items of 100 x 100 x 100 (or blocks of 2 x 2 x 1 of them) placed row by row, one packed set each.
Ptr<PackResultElement> loadedContainer(int count, bool blocks) {
    const Ptr<IVehicle> container(new Vehicle("container", 13600, 2450, 2700, 1, -1.0));
    const Ptr<PackManagerStub> sets(new PackManagerStub);
    for (int i = 0; i < count; ++i) {
        Ptr<IItem3d> item(new Item3dImpl("box " + std::to_string(i % 20), 100, 100, 100));
        if (blocks)
            item = Ptr<IItem3d>(new Block3dUni(item, 2, 2, 1));
        const int32_t side = blocks ? 200 : 100;
        const int32_t x = (i % 60) * side, y = (i / 60 % 12) * side, z = i / 720 * 100;
        const Ptr<IBoxPos3d> box(
            new BoxPos3dImpl(item, static_cast<uint16_t>(i % 2 ? 12 : 0), Point3l(x, y, z)));
        sets->addPackedSet(Ptr<IPackedSet>(new OneBoxPackedSet(box)));
    }
    Ptr<PackResultElement> element(new PackResultElement(container, Ptr<IPackManager>(sets), 1));
    element->initStorage();
    return element;
}

// The default step table of one placed box, written directly.
void appendStep(std::string& out, const IBoxPos3d& box, int32_t n) {
    const Ptr<IItem> item = box.item();
    const std::string name = htmlEscape(item->name());
    const auto* block = dynamic_cast<const Block3dUni*>(item.get());
    appendStepHead(out, n);
    out += block ? "Block of unified items \"" : "Item \"";
    out += name;
    out += "\" is oriented so that its dimension ";
    for (uint16_t w = 0; w < 3; ++w) {
        if (w)
            out += 'x';
        appendInt(out, static_cast<int32_t>(item->size(Crank3d::itemAxis(box.crank(), w))));
    }
    out += " mm corresponds axes X, Y, Z. ";
    if (block) {
        out += "That block contain ";
        for (uint16_t w = 0; w < 3; ++w) {
            if (w)
                out += 'x';
            appendInt(out, static_cast<int32_t>(block->amount_value[Crank3d::itemAxis(box.crank(), w)]));
        }
        out += " items along X, Y, Z axes and placed at position [";
    } else {
        out += "That item is placed at position [";
    }
    for (uint16_t w = 0; w < 3; ++w) {
        if (w)
            out += ':';
        appendInt(out, box.nearCoord(w));
    }
    out += "] - [";
    for (uint16_t w = 0; w < 3; ++w) {
        if (w)
            out += ':';
        appendInt(out, box.farCoord(w));
    }
    out += "] mm (endpoints coordinates) along axes X, Y, Z.</td></tr>\n";
    appendStepPictures(out, n, name);
}

// Both builds write into a buffer kept from the last iteration, so the page faults of a fresh
// output of several megabytes do not hide the cost of the texts themselves.
void plainSteps(const PackResultElement& element, std::string& out) {
    out.clear();
    int32_t n = 0;
    for (const Ptr<IBoxPos>& position : element.steps(benchStyle))
        appendStep(out, dynamic_cast<const IBoxPos3d&>(*position), n++);
}

void reportSteps(ReportResStep& report, const Ptr<PackResult>& result, const Ptr<PackResultElement>& element,
                 std::string& out) {
    out.clear();
    const int32_t count = static_cast<int32_t>(element->steps(benchStyle).size());
    for (int32_t n = 0; n < count; ++n) {
        report.setStep(result, element, n, benchStyle);
        out += report.run();
    }
}

void StepReportAgainstPlainBuild(benchmark::State& state) {
    const bool blocks = state.range(0) != 0;
    const Ptr<PackResultElement> element = loadedContainer(blocks ? 300 : 2000, blocks);
    const Ptr<PackResult> result(new PackResult);
    result->push_back(element);
    Ptr<ReportResStep> report(new ReportResStep);
    std::string plain, text;
    plainSteps(*element, plain);
    reportSteps(*report, result, element, text);
    if (text != plain) {
        state.SkipWithError("the report and the plain build differ");
        return;
    }
    timePlainAgainstReport(
        state,
        [&]() -> std::string& {
            plainSteps(*element, plain);
            return plain;
        },
        [&]() -> std::string& {
            reportSteps(*report, result, element, text);
            return text;
        });
}

} // namespace

BENCHMARK(StepReportAgainstPlainBuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
