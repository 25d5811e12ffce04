// Damaged task files: every reader refuses them with a code and a report that names the file and the
// place, and the container keeps the task and solutions it held, as its stored form shows.
#include "engine/model/items/Item3dImpl.h"
#include "engine/model/items/ItemType.h"
#include "engine/model/results/PalletVehicle.h"
#include "engine/model/vehicles/CreateVehicle.h"
#include "engine/task/Objective.h"
#include "engine/task/Solution.h"
#include "engine/task/StorageText.h"
#include "framework/documents/TXT.h"
#include "support/ObjectiveFixtures.h"
#include "support/RecordingLogger.h"
#include "support/TempDir.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

struct Damage {
    const char* what;
    std::string from; // replaced in the saved file; empty: the file is cut in half
    std::string to;
    int8_t kind; // asked for
    int8_t result;
    const char* key; // of the first error reported
};

class ObjectiveDamagedFilesTest : public ::testing::Test {
protected:
    void SetUp() override { registerObjectiveTestTypes(); }

    // A task of one vehicle, pallet and item, with one stored solution.
    static Ptr<Objective> task() {
        Ptr<Objective> o(new Objective);
        Ptr<IVehicle> v = createVehicle(0, nullptr);
        v->setName("v1");
        v->setQuantity(1);
        o->vehicles()->push_back(v);
        o->pallets()->push_back(ptr_cast<IVehicle>(o->newPallet()));
        o->items()->push_back(objectiveItem("box", 100, 2));
        o->addSolution(o->newSolution("stored"));
        return o;
    }
    static std::string storedForm(const Ptr<Objective>& o) { return objectToXmlText(o.get(), "data", "1.4"); }

    // The file of `kind` saved from another task (by default the small task with its item renamed),
    // damaged as the case says.
    std::string damagedFile(const std::string& name, int8_t savedKind, const Damage& d,
                            Ptr<Objective> source = nullptr) {
        if (!source) {
            source = task();
            source->items()->front()->setName("other");
        }
        const std::string file = dir.file(name);
        EXPECT_EQ(source->saveFile(file.c_str(), savedKind, ptr_cast<Solution>(source->solutions.front()), 1),
                  streamOk);
        std::string text = TempDir::read(file);
        if (d.from.empty()) {
            text.resize(text.size() / 2);
        } else {
            const size_t at = text.find(d.from);
            EXPECT_NE(at, std::string::npos) << d.what;
            if (at != std::string::npos)
                text.replace(at, d.from.size(), d.to);
        }
        TempDir::write(file, text);
        return file;
    }

    // Loads the damaged file into a task and checks the refusal, the report and the task kept.
    void expectRefused(const std::string& file, const Damage& d) {
        SCOPED_TRACE(d.what);
        Ptr<Objective> o = task();
        Ptr<RecordingLogger> log(new RecordingLogger);
        o->attached = log;
        const std::string before = storedForm(o);
        EXPECT_EQ(o->loadFile(file.c_str(), d.kind), d.result);
        EXPECT_EQ(storedForm(o), before);
        ASSERT_FALSE(o->loadReport()->entries().empty());
        const ReadReport::Entry& first = o->loadReport()->entries().front();
        EXPECT_TRUE(first.error);
        EXPECT_EQ(first.key, d.key);
        EXPECT_EQ(first.text.rfind("\"" + file + "\"", 0), 0u) << first.text;
        EXPECT_NE(first.text.find("line "), std::string::npos) << first.text;
        EXPECT_GE(log->count("E", d.key), 1u);
    }

    // A file of a kind saved, damaged as the case says, and read as `asked`: refused with the key.
    struct FileDamage {
        const char* file;
        int8_t savedKind;
        int8_t asked;
        const char* what;
        std::string from;
        std::string to;
        const char* key;
    };
    // Each case's file saved from the task `source` makes (by default the one of damagedFile) and refused.
    void expectAllRefused(const std::vector<FileDamage>& cases,
                          const std::function<Ptr<Objective>()>& source = nullptr) {
        for (const FileDamage& c : cases) {
            const Damage damage{c.what, c.from, c.to, c.asked, streamIOError, c.key};
            expectRefused(damagedFile(c.file, c.savedKind, damage, source ? source() : nullptr), damage);
        }
    }

    TempDir dir;
};

TEST_F(ObjectiveDamagedFilesTest, WholeTaskFiles) {
    std::string manyAttributes;
    for (int i = 0; i < 300; ++i)
        manyAttributes += " a" + std::to_string(i) + "=\"1\"";
    const std::vector<Damage> damages = {
        {"an unknown type", "storage=\"TaskSimple\"", "storage=\"TaskSimpel\"", 0, streamIOError,
         "XML_TypeIdError"},
        {"an unknown algorithm type", "storage=\"AlgParam\"", "storage=\"Nope\"", 0, streamIOError,
         "XML_TypeIdError"},
        {"a count far beyond the data", "name=\"solutions\" size=\"1\"",
         "name=\"solutions\" size=\"4000000000\"", 0, streamIOError, "XML_BlockSizeLimit"},
        {"a block longer than its elements", "name=\"solutions\" size=\"1\"", "name=\"solutions\" size=\"3\"",
         0, streamIOError, "XML_BlockElementsMissing"},
        {"a block shorter than its elements", "name=\"solutions\" size=\"1\"",
         "name=\"solutions\" size=\"0\"", 0, streamIOError, "XML_BlockElementsExtra"},
        {"a reference to nothing", "name=\"tsk\" val=\"2\"", "name=\"tsk\" ref=\"99\"", 0, streamIOError,
         "XML_RefMissing"},
        // Its items would be dropped: the vehicles' field takes no item list.
        {"the item list marked as the vehicles' field", "element=\"ilist\"", "element=\"vlist\"", 0,
         streamIOError, "XML_RefClassRefused"},
        // Reference numbers read whole: "2x" is no 2, "8 8" no 8.
        {"an object's number of 2x", "name=\"tsk\" val=\"2\"", "name=\"tsk\" val=\"2x\"", 0, streamIOError,
         "XML_RefMalformed"},
        {"a reference of 1,5", "name=\"tsk\" val=\"2\"", "name=\"tsk\" ref=\"1,5\"", 0, streamIOError,
         "XML_RefMalformed"},
        {"an item's number of 8 8", "<item val=\"8\"", "<item val=\"8 8\"", 0, streamIOError,
         "XML_RefMalformed"},
        // The parser checks each attribute against all before it: 100,000 would hold a read for 20 s.
        {"an item of 300 attributes", "<item val=\"8\"", "<item val=\"8\"" + manyAttributes, 0,
         streamBadFormat, "XMLAttributesTooMany"},
        {"an unknown type read for one part", "storage=\"TaskSimple\"", "storage=\"TaskSimpel\"", 2,
         streamIOError, "XML_TypeIdError"},
        {"a cut file", "", "", 0, streamBadFormat, "XMLError"},
        // Numbers that their field cannot hold, never wrapped.
        {"an item quantity below zero", "<quantity>2</quantity>", "<quantity>-5</quantity>", 0, streamIOError,
         "KBX_NumberOutOfRange"},
        {"a vehicle length beyond 32 bits", "<length>0</length>", "<length>4294967296</length>", 0,
         streamIOError, "KBX_NumberOutOfRange"},
        {"a pallet's indent beyond 32 bits", "<pan_border>0</pan_border>",
         "<pan_border>2147483648</pan_border>", 0, streamIOError, "KBX_NumberOutOfRange"},
    };
    for (const Damage& d : damages)
        expectRefused(damagedFile("task.kbx", 0, d), d);
}

