// The report base and the registered report classes: type names, help texts, stored chains, part
// setters, storage documents and deep copies.
#include "engine/model/creator/KbxCreator.h"
#include "engine/reports/ReportTsk.h"
#include "engine/reports/ReportTskAlg.h"
#include "engine/reports/ReportVehInf.h"
#include "framework/object/RootFactory.h"
#include "support/ChainText.h"
#include "support/CyrillicText.h"
#include "support/DocumentHelpers.h"
#include "support/ReportFixtures.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Attribute names in stored order, shared by the two vehicle classes. The comparisons are by
// position, so a reordered attribute fails as well as a missing one.
const std::vector<std::string> vehicleChain = {
    "unlim",          "header",       "footer",           "kind_freightcar", "kind_pallet", "kind_lorry",
    "kind_container", "kind_trailer", "kind_semitrailer", "quantity_inf",    "show",        "report"};

// For each registered class, checks that the factory makes an object whose type name leads back to
// the same class, that it starts out shown, and that its attributes come in the expected order
// both in the object and when written.
TEST(ReportBaseTest, EveryClassIsCreatedByItsTypeNameWithItsChain) {
    testsupport::registerReportCreators();
    const std::map<std::string, std::vector<std::string>> chains = {
        {"ReportTskAlg", {"show", "report"}},
        {"ReportTskItm", {"header", "footer", "show", "report"}},
        {"ReportTskVeh", vehicleChain},
        {"ReportVehInf", vehicleChain},
        {"ReportTsk", {"veh", "pal", "itm", "show", "report"}},
    };
    for (const auto& [name, chain] : chains) {
        // Adds the class name to any failure inside the loop.
        SCOPED_TRACE(name);
        Ptr<ZEFA::Root> made = ZEFA::RootFactory::instance().create(name);
        // A plain view of the object; made keeps it alive for the rest of the pass.
        auto* report = dynamic_cast<ReportBase*>(made.get());
        ASSERT_TRUE(report);
        EXPECT_EQ(made->typeId(), name);
        EXPECT_EQ(report->typeId(), name);
        EXPECT_TRUE(report->show);
        EXPECT_EQ(chainNames(*report), chain);
        EXPECT_EQ(writtenChainNames(*report), chain);
    }
    // The base itself cannot be made by name.
    EXPECT_FALSE(ZEFA::KBX::createKbxObject("ReportBase"));
}

// Help is found by the exact, case-sensitive attribute name. An attribute can exist and still have
// no help, as "show" does in every class here and "veh" does in the task report.
TEST(ReportBaseTest, AttributeHelpIsExactAndOnlyForDescribedAttributes) {
    Ptr<TagReport> base(new TagReport);
    Ptr<ReportTskAlg> alg(new ReportTskAlg);
    Ptr<ReportTsk> task(new ReportTsk);
    // The list holds plain pointers, while the three Ptr variables above own the reports.
    for (ReportBase* report : std::vector<ReportBase*>{base.get(), alg.get(), task.get()}) {
        EXPECT_EQ(report->attributeHelp("report"), "Main template of this report.");
        for (const char* other : {"show", "Report", "", "report ", "veh", "header"})
            EXPECT_EQ(report->attributeHelp(other), "") << other;
    }

    Ptr<ReportTskItm> items(new ReportTskItm);
    EXPECT_EQ(items->attributeHelp("header"), "Header of items table.");
    EXPECT_EQ(items->attributeHelp("footer"), "Footer of items table.");
    EXPECT_EQ(items->attributeHelp("report"), "Main template of this report.");
    for (const char* other : {"show", "Header", "header ", ""})
        EXPECT_EQ(items->attributeHelp(other), "") << other;

    Ptr<ReportTskVeh> vehicles(new ReportTskVeh);
    Ptr<ReportVehInf> card(new ReportVehInf);
    // One table serves both vehicle classes, which must answer alike. The rows with empty help
    // cover an undescribed attribute, a wrong case, a trailing blank, an empty name and "descr",
    // which is a template variable and not an attribute.
    const std::map<std::string, std::string> helps = {
        {"header", "Header of vehicles table."},
        {"footer", "Footer of vehicles table."},
        {"kind_freightcar", "Name of kind freightcar."},
        {"kind_pallet", "Name of kind pallet."},
        {"kind_lorry", "Name of kind lorry."},
        {"kind_container", "Name of kind container."},
        {"kind_trailer", "Name of kind trailer."},
        {"kind_semitrailer", "Name of kind semitrailer."},
        {"quantity_inf", "String, which means infinity values of quantity."},
        {"unlim", "String for unlimited values."},
        {"report", "Main template of this report."},
        {"show", ""},
        {"Header", ""},
        {"header ", ""},
        {"", ""},
        {"descr", ""},
    };
    for (const auto& [name, help] : helps) {
        EXPECT_EQ(vehicles->attributeHelp(name), help) << name;
        EXPECT_EQ(card->attributeHelp(name), help) << name;
    }
}

