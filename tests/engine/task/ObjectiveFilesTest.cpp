#include "engine/model/interfaces/IKubrix.h"
#include "engine/model/interfaces/IVehAxles.h"
#include "engine/model/items/Item3dImpl.h"
#include "engine/model/items/ItemType.h"
#include "engine/model/items/TareItem.h"
#include "engine/model/items/TypedItem.h"
#include "engine/model/results/PalletVehicle.h"
#include "engine/model/vehicles/CreateVehicle.h"
#include "engine/task/Objective.h"
#include "engine/task/Solution.h"
#include "engine/task/StorageText.h"
#include "engine/task/TaskFilePeek.h"
#include "framework/genetic/IGenomable.h"
#include "support/ItemFixtures.h"
#include "support/NonRegularFiles.h"
#include "support/ObjectiveFixtures.h"
#include "support/TempDir.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

class ObjectiveFilesTest : public ::testing::Test {
protected:
    void SetUp() override { registerObjectiveTestTypes(); }

    TempDir dir;

    std::string path(const std::string& name) const { return dir.file(name); }
    static void writeText(const std::string& file, const std::string& text) {
        std::ofstream out(file, std::ios::binary);
        out << text;
    }
    static std::string readText(const std::string& file) { return TempDir::read(file); }
    static Ptr<IVehicle> namedVehicle(const std::string& name) {
        Ptr<IVehicle> v = createVehicle(0, nullptr);
        v->setName(name);
        v->setQuantity(1);
        return v;
    }
    // A container with one vehicle "v1", one pallet and one item "box".
    static Ptr<Objective> smallTask() {
        Ptr<Objective> o(new Objective);
        o->vehicles()->push_back(namedVehicle("v1"));
        o->pallets()->push_back(ptr_cast<IVehicle>(o->newPallet()));
        o->items()->push_back(objectiveItem("box", 100, 2));
        return o;
    }
    // The file of one part of a small task.
    std::string partFile(const std::string& name, int8_t kind) {
        const std::string file = path(name);
        EXPECT_EQ(smallTask()->saveFile(file.c_str(), kind, nullptr, 1), streamOk);
        return file;
    }
    // The task's items, vehicles and pallets, each saved as its part file and imported into a task of
    // none, whose lists the imports fill.
    Ptr<Objective> partsReadBack(const Ptr<Objective>& o) {
        Ptr<Objective> parts(new Objective);
        for (const auto& [name, kind] :
             {std::pair<const char*, int8_t>{"items.kbi", 4}, {"vehicles.kbv", 2}, {"pallets.kbp", 3}}) {
            const std::string part = path(name);
            EXPECT_EQ(o->saveFile(part.c_str(), kind, nullptr, 1), streamOk);
            EXPECT_EQ(parts->loadFile(part.c_str(), kind), -kind) << name;
        }
        return parts;
    }
    static std::vector<std::string> itemNames(const Ptr<Objective>& o) {
        std::vector<std::string> names;
        for (const auto& item : *o->items())
            names.push_back(item->name());
        return names;
    }
};

TEST_F(ObjectiveFilesTest, FormatIsRecognisedByTheFirstBytes) {
    const std::string vehicles = partFile("v.kbv", 2);
    std::string text = readText(vehicles);
    const size_t root = text.find("<zefa");
    ASSERT_NE(root, std::string::npos);

    const std::string both = path("both.kbv");
    writeText(both, text.substr(0, root) + "<!--<kbx-->" + text.substr(root));
    const std::string late = path("late.kbv");
    writeText(late, text.substr(0, root) + "<!--" + std::string(120, 'x') + "-->" + text.substr(root));
    for (const std::string& file : {vehicles, both, late}) {
        Ptr<Objective> o(new Objective);
        EXPECT_EQ(o->loadFile(file.c_str(), 0), -2) << file;
        EXPECT_EQ(o->vehicles()->size(), 1u);
    }

    struct Case {
        const char* text;
        int8_t result;
    };
    for (const Case& c : {Case{"<?x", 4}, Case{"<?XML version=\"1.0\"?><zefa/>", 4},
                          Case{" <?xml version=\"1.0\"?><zefa/>", 4}, Case{"\xEF\xBB\xBF<?xml?><zefa/>", 4},
                          Case{"<?xml version=\"1.0\"?>\n<kbx version=\"2.0\"/>\n", 5},
                          Case{"<?xml version=\"1.0\"?>\n<zefa version=\"1.4\"/>\n", 4},
                          Case{"<?xml version=\"1.0\"?>\n<zefa object=\"result\" version=\"1.4\"/>\n", 1},
                          Case{"<?xml version=\"1.0\"?>\n<zefa object=\"report\" version=\"1.4\"/>\n", 5},
                          Case{"<?xml version=\"1.0\"?>\n<zefa object=\"Vehicle\" version=\"1.4\"/>\n", 4}}) {
        const std::string file = path("case.kbx");
        writeText(file, c.text);
        Ptr<Objective> o = smallTask();
        EXPECT_EQ(o->loadFile(file.c_str(), 0), c.result) << c.text;
        EXPECT_EQ(o->vehicles()->size(), 1u);
        EXPECT_EQ(o->items()->size(), 1u);
    }
    Ptr<Objective> o(new Objective);
    EXPECT_EQ(o->loadFile(path("missing.kbx").c_str(), 0), streamCantOpen);
}

