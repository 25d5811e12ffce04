// The element report with its default templates and its items table ("<%items%>") over an element of
// 2,000 single items of 200 types at level 0 and over an element of 200 rows at level -1, against a
// plain string build of the same HTML. Each iteration times both; the counter "ratio" is report time
// over plain time. The pictures that the root report draws for the step tables are not part of it.
#include "engine/algorithms/managers/PackManagerStub.h"
#include "engine/algorithms/rows/SimpleRow.h"
#include "engine/model/boxes/BoxPos3dImpl.h"
#include "engine/model/boxes/OneBoxPackedSet.h"
#include "engine/model/boxes/tBoxImpl.h"
#include "engine/model/items/Item3dImpl.h"
#include "engine/model/vehicles/Vehicle.h"
#include "engine/reports/ReportResElem.h"
#include "framework/util/CLocale.h"
#include "framework/util/Escape.h"

#include "bench/support/PlainAgainstReport.h"
#include "bench/support/StepTables.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace ZEFA;
using namespace ZEFA::KBX;

namespace {

using benchsupport::appendInt;
using benchsupport::appendStepHead;
using benchsupport::appendStepPictures;
using benchsupport::timePlainAgainstReport;

std::vector<Ptr<Item3dImpl>> itemTypes(int count) {
    std::vector<Ptr<Item3dImpl>> types;
    for (int i = 0; i < count; ++i) {
        Ptr<Item3dImpl> item(new Item3dImpl("type " + std::to_string(i), 400, 400, 300, 1000,
                                            static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF));
        item->mass_value = 0.5 * (i % 40);
        types.push_back(item);
    }
    return types;
}

Ptr<PackResultElement> elementOf(const Ptr<PackManagerStub>& sets) {
    const Ptr<IVehicle> lorry(new Vehicle("lorry", 130000, 2400, 2700, 1, -1.0));
    Ptr<PackResultElement> element(new PackResultElement(lorry, Ptr<IPackManager>(sets), 1));
    element->initStorage();
    return element;
}

// 2,000 items of 200 types, each its own packed set.
Ptr<PackResultElement> elementOfItems() {
    const std::vector<Ptr<Item3dImpl>> types = itemTypes(200);
    const Ptr<PackManagerStub> sets(new PackManagerStub);
    for (int i = 0; i < 2000; ++i) {
        const int32_t x = (i % 300) * 400, y = (i / 300 % 6) * 400, z = i / 1800 * 300;
        const Ptr<IBoxPos3d> box(new BoxPos3dImpl(types[static_cast<size_t>(i % 200)], 0, Point3l(x, y, z)));
        sets->addPackedSet(Ptr<IPackedSet>(new OneBoxPackedSet(box)));
    }
    return elementOf(sets);
}

// 200 simple rows of three items across and two layers, one after another along the length.
Ptr<PackResultElement> elementOfRows() {
    const std::vector<Ptr<Item3dImpl>> types = itemTypes(20);
    const Ptr<BoxImpl3d> floor(new BoxImpl3d);
    floor->size_value[0] = 130000;
    floor->size_value[1] = 1200;
    floor->size_value[2] = 2700;
    const Ptr<PackManagerStub> sets(new PackManagerStub);
    for (int i = 0; i < 200; ++i) {
        Ptr<SimpleRow> row(new SimpleRow);
        row->item_value = types[static_cast<size_t>(i % 20)];
        row->bottom_value = floor;
        row->pos_value = i * 400;
        row->items_in_layer[1] = 3;
        row->basic_height = 2;
        row->build();
        sets->addPackedSet(Ptr<IPackedSet>(row));
    }
    return elementOf(sets);
}

void appendTriple(std::string& out, const int32_t (&v)[3], char separator) {
    appendInt(out, v[0]);
    out += separator;
    appendInt(out, v[1]);
    out += separator;
    appendInt(out, v[2]);
}

// The default step table of step n with its sentence and the name of its pictures.
void appendStepTable(std::string& out, int32_t n, const std::string& sentence, const std::string& name) {
    appendStepHead(out, n);
    out += sentence;
    out += "</td></tr>\n";
    appendStepPictures(out, n, name);
}

std::string itemSentence(const IBoxPos3d& box, const std::string& name) {
    const Ptr<IItem> item = box.item();
    int32_t sides[3], lo[3], hi[3];
    for (uint16_t w = 0; w < 3; ++w) {
        sides[w] = static_cast<int32_t>(item->size(Crank3d::itemAxis(box.crank(), w)));
        lo[w] = box.nearCoord(w);
        hi[w] = box.farCoord(w);
    }
    std::string s = "Item \"" + name + "\" is oriented so that its dimension ";
    appendTriple(s, sides, 'x');
    s += " mm corresponds axes X, Y, Z. That item is placed at position [";
    appendTriple(s, lo, ':');
    s += "] - [";
    appendTriple(s, hi, ':');
    s += "] mm (endpoints coordinates) along axes X, Y, Z.";
    return s;
}

void appendItemTable(std::string& out, const PackResultElement& element) {
    out += "<table width='100%'>\n";
    int32_t n = 0;
    for (const auto& [entry, count] : element.placedItemQList()) {
        const auto* item = dynamic_cast<const IItem3d*>(entry.get());
        char color[16];
        std::snprintf(color, sizeof color, "#%06X", static_cast<unsigned>(item->color()));
        out += "\t<tr bgcolor='";
        out += color;
        out += "'>\n\t\t<td>";
        appendInt(out, ++n);
        out += "</td>\n\t\t<td>";
        out += htmlEscape(item->name());
        out += "</td>\n\t\t<td>";
        appendInt(out, static_cast<int32_t>(count));
        for (uint16_t axis = 0; axis < 3; ++axis) {
            out += "</td>\n\t\t<td>";
            appendInt(out, static_cast<int32_t>(item->size(axis)));
        }
        out += "</td>\n\t\t<td>";
        out += formatC("%lf", item->mass());
        out += "</td>\n\t</tr>\n";
    }
    out += "</table>\n";
}

// Written into a buffer kept from the last iteration: the baseline pays no page faults for its output,
// while the report's run returns a new string of several megabytes each time.
void plainElement(const PackResultElement& element, bool rows, std::string& out) {
    out.clear();
    int32_t n = 0;
    if (rows) {
        for (IPackManager::SetPosition it = element.packManager()->begin(),
                                       stop = element.packManager()->end();
             it != stop; ++it, ++n) {
            std::string name = "{";
            bool first = true;
            for (const auto& [item, count] : (*it)->itemQMap()) {
                if (!first)
                    name += ", ";
                first = false;
                name += htmlEscape(item->name()) + "-" + std::to_string(count);
            }
            name += "}";
            appendStepTable(out, n, std::string(), name);
        }
    } else {
        for (const Ptr<IBoxPos>& position : element.steps(StepStyle{0, 0})) {
            const auto& box = dynamic_cast<const IBoxPos3d&>(*position);
            const std::string name = htmlEscape(box.item()->name());
            appendStepTable(out, n++, itemSentence(box, name), name);
        }
    }
    out += "\n<hr/>\n";
    appendItemTable(out, element);
}

void ElementReportAgainstPlainBuild(benchmark::State& state) {
    const bool rows = state.range(0) != 0;
    const Ptr<PackResultElement> element = rows ? elementOfRows() : elementOfItems();
    const Ptr<PackResult> result(new PackResult);
    result->push_back(element);
    Ptr<ReportResElem> report(new ReportResElem);
    report->report += "<%items%>";
    report->result = result;
    report->element = element;
    report->stepStyle = StepStyle{static_cast<int8_t>(rows ? -1 : 0), 0};
    report->elementIndex = 0;
    std::string plain;
    plainElement(*element, rows, plain);
    if (report->run() != plain) {
        state.SkipWithError("the report and the plain build differ");
        return;
    }
    timePlainAgainstReport(
        state,
        [&]() -> std::string& {
            plainElement(*element, rows, plain);
            return plain;
        },
        [&] { return report->run(); });
}

} // namespace

BENCHMARK(ElementReportAgainstPlainBuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
