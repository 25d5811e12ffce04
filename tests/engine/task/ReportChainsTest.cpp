// The stored attributes of every report class in one table: chains by both walks, type names, help
// texts, the part accessors and the hold that an attribute keeps on its report.
#include "engine/model/creator/KbxCreator.h"
#include "engine/reports/ReportResElem.h"
#include "engine/reports/ReportResStep.h"
#include "engine/reports/ReportRowStep.h"
#include "engine/reports/ReportRows.h"
#include "engine/reports/ReportTskAlg.h"
#include "engine/reports/ReportVehInf.h"
#include "engine/task/InitZefa.h"
#include "engine/task/Report.h"
#include "engine/task/ReportRecommend.h"
#include "support/ChainText.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace ZEFA::KBX;
using ZEFA::Ptr;
using ZEFA::Root;

namespace {

// An object that must pass wherever its base class is accepted.
template <class X> class Derived : public X {};

// Notes its own destruction.
template <class X> class Probe : public X {
public:
    // The flag is optional: a probe that was given none dies silently.
    ~Probe() override {
        if (gone)
            *gone = true;
    }
    // Not owned. The flag must outlive the probe, because the destructor writes to it.
    bool* gone = nullptr;
};

// Each call makes a new object, so a table row can hold the plain function and no two checks share
// a part.
template <class X> Ptr<Root> objectOf() {
    return Ptr<Root>(new X);
}

// The flag is set while the concrete type is still known; after that the object is held through
// its storage interface by reference count alone.
template <class X> Ptr<ZEFA::IStorage> probeOf(bool* gone) {
    auto* probe = new Probe<X>;
    probe->gone = gone;
    return Ptr<ZEFA::IStorage>(probe);
}

// One reference attribute with two factories: one for an object that its setter must refuse, one
// for an object that it must accept. The accepted one is mostly a subclass, which shows that the
// setter tests by inheritance and not by the exact type name.
struct PartCase {
    std::string attribute;
    std::function<Ptr<Root>()> wrong;
    std::function<Ptr<Root>()> derived;
};

// What one report class is expected to have. The three tests below run over the same rows, so a
// new class or attribute is entered once here and is then checked by all of them.
struct ChainRow {
    std::string type;
    // Makes the class with a destruction flag, for the test of the hold that an attribute keeps.
    std::function<Ptr<ZEFA::IStorage>(bool*)> probe;
    // Its own attributes; "show" and "report" follow in every chain.
    std::vector<std::string> chain;
    // Holds only the names that have a help text. A name of the chain that is missing here is
    // expected to answer with an empty string.
    std::map<std::string, std::string> help;
    // Empty for a class whose own attributes are all texts or which has none.
    std::vector<PartCase> parts;
};

// Defined ahead of vehicleHelp, which copies it: constants of one source file are initialised in
// the order of their definitions.
const std::string mainHelp = "Main template of this report.";

// Brings names into the "name:type" form that walkByNext produces, so "header" becomes
// "header:String" and whole chains can be compared as lists.
std::vector<std::string> textEntries(std::initializer_list<const char*> names) {
    std::vector<std::string> out;
    for (const char* n : names)
        out.push_back(std::string(n) + ":String");
    return out;
}

// The same form for attributes that refer to another object.
std::vector<std::string> refEntries(std::initializer_list<const char*> names) {
    std::vector<std::string> out;
    for (const char* n : names)
        out.push_back(std::string(n) + ":RootRef");
    return out;
}

// Shared by the rows of ReportTskVeh and ReportVehInf, which must have the same chain. The order
// counts, since chains are compared entry by entry.
const std::vector<std::string> vehicleChain =
    textEntries({"unlim", "header", "footer", "kind_freightcar", "kind_pallet", "kind_lorry",
                 "kind_container", "kind_trailer", "kind_semitrailer", "quantity_inf"});
// Also shared by both vehicle reports. "show" is left out because no row expects a help text for
// it.
const std::map<std::string, std::string> vehicleHelp = {
    {"unlim", "String for unlimited values."},
    {"header", "Header of vehicles table."},
    {"footer", "Footer of vehicles table."},
    {"kind_freightcar", "Name of kind freightcar."},
    {"kind_pallet", "Name of kind pallet."},
    {"kind_lorry", "Name of kind lorry."},
    {"kind_container", "Name of kind container."},
    {"kind_trailer", "Name of kind trailer."},
    {"kind_semitrailer", "Name of kind semitrailer."},
    {"quantity_inf", "String, which means infinity values of quantity."},
    {"report", mainHelp}};

// Builds the expected table anew on each call. The chains that mix texts, references and numbers
// are put together first, and the rest are written in place.
std::vector<ChainRow> chainRows() {
    std::vector<std::string> rootChain = {"name:String"};
    for (const std::string& r : refEntries({"tsk", "inf", "tab", "stp", "rst"}))
        rootChain.push_back(r);
    // The numbers of the step style and the solution come after the five parts. With "show" and
    // "report" the chain of Report has eleven entries.
    rootChain.insert(rootChain.end(), {"steps_level:Short", "steps_dir:Short", "sol:RootRef"});
    std::vector<std::string> infoChain = textEntries({"unlim", "statuses"});
    infoChain.push_back("recommend:RootRef");
    // Some names stand in a chain but not in the help map, such as b_descr and a_report of
    // ReportResStep or odd_row and evn_row of ReportRowStep; the first test expects an empty help
    // text for them. ReportTskAlg has no attributes of its own, so its chain consists of the two
    // common ones.
    return {
        {"Report",
         &probeOf<Report>,
         rootChain,
         {{"name", "Name of report."}, {"report", mainHelp}},
         {{"tsk", &objectOf<ReportInfo>, &objectOf<Derived<ReportTsk>>},
          {"inf", &objectOf<ReportRecommend>, &objectOf<Derived<ReportInfo>>},
          {"tab", &objectOf<ReportRows>, &objectOf<Derived<ReportResult>>},
          {"stp", &objectOf<ReportResElem>, &objectOf<Derived<ReportResult>>},
          {"rst", &objectOf<ReportTskVeh>, &objectOf<Derived<ReportTsk>>},
          {"sol", &objectOf<ReportTsk>, &objectOf<Derived<Solution>>}}},
        {"ReportTsk",
         &probeOf<ReportTsk>,
         refEntries({"veh", "pal", "itm"}),
         {{"report", mainHelp}},
         {{"veh", &objectOf<ReportTskItm>, &objectOf<ReportVehInf>},
          {"pal", &objectOf<ReportTskItm>, &objectOf<ReportVehInf>},
          {"itm", &objectOf<ReportTskVeh>, &objectOf<Derived<ReportTskItm>>}}},
        {"ReportTskItm",
         &probeOf<ReportTskItm>,
         textEntries({"header", "footer"}),
         {{"header", "Header of items table."}, {"footer", "Footer of items table."}, {"report", mainHelp}},
         {}},
        {"ReportTskVeh", &probeOf<ReportTskVeh>, vehicleChain, vehicleHelp, {}},
        {"ReportVehInf", &probeOf<ReportVehInf>, vehicleChain, vehicleHelp, {}},
        {"ReportResStep",
         &probeOf<ReportResStep>,
         textEntries({"header", "footer", "i_descr", "u_descr", "m_descr", "c_descr", "l_descr", "f_descr",
                      "p_descr", "b_descr", "h_report", "a_report", "rs_descr", "rb_descr", "rf_descr",
                      "rc_descr", "pl_descr"}),
         {{"header", "Header of steps."},
          {"footer", "Footer of steps."},
          {"i_descr", "Template of description of packed single item."},
          {"u_descr", "Template of description of packed unified block."},
          {"m_descr", "Template of description of packed multi-combined block."},
          {"c_descr", "Template of description of filled container."},
          {"l_descr", "Template of description of filled lorry."},
          {"f_descr", "Template of description of filled freigth car."},
          {"p_descr", "Template of description of filled pallet."},
          {"h_report", "Template of header of vehicle report."},
          {"rs_descr", "Template of description of simple box's row."},
          {"rb_descr", "Template of description of blocked box's row."},
          {"rf_descr", "Template of description of flacky box's row."},
          {"rc_descr", "Template of description of butt's row."},
          {"pl_descr", "Template of description of plane of boxes."},
          {"report", mainHelp}},
         {}},
        {"ReportResElem",
         &probeOf<ReportResElem>,
         refEntries({"step", "item"}),
         {{"report", mainHelp}},
         {{"step", &objectOf<ReportRowStep>, &objectOf<Derived<ReportResStep>>},
          {"item", &objectOf<ReportResStep>, &objectOf<Derived<ReportTskItm>>}}},
        {"ReportRows",
         &probeOf<ReportRows>,
         refEntries({"step"}),
         {{"report", mainHelp}},
         {{"step", &objectOf<ReportResStep>, &objectOf<Derived<ReportRowStep>>}}},
        {"ReportRowStep",
         &probeOf<ReportRowStep>,
         textEntries({"odd_row", "evn_row", "header", "footer"}),
         {{"header", "Header of steps."}, {"footer", "Footer of steps."}, {"report", mainHelp}},
         {}},
        {"ReportResult",
         &probeOf<ReportResult>,
         refEntries({"veh", "pal", "row"}),
         {{"report", mainHelp}},
         {{"veh", &objectOf<ReportRows>, &objectOf<Derived<ReportResElem>>},
          {"pal", &objectOf<ReportTskItm>, &objectOf<Derived<ReportResElem>>},
          {"row", &objectOf<ReportRowStep>, &objectOf<Derived<ReportRows>>}}},
        {"ReportRecommend",
         &probeOf<ReportRecommend>,
         textEntries({"statuses", "header", "footer"}),
         {{"statuses", "String with descriptions of statuses."},
          {"header", "Header of table with recommandations."},
          {"footer", "Footer of table with recommandations."},
          {"report", mainHelp}},
         {}},
        {"ReportInfo",
         &probeOf<ReportInfo>,
         infoChain,
         {{"unlim", "String for unlimited values."},
          {"statuses", "String with descriptions of statuses."},
          {"report", mainHelp}},
         {{"recommend", &objectOf<ReportInfo>, &objectOf<Derived<ReportRecommend>>}}},
        {"ReportTskAlg", &probeOf<ReportTskAlg>, {}, {{"report", mainHelp}}, {}},
    };
}

// Follows the non-const walk until a null node ends the chain, and writes each attribute in the
// form of the expected lists.
std::vector<std::string> walkByNext(ZEFA::IStorage& object) {
    std::vector<std::string> out;
    for (Ptr<ZEFA::StorageData> n = object.storageData(); n; n = n->next())
        out.push_back(n->name() + ":" + ZEFA::storageTypeName(n->typeCode()));
    return out;
}

// Returns the first node with exactly this name, or null at the end of the chain; the caller
// asserts that there is one.
Ptr<ZEFA::StorageData> attributeNode(ZEFA::IStorage& object, const std::string& name) {
    for (Ptr<ZEFA::StorageData> n = object.storageData(); n; n = n->next())
        if (n->name() == name)
            return n;
    return nullptr;
}

TEST(ReportChainsTest, EveryReportClassMatchesItsBinding) {
    // Comes before createKbxObject makes objects by type name. The last test makes its probes with
    // new and does without it.
    ZEFA::initZEFA();
    for (const ChainRow& row : chainRows()) {
        SCOPED_TRACE(row.type);
        const Ptr<Root> made = createKbxObject(row.type);
        ASSERT_TRUE(made);
        EXPECT_EQ(made->typeId(), row.type);
        // The object reached through self() must have the same address as the one that the factory
        // returned.
        EXPECT_EQ(made->self(), made.get());
        const Ptr<ReportBase> report = ZEFA::ptr_cast<ReportBase>(made);
        ASSERT_TRUE(report);

        // The common attributes follow the class's own ones, so a row lists only what the class
        // adds.
        std::vector<std::string> chain = row.chain;
        chain.insert(chain.end(), {"show:Bool", "report:String"});
        EXPECT_EQ(walkByNext(*report), chain);
        EXPECT_EQ(testsupport::chainText(*report), chain);
        // Both temporary nodes live until the comparison is done, so two different addresses prove
        // that each call makes a new head node instead of handing out a kept one.
        EXPECT_NE(report->storageData().get(), report->storageData().get());

        // Help for its names and for names it does not know; never the base's as a fall-back.
        std::vector<std::string> names = {"", "show", "Report", "report "};
        // For each attribute three spellings are asked: "header", "Header" and " header". Only the
        // first may find a help text, which keeps the lookup exact in case and blanks.
        for (const std::string& entry : chain) {
            const std::string name = entry.substr(0, entry.find(':'));
            names.push_back(name);
            std::string capital = name;
            // Plain ASCII arithmetic, valid because the name of each attribute in the table begins
            // with a lower-case letter.
            capital[0] = static_cast<char>(capital[0] - 'a' + 'A');
            names.push_back(capital);
            names.push_back(" " + name);
        }
        for (const std::string& name : names) {
            // The expected text comes from the row alone: a name that is not in its map must give
            // an empty string.
            auto found = row.help.find(name);
            EXPECT_EQ(report->attributeHelp(name), found != row.help.end() ? found->second : "") << name;
        }
    }
}

TEST(ReportChainsTest, PartAccessorsFollowTheOneSetterRule) {
    ZEFA::initZEFA();
    for (const ChainRow& row : chainRows()) {
        const Ptr<ReportBase> report = ZEFA::ptr_cast<ReportBase>(createKbxObject(row.type));
        ASSERT_TRUE(report) << row.type;
        for (const PartCase& part : row.parts) {
            SCOPED_TRACE(row.type + "." + part.attribute);
            // This one node serves for all reads and writes below, so it has to work on the live
            // report and not on a value taken when the node was made.
            const Ptr<ZEFA::StorageData> node = attributeNode(*report, part.attribute);
            ASSERT_TRUE(node);
            Ptr<Root> old;
            ASSERT_TRUE(node->readRootRef(old));
            Ptr<Root> read;

            // A refused object returns false and must leave the previous part in place, null
            // included.
            EXPECT_FALSE(node->writeRootRef(part.wrong()));
            ASSERT_TRUE(node->readRootRef(read));
            EXPECT_EQ(read, old);

            // Writing the part that is already there must leave its reference count as it was,
            // neither dropping the reference nor taking a second one. An attribute that starts
            // empty, such as "sol" of Report, skips this step.
            if (old) {
                read = nullptr;
                const int32_t count = old->refCount();
                EXPECT_TRUE(node->writeRootRef(old));
                EXPECT_EQ(old->refCount(), count);
            }

            // Held by a name of its own, so that the object outlives its removal from the report
            // and its count can be read at the end.
            const Ptr<Root> derived = part.derived();
            EXPECT_TRUE(node->writeRootRef(derived));
            ASSERT_TRUE(node->readRootRef(read));
            EXPECT_EQ(read, derived);

            // Null is a valid value for each part and clears it.
            EXPECT_TRUE(node->writeRootRef(nullptr));
            // The variable goes in non-null to show that reading an empty part succeeds and
            // overwrites it with null. That also gives up its reference, so the count of 1 below
            // is that of "derived" alone.
            read = derived;
            EXPECT_TRUE(node->readRootRef(read));
            EXPECT_FALSE(read);
            // A dropped part no longer holds a reference of the report.
            EXPECT_EQ(derived->refCount(), 1);
        }
    }
}

TEST(ReportChainsTest, AnAttributeKeepsItsReportAlive) {
    for (const ChainRow& row : chainRows()) {
        SCOPED_TRACE(row.type);
        // Declared before the report and the node, and thus destroyed after them, because the
        // probe's destructor writes to it.
        bool gone = false;
        Ptr<ZEFA::IStorage> report = row.probe(&gone);
        // Takes the const walk to the end and keeps only the last node. The nodes before it are
        // let go on the way, so one attribute alone has to hold the report.
        Ptr<const ZEFA::StorageData> last;
        for (Ptr<const ZEFA::StorageData> n = report->constStorageData(); n; n = n->constNext())
            last = n;
        ASSERT_TRUE(last);
        // Gives up the test's own reference; from here on the node is the only holder.
        report = nullptr;
        EXPECT_FALSE(gone);
        // The main template is still readable through the last attribute.
        EXPECT_EQ(last->name(), "report");
        std::string text;
        EXPECT_TRUE(last->readString(text));
        // Letting the node go must destroy the report at once, which also proves that the walk
        // left no other reference behind.
        last = nullptr;
        EXPECT_TRUE(gone);
    }
}

} // namespace
