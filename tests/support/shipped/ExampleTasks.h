#pragma once
// The example tasks of the examples page: mixed cartons in a lorry, EUR and industrial pallets in a
// 40' container, and a semi-trailer loaded within its axle limits with fragile and stacking-limited
// goods. Each is a whole task over the standard vehicles, written as a task file.

#include "engine/task/Objective.h"

#include <string>
#include <vector>

namespace shipped {

struct ExampleTask {
    // The file name in the examples folder.
    std::string file;
    ZEFA::Ptr<ZEFA::KBX::Objective> task;
};

// The tasks over the algorithm of `algFolder`'s default algorithm file (the built-in one when it has
// none).
std::vector<ExampleTask> exampleTasks(const std::string& algFolder);

} // namespace shipped
