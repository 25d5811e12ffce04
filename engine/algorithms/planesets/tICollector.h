#pragma once
// A method that takes elements one by one; forEach feeds it a range, each element as a numbered step of
// its progress.

#include "framework/logging/LogFunctions.h"
#include "framework/method/IMethod.h"

#include <cstdio>

namespace ZEFA {

template <class T> class tICollector : public virtual IMethod {
public:
    tICollector() = default;
    tICollector(const tICollector&) = default;
    tICollector& operator=(const tICollector&) = default;

    // Takes one element; false when it was not taken.
    virtual bool collect(const T& element) = 0;

    // Collects every element of [first, last), `count` of them, each in a process "STEPnnnn"; stops when
    // a step's process cannot be closed. True when every collect that ran returned true.
    template <class Iterator> bool forEach(Iterator first, Iterator last, uint32_t count) {
        bool result = true;
        const double step = count > 0 ? 1.0 / static_cast<double>(count) : 0.0;
        uint32_t i = 0;
        for (; first != last; ++first, ++i) {
            if (count > 0) {
                setProgress(static_cast<double>(i) * step);
                char name[24];
                std::snprintf(name, sizeof name, "STEP%04d", static_cast<int>(i + 1));
                startProc(name, step);
            }
            if (!collect(*first))
                result = false;
            if (!finishProc()) {
                logError(currentLogger(), "Collector_forEach",
                         "Error in step %d. Container collecting stoped.", static_cast<int>(i + 1));
                break;
            }
        }
        setProgress(1.0);
        return result;
    }
};

} // namespace ZEFA
