// The queue of a run's log lines: order kept, the newest lines kept past the bound with the count of those
// that gave way, the newest error always whole and in its place, and a taker on another thread never
// seeing a line twice or out of order.
#include "ui/kbx_thread/LogQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

std::vector<std::string> texts(const LogQueue::Batch& batch) {
    std::vector<std::string> out;
    for (const LogQueue::Line& line : batch.lines)
        out.push_back(line.text + "/" + std::to_string(line.level));
    return out;
}

TEST(LogQueueTest, PastItsBoundTheOldestLinesGiveWayButTheNewestErrorArrivesInItsPlace) {
    struct Case {
        std::vector<std::pair<std::string, int8_t>> pushed;
        std::vector<std::string> taken;
        uint64_t skipped;
    };
    const std::string longLine(40, 'x');
    const Case cases[] = {
        {{{"a", 0}, {"b", 1}, {"c", 2}}, {"a/0", "b/1", "c/2"}, 0},
        {{{"a", 0}, {"b", 0}, {"c", 0}, {"d", 1}, {"e", 0}}, {"c/0", "d/1", "e/0"}, 2},
        {{{"e1", 2}, {"b", 0}, {"e2", 2}, {"c", 0}, {"d", 0}, {"e", 0}}, {"e2/2", "c/0", "d/0", "e/0"}, 2},
        // Only the newest error is kept whole: an older one gives way like any line.
        {{{"e1", 2}, {"b", 0}, {"c", 0}, {"e2", 2}}, {"b/0", "c/0", "e2/2"}, 1},
        // Lines are cut to 16 bytes, the newest error is not.
        {{{longLine, 0}, {longLine, 2}}, {longLine.substr(0, 16) + "/0", longLine + "/2"}, 0},
    };
    for (const Case& c : cases) {
        LogQueue queue(3, 16);
        for (const auto& [text, level] : c.pushed)
            queue.push(text, level);
        LogQueue::Batch batch = queue.take();
        EXPECT_EQ(texts(batch), c.taken);
        EXPECT_EQ(batch.skipped, c.skipped);
        // A take gets only what came since the last one.
        batch = queue.take();
        EXPECT_TRUE(batch.lines.empty());
        EXPECT_EQ(batch.skipped, 0u);
        queue.push("x", 0);
        EXPECT_EQ(texts(queue.take()), std::vector<std::string>{"x/0"});
    }
}

TEST(LogQueueTest, ATakerOnAnotherThreadGetsEveryLineOrItsCountInOrder) {
    const int lines = 200'000;
    LogQueue queue(64);
    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (int i = 0; i < lines; ++i)
            queue.push(std::to_string(i) + std::string(static_cast<size_t>(i % 50), '.'),
                       i % 1000 == 0 ? 2 : 0);
        done = true;
    });
    uint64_t taken = 0, skipped = 0;
    int last = -1;
    bool ordered = true, whole = true;
    for (bool more = true; more;) {
        more = !done;
        LogQueue::Batch batch = queue.take();
        skipped += batch.skipped;
        for (const LogQueue::Line& line : batch.lines) {
            const int n = std::stoi(line.text);
            ordered = ordered && n > last;
            whole = whole && line.text.size() == std::to_string(n).size() + static_cast<size_t>(n % 50) &&
                    line.level == (n % 1000 == 0 ? 2 : 0);
            last = n;
            ++taken;
        }
    }
    worker.join();
    EXPECT_TRUE(ordered);
    EXPECT_TRUE(whole);
    EXPECT_EQ(last, lines - 1);
    EXPECT_EQ(taken + skipped, static_cast<uint64_t>(lines));
}

} // namespace