// A real number written as an infinity or NaN, or too large for its field, is refused at its line in
// every kind of file: taken as read, a NaN would pass every bound of the tables, and the field of an
// items .txt is not left as it was.
TEST_F(ObjectiveDamagedFilesTest, RealsThatAreNoFiniteNumbersAreRefused) {
    const char* adapter = "KBX_NumberNotFinite";
    const char* stored = "XML_NumberNotFinite";
    const char* text = "TXT_NumberNotFinite";
    const std::string mass = "<mass>0</mass>";
    const std::string panMass = "<pan_mass>0</pan_mass>";
    const std::string time = "name=\"work_time\">0<";
    const std::string row = "\t100\t100\t100\t0\t";
    const std::vector<FileDamage> cases = {
        {"task.kbx", 0, 0, "an item's mass", mass, "<mass>nan</mass>", adapter},
        {"task.kbx", 0, 0, "a pallet's own mass", panMass, "<pan_mass>inf</pan_mass>", adapter},
        {"task.kbx", 0, 0, "a vehicle's tonnage", "<tonnage/>", "<tonnage>1e999</tonnage>", adapter},
        {"task.kbx", 0, 0, "a stored result's time", time, "name=\"work_time\">-nan<", stored},
        {"vehicles.kbv", 2, 2, "a vehicles file's tonnage", "<tonnage/>", "<tonnage>-inf</tonnage>", adapter},
        {"pallets.kbp", 3, 0, "a pallets file's own mass", panMass, "<pan_mass>NaN</pan_mass>", adapter},
        {"items.kbi", 4, 0, "an items file's mass", mass, "<mass>1e999</mass>", adapter},
        {"result.kbr", 6, 0, "a results file's time", time, "name=\"work_time\">infinity<", stored},
        {"items.txt", 4, 4, "an items .txt's mass of inf", row, "\t100\t100\t100\tinf\t", text},
        {"items.txt", 4, 0, "an items .txt's mass of nan", row, "\t100\t100\t100\tnan\t", text},
        {"items.txt", 4, 4, "an items .txt's mass of 1e999", row, "\t100\t100\t100\t1e999\t", text},
    };
    expectAllRefused(cases);
}

// A number that its field cannot mean is refused at its line in every kind of file, never read up to its
// first other character: the readers took an item's length "1e308" as 1 mm, a mass "1,234.5" as 1 kg and
// "1.234,5" as 1.234 kg, and a quantity, axle distance or pan height "nan" as 0 (the items .txt left its
// quantity 1); a mass "0x10" as 16 kg and "1e-400" as 0; a colour read up to its first other character.
TEST_F(ObjectiveDamagedFilesTest, NumbersAreReadWholeOrRefused) {
    const char* adapter = "KBX_NumberMalformed";
    const char* stored = "XML_NumberMalformed";
    const char* text = "TXT_NumberMalformed";
    const std::string mass = "<mass>0</mass>";
    const std::string axle = "<front_distance>0</front_distance>";
    const std::string row = "\t100\t100\t100\t0\t";
    const std::vector<FileDamage> cases = {
        {"task.kbx", 0, 0, "an item's length of 1e308", "<length>100</length>", "<length>1e308</length>",
         adapter},
        {"task.kbx", 0, 0, "an item's quantity of nan", "<quantity>2</quantity>", "<quantity>nan</quantity>",
         adapter},
        {"task.kbx", 0, 0, "an item's mass of 1,234.5", mass, "<mass>1,234.5</mass>", adapter},
        {"task.kbx", 0, 0, "an item's mass of 1.234,5", mass, "<mass>1.234,5</mass>", adapter},
        {"task.kbx", 0, 0, "an axle's distance of nan", axle, "<front_distance>nan</front_distance>",
         adapter},
        {"task.kbx", 0, 0, "a pallet's pan height of nan", "<pan_height>100</pan_height>",
         "<pan_height>nan</pan_height>", adapter},
        {"task.kbx", 0, 0, "a vehicle's id of 2x", "id=\"0\" kind=\"container\"",
         "id=\"2x\" kind=\"container\"", adapter},
        {"task.kbx", 0, 0, "a stored result's status of 1x", "name=\"status_value\">1<",
         "name=\"status_value\">1x<", stored},
        {"task.kbx", 0, 0, "a stored result's time of 1,5", "name=\"work_time\">0<",
         "name=\"work_time\">1,5<", stored},
        {"vehicles.kbv", 2, 2, "a vehicles file's length of 10000.5", "<length>10000</length>",
         "<length>10000.5</length>", adapter},
        {"vehicles.kbv", 2, 2, "a vehicles file's axle distance of nan", axle,
         "<front_distance>nan</front_distance>", adapter},
        {"pallets.kbp", 3, 0, "a pallets file's pan height of nan", "<pan_height>100</pan_height>",
         "<pan_height>nan</pan_height>", adapter},
        {"items.kbi", 4, 0, "an items file's mass of 1,234.5", mass, "<mass>1,234.5</mass>", adapter},
        {"result.kbr", 6, 0, "a results file's time of 1,5", "name=\"work_time\">0<",
         "name=\"work_time\">1,5<", stored},
        {"items.txt", 4, 4, "an items .txt's length of 1e308", row, "\t1e308\t100\t100\t0\t", text},
        {"items.txt", 4, 4, "an items .txt's mass of 1,234.5", row, "\t100\t100\t100\t1,234.5\t", text},
        {"items.txt", 4, 0, "an items .txt's quantity of nan", "\n1\t2\t", "\n1\tnan\t", text},
        // Hexadecimal reals read as 16, and one nearer 0 than a double holds as 0.
        {"task.kbx", 0, 0, "an item's mass of 0x10", mass, "<mass>0x10</mass>", adapter},
        {"task.kbx", 0, 0, "a pallet's own mass of 1e-400", "<pan_mass>0</pan_mass>",
         "<pan_mass>1e-400</pan_mass>", adapter},
        {"pallets.kbp", 3, 0, "a pallets file's own mass of -0X1p4", "<pan_mass>0</pan_mass>",
         "<pan_mass>-0X1p4</pan_mass>", adapter},
        {"result.kbr", 6, 0, "a results file's time of 0x10", "name=\"work_time\">0<",
         "name=\"work_time\">0x10<", stored},
        {"task.kbx", 0, 0, "a stored result's time of 1e-400", "name=\"work_time\">0<",
         "name=\"work_time\">1e-400<", stored},
        {"items.txt", 4, 4, "an items .txt's mass of 0x10", row, "\t100\t100\t100\t0x10\t", text},
        {"items.txt", 4, 4, "an items .txt's mass of 1e-400", row, "\t100\t100\t100\t1e-400\t", text},
        {"items.txt", 4, 4, "an items .txt's row number of 1x", "\n1\t2\t", "\n1x\t2\t", text},
        // A colour is "#" and hexadecimal digits: "#x3366CC" is no black, a text without "#" no white.
        {"task.kbx", 0, 0, "an item's colour of #x", "<color>#", "<color>#x", "XML_ColorMalformed"},
        {"items.kbi", 4, 0, "an items file's colour of 12", "<color>#", "<color>12", "XML_ColorMalformed"},
    };
    // The task with a lorry beside its container, for the axles.
    expectAllRefused(cases, [] {
        Ptr<Objective> source = task();
        source->items()->front()->setName("other");
        Ptr<IVehicle> lorry = createVehicle(1, nullptr);
        lorry->setName("lorry");
        lorry->setQuantity(1);
        source->vehicles()->push_back(lorry);
        return source;
    });
}

