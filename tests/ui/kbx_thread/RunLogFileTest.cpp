// The run's log file past its bound: renamed to "<name>.1" and started anew, every line in order across
// the change, the newest lines always kept, and a rename that cannot be done reported instead of the
// file growing on.
#include "ui/kbx_thread/RunLogFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr uint64_t bound = 220; // 20 lines of `lineText`

std::string lineText(int i) {
    char text[16];
    std::snprintf(text, sizeof text, "line %05d", i);
    return text;
}

// Lines first to last - 1, each with its line break.
std::string linesText(int first, int last, const std::string& word = "") {
    std::string text;
    for (int i = first; i < last; ++i)
        text += (word.empty() ? lineText(i) : word + lineText(i).substr(4)) + "\n";
    return text;
}

// Writes lines 0 to count - 1; `handOverEach` moves the clock a second per line, so that each line goes
// to the writer on its own, else they all go in one buffer when the file closes.
void writeLines(RunLogFile& file, int count, bool handOverEach) {
    auto now = CoarseClock::now();
    for (int i = 0; i < count; ++i) {
        if (handOverEach)
            now += std::chrono::seconds(1);
        std::string failure;
        ASSERT_TRUE(file.write(lineText(i), now, &failure)) << failure;
    }
}

TEST(RunLogFileTest, PastItsBoundTheFileMovesAsideWithEveryLineInOrder) {
    struct Case {
        const char* what;
        std::string previous; // the file before the run
        bool fresh;
        int lines;
        bool handOverEach;
        std::string moved; // "<name>.1" afterwards ("-": none)
        std::string kept;  // the file afterwards
    };
    const Case cases[] = {
        {"under the bound", "", true, 15, true, "-", linesText(0, 15)},
        {"one change", "", true, 30, true, linesText(0, 20), linesText(20, 30)},
        {"several changes keep the newest", "", true, 95, true, linesText(60, 80), linesText(80, 95)},
        {"a buffer is never split", "", true, 30, false, linesText(0, 30), ""},
        {"an appended file already full", linesText(0, 25, "old "), false, 10, true, linesText(0, 25, "old "),
         linesText(0, 10)},
        {"a fresh start empties it", linesText(0, 25, "old "), true, 10, true, "-", linesText(0, 10)},
    };
    for (const Case& c : cases) {
        testsupport::TempDir dir;
        const std::string path = dir.file("log/run.log");
        if (!c.previous.empty()) {
            std::filesystem::create_directories(dir.file("log"));
            testsupport::TempDir::write(path, c.previous);
        }
        RunLogFile file(bound);
        file.open(path, c.fresh);
        writeLines(file, c.lines, c.handOverEach);
        std::string failure;
        ASSERT_TRUE(file.close(&failure)) << c.what << ": " << failure;

        EXPECT_EQ(testsupport::TempDir::read(path), c.kept) << c.what;
        if (c.moved == "-") {
            EXPECT_FALSE(std::filesystem::exists(path + ".1")) << c.what;
        } else {
            EXPECT_EQ(testsupport::TempDir::read(path + ".1"), c.moved) << c.what;
        }
        // Two files at most, whatever the run wrote.
        EXPECT_LE(std::distance(std::filesystem::directory_iterator(dir.file("log")), {}), 2) << c.what;
    }
}

TEST(RunLogFileTest, AFullFileThatCannotMoveAsideStopsAndSaysSo) {
    testsupport::TempDir dir;
    const std::string path = dir.file("run.log");
    // A folder with something in it cannot be replaced by the full file.
    std::filesystem::create_directories(path + ".1/kept");
    RunLogFile file(bound);
    file.open(path, true);
    auto now = CoarseClock::now();
    for (int i = 0; i < 30; ++i) {
        now += std::chrono::seconds(1);
        file.write(lineText(i), now, nullptr);
    }
    std::string failure;
    EXPECT_FALSE(file.close(&failure));
    EXPECT_EQ(failure.rfind("cannot be written: ", 0), 0u) << failure;
    EXPECT_EQ(testsupport::TempDir::read(path), linesText(0, 20));
    EXPECT_TRUE(std::filesystem::exists(path + ".1/kept"));
}

} // namespace
