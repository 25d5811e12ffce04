/*
 * Writes one solution as XML text straight to a stream, line by line, without building a document
 * tree. writeBrief first sums what was packed, then adds the rest task's items to get the total,
 * and both sums go to the figures at the top. After them comes one block for each element of the
 * solution's container, and last the items left over. Every line goes through BriefLines, which
 * holds the caller's stream by reference and adds the tabs and line ends. The order of the calls
 * is the order in the output, so each opening tag needs its closing line written by hand at the
 * same depth.
 */
#include "ui/main/Brief.h"

#include "engine/model/items/ItemList.h"
#include "engine/task/Solution.h"
#include "framework/util/CLocale.h"
#include "framework/util/Escape.h"
#include "framework/util/TextConverter.h"

using namespace ZEFA::KBX;

namespace {

// "Паллета" in windows-1251.
const char* const palletKind = "\xcf\xe0\xeb\xeb\xe5\xf2\xe0";

// Lines of the brief: tabs for the depth, "\r\n" after each.
class BriefLines {
public:
    explicit BriefLines(std::ostream& out) : out_(out) {}

    // The depth must not be negative: the cast would turn -1 into a huge length and std::string
    // would throw.
    void line(int depth, const std::string& text) {
        out_ << std::string(static_cast<size_t>(depth), '\t') << text << "\r\n";
    }
    // The value goes in as it stands. Free text has to come through text(), which escapes it
    // first; the numbers of whole() and real() need no escaping.
    void value(int depth, const char* tag, const std::string& value) {
        line(depth, std::string("<") + tag + ">" + value + "</" + tag + ">");
    }
    void whole(int depth, const char* tag, long long number) { value(depth, tag, std::to_string(number)); }
    // "%g" gives six significant digits: 66.666667 becomes 66.6667 and 1234567 becomes
    // 1.23457e+06.
    void real(int depth, const char* tag, double number) { value(depth, tag, ZEFA::formatC("%g", number)); }
    void text(int depth, const char* tag, const std::string& cp1251) { value(depth, tag, escaped(cp1251)); }
    void item(int depth, const std::string& name, long long count) {
        line(depth, "<item name=\"" + escaped(name) + "\">" + std::to_string(count) + "</item>");
    }
    // An entry with a null item still gets its line, with an empty name, so that its count is not
    // lost.
    void items(int depth, const ItemQMap& map) {
        for (const auto& [item, count] : map)
            this->item(depth, item ? item->name() : std::string(), count);
    }