// An item's turn code is one of the four the files hold ("x", "y", "z", "a" for any turn), read whole:
// the readers took "q" and "" as any turn and "zz" as z. Each of the four reads as itself, blanks
// around it aside.
TEST_F(ObjectiveDamagedFilesTest, TurnCodesAreReadWholeOrRefused) {
    const char* refused = "KBX_TurnCodeUnknown";
    const std::string anyTurn = "<length>a</length>";
    const std::vector<FileDamage> cases = {
        {"task.kbx", 0, 0, "a turn code of q", anyTurn, "<length>q</length>", refused},
        {"task.kbx", 0, 0, "an empty turn code", anyTurn, "<length></length>", refused},
        {"task.kbx", 0, 0, "a turn code of blanks", anyTurn, "<length>  </length>", refused},
        {"task.kbx", 0, 0, "a turn code of zz", anyTurn, "<length>zz</length>", refused},
        {"task.kbx", 0, 0, "a turn code of X", anyTurn, "<length>X</length>", refused},
        {"task.kbx", 0, 0, "a turn code of any", anyTurn, "<length>any</length>", refused},
        {"items.kbi", 4, 0, "an items file's turn code of xy", anyTurn, "<length>xy</length>", refused},
    };
    expectAllRefused(cases);

    const struct {
        const char* text;
        uint16_t code;
    } codes[] = {{"x", 0}, {"y", 1}, {"z", 2}, {"a", 3}, {" z\n", 2}};
    for (const auto& c : codes) {
        SCOPED_TRACE(c.text);
        const Damage turned{"", anyTurn, std::string("<length>") + c.text + "</length>", 0, streamOk, ""};
        const std::string file = damagedFile("turned.kbx", 0, turned);
        Ptr<Objective> o(new Objective);
        ASSERT_EQ(o->loadFile(file.c_str(), 0), streamOk);
        const auto* type = dynamic_cast<const ItemType*>(o->items()->front().get());
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->dir_restrict_value[0], c.code);
    }
}

// An item kind is one of the names the writer writes; any other, an empty one and none were read as a
// box. A box or tare without a width but with a height was read as a round item. Each is refused at its
// line, in task, part and results files.
TEST_F(ObjectiveDamagedFilesTest, ItemKindsTheFilesDoNotHaveAreRefused) {
    const char* unknown = "KBX_ItemKindUnknown";
    const char* widthless = "KBX_ItemWidthMissing";
    const std::string box = "kind=\"box\"", width = "<width>100</width>";
    expectAllRefused({
        {"task.kbx", 0, 0, "an item kind of zz", box, "kind=\"zz\"", unknown},
        {"task.kbx", 0, 0, "an empty item kind", box, "kind=\"\"", unknown},
        {"task.kbx", 0, 0, "an item kind of butt", box, "kind=\"butt\"", unknown},
        {"task.kbx", 0, 0, "an item without a kind", " " + box, "", unknown},
        {"task.kbx", 0, 0, "an item kind of box after a blank", box, "kind=\" box\"", unknown},
        {"items.kbi", 4, 0, "an items file's item kind of cylinder", box, "kind=\"cylinder\"", unknown},
        {"result.kbr", 6, 0, "a results file's item kind of zz", box, "kind=\"zz\"", unknown},
        {"task.kbx", 0, 0, "a box of width 0", width, "<width>0</width>", widthless},
        {"task.kbx", 0, 0, "a box without a width", width, "", widthless},
        {"items.kbi", 4, 0, "an items file's box without a width", width, "", widthless},
    });
    expectAllRefused({{"task.kbx", 0, 0, "a tare of width 0", width, "<width>0</width>", widthless}}, [] {
        Ptr<Objective> source = task();
        source->items()->front()->setName("other");
        source->items()->front()->setKind(kindTare);
        return source;
    });
}

// A vehicle of a kind the files do not have, or of none, was left out of its list without a word; it is
// refused at its line, in task and vehicles files.
TEST_F(ObjectiveDamagedFilesTest, VehicleKindsTheFilesDoNotHaveAreRefused) {
    const char* unknown = "KBX_VehicleKindUnknown";
    const std::string container = "kind=\"container\"";
    expectAllRefused({
        {"task.kbx", 0, 0, "a vehicle kind of trailor", container, "kind=\"trailor\"", unknown},
        {"task.kbx", 0, 0, "a vehicle without a kind", " " + container, "", unknown},
        {"vehicles.kbv", 2, 0, "a vehicles file's kind of unknown", container, "kind=\"unknown\"", unknown},
    });
}

// An element of a list that is none of its entries was left out without a word: refused at its line.
TEST_F(ObjectiveDamagedFilesTest, ListEntriesTheFilesDoNotHaveAreRefused) {
    const char* unknown = "KBX_ListEntryUnknown";
    const std::string box = "<box kind=\"box\"><name>crate</name><length>1</length></box>";
    expectAllRefused({
        {"task.kbx", 0, 0, "an item named box", "</items>", box + "</items>", unknown},
        {"items.kbi", 4, 0, "an items file's item named box", "</items>", box + "</items>", unknown},
        {"task.kbx", 0, 0, "a vehicle named truck", "</vehicles>", "<truck kind=\"lorry\"/></vehicles>",
         unknown},
        {"task.kbx", 0, 0, "an item type named typ", "element=\"tlist\"/>",
         "element=\"tlist\"><typ/></types>", unknown},
    });
}