TEST_F(ObjectiveFilesTest, PartFilesAndWholeFilesForOnePart) {
    const std::string vehicles = partFile("v.kbv", 2);
    Ptr<Objective> o(new Objective);
    o->items()->push_back(objectiveItem("mine", 10));
    EXPECT_EQ(o->loadFile(vehicles.c_str(), 3), 5);
    EXPECT_TRUE(o->vehicles()->empty());
    EXPECT_EQ(o->loadFile(vehicles.c_str(), 0), -2);
    ASSERT_EQ(o->vehicles()->size(), 1u);
    EXPECT_EQ(o->vehicles()->front()->name(), "v1");
    EXPECT_TRUE(o->pallets()->empty());
    EXPECT_EQ(itemNames(o), std::vector<std::string>{"mine"});

    const std::string whole = partFile("whole.kbx", 0);
    o->addSolution(Ptr<Solution>(new Solution));
    Ptr<ITask> task = o->tsk;
    EXPECT_EQ(o->loadFile(whole.c_str(), 2), -2);
    EXPECT_EQ(o->tsk, task);
    EXPECT_EQ(o->vehicles()->size(), 2u);
    EXPECT_TRUE(o->pallets()->empty());
    EXPECT_EQ(itemNames(o), std::vector<std::string>{"mine"});
    EXPECT_EQ(o->solutions.size(), 1u);

    EXPECT_EQ(o->loadFile(whole.c_str(), 0), 0);
    EXPECT_EQ(itemNames(o), std::vector<std::string>{"box"});
    EXPECT_EQ(o->pallets()->size(), 1u);
    EXPECT_TRUE(o->solutions.empty());
}

// A name cleared in the tables stays empty through the task file and the part files, for every kind of
// vehicle (a read vehicle starts from a new one's name), a pallet and an item.
TEST_F(ObjectiveFilesTest, EmptyNamesOpenAgainEmpty) {
    Ptr<Objective> o(new Objective);
    for (int8_t kind = 0; kind <= 4; ++kind) {
        Ptr<IVehicle> vehicle = createVehicle(kind, nullptr);
        vehicle->setName("");
        o->vehicles()->push_back(vehicle);
    }
    Ptr<PalletVehicle> pallet = o->newPallet();
    pallet->setName("");
    o->pallets()->push_back(ptr_cast<IVehicle>(pallet));
    o->items()->push_back(objectiveItem("", 100));
    const auto namesOf = [](const Ptr<Objective>& task) {
        std::vector<std::string> names;
        for (const Ptr<VehicleList>& list : {task->vehicles(), task->pallets()})
            for (const Ptr<IVehicle>& vehicle : list->container())
                names.push_back(vehicle->name());
        for (const auto& item : *task->items())
            names.push_back(item->name());
        return names;
    };
    const std::vector<std::string> empty(7, "");
    ASSERT_EQ(namesOf(o), empty);
    const std::string whole = path("task.kbx");
    ASSERT_EQ(o->saveFile(whole.c_str(), dataWhole, nullptr, 1), streamOk);
    Ptr<Objective> opened(new Objective);
    ASSERT_EQ(opened->loadFile(whole.c_str(), dataWhole), streamOk);
    EXPECT_EQ(namesOf(opened), empty);
    EXPECT_EQ(namesOf(partsReadBack(o)), empty);
}

// Sizes and counts past 2^31 - 1 are saved so that the file opens again with them; all ones stays -1.
TEST_F(ObjectiveFilesTest, CountsPastTheSignedRangeOpenAgainAsSaved) {
    const uint32_t big = 3000000000u;
    Ptr<Objective> o = smallTask();
    o->vehicles()->front()->setSize(2, big);
    Ptr<PalletVehicle> pallet = ptr_cast<PalletVehicle>(o->pallets()->front());
    pallet->setPanSize(0, big);
    pallet->setMaxHeight(big);
    Ptr<IItem> many = objectiveItem("many", 100, big);
    dynamic_cast<Item3dImpl&>(*many).pack_level_value = big;
    dynamic_cast<Item3dImpl&>(*many).fragility_value[0] = big;
    o->items()->push_back(many);
    o->items()->push_back(objectiveItem("all", 100, 4294967295u));
    const std::string file = path("big.kbx");
    ASSERT_EQ(o->saveFile(file.c_str(), 0, nullptr, 1), streamOk);
    EXPECT_NE(readText(file).find("<quantity>-1</quantity>"), std::string::npos);

    Ptr<Objective> read(new Objective);
    ASSERT_EQ(read->loadFile(file.c_str(), 0), streamOk);
    EXPECT_EQ(read->vehicles()->front()->size(2), big);
    Ptr<PalletVehicle> readPallet = ptr_cast<PalletVehicle>(read->pallets()->front());
    ASSERT_TRUE(readPallet);
    EXPECT_EQ(readPallet->panSize(0), big);
    EXPECT_EQ(readPallet->maxHeight(), big);
    std::vector<uint32_t> quantities;
    for (const auto& item : *read->items())
        quantities.push_back(item->quantity());
    EXPECT_EQ(quantities, (std::vector<uint32_t>{2, big, 4294967295u}));
    const auto& readMany = dynamic_cast<const Item3dImpl&>(**std::next(read->items()->begin()));
    EXPECT_EQ(readMany.pack_level_value, big);
    EXPECT_EQ(readMany.fragility_value[0], big);
}

