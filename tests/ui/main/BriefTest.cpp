// The brief of a result: its lines, its XML read back by libxml2, and the main window's export.
#include "MainFormFixture.h"

#include "engine/model/planes/Item2dImpl.h"
#include "framework/util/TextConverter.h"
#include "support/FileSizeLimit.h"
#include "support/HardNames.h"
#include "support/SolutionFixtures.h"
#include "support/ui/SolutionPageFixtures.h"
#include "ui/main/Brief.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <sstream>

namespace mainform {
namespace {

using namespace testsupport;

// Checks the XML summary that writeBrief makes of a Solution, and the file the main window saves
// from it. Fixtures build a solution, briefOf turns it into a string, and the tests either compare
// its lines or parse it and look up elements with child, textOf and attributeOf. A failed lookup
// travels on as null and ends as "<missing>", so it shows up as a mismatch rather than a crash.
// The hand-made results pin exact figures, while the whole plans are compared with sums worked out
// again from the plan's own elements.
std::string briefOf(const Ptr<Solution>& solution) {
    std::ostringstream out;
    writeBrief(out, solution.get(), [](int8_t kind) { return "kind" + std::to_string(kind); });
    return out.str();
}

// The lines of a text whose every line ends with "\r\n".
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    // After the loop start stands just past the last line end. For "a\r\nb" it is 3 while the size
    // is 4, so the unfinished line is reported here and is not among the lines returned.
    EXPECT_EQ(start, text.size()) << "text after the last line end";
    return lines;
}

// The brief read back; null (with a failure) when it is no well-formed XML.
struct Parsed {
    // The parser is kept off the network and its own messages are silenced, since the failure
    // below prints the whole text. A constructor cannot use ASSERT, so the test goes on with a
    // null doc and root() then gives null.
    explicit Parsed(const std::string& text)
        : doc(xmlReadMemory(text.data(), static_cast<int>(text.size()), "brief.xml", nullptr,
                            XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING)) {
        EXPECT_NE(doc, nullptr) << text;
    }
    // The document owns its nodes: whatever root() and child() return is valid only while this
    // object lives. xmlFreeDoc accepts null.
    ~Parsed() { xmlFreeDoc(doc); }
    xmlNode* root() const { return doc ? xmlDocGetRootElement(doc) : nullptr; }

    xmlDocPtr doc;
};

// The first (or last) child element of that name.
xmlNode* child(xmlNode* parent, const char* name, bool last = false) {
    xmlNode* found = nullptr;
    // A null parent gives null, which lets calls be nested without checks. The type test is needed
    // because the tabs and line ends between elements are read back as text nodes.
    for (xmlNode* n = parent ? parent->children : nullptr; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST name)) {
            found = n;
            if (!last)
                break;
        }
    return found;
}

std::string textOf(xmlNode* node) {
    if (!node)
        return "<missing>";
    // libxml2 returns an allocated copy here, which has to be released with xmlFree once the
    // string has taken its characters.
    xmlChar* content = xmlNodeGetContent(node);
    std::string text = reinterpret_cast<const char*>(content);
    xmlFree(content);
    return text;
}

std::string attributeOf(xmlNode* node, const char* name) {
    // The value comes back with entities decoded, so "&amp;" in the file is compared as "&". An
    // absent attribute gives null, as a null node does.
    xmlChar* value = node ? xmlGetProp(node, BAD_CAST name) : nullptr;
    if (!value)
        return "<missing>";
    std::string text = reinterpret_cast<const char*>(value);
    xmlFree(value);
    return text;
}