// A refusal quotes the refused value as the file holds it: an item kind of " box" is refused as " box",
// not as "box", the name it is refused for not being. A turn code and a number are read without the
// blanks around them, and quoted so.
TEST_F(ObjectiveDamagedFilesTest, RefusalsQuoteTheValueAsTheFileHoldsIt) {
    const std::string box = "kind=\"box\"", kinds = "is not \"box\", \"cyl\", \"tare\" or \"bulk\".";
    const struct {
        std::string from, to;
        const char* key;
        std::string reason;
    } cases[] = {
        {box, "kind=\" box\"", "KBX_ItemKindUnknown", "Item kind ' box' of element \"item\" " + kinds},
        {box, "kind=\"box  \"", "KBX_ItemKindUnknown", "Item kind 'box  ' of element \"item\" " + kinds},
        {box, "kind=\" \"", "KBX_ItemKindUnknown", "Item kind ' ' of element \"item\" " + kinds},
        {"<length>a</length>", "<length> q </length>", "KBX_TurnCodeUnknown",
         "Turn code 'q' of element \"length\" is not \"x\", \"y\", \"z\" or \"a\"."},
        {"<mass>0</mass>", "<mass> 1,5 </mass>", "KBX_NumberMalformed",
         "Number '1,5' of element \"mass\" is not a number."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        const Damage damage{"a refused value", c.from, c.to, 0, streamIOError, c.key};
        const std::string file = damagedFile("quoted.kbx", 0, damage);
        expectRefused(file, damage);
        Ptr<Objective> o(new Objective);
        o->loadFile(file.c_str(), 0);
        ASSERT_FALSE(o->loadReport()->entries().empty());
        EXPECT_EQ(o->loadReport()->entries().front().reason, c.reason);
    }
}

// Every kind the program writes reads as it was written, in task files and the items .txt: a round item
// by its diameter alone, a bulk item with no width of its own (the table leaves one a round item became
// so) as bulk, not round, a kind without a name (-100) as that, each with the floor code it had; the
// names in another letter case, and "unknown" and "pallet", which the writer writes for kinds it names no
// other way, as before.
TEST_F(ObjectiveDamagedFilesTest, EveryItemKindTheProgramWritesReadsAsBefore) {
    const struct {
        const char* name;
        int8_t kind;
        uint32_t sides[3];
        uint32_t floorCode;
    } written[] = {
        {"box", kindBox, {400, 300, 200}, 0},         {"round", kindCylinder, {300, 0, 500}, 1},
        {"tare", kindTare, {400, 300, 200}, 2},       {"bulk", kindBulk, {250, 0, 500}, 0},
        {"bulk sided", kindBulk, {250, 200, 100}, 1}, {"unnamed", kindUnknown, {400, 300, 200}, 2}};
    Ptr<Objective> source = task();
    source->items()->clear();
    for (const auto& w : written) {
        Ptr<Item3dImpl> item(new Item3dImpl(w.name, w.sides[0], w.sides[1], w.sides[2], 1));
        item->setKind(w.kind);
        item->only4bottom_value = w.floorCode;
        source->items()->push_back(item);
    }
    for (const auto& [name, part] : {std::pair{"kinds.kbx", dataWhole}, std::pair{"kinds.txt", dataItems}}) {
        SCOPED_TRACE(name);
        const std::string file = dir.file(name);
        ASSERT_EQ(source->saveFile(file.c_str(), part, nullptr, 1), streamOk);
        Ptr<Objective> read(new Objective);
        ASSERT_EQ(read->loadFile(file.c_str(), part), streamOk);
        EXPECT_TRUE(read->loadReport()->entries().empty());
        ASSERT_EQ(read->items()->size(), std::size(written));
        auto item = read->items()->begin();
        for (const auto& w : written) {
            SCOPED_TRACE(w.name);
            const auto* type = dynamic_cast<const ItemType*>(item++->get());
            ASSERT_NE(type, nullptr);
            EXPECT_EQ(type->kind(), w.kind);
            EXPECT_EQ(type->size_value[0], w.sides[0]);
            EXPECT_EQ(type->size_value[1], w.sides[1]);
            EXPECT_EQ(type->size_value[2], w.sides[2]);
            EXPECT_EQ(type->only4bottom_value, w.floorCode);
        }
    }

    const struct {
        const char* text;
        int8_t kind;
    } names[] = {{"BOX", kindBox},   {"Cyl", kindCylinder},    {"TARE", kindTare},
                 {"Bulk", kindBulk}, {"unknown", kindUnknown}, {"pallet", kindUnknown}};
    for (const auto& n : names) {
        SCOPED_TRACE(n.text);
        const Damage named{"", "kind=\"box\"", std::string("kind=\"") + n.text + "\"", 0, streamOk, ""};
        const std::string damaged = damagedFile("named.kbx", 0, named);
        Ptr<Objective> o(new Objective);
        ASSERT_EQ(o->loadFile(damaged.c_str(), 0), streamOk);
        EXPECT_TRUE(o->loadReport()->entries().empty());
        EXPECT_EQ(o->items()->front()->kind(), n.kind);
    }
}

// The items .txt stores a kind as its number: a number that is none of 0-3 and 65436 (-100, the kind
// without a name) was taken (256 read as a box, 156 as -100, 101 as a pallet), and a box, tare or -100
// with a height but no width read as a box of width 0. A turn code above 3 and a floor code above 2 were
// taken too: the floor code shown as an empty Bottom cell and saved as 0, a turn code of 4 (no turn at
// all, which no task or part file holds) saved as "a", any turn, and a name's control character, which a
// task file writes as "?". So were two loads for the two faces of one side, which the items table and
// the task files hold as one: the table kept the first face's for both at its next store. Each is refused
// at its row's line, the table left as it was; the largest of each that is meant reads as written, and a
// faces mask too, which only the items .txt holds.
TEST_F(ObjectiveDamagedFilesTest, ItemsTxtRowsOfValuesTheProgramCannotMeanAreRefused) {
    const std::string kind = "\t0\tother\t100\t100\t", turns = "\t255\t0\t3\t3\t3\t";
    const std::string floor = "\t4294967295\t0\t0\t0\t0\n";
    const std::string loads = "\t-1\t-1\t-1\t-1\t-1\t-1\t255\t";
    const auto withKind = [](const char* code, const char* width) {
        return std::string("\t") + code + "\tother\t100\t" + width + "\t";
    };
    std::deque<std::string> whats;
    std::vector<FileDamage> cases;
    for (const char* code : {"4", "7", "100", "101", "102", "156", "256", "65435", "65535"})
        cases.push_back({"items.txt", 4, 4, whats.emplace_back(std::string("a kind of ") + code).c_str(),
                         kind, withKind(code, "100"), "KBX_ItemKindUnknown"});
    for (const char* code : {"0", "2", "65436"})
        cases.push_back({"items.txt", 4, 0,
                         whats.emplace_back(std::string("no width of kind ") + code).c_str(), kind,
                         withKind(code, "0"), "KBX_ItemWidthMissing"});
    cases.push_back({"items.txt", 4, 4, "a control character in the name", kind, "\t0\tot\x01her\t100\t100\t",
                     "KBX_NameControlCharacter"});
    cases.push_back(
        {"items.txt", 4, 4, "a turn code of 4", turns, "\t255\t0\t4\t3\t3\t", "KBX_TurnCodeUnknown"});
    cases.push_back(
        {"items.txt", 4, 4, "a turn code of 5", turns, "\t255\t0\t3\t5\t3\t", "KBX_TurnCodeUnknown"});
    cases.push_back(
        {"items.txt", 4, 4, "a turn code of 65535", turns, "\t255\t0\t3\t3\t65535\t", "KBX_TurnCodeUnknown"});
    cases.push_back({"items.txt", 4, 4, "a floor code of 3", floor, "\t4294967295\t0\t0\t0\t3\n",
                     "KBX_NumberOutOfRange"});
    cases.push_back({"items.txt", 4, 0, "a floor code of 4294967295", floor,
                     "\t4294967295\t0\t0\t0\t4294967295\n", "KBX_NumberOutOfRange"});
    for (const char* pair :
         {"\t10\t20\t-1\t-1\t-1\t-1\t", "\t-1\t-1\t-1\t0\t-1\t-1\t", "\t-1\t-1\t-1\t-1\t0.1\t0.2\t"})
        cases.push_back({"items.txt", 4, 4, whats.emplace_back(std::string("face loads") + pair).c_str(),
                         loads, std::string(pair) + "255\t", "KBX_FaceLoadsDiffer"});
    expectAllRefused(cases);

    // Refused at the row's own line, naming the value.
    const std::pair<Damage, const char*> named[] = {
        {{"", floor, "\t4294967295\t0\t0\t0\t3\n", 4, streamIOError, ""},
         "Number '3' of column \"only4bottom\" of item \"other\" lies outside 0 to 2."},
        {{"", turns, "\t255\t0\t4\t3\t3\t", 4, streamIOError, ""},
         "Turn code 4 of column \"dir_restrict[1]\" of item \"other\" is not 0 (x), 1 (y), 2 (z) or 3 (any "
         "turn)."},
        {{"", kind, "\t0\tot\x07her\t100\t100\t", 4, streamIOError, ""},
         "Item \"ot\\x07her\" holds a control character (U+0007), which a task file cannot hold."},
        {{"", loads, "\t-1\t-1\t-1\t-1\t12.5\t20\t255\t", 4, streamIOError, ""},
         "Columns \"press[5]\" and \"press[6]\" of item \"other\" hold the loads 12.5 and 20, which the "
         "items table and the task files cannot hold: they hold one load for both faces of a side."}};
    for (const auto& [damage, reason] : named) {
        const std::string refused = damagedFile("named.txt", 4, damage);
        Ptr<Objective> o(new Objective);
        ASSERT_EQ(o->loadFile(refused.c_str(), 4), streamIOError);
        ASSERT_FALSE(o->loadReport()->entries().empty());
        EXPECT_EQ(o->loadReport()->entries().front().place, "line 3");
        EXPECT_EQ(o->loadReport()->entries().front().reason, reason);
    }

    const Damage edges{
        "",
        kind + "100\t0\t-1\t-1\t-1\t-1\t-1\t-1\t255\t0\t3\t3\t3\t0\t0\t0\t4294967295\t0\t0\t0\t0\n",
        withKind("65436", "100") +
            "100\t0\t-1\t-5\t7.5\t7.5\t-1\t-1\t63\t0\t3\t0\t2\t0\t0\t0\t4294967295\t0\t0\t0\t2\n",
        4,
        streamOk,
        ""};
    const std::string read = damagedFile("edges.txt", 4, edges);
    Ptr<Objective> taken(new Objective);
    ASSERT_EQ(taken->loadFile(read.c_str(), 4), streamOk);
    EXPECT_TRUE(taken->loadReport()->entries().empty());
    const auto* type = dynamic_cast<const ItemType*>(taken->items()->front().get());
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->kind(), kindUnknown);
    EXPECT_EQ(type->dir_restrict_value[0], 3);
    EXPECT_EQ(type->dir_restrict_value[1], 0);
    EXPECT_EQ(type->dir_restrict_value[2], 2);
    EXPECT_EQ(type->only4bottom_value, 2u);
    EXPECT_EQ(type->bottom_value, 63);
    EXPECT_EQ(type->press_value[2], 7.5);
    EXPECT_EQ(type->press_value[3], 7.5);
}