// The results of a whole task are those of its file: one written without a block of results (by
// hand, by another program) brings none, and the results held before are gone.
TEST_F(ObjectiveFilesTest, AWholeTaskWithoutResultsKeepsNoneOfThoseBefore) {
    const std::string file = partFile("whole.kbx", 0);
    std::string text = readText(file);
    const size_t block = text.find("<element type=\"Block\" name=\"solutions\"");
    ASSERT_NE(block, std::string::npos) << text;
    text.erase(block, text.find('\n', block) + 1 - block);
    writeText(file, text);

    Ptr<Objective> o(new Objective);
    o->addSolution(Ptr<Solution>(new Solution));
    EXPECT_EQ(o->loadFile(file.c_str(), 0), 0);
    EXPECT_EQ(itemNames(o), std::vector<std::string>{"box"});
    EXPECT_TRUE(o->solutions.empty());
}

TEST_F(ObjectiveFilesTest, UndeclaredEncodingReadsAsWindows1251) {
    Ptr<Objective> source(new Objective);
    source->vehicles()->push_back(namedVehicle("\xC0"));
    const std::string file = path("cp.kbv");
    ASSERT_EQ(source->saveFile(file.c_str(), 2, nullptr, 1), streamOk);
    std::string text = readText(file);
    ASSERT_EQ(text.find("encoding="), std::string::npos) << text.substr(0, 60);
    const size_t written = text.find("&#x410;"); // the letter as a character reference
    ASSERT_NE(written, std::string::npos) << text;
    // A saved file reads back as it was written.
    Ptr<Objective> back(new Objective);
    ASSERT_EQ(back->loadFile(file.c_str(), 0), -2);
    EXPECT_EQ(back->vehicles()->front()->name(), "\xC0");
    text.replace(written, 7, "\xC0");
    writeText(file, text);

    Ptr<Objective> o(new Objective);
    ASSERT_EQ(o->loadFile(file.c_str(), 0), -2);
    EXPECT_EQ(o->vehicles()->front()->name(), "\xC0");
}