// This class has no variables of its own, but its template still runs: the unknown tag in
// "a<%x%>b" is dropped and the text around it stays.
TEST(ReportBaseTest, TheAlgorithmReportAnswersNothing) {
    Ptr<ReportTskAlg> alg(new ReportTskAlg);
    EXPECT_EQ(alg->variableCount(), 0u);
    EXPECT_EQ(alg->variableName(0), "");
    EXPECT_EQ(alg->variableHelp(0), "");
    EXPECT_EQ(alg->value("index"), "");
    EXPECT_EQ(alg->report, "");
    EXPECT_FALSE(alg->alg);
    EXPECT_EQ(alg->run(), "");
    alg->report = "a<%x%>b";
    EXPECT_EQ(alg->run(), "ab");
}

// A part can be replaced through its setter or through its storage entry, and both refuse an
// object of the wrong class by returning false.
TEST(ReportBaseTest, PartSettersKeepTheirClass) {
    Ptr<ReportTsk> task(new ReportTsk);
    // A second reference to the original table, to show below that a refused write left it in
    // place.
    const Ptr<ReportTskVeh> vehicles = task->veh;
    Ptr<ZEFA::StorageData> veh = task->findStorageData("veh");
    ASSERT_TRUE(veh);
    EXPECT_EQ(veh->typeCode(), ZEFA::dtRootRef);

    EXPECT_FALSE(veh->writeRootRef(Ptr<ZEFA::Root>(new ReportTskItm)));
    EXPECT_EQ(task->veh, vehicles);
    EXPECT_FALSE(task->setItm(Ptr<ZEFA::Root>(new ReportTskVeh)));

    // Setting the part to the table it already holds must leave the count unchanged; a difference
    // would mean a leaked or a lost reference.
    const int32_t before = vehicles->refCount();
    EXPECT_TRUE(task->setVeh(Ptr<ZEFA::Root>(vehicles)));
    EXPECT_EQ(vehicles->refCount(), before);

    // The pallet part takes either vehicle class: this one here and a ReportTskVeh at the end of
    // the test.
    Ptr<ReportVehInf> card(new ReportVehInf);
    EXPECT_TRUE(task->setPal(Ptr<ZEFA::Root>(card)));
    EXPECT_EQ(task->getPal(), Ptr<ZEFA::Root>(card));

    // Null is a valid value that clears the part, unlike an object of the wrong class.
    EXPECT_TRUE(task->findStorageData("pal")->writeRootRef(nullptr));
    EXPECT_FALSE(task->pal);
    Ptr<ZEFA::Root> read;
    // Reading an empty part succeeds and yields null, so the return value does not tell whether a
    // part is present.
    EXPECT_TRUE(task->findStorageData("pal")->readRootRef(read));
    EXPECT_FALSE(read);
    // An empty part can be filled again.
    EXPECT_TRUE(task->setPal(Ptr<ZEFA::Root>(new ReportTskVeh)));
    EXPECT_TRUE(task->pal);
}

// Writes the report, reads it into a fresh one of its type name and returns that.
Ptr<ZEFA::Root> roundTrip(ReportBase& report, std::vector<std::string>* log = nullptr) {
    // The text is written first, then an object of the same type name is created and filled from
    // it. The creators must be registered before this is called, as the factory works by name.
    const std::string text = writeXmlText(&report);
    Ptr<ZEFA::Root> fresh = ZEFA::RootFactory::instance().create(report.typeId());
    std::vector<std::string> lines = readXmlText(text, dynamic_cast<ZEFA::IStorage*>(fresh.get()));
    // The lines returned by the reader are passed on when the caller asks for them.
    if (log)
        *log = lines;
    return fresh;
}