// An item's floor code (Bottom) is 0, 1 or 2 in task, part and results files: one above was taken, shown
// as an empty Bottom cell and saved as 0, and "-1" read as all ones. Refused at its line.
TEST_F(ObjectiveDamagedFilesTest, FloorCodesAbove2AreRefused) {
    const char* refused = "KBX_NumberOutOfRange";
    const std::string floor = "<only4bottom>0</only4bottom>";
    expectAllRefused(
        {
            {"task.kbx", 0, 0, "a floor code of 3", floor, "<only4bottom>3</only4bottom>", refused},
            {"task.kbx", 0, 0, "a floor code of -1", floor, "<only4bottom>-1</only4bottom>", refused},
            {"items.kbi", 4, 0, "an items file's floor code of 4294967295", floor,
             "<only4bottom>4294967295</only4bottom>", refused},
            {"result.kbr", 6, 0, "a results file's floor code of 7", floor, "<only4bottom>7</only4bottom>",
             refused},
        },
        [] {
            // The pallet's own floor rule set, also in the stored result, so that the item's is the file's
            // first 0.
            Ptr<Objective> source = task();
            source->items()->front()->setName("other");
            dynamic_cast<PalletVehicle&>(*source->pallets()->front()).setOnly4bottom(1);
            source->solutions.clear();
            source->addSolution(source->newSolution("stored"));
            return source;
        });
}

// A pallet type's floor code (Bottom, a tick in the pallets table) is 0 or 1: any other was taken, shown
// as a tick and saved as 1. Refused at its line in task, pallets and results files; 0 and 1 read as written.
TEST_F(ObjectiveDamagedFilesTest, PalletFloorCodesAbove1AreRefused) {
    // The pallet's code 1 is the file's first 1: the item's floor code is 2.
    const auto withCode = [](uint32_t code) {
        return [code] {
            Ptr<Objective> source = task();
            source->items()->front()->setName("other");
            dynamic_cast<ItemType&>(*source->items()->front()).only4bottom_value = 2;
            dynamic_cast<PalletVehicle&>(*source->pallets()->front()).setOnly4bottom(code);
            source->solutions.clear();
            source->addSolution(source->newSolution("stored"));
            return source;
        };
    };
    const char* refused = "KBX_NumberOutOfRange";
    const std::string floor = "<only4bottom>1</only4bottom>";
    expectAllRefused(
        {
            {"task.kbx", 0, 0, "a floor code of 2", floor, "<only4bottom>2</only4bottom>", refused},
            {"task.kbx", 0, 0, "a floor code of -1", floor, "<only4bottom>-1</only4bottom>", refused},
            {"pallets.kbp", 3, 0, "a pallets file's floor code of 7", floor, "<only4bottom>7</only4bottom>",
             refused},
            {"result.kbr", 6, 0, "a results file's floor code of 7", floor, "<only4bottom>7</only4bottom>",
             refused},
            {"result.kbr", 6, 0, "a results file's floor code of 4294967295", floor,
             "<only4bottom>4294967295</only4bottom>", refused},
        },
        withCode(1));

    for (const uint32_t code : {0u, 1u})
        for (const auto& [name, kind] :
             {std::pair{"task.kbx", dataWhole}, std::pair{"pallets.kbp", dataPallets},
              std::pair{"result.kbr", dataSolution}}) {
            SCOPED_TRACE(std::string(name) + " of code " + std::to_string(code));
            const Ptr<Objective> source = withCode(code)();
            const std::string file = dir.file(name);
            ASSERT_EQ(source->saveFile(file.c_str(), kind, nullptr, 1), streamOk);
            Ptr<Objective> read(new Objective);
            ASSERT_LE(read->loadFile(file.c_str(), kind), streamOk);
            EXPECT_TRUE(read->loadReport()->entries().empty());
            const Ptr<VehicleList> pallets =
                kind == dataSolution ? ptr_cast<Solution>(read->solutions.front())->task->pallets()
                                     : read->pallets();
            ASSERT_TRUE(pallets && !pallets->empty());
            EXPECT_EQ(dynamic_cast<const PalletVehicle&>(*pallets->front()).only4bottom(), code);
        }
}

// A value that the algorithm's settings do not take is refused at its line, in a settings file, a task
// file and a results file: a speed level of 7, a genome the algorithm cannot read ("0x" before a weight),
// a packing principle of no algorithm or style, a length of the driver or the overfall from 2^31 up (the
// overfall was kept), a pallet choice from 3 up (taken, shown as no choice and packed as both), a compaction
// direction that is no axis (taken as on while no axis was compacted) and a whole number of "0x" (read as 0).
TEST_F(ObjectiveDamagedFilesTest, ValuesTheAlgorithmDoesNotTakeAreRefused) {
    const char* refused = "XML_ValueRefused";
    const std::string speed = "name=\"speed\">0<", weight = "PlaneSet3dQualificator::height\t";
    const std::string principle = "name=\"pack_principle\">0<";
    auto setTo = [](const char* name, const char* value) {
        return std::string("name=\"") + name + "\">" + value + "<";
    };
    std::vector<FileDamage> cases = {
        {"alg.kba", 1, 1, "a speed level of 7", speed, "name=\"speed\">7<", refused},
        {"alg.kba", 1, 1, "a genome weight of 0x", weight, weight + "0x", refused},
        {"task.kbx", 0, 0, "a task's speed level of 4", speed, "name=\"speed\">4<", refused},
        {"task.kbx", 0, 0, "a task's principle of 512", principle, setTo("pack_principle", "512"), refused},
        {"task.kbx", 0, 0, "a stored result's door area of 2147483648", setTo("door_area", "500"),
         setTo("door_area", "2147483648"), refused},
        {"result.kbr", 6, 0, "a results file's principle of 259", principle, setTo("pack_principle", "259"),
         refused},
        {"task.kbx", 0, 0, "a task's compaction of 4", setTo("compact", "0"), setTo("compact", "4"), refused},
        {"task.kbx", 0, 0, "a stored result's door area of 0x", setTo("door_area", "500"),
         setTo("door_area", "0x"), "XML_BadHexValue"},
        {"result.kbr", 6, 0, "a results file's overfall of 2147483648", setTo("overfall", "0"),
         setTo("overfall", "2147483648"), refused},
        {"task.kbx", 0, 0, "a task's pallet choice of 3", setTo("pallet", "1"), setTo("pallet", "3"),
         refused},
        {"result.kbr", 6, 0, "a results file's pallet choice of 7", setTo("pallet", "1"),
         setTo("pallet", "7"), refused},
    };
    const struct {
        const char* name;
        const char* saved;
        std::vector<const char*> values;
        const char* key;
    } settings[] = {
        {"compact", "0", {"4", "65535", "0xFFFF"}, refused},
        {"pallet", "1", {"3", "2147483647", "2147483648", "4294967295"}, refused},
        {"overfall", "0", {"2147483648", "4294967295", "0x80000000"}, refused},
        {"door_area", "1000", {"0x"}, "XML_BadHexValue"},
        {"block_staff", "0", {"0x"}, "XML_BadHexValue"},
        {"pack_principle", "0", {"0x"}, "XML_BadHexValue"},
    };
    std::deque<std::string> whats;
    for (const char* value : {"512", "767", "255", "259", "4", "0x104", "0x1FF"})
        cases.push_back({"alg.kba", 1, 1, whats.emplace_back(std::string("a principle of ") + value).c_str(),
                         principle, setTo("pack_principle", value), refused});
    for (const char* name : {"door_area", "chink_size", "break_size", "block_staff"})
        for (const char* value : {"2147483648", "4294967295", "0x80000000"})
            cases.push_back({"alg.kba", 1, 1, whats.emplace_back(std::string(name) + " of " + value).c_str(),
                             setTo(name, name == std::string("door_area") ? "1000" : "0"), setTo(name, value),
                             refused});
    for (const auto& setting : settings)
        for (const char* value : setting.values)
            cases.push_back({"alg.kba", 1, 1,
                             whats.emplace_back(std::string(setting.name) + " of " + value).c_str(),
                             setTo(setting.name, setting.saved), setTo(setting.name, value), setting.key});
    expectAllRefused(cases, [] {
        Ptr<Objective> source = task();
        source->alg = source->createDefaultAlgorithm();
        source->setSpeed(0);
        return source;
    });
}