// A lorry of two loads (a crate named with markup and two flat boxes each) and one loaded pallet; one
// crate, no flat box and two sheets left over.
struct MixedResult {
    MixedResult() {
        crate = namedGoods("Crate \"A\" & <B>", 1000, 1000, 1000, 10.0);
        crate->price_value = 12.9;
        flat = namedGoods("Flat", 1000, 1000, 500, 2.0);
        flat->price_value = 1.0;
        sheet = Ptr<Item2dImpl>(new Item2dImpl("Sheet", 1000, 1000, 1, 5.0));
        sheet->price_value = 3.0;
        Ptr<IVehicle> lorry = boxVehicle("Lorry", 10000, 2000, 2000, 2);
        Ptr<IItem3d> c(crate), f(flat);
        // One load holds 1e9 + 2 * 0.5e9 = 2e9 of volume, 10 + 2 + 2 = 14 of mass and 12.9 + 1 + 1
        // = 14.9 of price. The flat boxes are stacked, the second at height 500, so the load ends
        // at 2000 along the length. The closing 2 is the number of such lorries.
        vehicle = loadedElement(
            lorry,
            {oneBox(placed(c, 0, 0, 0)), oneBox(placed(f, 1000, 0, 0)), oneBox(placed(f, 1000, 0, 500))}, 2);
        pallet =
            loadedElement(Ptr<IVehicle>(palletType(1200, 800, 150, 1800)), {oneBox(placed(f, 0, 0, 150))});
        // These quantities are what is left over, not what was packed. The flat box has 0 and so
        // gets no line among the remains, though it still stands in the rest list.
        crate->setQuantity(1);
        flat->setQuantity(0);
        sheet->setQuantity(2);
        solution =
            handSolution({vehicle, pallet}, {}, {Ptr<IItem>(crate), Ptr<IItem>(flat), Ptr<IItem>(sheet)});
    }

    Ptr<Item3dImpl> crate, flat;
    Ptr<Item2dImpl> sheet;
    Ptr<PackResultElement> vehicle, pallet;
    Ptr<Solution> solution;
};

// ---- Brief