// A task file that begins with a UTF-8 byte-order mark, as some editors save one, is told and read as
// its declaration says, the mark passed over: one that declares no encoding as windows-1251.
TEST_F(ObjectiveFilesTest, AByteOrderMarkIsPassedOverAndTheTextReadAsDeclared) {
    Ptr<Objective> source = smallTask();
    const std::string file = path("marked.kbx");
    ASSERT_EQ(source->saveFile(file.c_str(), dataWhole, nullptr, 1), streamOk);
    const std::string saved = readText(file);
    const size_t declarationEnd = saved.find("?>") + 2;
    const size_t name = saved.find(">v1<") + 1;
    ASSERT_LT(declarationEnd, name);
    struct Case {
        const char* declaration;
        const char* name; // the vehicle's name "\xC0\xC1" in the declared encoding
    };
    for (const Case& c : {Case{"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "\xD0\x90\xD0\x91"},
                          Case{"<?xml version=\"1.0\" encoding=\"windows-1251\"?>", "\xC0\xC1"},
                          Case{"<?xml version=\"1.0\"?>", "\xC0\xC1"}}) {
        SCOPED_TRACE(c.declaration);
        writeText(file, "\xEF\xBB\xBF" + std::string(c.declaration) +
                            saved.substr(declarationEnd, name - declarationEnd) + c.name +
                            saved.substr(name + 2));
        ReadReport peeked(file);
        EXPECT_EQ(peekTaskFile(file.c_str(), peeked), dataWhole);
        Ptr<Objective> o(new Objective);
        ASSERT_EQ(o->loadFile(file.c_str(), dataWhole), streamOk);
        ASSERT_EQ(o->vehicles()->size(), 1u);
        EXPECT_EQ(o->vehicles()->front()->name(), "\xC0\xC1");
        EXPECT_EQ(o->items()->size(), 1u);
    }
}

TEST_F(ObjectiveFilesTest, SolutionFileReplacesTheStoredList) {
    Ptr<Objective> source = smallTask();
    const std::string file = path("s.kbr");
    ASSERT_EQ(source->saveFile(file.c_str(), 6, nullptr, 1), streamOk);
    Ptr<Objective> o(new Objective);
    for (int i = 0; i < 3; ++i)
        o->addSolution(Ptr<Solution>(new Solution));
    EXPECT_EQ(o->loadFile(file.c_str(), 0), -6);
    ASSERT_EQ(o->solutions.size(), 1u);
    auto* read = dynamic_cast<Solution*>(o->solutions.front().get());
    ASSERT_TRUE(read && read->task);
    EXPECT_EQ(read->task->name(), "Solution");
    EXPECT_EQ(o->loadFile(file.c_str(), 5), 5);

    // Asked for a results file's solution, only a results file gives one: a whole task leaves all as it was.
    EXPECT_EQ(o->loadFile(file.c_str(), 6), -6);
    const std::string whole = partFile("whole.kbx", 0);
    const Ptr<ITask> task = o->tsk;
    EXPECT_EQ(o->loadFile(whole.c_str(), 6), streamBadData);
    EXPECT_EQ(o->tsk, task);
    EXPECT_TRUE(o->items()->empty());
    EXPECT_EQ(o->solutions.size(), 1u);
}

TEST_F(ObjectiveFilesTest, WhatIsNoRegularFileIsRefusedNamingWhatItIs) {
    const std::vector<NonRegularFile> cases = nonRegularFiles(dir, "task", ".kbx");
    for (const NonRegularFile& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(endsWithoutWaiting(cases[0].path, [&] {
            EXPECT_EQ(taskFileFormat(c.path.c_str()), TaskFileFormat::unreadable);
            ReadReport peeked(c.path);
            EXPECT_EQ(peekTaskFile(c.path.c_str(), peeked), peekUnknown);
            Ptr<Objective> o = smallTask();
            EXPECT_EQ(o->loadFile(c.path.c_str(), 0), streamCantOpen);
            EXPECT_EQ(itemNames(o), std::vector<std::string>{"box"});
            ASSERT_TRUE(o->loadReport());
            ASSERT_EQ(o->loadReport()->entries().size(), 1u);
            EXPECT_EQ(o->loadReport()->entries()[0].text,
                      "\"" + c.path + "\": it is a " + c.kind + ", not a regular file");
        }));
    }
}

TEST_F(ObjectiveFilesTest, TextItemFilesAreReadOnlyForItems) {
    const std::string file = path("items.txt");
    ASSERT_EQ(smallTask()->saveFile(file.c_str(), 4, nullptr, 1), streamOk);
    EXPECT_EQ(readText(file).rfind("#kbx-item format version: 1.4", 0), 0u);
    EXPECT_EQ(smallTask()->saveFile(path("v.txt").c_str(), 2, nullptr, 1), 1);
    EXPECT_FALSE(std::filesystem::exists(path("v.txt")));

    struct Case {
        int8_t kind;
        int8_t result;
        std::vector<std::string> items;
    };
    // The text document replaces the list's entries.
    for (const Case& c : {Case{0, 0, {"box"}}, Case{4, 0, {"box"}}, Case{2, 5, {"mine"}}}) {
        Ptr<Objective> o(new Objective);
        o->items()->push_back(objectiveItem("mine", 10));
        EXPECT_EQ(o->loadFile(file.c_str(), c.kind), c.result) << int(c.kind);
        EXPECT_EQ(itemNames(o), c.items) << int(c.kind);
    }
}

TEST_F(ObjectiveFilesTest, FailedReadsLeaveTheContainerAsItWas) {
    // Whole task whose task fails after it was read.
    Ptr<Objective> source = smallTask();
    source->tsk = Ptr<ITask>(new ThrowingTask);
    const std::string whole = path("whole.kbx");
    ASSERT_EQ(source->saveFile(whole.c_str(), 0, nullptr, 1), streamOk);
    // A solution whose task fails.
    Ptr<Solution> bad(new Solution);
    bad->task = Ptr<ITask>(new ThrowingTask);
    const std::string solution = path("s.kbr");
    ASSERT_EQ(source->saveFile(solution.c_str(), 6, bad, 1), streamOk);
    // Algorithm settings read into an algorithm that fails after its fields.
    Ptr<Objective> algSource(new Objective);
    Ptr<FakeKubrix> fake(new FakeKubrix);
    fake->level = 3;
    algSource->alg = ptr_cast<IKubrix>(fake);
    const std::string alg = path("a.kba");
    ASSERT_EQ(algSource->saveFile(alg.c_str(), 1, nullptr, 1), streamOk);

    Ptr<Objective> o = smallTask();
    Ptr<FakeKubrix> mine(new FakeKubrix);
    mine->failAfterRead = true;
    o->alg = ptr_cast<IKubrix>(mine);
    for (int i = 0; i < 3; ++i)
        o->addSolution(Ptr<Solution>(new Solution));
    const Ptr<ITask> task = o->tsk;
    const auto entries = o->solutions;

    EXPECT_EQ(o->loadFile(whole.c_str(), 0), streamIOError);
    EXPECT_EQ(o->loadFile(solution.c_str(), 0), streamIOError);
    EXPECT_EQ(o->loadFile(alg.c_str(), 1), streamIOError);
    EXPECT_EQ(o->alg, ptr_cast<IKubrix>(mine));
    EXPECT_EQ(mine->level, 1);
    EXPECT_EQ(o->tsk, task);
    EXPECT_EQ(o->solutions, entries);
    EXPECT_EQ(itemNames(o), std::vector<std::string>{"box"});
    EXPECT_EQ(o->vehicles()->size(), 1u);
}

TEST_F(ObjectiveFilesTest, SavingChoosesTheWriterByTheName) {
    Ptr<Objective> o = smallTask();
    struct Case {
        const char* name;
        int8_t kind;
        int format;
        int8_t result;
    };
    for (const Case& c :
         {Case{"a.kbx", 0, 1, 0}, Case{".kbx", 0, 1, 2}, Case{"task.xm", 0, 1, 2}, Case{"TASK.KBX", 0, 1, 1},
          Case{"task.kbz", 0, 1, 0}, Case{"r.kbr", 5, 1, 1}, Case{"r.xml", 5, 1, 1}, Case{"r.xml", 5, 2, 5},
          Case{"p.xml", 8, 2, 5}, Case{"p.kbr", 8, 1, 5}, Case{"p.txt", 8, 1, 1}, Case{"x.kbx", 7, 1, 5}}) {
        // Names refused by their form are passed bare: a folder in front would lengthen them.
        const std::string name = c.result == streamBadName ? c.name : path(c.name);
        EXPECT_EQ(o->saveFile(name.c_str(), c.kind, nullptr, c.format), c.result) << c.name;
    }
    EXPECT_EQ(o->saveFile(path("missing/a.kbx").c_str(), 0, nullptr, 1), streamCantOpen);
    EXPECT_EQ(o->saveFile(path("missing/a.txt").c_str(), 4, nullptr, 1), streamCantOpen);

    const std::string whole = path("task.kbv");
    ASSERT_EQ(o->saveFile(whole.c_str(), 0, nullptr, 1), streamOk);
    EXPECT_NE(readText(whole).find("object=\"data\" version=\"1.4\""), std::string::npos);

    Ptr<Solution> solved = o->newSolution("plan");
    EXPECT_EQ(o->saveFile(path("plan.xml").c_str(), 8, solved, 2), streamOk);
    EXPECT_NE(readText(path("plan.xml")).find("<kbx version=\"2.0\""), std::string::npos);
}

TEST_F(ObjectiveFilesTest, ItemsAndSolutionsAreWrittenAsCopies) {
    Ptr<Objective> o = smallTask();
    o->items()->push_back(o->items()->front()); // one object held twice
    const std::string items = path("i.kbi");
    ASSERT_EQ(o->saveFile(items.c_str(), 4, nullptr, 1), streamOk);
    Ptr<Objective> read(new Objective);
    ASSERT_EQ(read->loadFile(items.c_str(), 0), -4);
    ASSERT_EQ(read->items()->size(), 2u);
    EXPECT_NE(read->items()->front(), read->items()->back()); // plain items, not the shared object

    Ptr<Solution> stored(new Solution);
    stored->user = "stored";
    o->addSolution(stored);
    const std::string result = path("r.kbr");
    ASSERT_EQ(o->saveFile(result.c_str(), 6, nullptr, 1), streamOk);
    EXPECT_EQ(o->solutions.size(), 1u);
    EXPECT_EQ(readText(result).find("stored"), std::string::npos);
    EXPECT_NE(readText(result).find("object=\"solution\""), std::string::npos);
}

TEST_F(ObjectiveFilesTest, FailedSaveKeepsThePreviousFile) {
    const std::string plan = path("plan.xml");
    const std::string whole = path("task.kbx");
    writeText(plan, "previous plan");
    writeText(whole, "previous task");
    Ptr<Objective> o = smallTask();
    EXPECT_EQ(o->saveFile(plan.c_str(), 8, nullptr, 2), 5);
    Ptr<ThrowingTask> task(new ThrowingTask);
    task->failWrite = true;
    o->tsk = ptr_cast<ITask>(task);
    EXPECT_EQ(o->saveFile(whole.c_str(), 0, nullptr, 1), streamIOError);
    EXPECT_EQ(readText(plan), "previous plan");
    EXPECT_EQ(readText(whole), "previous task");
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"plan.xml", "task.kbx"}));
}