// A flag is 0 or 1 (or "true", "false"): one that holds nothing is refused at its line as 2 and -1 are, in
// a settings file and a task file alike; it was read as off.
TEST_F(ObjectiveDamagedFilesTest, AFlagOtherThanZeroOrOneIsRefused) {
    const std::string flag = "name=\"dir_restrict\">1<";
    const struct {
        const char* text;
        const char* key;
    } values[] = {{"", "XML_NumberMalformed"},
                  {" ", "XML_NumberMalformed"},
                  {"2", "XML_NumberOutOfRange"},
                  {"-1", "XML_NumberOutOfRange"}};
    std::vector<FileDamage> cases;
    std::deque<std::string> whats;
    for (const auto& [file, kind] : {std::pair{"alg.kba", int8_t{1}}, std::pair{"task.kbx", int8_t{0}}})
        for (const auto& value : values)
            cases.push_back({file, kind, kind,
                             whats.emplace_back(std::string(file) + ": \"" + value.text + "\"").c_str(), flag,
                             "name=\"dir_restrict\">" + std::string(value.text) + "<", value.key});
    expectAllRefused(cases, [] {
        Ptr<Objective> source = task();
        source->alg = source->createDefaultAlgorithm();
        return source;
    });
}

// One entity declared in the document type and used many times: expanded, an item's name of 2 GB, or
// attributes that take minutes. Refused at the declaration, before any use, for every part asked for.
TEST_F(ObjectiveDamagedFilesTest, EntityDeclarationsAreRefused) {
    const std::filesystem::path data = std::filesystem::path(__FILE__).parent_path() / "data";
    for (const char* name : {"task-entity-expansion-text.kbx", "task-entity-expansion-attr-3000.kbx"})
        for (int8_t kind : {0, 4}) {
            const Damage refused{name, "", "", kind, streamBadFormat, "XMLEntityDeclaration"};
            expectRefused((data / name).string(), refused);
        }
    // A task file of the program's own with a declaration put before its root.
    const Damage declared{"a declaration in a task file",
                          "<zefa",
                          "<!DOCTYPE zefa [\n<!ENTITY n \"box\">\n]>\n<zefa",
                          0,
                          streamBadFormat,
                          "XMLEntityDeclaration"};
    expectRefused(damagedFile("declared.kbx", 0, declared), declared);
}

TEST_F(ObjectiveDamagedFilesTest, SolutionFiles) {
    const std::vector<Damage> damages = {
        {"a wrong task type", "name=\"task\" val=\"2\" storage=\"TaskSimple\"",
         "name=\"task\" val=\"2\" storage=\"TaskSimpel\"", 0, streamIOError, "XML_TypeIdError"},
        {"a count far beyond the data", "name=\"elements\" size=\"0\"",
         "name=\"elements\" size=\"4000000000\"", 0, streamIOError, "XML_BlockSizeLimit"},
        {"a cut file", "", "", 0, streamBadFormat, "XMLError"},
    };
    for (const Damage& d : damages)
        expectRefused(damagedFile("result.kbr", 6, d), d);
}

TEST_F(ObjectiveDamagedFilesTest, TextItemFiles) {
    const std::vector<Damage> damages = {
        {"rows missing", "Item3dImpl[1]", "Item3dImpl[3]", 0, streamIOError, "TXT_MissingRows"},
        {"an unknown row type", "Item3dImpl[1]", "Item3dImp[1]", 0, streamIOError, "TXT_UnknownType"},
        {"a title without a count", "Item3dImpl[1]", "Item3dImpl", 4, streamIOError, "TXT_BadHeader"},
        // A pallet is no item: the row would have been an empty entry, dropped with a warning.
        {"rows of pallets", "Item3dImpl[1]", "PalletVehicle[1]", 4, streamIOError, "TXT_RowTypeRefused"},
    };
    for (const Damage& d : damages) {
        const std::string file = damagedFile("items.txt", 4, d);
        expectRefused(file, d);
        // The text reader's own rules still hold: no empty entry, a list it refuses left as it was.
        Ptr<ItemList> read(new ItemList);
        TXT document(file, std::ios_base::in, "", "");
        document >> read.get();
        for (const Ptr<IItem>& item : *read)
            EXPECT_TRUE(item || std::string(d.key) == "TXT_UnknownType") << d.what;
    }
}

// Text is windows-1251 in memory: a file whose text holds a character that code page lacks is refused at
// that text's line, naming the text and the character, never read with "?". Cyrillic and the euro sign
// are held.
TEST_F(ObjectiveDamagedFilesTest, TextThatWindows1251CannotHoldIsRefusedAtItsLine) {
    struct Case {
        const char* encoding;
        std::string name; // of the item, as the file holds it
        int8_t kind;
        std::string reason; // empty: read, as `read`
        std::string read = {};
    };
    const std::string umlauts = "K\xC3\xBChlschrank Gr\xC3\xB6\xC3\x9F"
                                "e L";
    const Case cases[] = {
        {"UTF-8", "\xD0\xAF\xD1\x89\xD0\xB8\xD0\xBA \xE2\x82\xAC", 0, "", "\xDF\xF9\xE8\xEA \x88"}, // Ящик €
        {"windows-1251", "&#1071;&#8364;", 0, "", "\xDF\x88"},
        {"UTF-8", umlauts, 0,
         "\"K&#252;hlschrank Gr&#246;&#223;e L\" holds \"&#252;\" (U+00FC), which windows-1251 cannot hold."},
        {"UTF-8",
         "Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
         "e 12\xC3\x97",
         4,
         "\"Cr&#232;me br&#251;l&#233;e 12&#215;\" holds \"&#232;\" (U+00E8), which windows-1251 cannot "
         "hold."},
        {"windows-1251", "S&#252;d", 0,
         "\"S&#252;d\" holds \"&#252;\" (U+00FC), which windows-1251 cannot hold."},
    };
    for (const Case& c : cases) {
        const auto result = static_cast<int8_t>(c.reason.empty() ? -c.kind : streamIOError);
        const Damage damage{c.name.c_str(), "<name>other</name>", "<name>" + c.name + "</name>", c.kind,
                            result,         "XML_CharNotHeld"};
        const std::string file = damagedFile("coded.kbx", 0, damage);
        std::string text = TempDir::read(file);
        text.replace(0, text.find('\n'),
                     std::string("<?xml version=\"1.0\" encoding=\"") + c.encoding + "\"?>");
        TempDir::write(file, text);
        if (c.reason.empty()) {
            Ptr<Objective> o = task();
            EXPECT_EQ(o->loadFile(file.c_str(), c.kind), damage.result) << c.name;
            EXPECT_EQ(o->items()->front()->name(), c.read);
            continue;
        }
        expectRefused(file, damage);
        Ptr<Objective> o = task();
        o->loadFile(file.c_str(), c.kind);
        const ReadReport::Entry& entry = o->loadReport()->entries().front();
        const size_t at = text.find(c.name);
        EXPECT_EQ(entry.place,
                  "line " + std::to_string(1 + std::count(text.begin(), text.begin() + at, '\n')));
        EXPECT_EQ(entry.reason, c.reason);
    }
}