TEST(Brief, WritesEveryLineOfAMixedResult) {
    // Two lorries carry 4e9 of volume and the crate left over has 1e9, hence 80 and 20 percent.
    // Packed mass is 2 * 14 = 28 and packed price 2 * 14.9 = 29.8. The rest weighs 10 + 2 * 5 = 20
    // and costs 12.9 + 2 * 3 = 18.9. The two sheets count among the remaining items but not among
    // the remaining types.
    MixedResult r;
    const std::string text = briefOf(r.solution);
    // Packed from the lorry only (twice): 2 crates, 4 flat boxes; the sheets add no volume.
    const std::vector<std::string> expected = {
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>",
        "<kbx-brief>",
        "\t<packed_percent>80</packed_percent>",
        "\t<packed_items>6</packed_items>",
        "\t<packed_types>2</packed_types>",
        "\t<packed_mass>28</packed_mass>",
        "\t<packed_price>29.8</packed_price>",
        "\t<remaining_percent>20</remaining_percent>",
        "\t<remaining_items>3</remaining_items>",
        "\t<remaining_types>1</remaining_types>",
        "\t<remaining_mass>20</remaining_mass>",
        "\t<remaining_price>18.9</remaining_price>",
        "\t<vehicles>",
        "\t\t<vehicle name=\"Lorry\">",
        "\t\t\t<name>Lorry</name>",
        "\t\t\t<kind>kind0</kind>",
        "\t\t\t<is_pallet>0</is_pallet>",
        "\t\t\t<quantity>2</quantity>",
        "\t\t\t<packed_items>3</packed_items>",
        "\t\t\t<packed_types>2</packed_types>",
        "\t\t\t<volume_quality>0.05</volume_quality>",
        "\t\t\t<vehicle_volume>4e+10</vehicle_volume>",
        "\t\t\t<filled_volume>2e+09</filled_volume>",
        "\t\t\t<filled_volume_percent>5</filled_volume_percent>",
        "\t\t\t<empty_volume_percent>95</empty_volume_percent>",
        "\t\t\t<mass_quality>1</mass_quality>",
        "\t\t\t<vehicle_tonnage>-1</vehicle_tonnage>",
        "\t\t\t<filled_mass>14</filled_mass>",
        "\t\t\t<filled_mass_percent>100</filled_mass_percent>",
        "\t\t\t<empty_mass_percent>0</empty_mass_percent>",
        "\t\t\t<filled_price>14</filled_price>",
        "\t\t\t<vehicle_length>10000</vehicle_length>",
        "\t\t\t<running_meters>2000</running_meters>",
        "\t\t\t<items>",
        "\t\t\t\t<item name=\"Crate &quot;A&quot; &amp; &lt;B&gt;\">1</item>",
        "\t\t\t\t<item name=\"Flat\">2</item>",
        "\t\t\t</items>",
        "\t\t\t<content>",
        "\t\t\t\t<item name=\"Crate &quot;A&quot; &amp; &lt;B&gt;\">1</item>",
        "\t\t\t\t<item name=\"Flat\">2</item>",
        "\t\t\t</content>",
        "\t\t</vehicle>",
        "\t\t<vehicle name=\"pallet\">",
        "\t\t\t<name>pallet</name>",
        "\t\t\t<kind>Паллета</kind>",
        "\t\t\t<is_pallet>1</is_pallet>",
        "\t\t\t<quantity>1</quantity>",
        "\t\t\t<packed_items>1</packed_items>",
        "\t\t\t<packed_types>1</packed_types>",
    };
    const std::vector<std::string> lines = linesOf(text);
    // Stops the test before a short brief is indexed past its end. It also covers the step back of
    // nine lines further down.
    ASSERT_GE(lines.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(lines[i], expected[i]) << "line " << i;
    // The list above ends at the pallet's packed_types, and the pallet's figures after it are not
    // compared here. In this tail its items are followed directly by the end of the vehicle: a
    // pallet has no content section.
    const std::vector<std::string> tail(lines.end() - 9, lines.end());
    EXPECT_EQ(tail,
              (std::vector<std::string>{
                  "\t\t\t\t<item name=\"Flat\">1</item>", "\t\t\t</items>", "\t\t</vehicle>", "\t</vehicles>",
                  "\t<remains>", "\t\t<item name=\"Crate &quot;A&quot; &amp; &lt;B&gt;\">1</item>",
                  "\t\t<item name=\"Sheet\">2</item>", "\t</remains>", "</kbx-brief>"}));
}

TEST(Brief, AVehiclesTypesAreThoseOfItsGoodsNotOfTheLoadedPallets) {
    MixedResult r;
    // Two pallets of one flat box each in a van beside a loose flat box: one kind of goods.
    Ptr<IItem3d> loaded(new PalletItem(r.pallet));
    // The three packed items are the flat boxes, two of them reached through the pallets. The
    // pallets themselves add neither an item nor a type.
    Ptr<PackResultElement> van =
        loadedElement(boxVehicle("Van", 4000, 2000, 2000, 1),
                      {oneBox(placed(loaded, 0, 0, 0)), oneBox(placed(loaded, 1200, 0, 0)),
                       oneBox(placed(Ptr<IItem3d>(r.flat), 2400, 0, 0))});
    // The van goes first because child() returns the first vehicle element.
    Parsed brief(briefOf(handSolution({van, r.pallet})));
    xmlNode* vehicle = child(child(brief.root(), "vehicles"), "vehicle");
    EXPECT_EQ(textOf(child(vehicle, "packed_items")), "3");
    EXPECT_EQ(textOf(child(vehicle, "packed_types")), "1");
}

// A van of 100 kg tonnage with two pallets of 25 kg pans, each under a flat box of 2 kg, beside a
// loose flat box: its filled mass is what it carries, pans included, as in the Resume, and the
// percent is of that mass.
TEST(Brief, AVehiclesFilledMassIsTheMassItsPercentIsOf) {
    MixedResult r;
    Ptr<PackResultElement> onPallet = loadedElement(Ptr<IVehicle>(palletType(1200, 800, 150, 1800, 25.0)),
                                                    {oneBox(placed(Ptr<IItem3d>(r.flat), 0, 0, 150))});
    Ptr<IItem3d> loaded(new PalletItem(onPallet));
    Ptr<PackResultElement> van =
        loadedElement(boxVehicle("Van", 4000, 2000, 2000, 1, 100.0),
                      {oneBox(placed(loaded, 0, 0, 0)), oneBox(placed(loaded, 1200, 0, 0)),
                       oneBox(placed(Ptr<IItem3d>(r.flat), 2400, 0, 0))});
    // Two pallets of 25 + 2 and a loose box of 2 make 56. Asserting it first separates a wrong
    // fixture from a wrong brief. Against a tonnage of 100 the percentages are then 56 and 44.
    ASSERT_EQ(van->mass(), 56.0);
    Parsed brief(briefOf(handSolution({van, onPallet})));
    xmlNode* vehicle = child(child(brief.root(), "vehicles"), "vehicle");
    EXPECT_EQ(textOf(child(vehicle, "filled_mass")), "56");
    EXPECT_EQ(textOf(child(vehicle, "filled_mass_percent")), "56");
    EXPECT_EQ(textOf(child(vehicle, "empty_mass_percent")), "44");
    // The solution's packed mass stays the goods': three flat boxes.
    EXPECT_EQ(textOf(child(brief.root(), "packed_mass")), "6");
}

TEST(Brief, ReadsBackWithMarkupAndControlCharactersInNames) {
    MixedResult r;
    // XML 1.0 forbids the character 0x01, even as a reference, so a parser would reject the whole
    // document. The brief must write "?" in its place.
    r.crate->setName(std::string("Crate \"A\" & <B>\x01"));
    Parsed brief(briefOf(r.solution));
    xmlNode* vehicle = child(child(brief.root(), "vehicles"), "vehicle");
    ASSERT_NE(vehicle, nullptr);
    EXPECT_EQ(attributeOf(child(child(vehicle, "items"), "item"), "name"), "Crate \"A\" & <B>?");
    EXPECT_EQ(textOf(child(vehicle, "name")), "Lorry");
    // The last vehicle is the pallet. Its kind is a fixed word and does not come from the
    // callback, which would have given a "kind" with a number.
    EXPECT_EQ(textOf(child(child(child(brief.root(), "vehicles"), "vehicle", true), "kind")), "Паллета");
}

TEST(Brief, AllPalletResultTakesItsPackedFiguresFromThePallets) {
    MixedResult r;
    // With no vehicle in the solution the pallet's own load counts as packed: one flat box. The
    // flat box in the rest list has quantity 0, so nothing remains and the packed share is 100.
    Ptr<Solution> pallets = handSolution({r.pallet}, {}, {Ptr<IItem>(r.flat)});
    Parsed brief(briefOf(pallets));
    EXPECT_EQ(textOf(child(brief.root(), "packed_items")), "1");
    EXPECT_EQ(textOf(child(brief.root(), "packed_percent")), "100");
    EXPECT_EQ(textOf(child(brief.root(), "remaining_items")), "0");
}

TEST(Brief, WithoutThreeDimensionalItemsBothPercentagesAreZero) {
    MixedResult r;
    // A sheet has no volume, so the total to divide by is zero and both shares must come out as 0.
    // The two sheets are still counted as remaining items.
    Ptr<Solution> flatOnly = handSolution({}, {}, {Ptr<IItem>(r.sheet)});
    Parsed brief(briefOf(flatOnly));
    EXPECT_EQ(textOf(child(brief.root(), "packed_percent")), "0");
    EXPECT_EQ(textOf(child(brief.root(), "remaining_percent")), "0");
    EXPECT_EQ(textOf(child(brief.root(), "remaining_items")), "2");
}

TEST(Brief, WithoutARestTaskTheBriefIsWholeButHasNoRemains) {
    MixedResult r;
    // With no rest task nothing counts as remaining, so the packed share is 100. The remains
    // element is left out altogether, not written empty.
    r.solution->rest = nullptr;
    const std::string text = briefOf(r.solution);
    Parsed brief(text);
    EXPECT_NE(child(brief.root(), "vehicles"), nullptr);
    EXPECT_EQ(child(brief.root(), "remains"), nullptr);
    EXPECT_EQ(textOf(child(brief.root(), "packed_percent")), "100");
    EXPECT_EQ(textOf(child(brief.root(), "remaining_items")), "0");
    EXPECT_EQ(linesOf(text).back(), "</kbx-brief>");
}

// The item lines under `parent`, by name as windows-1251, with their counts summed.
PieceCounts itemLines(xmlNode* parent) {
    // Counts are added up per name, so two different goods with one name merge into a single
    // entry. The plan's side has to be summed the same way to compare equal. A null parent gives
    // no counts.
    PieceCounts counts;
    for (xmlNode* n = parent ? parent->children : nullptr; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST "item"))
            counts[ZEFA::utf8ToCp1251(attributeOf(n, "name")).text] += std::stoul(textOf(n));
    return counts;
}

