// Fuzz harness of the TXT storage reader: the first two bytes pick the types of the two objects read one
// after the other (a task's item types and items, say), the rest is the file. What was read is written
// again and its answers are walked.
#include "FuzzTargets.h"
#include "framework/documents/TXT.h"

#include <cstdio>
#include <unistd.h>

namespace {

// One file per process, rewritten for every input (the document reads files only); in memory where the
// system offers a folder for it, since every save is flushed to the disk.
const std::string& inputPath() {
    static const std::string path = std::string(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") +
                                    "/quobel_fuzz_txt_" + std::to_string(getpid()) + ".txt";
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    ZEFA::Ptr<ZEFA::IStorage> first = fuzzing::makeTarget(data[0]);
    ZEFA::Ptr<ZEFA::IStorage> second = fuzzing::makeTarget(data[1]);
    if (!first || !second)
        return 0;
    if (std::FILE* f = std::fopen(inputPath().c_str(), "wb")) {
        std::fwrite(data + 2, 1, size - 2, f);
        std::fclose(f);
    }
    ZEFA::Ptr<fuzzing::DiscardingLogger> logger(new fuzzing::DiscardingLogger);
    {
        ZEFA::TXT doc(inputPath(), std::ios_base::in, "", "");
        doc.logger = logger;
        doc >> first.get() >> second.get();
    }
    fuzzing::walkAnswers(first);
    fuzzing::walkAnswers(second);
    const std::string out = inputPath() + ".out";
    {
        ZEFA::TXT doc(out, std::ios_base::out, "fuzz", "1");
        doc.logger = logger;
        doc << first.get() << second.get();
    }
    std::remove(out.c_str());
    return 0;
}
