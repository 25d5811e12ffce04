#pragma once
// Results of pallets on pallets that share the pallets they carry (storage references), made from the
// saved plan of one pallet of cartons: a result no calculation leaves, which a file may hold.

#include "support/PlanScenarios.h"
#include "support/TempDir.h"

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// The value of the first attribute `name="` after `from` in the text.
inline std::string attributeAfter(const std::string& text, const std::string& from, const std::string& name) {
    const size_t at = text.find(name + "=\"", text.find(from));
    return text.substr(at + name.size() + 2, text.find('"', at + name.size() + 2) - at - name.size() - 2);
}

// The text of the first element `<name>` after `from` in the text.
inline std::string valueAfter(const std::string& text, const std::string& from, const std::string& name) {
    const size_t at = text.find("<" + name + ">", text.find(from)) + name.size() + 2;
    return text.substr(at, text.find('<', at) - at);
}

// Where each level's boxes stand on their pallet: all at its corner in one plane, laid on one another (no
// plan holds that, nor reads back its plane), or each in a plane of its own on the one before, box b at
// b times the box's height, its plane's floor the pallet's.
enum class NestedLayout { atCorner, stacked };

// A results file of pallets on pallets `levels` deep: each level's pallet element (`quantity` alike)
// holds `boxes` boxes of the one loaded pallet of the level below, all sharing it, and the lowest
// `boxes` cartons; its calculation was cancelled. Made from the saved plan of a pallet of cartons, whose
// pallet type and item it refers to: its results file, or a task file holding it as its one result.
// Stacked, each box's height is the carton's, or the pallet's pan and the load of the level below.
inline std::string nestedPallets(const std::string& plan, int levels, int boxes, uint32_t quantity,
                                 NestedLayout layout = NestedLayout::atCorner) {
    const size_t begin = plan.rfind('\n', plan.find("<element type=\"Block\" name=\"elements\"")) + 1;
    const size_t end = plan.rfind('\n', plan.find("<element type=\"Real\" name=\"work_time\"")) + 1;
    const std::string pallet = attributeAfter(plan, "name=\"elements\"", "ref");
    const std::string carton = attributeAfter(plan, "<item ref=", "ref");
    uint32_t serial = 1000000;
    auto id = [&serial] { return std::to_string(++serial); };
    auto longs = [](const std::string& name, const std::string& type, int64_t x, int64_t y, int64_t z) {
        return "<element type=\"Block\" name=\"" + name + "\" size=\"3\" etype=\"" + type + "\"><element>" +
               std::to_string(x) + "</element><element>" + std::to_string(y) + "</element><element>" +
               std::to_string(z) + "</element></element>";
    };
    auto position = [&longs](const std::string& item, int64_t z) {
        return "<element storage=\"BoxPos3dImpl\">" + item +
               "<element type=\"UShort\" name=\"crank_value\">0</element>" +
               longs("pos_value", "Long", 0, 0, z) + "</element>\n";
    };
    // A plane of the positions; given a height, on a floor of the pallet's length and width at z.
    const int64_t length = std::stoll(valueAfter(plan, "<pallets", "length"));
    const int64_t width = std::stoll(valueAfter(plan, "<pallets", "width"));
    auto plane = [&](const std::vector<std::string>& positions, int64_t z, int64_t height) {
        std::string text = "<element val=\"" + id() +
                           "\" storage=\"PlaneImpl\"><element type=\"RootRef\" name=\"bottom_plane\" "
                           "null=\"true\"/><element type=\"RootRef\" name=\"border_plane\" null=\"true\"/>";
        if (height != 0)
            text += "<element type=\"RootRef\" name=\"vehicle\" val=\"" + id() + "\" storage=\"BoxImpl3d\">" +
                    longs("pos_value", "Long", 0, 0, z) +
                    longs("size_value", "ULong", length, width, height) +
                    "<element type=\"UShort\" name=\"dir_value\">0</element><pallet ref=\"" + pallet +
                    "\" element=\"vehicle_value\"/><element type=\"Long\" "
                    "name=\"freezable_value\">-1</element></element>";
        text += "<element type=\"Block\" name=\"element_list\" size=\"" + std::to_string(positions.size()) +
                "\" etype=\"RootRef\">\n";
        for (const std::string& p : positions)
            text += p;
        return text + "</element></element>";
    };
    const int64_t pan = std::stoll(valueAfter(plan, "<pallets", "pan_height"));
    int64_t height = std::stoll(valueAfter(plan, "<items", "height"));
    std::string inner = "<item ref=\"" + carton + "\" element=\"item_value\"/>";
    std::string again = inner;
    for (int level = 0; level < levels; ++level) {
        std::vector<std::string> planes, positions;
        for (int b = 0; b < boxes; ++b) {
            const std::string& item = b == 0 ? inner : again;
            if (layout == NestedLayout::atCorner) {
                positions.push_back(position(item, 0));
                continue;
            }
            planes.push_back(plane({position(item, b * height)}, b * height, height));
        }
        if (layout == NestedLayout::atCorner)
            planes.push_back(plane(positions, 0, 0));
        height = pan + boxes * height;
        std::string element =
            "<element val=\"" + id() + "\" storage=\"PackResultElement\"><pallet ref=\"" + pallet +
            "\" element=\"vehicle_value\"/><element type=\"RootRef\" name=\"planes_value\" "
            "null=\"true\"/><element type=\"RootRef\" name=\"pset_value\" val=\"" +
            id() +
            "\" storage=\"PackManagerLorryMinZ\"><element type=\"Block\" name=\"plane_list\" "
            "size=\"" +
            std::to_string(planes.size()) + "\" etype=\"RootRef\">";
        for (const std::string& p : planes)
            element += p;
        element += "</element></element><element type=\"ULong\" name=\"quantity_value\">" +
                   std::to_string(quantity) + "</element></element>";
        const std::string item = id();
        inner = "<element type=\"RootRef\" name=\"item_value\" val=\"" + item +
                "\" storage=\"PalletItem\"><element type=\"RootRef\" name=\"res_value\" " +
                element.substr(std::string("<element ").size()) +
                "<element type=\"ULong\" name=\"quantity_value\">0</element></element>";
        again = "<element type=\"RootRef\" name=\"item_value\" ref=\"" + item + "\"/>";
        if (level == levels - 1)
            inner = element;
    }
    std::string text = plan.substr(0, begin) +
                       "  <element type=\"Block\" name=\"elements\" size=\"1\" etype=\"RootRef\">\n" + inner +
                       "\n  </element>\n" + plan.substr(end);
    const std::string status = "name=\"status_value\">";
    text.replace(text.find(status) + status.size(), 1, "7");
    return text;
}