// Every real of the tables comes back to the digit through Save, Open and Save As, and through each part
// file: a mass of 4e-7 was saved as 0.000000 (an empty cell when opened), 12.3456789012 as 12.345679, a
// tonnage of 1234.5678 as 1234.568 and a pan's mass of 0.0005 as 0.001.
TEST_F(ObjectiveFilesTest, RealsKeepEveryDigitThroughTaskAndPartFiles) {
    const std::vector<double> values = {4e-7,    1e-7, 12.3456789012,   123456.123456789, 1234.5678, 0.0005,
                                        1.0 / 3, 2.5,  98765432109.875, 1e-300,           7e300};
    // The task's reals, each field taking the values in turn: an item's mass, price and loads; a lorry's
    // tonnage and axle limits and masses; a pallet's tonnage, pan mass and load.
    const auto realsOf = [](const Ptr<Objective>& o) {
        std::vector<double> reals;
        for (const Ptr<IItem>& item : *o->items()) {
            const auto& type = dynamic_cast<const ItemType&>(*item);
            reals.insert(reals.end(), {type.mass_value, type.price_value, type.press_value[0],
                                       type.press_value[2], type.press_value[4]});
        }
        for (const Ptr<IVehicle>& vehicle : *o->vehicles()) {
            reals.push_back(vehicle->tonnage());
            if (const auto* axles = dynamic_cast<const IVehAxles*>(vehicle.get()))
                reals.insert(reals.end(), {axles->frontAxleTon(), axles->frontAxleMas(), axles->backAxleTon(),
                                           axles->backAxleMas()});
        }
        for (const Ptr<IVehicle>& pallet : *o->pallets()) {
            const auto& held = dynamic_cast<const PalletVehicle&>(*pallet);
            reals.insert(reals.end(), {held.tonnage(), held.panMass(), held.maxPress()});
        }
        return reals;
    };
    for (size_t shift = 0; shift < values.size(); ++shift) {
        size_t next = shift;
        const auto value = [&] { return values[next++ % values.size()]; };
        Ptr<Objective> o(new Objective);
        Ptr<IItem> item = objectiveItem("box", 100, 2);
        auto& type = dynamic_cast<ItemType&>(*item);
        type.mass_value = value();
        type.price_value = value();
        for (int axis = 0; axis < 3; ++axis)
            type.press_value[2 * axis] = type.press_value[2 * axis + 1] = value();
        o->items()->push_back(item);
        Ptr<IVehicle> lorry = createVehicle(1, nullptr);
        lorry->setName("lorry");
        lorry->setQuantity(1);
        lorry->setTonnage(value());
        auto& axles = dynamic_cast<IVehAxles&>(*lorry);
        axles.setFrontAxleTon(value());
        axles.setFrontAxleMas(value());
        axles.setBackAxleTon(value());
        axles.setBackAxleMas(value());
        o->vehicles()->push_back(lorry);
        Ptr<PalletVehicle> pallet = ptr_cast<PalletVehicle>(o->newPallet());
        pallet->setTonnage(value());
        pallet->setPanMass(value());
        pallet->setMaxPress(value());
        o->pallets()->push_back(ptr_cast<IVehicle>(pallet));
        const std::vector<double> given = realsOf(o);
        ASSERT_EQ(given.size(), 13u);

        const std::string saved = path("task.kbx"), savedAs = path("again.kbx");
        ASSERT_EQ(o->saveFile(saved.c_str(), 0, nullptr, 1), streamOk);
        Ptr<Objective> opened(new Objective);
        ASSERT_EQ(opened->loadFile(saved.c_str(), 0), streamOk);
        EXPECT_EQ(realsOf(opened), given);
        ASSERT_EQ(opened->saveFile(savedAs.c_str(), 0, nullptr, 1), streamOk);
        Ptr<Objective> again(new Objective);
        ASSERT_EQ(again->loadFile(savedAs.c_str(), 0), streamOk);
        EXPECT_EQ(realsOf(again), given);

        EXPECT_EQ(realsOf(partsReadBack(o)), given);
    }
}

