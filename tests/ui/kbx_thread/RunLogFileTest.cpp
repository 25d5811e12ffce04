// The run's log file past its bound: renamed to "<name>.1" and started anew, every line in order across
// the change, the newest lines always kept, and a rename that cannot be done reported instead of the
// file growing on; lines go out while the run goes on.
#include "ui/kbx_thread/RunLogFile.h"
#include "support/TempDir.h"
#include "support/ui/UiTest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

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

// Writes lines 0 to count - 1.
void writeLines(RunLogFile& file, int count) {
    for (int i = 0; i < count; ++i) {
        ASSERT_TRUE(file.write(lineText(i))) << file.failure();
    }
}

// A buffer of one byte hands each line to the writer on its own; the default one takes them all until the
// file closes.
size_t bufferBytes(bool handOverEach) {
    return handOverEach ? 1 : RunLogFile::defaultBufferBytes;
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
        RunLogFile file(bound, bufferBytes(c.handOverEach));
        file.open(path, c.fresh);
        writeLines(file, c.lines);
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
    RunLogFile file(bound, bufferBytes(true));
    file.open(path, true);
    for (int i = 0; i < 30; ++i)
        file.write(lineText(i));
    std::string failure;
    EXPECT_FALSE(file.close(&failure));
    EXPECT_EQ(failure.rfind("cannot be written: ", 0), 0u) << failure;
    EXPECT_EQ(testsupport::TempDir::read(path), linesText(0, 20));
    EXPECT_TRUE(std::filesystem::exists(path + ".1/kept"));
}

// Lines of every length against buffers of a few lines: each line whole and in order, one shorter than a
// block, one across blocks, one longer than a buffer.
TEST(RunLogFileTest, LinesOfAnyLengthArriveWholeAcrossBuffers) {
    for (size_t buffer : {size_t{1}, size_t{100}, size_t{256}, RunLogFile::defaultBufferBytes}) {
        testsupport::TempDir dir;
        const std::string path = dir.file("run.log");
        RunLogFile file(RunLogFile::defaultBound, buffer);
        file.open(path, true);
        std::string expected;
        for (int i = 0; i < 400; ++i) {
            const std::string line =
                std::to_string(i) + std::string(static_cast<size_t>(i * 37 % 300), 'a' + i % 26);
            ASSERT_TRUE(file.write(line)) << file.failure();
            expected += line + "\n";
        }
        ASSERT_TRUE(file.close());
        EXPECT_EQ(testsupport::TempDir::read(path), expected) << buffer;
    }
}

// While the run goes on, a line written after the writer has waited for one goes out with what gathered
// before it, without the buffer filling or the file closing.
TEST(RunLogFileTest, LinesReachTheFileOnceTheWriterHasWaitedForThem) {
    testsupport::TempDir dir;
    const std::string path = dir.file("run.log");
    RunLogFile file(RunLogFile::defaultBound, RunLogFile::defaultBufferBytes, std::chrono::milliseconds(20));
    file.open(path, true);
    writeLines(file, 3);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_TRUE(testsupport::TempDir::read(path).empty());
    ASSERT_TRUE(file.write(lineText(3)));
    EXPECT_TRUE(testsupport::waitUntil([&] { return testsupport::TempDir::read(path) == linesText(0, 4); }))
        << testsupport::TempDir::read(path);
    EXPECT_TRUE(file.close());
    EXPECT_EQ(testsupport::TempDir::read(path), linesText(0, 4));
}

} // namespace