// Values are changed from their defaults before writing, because a fresh object already holds the
// defaults and would hide a value that was lost.
TEST(ReportBaseTest, ReportsRoundTripThroughXmlDocuments) {
    testsupport::registerReportCreators();
    Ptr<ReportTskItm> items(new ReportTskItm);
    items->header = "<table class='i'>";
    // An empty text must be stored too: were it left out, the fresh table would keep its default
    // "</table>\n".
    items->footer = "";
    items->report = "<tr><%name%></tr>";
    items->show = false;
    Ptr<ReportTskItm> itemsRead = ZEFA::ptr_cast<ReportTskItm>(roundTrip(*items));
    ASSERT_TRUE(itemsRead);
    EXPECT_EQ(itemsRead->header, "<table class='i'>");
    EXPECT_EQ(itemsRead->footer, "");
    EXPECT_EQ(itemsRead->report, "<tr><%name%></tr>");
    EXPECT_FALSE(itemsRead->show);
    // A report that is not shown produces nothing, even with a template.
    EXPECT_EQ(itemsRead->run(), "");

    Ptr<ReportVehInf> card(new ReportVehInf);
    // Windows-1251 bytes must come back unchanged from the document.
    card->unlim = cyrCp1251;
    card->kind_lorry = "Lorry " + cyrCp1251;
    card->report = "<%descr%>";
    Ptr<ReportVehInf> cardRead = ZEFA::ptr_cast<ReportVehInf>(roundTrip(*card));
    ASSERT_TRUE(cardRead);
    EXPECT_EQ(cardRead->unlim, card->unlim);
    EXPECT_EQ(cardRead->kind_lorry, card->kind_lorry);
    EXPECT_EQ(cardRead->report, "<%descr%>");
    // This text was not touched, so it must still be the default after reading.
    EXPECT_EQ(cardRead->quantity_inf, "no limit");

    Ptr<ReportTsk> task(new ReportTsk);
    task->report = "<%items%>";
    // Each part gets a different change, so parts that were mixed up on reading would show.
    task->veh->kind_container = "Box";
    task->pal->show = false;
    task->itm->header = "<table id='items'>";
    std::vector<std::string> log;
    Ptr<ReportTsk> taskRead = ZEFA::ptr_cast<ReportTsk>(roundTrip(*task, &log));
    ASSERT_TRUE(taskRead);
    // The message is built only on failure, so front() is not called on an empty log.
    EXPECT_TRUE(log.empty()) << log.front();
    EXPECT_EQ(taskRead->report, "<%items%>");
    EXPECT_EQ(taskRead->veh->kind_container, "Box");
    EXPECT_FALSE(taskRead->pal->show);
    EXPECT_TRUE(taskRead->veh->show);
    EXPECT_EQ(taskRead->itm->header, "<table id='items'>");
    // Two tables of the same class stay two objects after reading.
    EXPECT_NE(taskRead->veh, taskRead->pal);

    Ptr<ReportTskAlg> alg(new ReportTskAlg);
    alg->report = "x";
    Ptr<ReportTskAlg> algRead = ZEFA::ptr_cast<ReportTskAlg>(roundTrip(*alg));
    ASSERT_TRUE(algRead);
    EXPECT_EQ(algRead->report, "x");
}

TEST(ReportBaseTest, AStoredItemsTableUnderVehIsRefusedAndTheOldTableKept) {
    testsupport::registerReportCreators();
    Ptr<ReportTsk> task(new ReportTsk);
    std::string text = writeXmlText(task.get());
    // The first table written is the vehicles table: make it an items table.
    const size_t at = text.find("\"ReportTskVeh\"");
    // Stops here if the name is not found, since replace() would throw at that position.
    ASSERT_NE(at, std::string::npos);
    // 14 is the twelve letters of the class name and its two quotes.
    text.replace(at, 14, "\"ReportTskItm\"");

    Ptr<ReportTsk> read(new ReportTsk);
    // A text unlike the default, so the check at the end can tell the old table from a new one.
    read->veh->kind_lorry = "kept";
    const Ptr<ReportTskVeh> old = read->veh;
    readXmlText(text, read.get());
    EXPECT_EQ(read->veh, old);
    EXPECT_EQ(read->veh->kind_lorry, "kept");
}

