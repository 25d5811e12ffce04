#pragma once
// Results of pallets on pallets that share the pallets they carry (storage references), made from the
// saved plan of one pallet of cartons: a result no calculation leaves, which a file may hold.

#include <cstdint>
#include <string>

namespace testsupport {

// The value of the first attribute `name="` after `from` in the text.
inline std::string attributeAfter(const std::string& text, const std::string& from, const std::string& name) {
    const size_t at = text.find(name + "=\"", text.find(from));
    return text.substr(at + name.size() + 2, text.find('"', at + name.size() + 2) - at - name.size() - 2);
}

// A results file of pallets on pallets `levels` deep: each level's pallet element (`quantity` alike)
// holds `boxes` boxes of the one loaded pallet of the level below, all sharing it, and the lowest
// `boxes` cartons; its calculation was cancelled. Made from the saved plan of a pallet of cartons, whose
// pallet type and item it refers to: its results file, or a task file holding it as its one result.
inline std::string nestedPallets(const std::string& plan, int levels, int boxes, uint32_t quantity) {
    const size_t begin = plan.rfind('\n', plan.find("<element type=\"Block\" name=\"elements\"")) + 1;
    const size_t end = plan.rfind('\n', plan.find("<element type=\"Real\" name=\"work_time\"")) + 1;
    const std::string pallet = attributeAfter(plan, "name=\"elements\"", "ref");
    const std::string carton = attributeAfter(plan, "<item ref=", "ref");
    uint32_t serial = 1000000;
    auto id = [&serial] { return std::to_string(++serial); };
    auto position = [](const std::string& item) {
        return "<element storage=\"BoxPos3dImpl\">" + item +
               "<element type=\"UShort\" name=\"crank_value\">0</element><element type=\"Block\" "
               "name=\"pos_value\" "
               "size=\"3\" "
               "etype=\"Long\"><element>0</element><element>0</element><element>0</element></element>"
               "</element>\n";
    };
    std::string inner = "<item ref=\"" + carton + "\" element=\"item_value\"/>";
    std::string again = inner;
    for (int level = 0; level < levels; ++level) {
        std::string element =
            "<element val=\"" + id() + "\" storage=\"PackResultElement\"><pallet ref=\"" + pallet +
            "\" element=\"vehicle_value\"/><element type=\"RootRef\" name=\"planes_value\" "
            "null=\"true\"/><element type=\"RootRef\" name=\"pset_value\" val=\"" +
            id() +
            "\" storage=\"PackManagerLorryMinZ\"><element type=\"Block\" name=\"plane_list\" "
            "size=\"1\" etype=\"RootRef\"><element val=\"" +
            id() +
            "\" storage=\"PlaneImpl\"><element type=\"RootRef\" name=\"bottom_plane\" "
            "null=\"true\"/><element type=\"RootRef\" name=\"border_plane\" null=\"true\"/>"
            "<element type=\"Block\" name=\"element_list\" size=\"" +
            std::to_string(boxes) + "\" etype=\"RootRef\">\n";
        for (int b = 0; b < boxes; ++b)
            element += position(b == 0 ? inner : again);
        element +=
            "</element></element></element></element><element type=\"ULong\" name=\"quantity_value\">" +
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

} // namespace testsupport
