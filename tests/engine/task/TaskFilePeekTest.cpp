// What a task file holds, told before it is read: the part named by the first element of an XML
// storage document, items for a TXT document, nothing for anything else; documents that declare
// entities, or whose first element lies too far in, are refused.
#include "engine/task/TaskFilePeek.h"
#include "engine/task/Objective.h"
#include "support/ObjectiveFixtures.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <vector>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

class TaskFilePeekTest : public ::testing::Test {
protected:
    void SetUp() override { registerObjectiveTestTypes(); }

    std::string write(const std::string& name, const std::string& text) {
        const std::string file = dir.file(name);
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    // The file of one part of a task, the whole task or a results file, as the program writes it.
    std::string saved(const std::string& name, int8_t kind) {
        Ptr<Objective> o(new Objective);
        o->newTask();
        o->items()->push_back(objectiveItem("box", 100, 2));
        const std::string file = dir.file(name);
        EXPECT_EQ(o->saveFile(file.c_str(), kind, nullptr, 1), streamOk);
        return file;
    }
    static int8_t peek(const std::string& file, std::vector<ReadReport::Entry>* entries = nullptr) {
        ReadReport report(file);
        const int8_t kind = peekTaskFile(file.c_str(), report);
        EXPECT_EQ(report.failed(), kind == peekRefused) << file;
        EXPECT_EQ(report.source(), file);
        if (entries)
            *entries = report.entries();
        return kind;
    }

    TempDir dir;
};

TEST_F(TaskFilePeekTest, TheProgramsOwnFilesAreToldByTheirFirstElement) {
    const std::pair<const char*, int8_t> files[] = {
        {"task.kbx", dataWhole},       {"alg.kba", dataAlg},     {"vehicles.kbv", dataVehicles},
        {"pallets.kbp", dataPallets},  {"items.kbi", dataItems}, {"items.txt", dataItems},
        {"results.kbr", dataSolution},
    };
    for (const auto& [name, kind] : files)
        EXPECT_EQ(peek(saved(name, kind)), kind) << name;
}

// A first element that names a whole task but holds algorithm settings stands for the settings: told
// as a settings file, opened as one (the task and its file left alone), and refused as another part.
TEST_F(TaskFilePeekTest, SettingsUnderAWholeTasksNameAreSettings) {
    Ptr<Objective> source(new Objective);
    source->newTask();
    source->alg = source->createDefaultAlgorithm();
    source->setSpeed(2);
    const std::string file = dir.file("alg.kbx");
    ASSERT_EQ(source->saveFile(file.c_str(), dataAlg, nullptr, 1), streamOk);
    std::string text = TempDir::read(file);
    const size_t at = text.find("object=\"alg\"");
    ASSERT_NE(at, std::string::npos);
    TempDir::write(file, text.replace(at, 12, "object=\"data\""));
    EXPECT_EQ(peek(file), dataAlg);

    Ptr<Objective> o(new Objective);
    o->newTask();
    o->alg = o->createDefaultAlgorithm();
    o->setSpeed(0);
    o->items()->push_back(objectiveItem("box", 100, 2));
    EXPECT_EQ(o->loadFile(file.c_str(), dataVehicles), streamBadData);
    EXPECT_EQ(o->speed(), 0);
    EXPECT_EQ(o->loadFile(file.c_str(), dataWhole), -dataAlg);
    EXPECT_EQ(o->speed(), 2);
    EXPECT_EQ(o->items()->size(), 1u);
    EXPECT_EQ(o->ownFile(), "");
}

TEST_F(TaskFilePeekTest, WhatCannotBeToldIsLeftToTheRead) {
    const char* const xml = "<?xml version=\"1.0\"?>\n";
    const std::pair<const char*, std::string> cases[] = {
        {"no object", std::string(xml) + "<zefa version=\"1.4\"><Item/></zefa>\n"},
        {"an unknown object", std::string(xml) + "<zefa object=\"items\"/>\n"},
        {"another root", std::string(xml) + "<task object=\"item\"/>\n"},
        {"a loading plan", std::string(xml) + "<kbx version=\"2.0\" object=\"item\"/>\n"},
        {"broken before the root", std::string(xml) + "<<zefa object=\"item\"/>\n"},
        {"cut in the root's tag", std::string(xml) + "<zefa object=\"item\""},
        {"no root", std::string(xml) + "<!-- nothing -->\n"},
        {"no format", "item list\n"},
        {"too short", "<?x"},
    };
    for (const auto& [name, text] : cases)
        EXPECT_EQ(peek(write("file", text)), peekUnknown) << name;
    EXPECT_EQ(peek(dir.file("missing.kbx")), peekUnknown);
}

TEST_F(TaskFilePeekTest, OnlyTheBeginningIsReadAsTheDocumentsReaderReadsIt) {
    const char* const xml = "<?xml version=\"1.0\"?>\n";
    const std::pair<const char*, std::string> cases[] = {
        // What follows the first element is not looked at, even when broken.
        {"broken after the root", std::string(xml) + "<zefa object=\"item\"><Item><</zefa>"},
        // Undeclared bytes are windows-1251 as for the reader.
        {"windows-1251 before the root",
         std::string(xml) + "<!-- \xC3\xF0\xF3\xE7 -->\n<zefa object=\"item\"/>"},
        {"declared encoding",
         "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<!-- \xC3\xF0 -->\n<zefa object=\"item\"/>"},
        // A document type without entities reads; its default for "object" counts.
        {"a default from the document type",
         std::string(xml) +
             "<!DOCTYPE zefa [<!ATTLIST zefa object CDATA \"item\">]>\n<zefa version=\"1.4\"/>"},
        {"a comment longer than a read",
         std::string(xml) + "<!--" + std::string(100000, 'x') + "-->\n<zefa object=\"item\"/>"},
    };
    for (const auto& [name, text] : cases)
        EXPECT_EQ(peek(write("file", text)), dataItems) << name;
    // A TXT document is an item list; its read checks the rest.
    EXPECT_EQ(peek(write("file.txt", "#kbx-vehicle format version: 1.4\n")), dataItems);
}

TEST_F(TaskFilePeekTest, EntityDeclarationsHiddenAttributesAndAFarFirstElementAreRefused) {
    struct Case {
        const char* name;
        std::string text;
        const char* place;
        const char* reason;
    };
    const std::string xml = "<?xml version=\"1.0\"?>\n";
    const std::string root = "\n<zefa object=\"item\"><Item name=\"&a;\"/></zefa>\n";
    std::string many;
    for (int i = 0; i < 300; ++i)
        many += " a" + std::to_string(i) + "=\"1\"";
    std::string utf7 = "\n<zefa object=\"item\"" + many + "/>\n";
    for (size_t at = utf7.find('='); at != std::string::npos; at = utf7.find('=', at))
        utf7.replace(at, 1, "+AD0-");
    const Case cases[] = {
        {"general", xml + "<!DOCTYPE zefa [\n<!ENTITY a \"aaaa\">\n]>" + root, "line 3",
         "entity declarations are not allowed"},
        {"parameter", xml + "<!DOCTYPE zefa [\n\n<!ENTITY % p \"aaaa\">\n]>" + root, "line 4",
         "entity declarations are not allowed"},
        {"unparsed",
         xml + "<!DOCTYPE zefa [<!NOTATION n SYSTEM \"n\"><!ENTITY u SYSTEM \"u\" NDATA n>]>" + root,
         "line 2", "entity declarations are not allowed"},
        {"external", xml + "<!DOCTYPE zefa [<!ENTITY a SYSTEM \"file:///etc/passwd\">]>" + root, "line 2",
         "entity declarations are not allowed"},
        // The attributes of the first element, behind a quote in a comment or in an encoding that hides them.
        {"attributes", xml + "<!DOCTYPE zefa [<!-- ' -->]>\n<zefa object=\"item\"" + many + "/>\n", "line 3",
         "An element holds more than 256 attributes, the most a file may hold."},
        {"encoding", "<?xml version=\"1.0\" encoding=\"UTF-7\"?>" + utf7, "line 1",
         "The text is in the encoding \"UTF-7\", whose bytes are not all its characters; it is not read."},
        {"far", xml + "<!--" + std::string(peekLimit, 'x') + "-->" + root, "line 2",
         "no first element within the first 1048576 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ReadReport::Entry> entries;
        ASSERT_EQ(peek(write("hostile.kbx", c.text), &entries), peekRefused);
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_TRUE(entries[0].error);
        EXPECT_EQ(entries[0].place, c.place);
        EXPECT_EQ(entries[0].reason, c.reason);
    }
}

} // namespace