// Copies a task report in four ways: with a map, into a given target, with a target of the wrong
// class, and without a map. The map links each source object to its copy, which is how a table
// held in two places becomes one new table held in two places.
TEST(ReportBaseTest, ACopyOfATaskReportCopiesItsTablesThroughTheMap) {
    testsupport::registerReportCreators();
    Ptr<ReportTsk> task(new ReportTsk);
    task->report = "<%vehicles%>";
    task->show = false;
    task->veh->kind_lorry = "Truck";
    task->itm->footer = "</table><!-- items -->";
    // Both parts now hold the same table.
    task->pal = task->veh;
    Ptr<ZEFA::ILogger> log(new RecordingLogger);
    task->attached = log;

    ZEFA::CloneMap map;
    Ptr<ReportTsk> copy(ZEFA::cloneAs<ReportTsk>(task.get(), &map));
    ASSERT_TRUE(copy);
    // The new Ptr is the sole owner; the entry in the map does not count as a reference.
    EXPECT_EQ(copy->refCount(), 1);
    EXPECT_NE(copy, task);
    EXPECT_EQ(copy->report, "<%vehicles%>");
    EXPECT_FALSE(copy->show);
    // The attached logger is shared with the source, while the tables are copied.
    EXPECT_EQ(copy->attached, log);
    ASSERT_TRUE(copy->veh && copy->itm);
    EXPECT_NE(copy->veh, task->veh);
    EXPECT_NE(copy->itm, task->itm);
    EXPECT_EQ(copy->veh->kind_lorry, "Truck");
    EXPECT_EQ(copy->itm->footer, "</table><!-- items -->");
    // The table held twice is copied once.
    EXPECT_EQ(copy->pal, copy->veh);
    EXPECT_EQ(map[task.get()], copy.get());
    // The map holds Root pointers, so the table's pointer is converted before comparing.
    EXPECT_EQ(map[task->veh.get()], static_cast<ZEFA::Root*>(copy->veh.get()));
    EXPECT_EQ(map[task->itm.get()], static_cast<ZEFA::Root*>(copy->itm.get()));
    // Equal documents cover the attributes not checked one by one above.
    EXPECT_EQ(writeXmlText(copy.get()), writeXmlText(task.get()));

    // Into a target of the class; a missing part stays missing.
    task->pal = nullptr;
    Ptr<ReportTsk> target(new ReportTsk);
    // A new map for each copy, as the first one already names a copy for this task.
    ZEFA::CloneMap targetMap;
    // A fitting target is filled and returned itself, with no added reference.
    EXPECT_EQ(task->clone(&targetMap, target.get()), target.get());
    EXPECT_EQ(target->refCount(), 1);
    // A new task report has a pallet table of its own, so the copy has to clear it to match the
    // source.
    EXPECT_FALSE(target->pal);
    EXPECT_EQ(target->veh->kind_lorry, "Truck");
    EXPECT_NE(target->veh, task->veh);

    // A target of another class is not used.
    Ptr<ReportTskItm> other(new ReportTskItm);
    ZEFA::CloneMap otherMap;
    // The unfit target is passed over and a new object comes back, which this Ptr takes over.
    Ptr<ZEFA::Root> made(task->clone(&otherMap, other.get()));
    EXPECT_NE(made, Ptr<ZEFA::Root>(other));
    EXPECT_EQ(made->typeId(), "ReportTsk");

    // Without a map the copy still shares what the source shares.
    task->pal = task->veh;
    Ptr<ReportTsk> alone(ZEFA::cloneAs<ReportTsk>(task.get()));
    ASSERT_TRUE(alone);
    // The link between the two parts is kept even though the caller gave no map.
    EXPECT_EQ(alone->pal, alone->veh);
    EXPECT_NE(alone->veh, task->veh);
}

} // namespace