// The genome's weights keep every digit through settings, task and results files and the service's
// request: 1234567 came back as 1234570 and 350001.5 as 350002. The shipped settings, written with six
// digits, read as their text says.
TEST_F(ObjectiveFilesTest, GenomeWeightsKeepEveryDigit) {
    const auto genesOf = [](const Ptr<IKubrix>& alg) {
        const Ptr<GEN::Genom> genom = dynamic_cast<const GEN::IGenomable&>(*alg).getGenom();
        return std::vector<double>(genom->data(), genom->data() + genom->size());
    };
    const std::string shipped =
        (std::filesystem::path(__FILE__).parent_path() / "../../../data/def_alg.xml").string();
    Ptr<Objective> o = smallTask();
    ASSERT_EQ(o->loadFile(shipped.c_str(), dataAlg), -dataAlg);
    const std::string text = readText(shipped);
    std::istringstream genomText(text.substr(text.find("GENOM\t")));
    std::string word;
    size_t count = 0;
    genomText >> word >> count;
    std::vector<double> written;
    for (std::string line; written.size() < count && std::getline(genomText >> std::ws, line);)
        written.push_back(std::strtod(line.c_str() + line.find('\t'), nullptr));
    ASSERT_EQ(written.size(), 50u);
    EXPECT_EQ(genesOf(o->alg), written);

    auto& genomable = dynamic_cast<GEN::IGenomable&>(*o->alg);
    const Ptr<GEN::Genom> genom = genomable.getGenom();
    const double weights[] = {1234567, 350001.5, 0.1 + 0.2, 1.0 / 3, -0.000123456789, 98765.4321};
    for (size_t i = 0; i < std::size(weights); ++i)
        (*genom)[static_cast<uint32_t>(i)] = weights[i];
    genomable.setGenom(genom);
    const std::vector<double> given = genesOf(o->alg);
    ASSERT_EQ(given[0], 1234567);
    ASSERT_EQ(given[1], 350001.5);

    for (const auto& [name, kind] :
         {std::pair<const char*, int8_t>{"alg.kba", dataAlg}, {"task.kbx", dataWhole}}) {
        SCOPED_TRACE(name);
        const std::string file = path(name);
        ASSERT_EQ(o->saveFile(file.c_str(), kind, nullptr, 1), streamOk);
        Ptr<Objective> read = smallTask();
        ASSERT_EQ(read->loadFile(file.c_str(), kind), -kind);
        EXPECT_EQ(genesOf(read->alg), given);
    }
    const Ptr<Solution> solution = o->newSolution("run");
    const std::string results = path("result.kbr");
    ASSERT_EQ(o->saveFile(results.c_str(), 6, solution, 1), streamOk);
    Ptr<Objective> read = smallTask();
    ASSERT_EQ(read->loadFile(results.c_str(), 0), -6);
    ASSERT_EQ(read->solutions.size(), 1u);
    EXPECT_EQ(genesOf(ptr_cast<Solution>(read->solutions.front())->alg), given);
    // The service's request.
    const Ptr<Solution> sent(new Solution);
    ASSERT_TRUE(objectFromXmlText(objectToXmlText(solution.get(), "solution", "1.4"), sent.get()));
    EXPECT_EQ(genesOf(sent->alg), given);
}