// Warnings do not fail a load; they are shown, and empty entries that a file leaves are dropped.
TEST_F(ObjectiveDamagedFilesTest, WarningsAreShownAndEmptyEntriesDropped) {
    const Damage d = {
        "a block with empty references",
        "name=\"solutions\" size=\"1\" etype=\"RootRef\">",
        "name=\"solutions\" size=\"3\" etype=\"RootRef\"><element null=\"true\"/><element null=\"true\"/>",
        0,
        0,
        ""};
    const std::string file = damagedFile("task.kbx", 0, d);
    Ptr<Objective> o = task();
    Ptr<RecordingLogger> log(new RecordingLogger);
    o->attached = log;
    EXPECT_EQ(o->loadFile(file.c_str(), 0), streamOk);
    EXPECT_EQ(o->solutions.size(), 1u);
    EXPECT_EQ(o->items()->front()->name(), "other");
    ASSERT_EQ(o->loadReport()->entries().size(), 1u);
    EXPECT_FALSE(o->loadReport()->entries().front().error);
    EXPECT_EQ(o->loadReport()->entries().front().text,
              "\"" + file + "\": 2 empty entries of the stored solution list were dropped.");
    EXPECT_EQ(log->count("W", "LoadEmptyEntries"), 1u);

    // A good file reports nothing, and the report of the last load is the one at hand.
    ASSERT_EQ(task()->saveFile(file.c_str(), 0, nullptr, 1), streamOk);
    EXPECT_EQ(o->loadFile(file.c_str(), 0), streamOk);
    EXPECT_TRUE(o->loadReport()->entries().empty());
}

// An entry of no quantity is the user's: an item kept aside, the members of a group without sets.
TEST_F(ObjectiveDamagedFilesTest, EntriesWithoutQuantityAreNoEmptyEntries) {
    Ptr<Objective> source = task();
    source->items()->front()->setQuantity(0);
    source->vehicles()->front()->setQuantity(0);
    source->pallets()->front()->setQuantity(0);
    const std::string file = dir.file("none.kbx");
    ASSERT_EQ(source->saveFile(file.c_str(), 0, nullptr, 1), streamOk);
    Ptr<Objective> o(new Objective);
    EXPECT_EQ(o->loadFile(file.c_str(), 0), streamOk);
    ASSERT_EQ(o->items()->size(), 1u);
    EXPECT_EQ(o->items()->front()->quantity(), 0u);
    EXPECT_EQ(o->vehicles()->size(), 1u);
    EXPECT_EQ(o->pallets()->size(), 1u);
    EXPECT_TRUE(o->loadReport()->entries().empty());
}

// An item of a group is named "group:item" and parted at its first ":". A file of this program keeps
// such a name whole, a ":" in the group's part included, and so the name of a member of a group without
// a name whose own name holds ":" (":M8:long", read as "M8:long", a member "long" of a group "M8"); a
// file whose group name element holds ":" reads as it did, with a warning at that element's line.
TEST_F(ObjectiveDamagedFilesTest, AGroupNameHoldingAColonIsKeptAndWarnedOfAtItsLine) {
    Ptr<Objective> source = task();
    auto* member = dynamic_cast<Item3dImpl*>(source->items()->front().get());
    ASSERT_NE(member, nullptr);
    member->group_value = 1 | 2 << 16;
    const std::string file = dir.file("kit.kbx");
    Ptr<Objective> o(new Objective);
    for (const char* name : {":M8:long", "Kit: A:shelf"})
        for (const auto& [saved, kind] : {std::pair{file, dataWhole}, {dir.file("kit.kbi"), dataItems}}) {
            SCOPED_TRACE(saved);
            member->setName(name);
            ASSERT_EQ(source->saveFile(saved.c_str(), kind, nullptr, 1), streamOk);
            EXPECT_EQ(o->loadFile(saved.c_str(), kind), kind == dataWhole ? streamOk : -kind);
            EXPECT_EQ(o->items()->front()->name(), name);
            EXPECT_TRUE(o->loadReport()->entries().empty());
        }

    std::string text = TempDir::read(file);
    const size_t at = text.find("<name>Kit</name>");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 16, "<name>Kit: A</name>");
    text.replace(text.find("<name> A:shelf</name>"), 21, "<name>shelf</name>");
    TempDir::write(file, text);
    EXPECT_EQ(o->loadFile(file.c_str(), 0), streamOk);
    EXPECT_EQ(o->items()->front()->name(), "Kit: A:shelf");
    ASSERT_EQ(o->loadReport()->entries().size(), 1u);
    const ReadReport::Entry& warning = o->loadReport()->entries().front();
    EXPECT_FALSE(warning.error);
    EXPECT_EQ(warning.key, "GroupNameColon");
    EXPECT_EQ(warning.place, "line " + std::to_string(1 + std::count(text.begin(), text.begin() + at, '\n')));
    EXPECT_EQ(warning.reason,
              "The group name \"Kit: A\" holds \":\", which ends a group's name in the names of "
              "its items: the item \"shelf\" is read as \"Kit: A:shelf\", an item \" A:shelf\" of a "
              "group \"Kit\".");
}