    // A windows-1251 text as UTF-8 character data, also fit for an attribute; controls XML forbids
    // become "?".
    static std::string escaped(const std::string& cp1251) {
        // The conversion comes first, so that the escape works on the UTF-8 text that is written.
        return ZEFA::xmlAttributeEscape(ZEFA::cp1251ToUtf8(cp1251).text);
    }

private:
    std::ostream& out_;
};

// The solution's figures; with no volume at all (no three-dimensional items) both percentages are 0.
void writeSolutionFigures(BriefLines& lines, const ItemQMapSums& p, const ItemQMapSums& t) {
    // With 30 of a volume of 40 packed this gives 75, and remaining_percent gives 25. Without the
    // test a total volume of 0 would be divided by.
    lines.real(1, "packed_percent", t.volume > 0.0 ? 100.0 * p.volume / t.volume : 0.0);
    lines.whole(1, "packed_items", static_cast<long long>(p.count));
    lines.whole(1, "packed_types", static_cast<long long>(p.types));
    lines.real(1, "packed_mass", p.mass);
    lines.real(1, "packed_price", p.price);
    lines.real(1, "remaining_percent", t.volume > 0.0 ? (1.0 - p.volume / t.volume) * 100.0 : 0.0);
    lines.whole(1, "remaining_items", static_cast<long long>(t.count) - static_cast<long long>(p.count));
    // The difference of two type counts: 3 types in total and 2 packed give 1, even when pieces of
    // a packed type are left over too.
    lines.whole(1, "remaining_types", static_cast<long long>(t.types) - static_cast<long long>(p.types));
    lines.real(1, "remaining_mass", t.mass - p.mass);
    lines.real(1, "remaining_price", t.price - p.price);
}

// The element's vehicle may be null; its kind, volume, tonnage and length are then written as 0
// codes or figures. Both qualities are shares of 1: 0.8 is written as 80 percent filled and 20
// percent empty.
void writeElement(BriefLines& lines, const PackResultElement& element, const BriefKindText& kindText) {
    const ZEFA::Ptr<IVehicle> vehicle = element.vehicle();
    const bool pallet = element.isPallet();
    const ItemQMap items = element.itemQMap();
    const ItemQMapSums i = sumsOf(items);
    const ItemQMap content = element.placedItemQMap();
    const double volumeQuality = element.volumeQuality();
    const double massQuality = element.massQuality();

    lines.line(2, "<vehicle name=\"" + BriefLines::escaped(element.name()) + "\">");
    lines.text(3, "name", element.name());
    // A pallet takes the fixed text and does not ask kindText. For other elements kindText must
    // hold a function, since calling an empty std::function throws.
    lines.text(3, "kind", pallet ? std::string(palletKind) : kindText(vehicle ? vehicle->kind() : int8_t(0)));
    lines.whole(3, "is_pallet", pallet ? 1 : 0);
    lines.whole(3, "quantity", element.quantity());
    lines.whole(3, "packed_items", static_cast<long long>(i.count));
    lines.whole(3, "packed_types", static_cast<long long>(i.types));
    lines.real(3, "volume_quality", volumeQuality);
    lines.real(3, "vehicle_volume", vehicle ? static_cast<double>(vehicle->volume()) : 0.0);
    lines.real(3, "filled_volume", i.volume);
    lines.real(3, "filled_volume_percent", 100.0 * volumeQuality);
    lines.real(3, "empty_volume_percent", (1.0 - volumeQuality) * 100.0);
    lines.real(3, "mass_quality", massQuality);
    lines.real(3, "vehicle_tonnage", vehicle ? vehicle->tonnage() : 0.0);
    // What the vehicle carries, a loaded pallet's pan included, as the Resume shows it: the mass its
    // mass quality is a share of.
    lines.real(3, "filled_mass", element.mass());
    lines.real(3, "filled_mass_percent", 100.0 * massQuality);
    lines.real(3, "empty_mass_percent", (1.0 - massQuality) * 100.0);
    // The cast drops a fraction, so 99.9 is written as 99.
    lines.whole(3, "filled_price", static_cast<long long>(element.price(PackAlgParam())));
    lines.whole(3, "vehicle_length", vehicle ? vehicle->size(0) : 0);
    lines.whole(3, "running_meters", element.runningLength());
    lines.line(3, "<items>");
    lines.items(4, items);
    lines.line(3, "</items>");
    // A reader of the brief finds this block only where is_pallet is 0.
    if (!pallet) {
        lines.line(3, "<content>");
        lines.items(4, content);
        lines.line(3, "</content>");
    }
    lines.line(2, "</vehicle>");
}

} // namespace

void writeBrief(std::ostream& out, const Solution* solution, const BriefKindText& kindText) {
    BriefLines lines(out);
    lines.line(0, "<?xml version=\"1.0\" encoding=\"utf-8\"?>");
    lines.line(0, "<kbx-brief>");
    if (!solution) {
        lines.line(0, "</kbx-brief>");
        return;
    }
    const ZEFA::Ptr<ItemList> rest = solution->rest ? solution->rest->items() : nullptr;

    const ItemQMap packed = solution->carriedItemQMap();
    // The total starts as a copy, because the packed map is still needed unchanged for its own
    // sums: 30 pieces packed and 10 left over give a total of 40.
    ItemQMap total = packed;
    if (rest)
        for (const ZEFA::Ptr<IItem>& item : *rest)
            if (item)
                item->addToItemQMap(total, item->quantity());
    writeSolutionFigures(lines, sumsOf(packed), sumsOf(total));

    lines.line(1, "<vehicles>");
    for (const ZEFA::Ptr<PackResultElement>& element : solution->container())
        if (element)
            writeElement(lines, *element, kindText);
    lines.line(1, "</vehicles>");

    if (rest) {
        lines.line(1, "<remains>");
        // Items of quantity 0 get no line, so the block can be empty when everything was packed.
        for (const ZEFA::Ptr<IItem>& item : *rest)
            if (item && item->quantity() != 0)
                lines.item(2, item->name(), item->quantity());
        lines.line(1, "</remains>");
    }
    lines.line(0, "</kbx-brief>");
}