TEST_F(ObjectiveFilesTest, DefaultPartFiles) {
    const std::string folder = path("defaults");
    std::filesystem::create_directory(folder);
    Ptr<Objective> o = smallTask();
    EXPECT_EQ(o->saveDefaults(folder.c_str(), 5), streamOk);
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    ASSERT_EQ(o->saveDefaults(folder.c_str(), 0), streamOk);
    for (const char* name : {"def_alg.xml", "def_veh.xml", "def_pal.xml", "def_itm.xml"})
        EXPECT_TRUE(std::filesystem::exists(folder + "/" + name)) << name;

    // Made the default, then edited: a new task gives the list as it was made the default.
    o->items()->front()->setQuantity(9);
    o->newTask();
    EXPECT_EQ(o->items()->front()->quantity(), 2u);

    // A whole task as the vehicles' default; an algorithm file that is no XML empties that default only.
    ASSERT_EQ(smallTask()->saveXml((folder + "/def_veh.xml").c_str(), 0, nullptr), streamOk);
    writeText(folder + "/def_alg.xml", "not xml");
    Ptr<Objective> started(new Objective);
    started->loadDefaults(folder.c_str(), 0);
    EXPECT_FALSE(started->defaultAlg());
    ASSERT_TRUE(started->defaultVehicles() && started->defaultPallets() && started->defaultItems());
    EXPECT_EQ(started->defaultVehicles()->front()->name(), "v1");
    started->loadDefaults(folder.c_str(), 5);
    EXPECT_TRUE(started->defaultVehicles());
    writeText(folder + "/def_itm.xml", readText(folder + "/def_pal.xml"));
    started->loadDefaults(folder.c_str(), 4);
    EXPECT_FALSE(started->defaultItems());

    // An unwritable folder: the new default is still in force, and the write reports it.
    const std::string missing = path("missing");
    o->items()->front()->setQuantity(5);
    EXPECT_EQ(o->saveDefaults(missing.c_str(), 4), streamCantOpen);
    o->items()->clear();
    o->newTask();
    ASSERT_EQ(o->items()->size(), 1u);
    EXPECT_EQ(o->items()->front()->quantity(), 5u);
}

} // namespace

namespace {

// The items table's "Bottom" column (on the floor: 1 the item, 2 the pile) is kept by both task file
// forms. The faces an item may stand on are kept by the text form; the data-file element of the XML
// form has no place for them, and the table does not set them.
TEST_F(ObjectiveFilesTest, ItemBottomPlacementSurvivesSaveAndOpen) {
    struct Case {
        const char* name;
        int8_t kind;
        bool keepsFaces;
    };
    for (const Case& c : {Case{"task.kbx", 0, false}, Case{"items.txt", 4, true}}) {
        SCOPED_TRACE(c.name);
        Ptr<Objective> o(new Objective);
        for (const uint32_t placement : {0u, 1u, 2u}) {
            Ptr<IItem> item = objectiveItem("box" + std::to_string(placement), 100, 2);
            auto* type = dynamic_cast<ItemType*>(item.get());
            ASSERT_TRUE(type);
            type->only4bottom_value = placement;
            type->bottom_value = 0x30;
            o->items()->push_back(item);
        }
        const std::string file = path(c.name);
        ASSERT_EQ(o->saveFile(file.c_str(), c.kind, nullptr, 1), streamOk);

        Ptr<Objective> read(new Objective);
        ASSERT_EQ(read->loadFile(file.c_str(), c.kind), streamOk);
        ASSERT_EQ(read->items()->size(), 3u);
        uint32_t placement = 0;
        for (const Ptr<IItem>& item : *read->items()) {
            const auto* back = dynamic_cast<const ItemType*>(item.get());
            ASSERT_TRUE(back);
            EXPECT_EQ(back->only4bottom_value, placement++);
            if (c.keepsFaces) {
                EXPECT_EQ(back->bottom_value, 0x30);
            }
        }
    }
}

// What the items file holds of each row: its stored kind, sides, order, group, name and mass, however
// the kind answers them.
std::string storedRow(const IItem& item) {
    const auto* typed = dynamic_cast<const TypedItem*>(&item);
    const auto* type =
        typed ? dynamic_cast<const ItemType*>(typed->type().get()) : dynamic_cast<const ItemType*>(&item);
    if (!type)
        return "no type";
    std::ostringstream text;
    text << item.name() << " kind " << type->kind_value << " sides " << type->size_value[0] << "x"
         << type->size_value[1] << "x" << type->size_value[2] << " order " << type->order_value << " group "
         << type->group_value << " mass " << item.mass() << " pieces " << item.quantity();
    return text.str();
}

// The items file and the items .txt keep the values the task file keeps: a bulk row's width and height,
// a tare's order, an element's shared type with its own name and mass, a universal item's type. The .txt
// wrote only the rows of the first row's class (the element and the universal item were dropped), and
// the items file a universal bulk item's width and height as its length.
TEST_F(ObjectiveFilesTest, AnItemsFileHoldsTheStoredValuesAsTheTaskFileDoes) {
    Ptr<Objective> o(new Objective);
    // No blanks in the names: an items .txt writes a blank as "_".
    Ptr<Item3dImpl> sand = plainItem("Bulk-sand-bag", 500, 350, 150, 2, 25.0);
    sand->setKind(kindBulk);
    Ptr<Item3dImpl> crate = plainItem("Tare-crate", 1200, 800, 900, 1, 40.0);
    crate->setKind(kindTare);
    crate->order_value = 4;
    Ptr<Item3dImpl> member = plainItem("Set:Box", 600, 400, 300, 6, 3.0);
    member->group_value = 1 | (3u << 16);
    member->order_value = 2;
    Ptr<ItemType> gravel(new ItemType("gravel", 700, 300, 200, 9.0));
    gravel->setKind(kindBulk);
    Ptr<Item3dElem> element(new Item3dElem(ptr_cast<IItemType>(gravel), "Gravel-sack", 3));
    element->mass_value = 12.5;
    Ptr<ItemType> chalk(new ItemType("chalk", 400, 250, 120, 2.0));
    chalk->setKind(kindBulk);
    Ptr<Item3dUniv> universal(new Item3dUniv(ptr_cast<IItemType>(chalk)));
    universal->quantity_value = 5;
    for (const Ptr<IItem>& item : std::vector<Ptr<IItem>>{sand, crate, member, element, universal})
        o->items()->push_back(item);
    std::vector<std::string> given;
    for (const Ptr<IItem>& item : *o->items())
        given.push_back(storedRow(*item));

    for (const auto& [name, kind] :
         {std::pair<const char*, int8_t>{"task.kbx", 0}, {"items.kbi", 4}, {"items.txt", 4}}) {
        SCOPED_TRACE(name);
        const std::string file = path(name);
        ASSERT_EQ(o->saveFile(file.c_str(), kind, nullptr, 1), streamOk);
        Ptr<Objective> read(new Objective);
        ASSERT_GE(read->loadFile(file.c_str(), 0), -4);
        std::vector<std::string> back;
        for (const Ptr<IItem>& item : *read->items())
            back.push_back(storedRow(*item));
        EXPECT_EQ(back, given);
    }
}

// A row that an items .txt would not read back (a filled tare, with its contents, is of a kind it does
// not hold) refuses the export naming the row, and the previous file stays: the .txt was written without
// the row, saying nothing.
TEST_F(ObjectiveFilesTest, AnItemsTxtThatCannotHoldARowIsNotWritten) {
    Ptr<Objective> o(new Objective);
    o->items()->push_back(plainItem("Box", 600, 400, 300, 2, 3.0));
    Ptr<Item3dImpl> crate = plainItem("Crate", 1200, 800, 900, 1, 40.0);
    crate->setKind(kindTare);
    Ptr<TareItem> filled(new TareItem(ptr_cast<IItem3d>(crate)));
    filled->index_value = 1;
    filled->contents.emplace_back(o->items()->front(), 1);
    o->items()->push_back(filled);
    const std::string file = path("items.txt");
    writeText(file, "previous");
    EXPECT_EQ(o->saveFile(file.c_str(), 4, nullptr, 1), streamBadData);
    EXPECT_EQ(o->saveError(), "Row 2 cannot be written to an items .txt, which would not read it back: Item "
                              "kind 102 of item \"Crate:01\" is none the files hold: 0 box, 1 cyl, 2 tare, 3 "
                              "bulk or 65436 (a kind without a name).");
    EXPECT_EQ(readText(file), "previous");
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"items.txt"});
}