// A group's number, kind and pieces a set are read whole or refused at their line, never cut to their
// field: "4097" would be group 1 and join the task's group 1.
TEST_F(ObjectiveDamagedFilesTest, GroupNumbersBeyondTheirFieldAreRefusedAtTheirLine) {
    Ptr<Objective> source = task();
    dynamic_cast<Item3dImpl&>(*source->items()->front()).group_value = 1 | 2u << 16;
    const std::string file = dir.file("groups.kbx");
    ASSERT_EQ(source->saveFile(file.c_str(), 0, nullptr, 1), streamOk);
    const std::string saved = TempDir::read(file);
    const size_t group = saved.find("<group>");
    ASSERT_NE(group, std::string::npos);
    // The saved file with the group's fields replaced; the line of the first.
    auto withFields = [&](const std::vector<std::pair<std::string, std::string>>& fields) {
        std::string text = saved;
        size_t first = std::string::npos;
        for (const auto& [from, to] : fields) {
            const size_t at = text.find(from, group);
            EXPECT_NE(at, std::string::npos) << from;
            text.replace(at, from.size(), to);
            first = std::min(first, at);
        }
        TempDir::write(file, text);
        return "line " + std::to_string(1 + std::count(text.begin(), text.begin() + first, '\n'));
    };
    struct Case {
        std::string from, to, reason;
    };
    const std::vector<Case> cases = {
        {"<id>1</id>", "<id>4097</id>", "Number '4097' of element \"id\" lies outside 0 to 4095."},
        {"<id>1</id>", "<id>-1</id>", "Number '-1' of element \"id\" lies outside 0 to 4095."},
        {"<type>0</type>", "<type>16</type>", "Number '16' of element \"type\" lies outside 0 to 15."},
        {"<quantity>2</quantity>", "<quantity>65537</quantity>",
         "Number '65537' of element \"quantity\" lies outside 0 to 65535."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        const std::string line = withFields({{c.from, c.to}});
        const Damage damage{"a group field", c.from, c.to, 0, streamIOError, "KBX_NumberOutOfRange"};
        expectRefused(file, damage);
        Ptr<Objective> o(new Objective);
        o->loadFile(file.c_str(), 0);
        ASSERT_FALSE(o->loadReport()->entries().empty());
        EXPECT_EQ(o->loadReport()->entries().front().place, line);
        EXPECT_EQ(o->loadReport()->entries().front().reason, c.reason);
    }
    // The largest each field holds reads as written.
    withFields({{"<id>1</id>", "<id>4095</id>"},
                {"<type>0</type>", "<type>15</type>"},
                {"<quantity>2</quantity>", "<quantity>65535</quantity>"}});
    Ptr<Objective> o(new Objective);
    ASSERT_EQ(o->loadFile(file.c_str(), 0), streamOk);
    EXPECT_EQ(o->items()->front()->group(nullptr), 4095u | 15u << 12 | 65535u << 16);
}

// A genome weight that is no finite number is refused at its own line, quoting it: it was refused at the
// genome's first line, quoting the genome's first words. In settings, task and results files alike.
TEST_F(ObjectiveDamagedFilesTest, GenomeWeightsAreRefusedAtTheirOwnLine) {
    const std::string digits(400, '9');
    const struct {
        const char* file;
        int8_t savedKind, asked;
        std::string weight, shown;
    } cases[] = {
        {"alg.kba", 1, 1, "1e309", "1e309"},
        {"alg.kba", 1, 1, "nan", "nan"},
        {"task.kbx", 0, 0, "350000,5", "350000,5"},
        {"result.kbr", 6, 0, digits, digits.substr(0, 40) + "..."},
    };
    const std::string gene = "PlaneSet3dQualificator::pure_volume\t";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weight);
        const std::string file = dir.file(c.file);
        Ptr<Objective> source = task();
        ASSERT_EQ(
            source->saveFile(file.c_str(), c.savedKind, ptr_cast<Solution>(source->solutions.front()), 1),
            streamOk);
        std::string text = TempDir::read(file);
        const size_t at = text.find(gene);
        ASSERT_NE(at, std::string::npos);
        const size_t end = text.find('\n', at);
        text.replace(at + gene.size(), end - at - gene.size(), c.weight);
        TempDir::write(file, text);
        Ptr<Objective> o(new Objective);
        EXPECT_EQ(o->loadFile(file.c_str(), c.asked), streamIOError);
        ASSERT_FALSE(o->loadReport()->entries().empty());
        const ReadReport::Entry& first = o->loadReport()->entries().front();
        EXPECT_EQ(first.key, "XML_ValueRefused");
        EXPECT_EQ(first.place,
                  "line " + std::to_string(1 + std::count(text.begin(), text.begin() + at, '\n')));
        EXPECT_EQ(first.reason, "Value '" + c.shown + "' of element \"genom\" is not one its field takes.");
    }
}

// An items .txt row whose kind field is empty is refused naming the row and the empty field: the field
// after it was read as the kind ("Number 'box' of column "kind" ...").
TEST_F(ObjectiveDamagedFilesTest, AnItemsTextRowWithAnEmptyKindIsRefusedNamingIt) {
    const std::string file = dir.file("items.txt");
    Ptr<Objective> source = task();
    ASSERT_EQ(source->saveFile(file.c_str(), 4, nullptr, 1), streamOk);
    std::string text = TempDir::read(file);
    // The kind's place among the title's columns, and the first row's field there.
    const size_t title = text.find("\tkind\t");
    ASSERT_NE(title, std::string::npos) << text;
    const size_t titleStart = text.rfind('\n', title) + 1;
    const auto column = std::count(text.begin() + static_cast<std::ptrdiff_t>(titleStart),
                                   text.begin() + static_cast<std::ptrdiff_t>(title) + 1, '\t');
    const size_t row = text.find('\n', title) + 1;
    size_t field = row;
    for (long i = 0; i < column; ++i)
        field = text.find('\t', field) + 1;
    text.erase(field, text.find('\t', field) - field);
    TempDir::write(file, text);

    Ptr<Objective> o(new Objective);
    EXPECT_EQ(o->loadFile(file.c_str(), 4), streamIOError);
    ASSERT_FALSE(o->loadReport()->entries().empty());
    const ReadReport::Entry& first = o->loadReport()->entries().front();
    EXPECT_EQ(first.key, "TXT_FieldEmpty");
    EXPECT_EQ(first.place, "line " + std::to_string(1 + std::count(text.begin(), text.begin() + row, '\n')));
    EXPECT_EQ(first.reason,
              "Column \"kind\" of row " + text.substr(row, text.find('\t', row) - row) + " is empty.");
}

// Failures the container finds itself are reported with the file too.
TEST_F(ObjectiveDamagedFilesTest, TheContainersOwnRefusalsNameTheFile) {
    const std::string file = dir.file("odd.kbx");
    TempDir::write(file, "<?xml version=\"1.0\"?>\n<zefa object=\"Data\" version=\"1.4\"/>\n");
    Ptr<Objective> o = task();
    EXPECT_EQ(o->loadFile(file.c_str(), 0), streamBadFormat);
    ASSERT_EQ(o->loadReport()->entries().size(), 1u);
    EXPECT_EQ(o->loadReport()->entries().front().text,
              "\"" + file + "\": The file is no task file that this program reads.");

    // A missing file is named too.
    const std::string missing = dir.file("gone.kbx");
    EXPECT_EQ(o->loadFile(missing.c_str(), 0), streamCantOpen);
    ASSERT_EQ(o->loadReport()->entries().size(), 1u);
    EXPECT_EQ(o->loadReport()->entries().front().text,
              "\"" + missing + "\": The file does not exist or cannot be read.");
}

// A task file written in an encoding whose bytes are not its characters is refused naming it, as a
// declared one is: told by its first bytes, with a byte-order mark or without.
TEST_F(ObjectiveDamagedFilesTest, AFileInUtf16Utf32OrEbcdicIsRefusedNamingTheEncoding) {
    const std::string saved = objectToXmlText(task().get(), "data", "1.4");
    const auto wide = [&saved](size_t width, bool bigEndian) {
        std::string text;
        for (char c : saved) {
            std::string unit(width, '\0');
            unit[bigEndian ? width - 1 : 0] = c;
            text += unit;
        }
        return text;
    };
    const struct {
        const char* what;
        std::string text;
        const char* encoding;
    } cases[] = {
        {"UTF-16 with a mark", "\xFF\xFE" + wide(2, false), "UTF-16"},
        {"UTF-16 big-endian with a mark", "\xFE\xFF" + wide(2, true), "UTF-16"},
        {"UTF-16 without a mark", wide(2, false), "UTF-16"},
        {"UTF-32", wide(4, false), "ISO-10646-UCS-4"},
        {"UTF-32 big-endian", wide(4, true), "ISO-10646-UCS-4"},
        {"EBCDIC", "\x4C\x6F\xA7\x94\x93\x40", "EBCDIC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = dir.file("wide.kbx");
        TempDir::write(file, c.text);
        Ptr<Objective> o = task();
        const std::string before = storedForm(o);
        EXPECT_EQ(o->loadFile(file.c_str(), 0), streamBadFormat);
        ASSERT_EQ(o->loadReport()->entries().size(), 1u);
        const ReadReport::Entry& entry = o->loadReport()->entries().front();
        EXPECT_EQ(entry.key, "XMLEncodingNotRead");
        EXPECT_EQ(entry.place, "line 1");
        EXPECT_EQ(entry.reason, std::string("The text is in the encoding \"") + c.encoding +
                                    "\", whose bytes are not all its characters; it is not read.");
        EXPECT_EQ(storedForm(o), before);
    }
}

} // namespace
