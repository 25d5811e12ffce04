#pragma once
// The process's resident memory as the benchmarks report it, in MB (Linux): now, as the engine's memory
// budget reads it; at its peak since the last reset; at its peak since the process started.

#include "framework/util/MemoryBudget.h"

#include <fstream>
#include <string>
#include <sys/resource.h>

namespace benchsupport {

inline double residentMB() {
    return static_cast<double>(ZEFA::residentMemoryBytes()) / 1048576.0;
}

inline double peakResidentMB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0.0;
}

// The peak starts again from the resident memory now.
inline void resetPeakResident() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

inline double processPeakResidentMB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

} // namespace benchsupport