long wholeOf(xmlNode* parent, const char* name) {
    // For whole numbers only: stol stops at the first character that is no digit, so "4e+10" would
    // read as 4. A missing element gives "<missing>", on which stol throws and the test fails.
    return std::stol(textOf(child(parent, name)));
}
double realOf(xmlNode* parent, const char* name) {
    return std::stod(textOf(child(parent, name)));
}

uint64_t piecesOf(const PieceCounts& counts) {
    uint64_t n = 0;
    for (const auto& [name, count] : counts)
        n += count;
    return n;
}

double massOf(const ItemQMap& map) {
    double mass = 0.0;
    // A null item in the map adds nothing.
    for (const auto& [item, n] : map)
        mass += item ? n * item->mass() : 0.0;
    return mass;
}

// A figure as the brief writes it ("%g"): agreeing to its six digits.
void expectWritten(double written, double planned, const std::string& what) {
    // Six digits leave a relative error of at most 5e-6, and 1e-5 allows for that. For example
    // 1234567 is written as 1.23457e+06, which is 3 off where about 12 is allowed. Below 1 the
    // margin stays at 1e-5.
    EXPECT_NEAR(written, planned, 1e-5 * std::max(1.0, std::abs(planned))) << what;
}

// The brief of whole plans over hard names: every vehicle, pallet and rest entry comes back by its exact
// name, and each figure agrees with the plan's own sums.
TEST(Brief, WholePlansComeBackByNameWithThePlansFigures) {
    ZEFA::initZEFA();
    for (const HardPlan& plan : hardPlans(QUOBEL_DEFAULT_ALG_FILE)) {
        SCOPED_TRACE(plan.name);
        const Solution& s = *plan.solution;
        Parsed brief(briefOf(plan.solution));
        ASSERT_NE(brief.root(), nullptr);
        // The packed pieces: the vehicles' loads, or the pallets' in a plan of pallets only.
        bool anyVehicle = false;
        // Has to be known before the main loop, since it decides whether vehicles or pallets make
        // up the packed totals. Null elements may occur and are skipped here as below.
        for (const Ptr<PackResultElement>& e : s)
            anyVehicle = anyVehicle || (e && !e->isPallet());
        PieceCounts packed;
        double packedMass = 0.0;
        std::vector<xmlNode*> vehicles;
        for (xmlNode* n = child(child(brief.root(), "vehicles"), "vehicle"); n; n = n->next)
            if (n->type == XML_ELEMENT_NODE)
                vehicles.push_back(n);
        // Moves on only for elements that are not null, so the lines must stand in the order of
        // the solution's elements.
        size_t v = 0;
        for (const Ptr<PackResultElement>& e : s) {
            if (!e)
                continue;
            ASSERT_LT(v, vehicles.size()) << "no line for " << e->name();
            xmlNode* line = vehicles[v++];
            // Plan names are windows-1251 and libxml2 returns UTF-8. The name is converted for
            // this comparison, while itemLines converts the other way.
            const std::string name = ZEFA::cp1251ToUtf8(e->name()).text;
            EXPECT_EQ(attributeOf(line, "name"), name);
            EXPECT_EQ(textOf(child(line, "name")), name);
            EXPECT_EQ(wholeOf(line, "is_pallet"), e->isPallet() ? 1 : 0);
            EXPECT_EQ(wholeOf(line, "quantity"), e->quantity());
            PieceCounts goods;
            // The factor 1 gives the pieces of a single vehicle, since the number of such vehicles
            // has its own element.
            addPieces(goods, e->itemQMap(), 1);
            EXPECT_EQ(itemLines(child(line, "items")), goods) << e->name();
            EXPECT_EQ(wholeOf(line, "packed_items"), static_cast<long>(piecesOf(goods)));
            if (e->isPallet()) {
                EXPECT_EQ(child(line, "content"), nullptr);
            } else {
                PieceCounts content;
                addPieces(content, e->placedItemQMap(), 1);
                EXPECT_EQ(itemLines(child(line, "content")), content) << e->name();
            }
            expectWritten(realOf(line, "filled_mass"), e->mass(), "filled_mass of " + e->name());
            EXPECT_EQ(wholeOf(line, "vehicle_length"), e->vehicle()->size(0));
            // Picks one kind of element: in a plan with vehicles the pallets are passed over, and
            // in a plan of pallets only they are taken. Adding both would count the goods of a
            // loaded pallet twice when that pallet also stands as an element of its own.
            if (e->isPallet() != anyVehicle) {
                // The totals, unlike the lines, are multiplied by the quantity: two lorries with
                // one crate and two flat boxes each add 2 and 4.
                addPieces(packed, e->itemQMap(), e->quantity());
                packedMass += e->quantity() * massOf(e->itemQMap());
            }
        }
        // The assertion in the loop catches too few lines, this one catches too many.
        EXPECT_EQ(v, vehicles.size()) << "lines for no element";
        PieceCounts rest;
        double restMass = 0.0;
        for (const Ptr<IItem>& item : *s.rest->items())
            if (item && item->quantity() != 0) {
                // Summed by name to match itemLines. Items with nothing left are skipped because
                // they get no line.
                rest[item->name()] += item->quantity();
                restMass += item->quantity() * item->mass();
            }
        EXPECT_EQ(itemLines(child(brief.root(), "remains")), rest);
        EXPECT_EQ(wholeOf(brief.root(), "packed_items"), static_cast<long>(piecesOf(packed)));
        EXPECT_EQ(wholeOf(brief.root(), "remaining_items"), static_cast<long>(piecesOf(rest)));
        expectWritten(realOf(brief.root(), "packed_mass"), packedMass, "packed_mass");
        expectWritten(realOf(brief.root(), "remaining_mass"), restMass, "remaining_mass");
        // Checked in this direction only: a rest of sheets alone also has a share of 0 although
        // pieces are left.
        if (rest.empty()) {
            EXPECT_EQ(realOf(brief.root(), "remaining_percent"), 0.0);
        }
        if (packed.empty()) {
            EXPECT_EQ(realOf(brief.root(), "packed_percent"), 0.0);
        }
    }
}