// Two containers with one task file open, each with an edit: the first save writes; the second finds the
// file written since it read it and leaves it as the first left it, until it takes the file as it is.
// A container's own file is the one it last read or wrote whole; a new task has none.
TEST_F(ObjectiveFilesTest, ASaveOverAFileAnotherWroteSinceIsRefusedUntilTakenAsItIs) {
    const std::string file = partFile("task.kbx", dataWhole);
    Ptr<Objective> first(new Objective), second(new Objective);
    for (const Ptr<Objective>& o : {first, second}) {
        ASSERT_EQ(o->loadFile(file.c_str(), dataWhole), streamOk);
        EXPECT_EQ(o->ownFile(), file);
    }
    first->items()->push_back(objectiveItem("first edit", 10));
    second->items()->push_back(objectiveItem("second edit", 20));
    ASSERT_EQ(first->saveFile(file.c_str(), dataWhole, nullptr, 1), streamOk);
    EXPECT_EQ(second->saveFile(file.c_str(), dataWhole, nullptr, 1), streamFileChanged);
    Ptr<Objective> read(new Objective);
    ASSERT_EQ(read->loadFile(file.c_str(), dataWhole), streamOk);
    EXPECT_EQ(itemNames(read), (std::vector<std::string>{"box", "first edit"}));
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"task.kbx"});
    // Parts and other files are written as before.
    EXPECT_EQ(second->saveFile(file.c_str(), dataItems, nullptr, 1), streamOk);
    EXPECT_EQ(second->saveFile(file.c_str(), dataWhole, nullptr, 1), streamFileChanged);

    second->takeOwnFileAsItIs();
    ASSERT_EQ(second->saveFile(file.c_str(), dataWhole, nullptr, 1), streamOk);
    ASSERT_EQ(read->loadFile(file.c_str(), dataWhole), streamOk);
    EXPECT_EQ(itemNames(read), (std::vector<std::string>{"box", "second edit"}));
    EXPECT_EQ(first->saveFile(file.c_str(), dataWhole, nullptr, 1), streamFileChanged);
    // Saved as another file, that file is its own; the old one is written over without a look.
    const std::string copy = path("copy.kbx");
    ASSERT_EQ(first->saveFile(copy.c_str(), dataWhole, nullptr, 1), streamOk);
    EXPECT_EQ(first->ownFile(), copy);
    EXPECT_EQ(first->saveFile(file.c_str(), dataWhole, nullptr, 1), streamOk);
    first->newTask();
    EXPECT_EQ(first->ownFile(), "");
}

} // namespace
