#pragma once
// The framework state every deep copy carries besides the class's own fields: the quality and the
// number of scores behind it, and the logger attachments. The reference count is never copied.

#include "framework/genetic/tIQualified.h"
#include "framework/logging/ILogger.h"

#include <type_traits>

namespace ZEFA {

template <class T> void copyBaseState(const T& from, T& to) {
    if constexpr (std::is_base_of_v<Logger, T>) {
        const Logger& source = from;
        Logger& target = to;
        target.attached = source.attached;
        target.fallback = source.fallback;
    }
    if constexpr (std::is_base_of_v<tIQualified<double>, T>) {
        const tIQualified<double>& source = from;
        tIQualified<double>& target = to;
        target.setQuality(source.getQuality());
        target.setQualityCount(source.qualityCount());
    }
}

} // namespace ZEFA