TEST_F(MainFormTest, SaveBriefWritesTheFileWholeAndReportsFailures) {
    TMainForm& f = make();
    MixedResult r;
    const std::string name = path("brief.xml");
    EXPECT_TRUE(f.SaveBrief(name, r.solution));
    // Binary mode keeps each "\r\n" as written, so the comparison is byte for byte.
    std::ifstream in(name, std::ios::binary);
    std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ostringstream expected;
    writeBrief(expected, r.solution.get(), [&f](int8_t kind) { return f.VehicleKindName(kind); });
    EXPECT_EQ(written, expected.str());

    // A folder that cannot exist: under a plain file.
    const std::string unwritable = name + "/brief.xml";
    EXPECT_FALSE(f.SaveBrief(unwritable, r.solution));
    ASSERT_EQ(alerts.calls.size(), 1u);
    EXPECT_EQ(alerts.calls[0].text, "Can't open file.");
    // The alert's details are markup, so the quote after the path appears as "&quot;". The
    // system's own reason for the failure follows it.
    EXPECT_NE(alerts.calls[0].details.find(unwritable + "&quot;: Not a directory"), std::string::npos)
        << alerts.calls[0].details;
    EXPECT_FALSE(std::filesystem::exists(unwritable));
    // A write that fails (a full disk) keeps the earlier brief and leaves no temporary beside it.
    {
        // 100 bytes is less than even an empty solution's brief needs, so the write breaks off
        // partway. The limit lives only to the end of this block.
        testsupport::FileSizeLimit limit(100);
        EXPECT_FALSE(f.SaveBrief(name, handSolution({})));
    }
    // The recorded alerts add up, so the second failure is entry 1.
    ASSERT_EQ(alerts.calls.size(), 2u);
    EXPECT_EQ(alerts.calls[1].text, "Error of input/output.");
    EXPECT_NE(alerts.calls[1].details.find(name + "&quot;: File too large"), std::string::npos)
        << alerts.calls[1].details;
    // A new stream is needed, as the first one has been read to its end.
    std::ifstream again(name, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()),
              written);
    const auto entries = std::distance(std::filesystem::directory_iterator(folder.path().toStdString()),
                                       std::filesystem::directory_iterator());
    // Only brief.xml itself may be in the folder: a leftover temporary file would make this 2.
    EXPECT_EQ(entries, 1);
}

} // namespace
} // namespace mainform
