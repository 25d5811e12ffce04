// Fuzz harness of the TXT storage reader: the first two bytes pick the types of the two objects read one
// after the other (a task's item types and items, say), the rest is the file. What was read is written
// again and its answers are walked.
#include "FuzzTargets.h"
#include "framework/documents/TXT.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    ZEFA::Ptr<ZEFA::IStorage> first = fuzzing::makeTarget(data[0]);
    ZEFA::Ptr<ZEFA::IStorage> second = fuzzing::makeTarget(data[1]);
    if (!first || !second)
        return 0;
    static fuzzing::MemoryFile input;
    ZEFA::Ptr<fuzzing::DiscardingLogger> logger(new fuzzing::DiscardingLogger);
    {
        ZEFA::TXT doc(input.hold(data + 2, size - 2), std::ios_base::in, "", "");
        doc.logger = logger;
        doc >> first.get() >> second.get();
    }
    fuzzing::walkAnswers(first);
    fuzzing::walkAnswers(second);
    // Written where every run writes, and removed at once.
    static const std::string out =
        fuzzing::scratchFolder() + "/txt_reader_" + std::to_string(getpid()) + ".txt";
    {
        ZEFA::TXT doc(out, std::ios_base::out, "fuzz", "1");
        doc.logger = logger;
        doc << first.get() << second.get();
    }
    std::remove(out.c_str());
    return 0;
}
