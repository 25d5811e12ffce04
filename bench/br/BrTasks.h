#pragma once
// The Bischoff-Ratcliff container instances as the benchmark and the tuning read them: the set files of
// the data folder and each instance entered as a task of one container.

#include "engine/task/Objective.h"

#include <string>
#include <vector>

// The data folder of the sets unless the build names one.
#ifndef BR_DATA_DIR
#define BR_DATA_DIR "."
#endif

namespace brtasks {

struct BoxType {
    uint32_t dim[3] = {0, 0, 0};
    // 1 where the box may stand on the side across that dimension.
    int flag[3] = {0, 0, 0};
    uint32_t quantity = 0;
};

struct Instance {
    int set = 0;
    int number = 0;
    uint32_t seed = 0;
    uint32_t container[3] = {0, 0, 0};
    std::vector<BoxType> types;
};

// Prints the text with the program's name and ends the program.
[[noreturn]] void fail(const std::string& text);
// Every instance of set_<set>.txt in the folder, in file order; ends the program on a bad file.
std::vector<Instance> readSet(const std::string& folder, int set);
// The instance as a task of one container with sides times `scale`; empty with the problem when the
// task cannot be made or fails its check.
ZEFA::Ptr<ZEFA::KBX::Objective> buildTask(const Instance& inst, uint32_t scale, std::string& problem);

} // namespace brtasks