// A results file and a task file, "nested.kbr" and "nested.kbx" in the folder, holding the plan of a
// pallet of `carton` on the pallet type "EUR" (1200 x 800, at most `maxHeight` high, 0 none; of the
// tonnage, -1.0 none), made into pallets on pallets `levels` deep of `boxes` boxes each (`nestedPallets`,
// its calculation cancelled); the task holds `stock` cartons. Empty when the plan is not done.
inline std::vector<std::string> nestedPalletFiles(const std::string& folder, const PlanGoods& carton,
                                                  uint32_t maxHeight, double tonnage, int levels, int boxes,
                                                  uint32_t stock, NestedLayout layout) {
    const Ptr<Objective> planned = planObjective(nullptr);
    planPallet(*planned, "EUR", 1200, 800, 4294967295u, maxHeight)->setTonnage(tonnage);
    addPlanGoods(*planned, carton);
    const Ptr<Solution> plan = newPlan(*planned);
    runPlan(*plan);
    if (plan->status() != solDone)
        return {};
    planned->items()->front()->setQuantity(stock);
    plan->task->items()->front()->setQuantity(stock);
    const std::string results = folder + "/nested.kbr", task = folder + "/nested.kbx";
    if (planned->saveFile(results.c_str(), dataSolution, plan, 1) != streamOk)
        return {};
    planned->addSolution(plan);
    if (planned->saveFile(task.c_str(), dataWhole, nullptr, 1) != streamOk)
        return {};
    for (const std::string& file : {results, task})
        TempDir::write(file, nestedPallets(TempDir::read(file), levels, boxes, 1, layout));
    return {results, task};
}

} // namespace testsupport
