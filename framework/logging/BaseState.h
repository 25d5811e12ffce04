#pragma once
// The framework state that every deep copy carries besides the class's own fields: the logger
// attachments and, for a scored object, its quality and the number of scores behind it. The
// reference count is never copied.

#include "framework/logging/ILogger.h"

#include <type_traits>

namespace ZEFA {

// Declared only: a class that carries a quality has it complete where it is copied.
template <class Q> class tIQualified;

namespace baseState {
template <class Quality, class T> void copyQuality(const T& from, T& to) {
    const Quality& source = from;
    Quality& target = to;
    target.setQuality(source.getQuality());
    target.setQualityCount(source.qualityCount());
}
} // namespace baseState

// Copies the base state of `from` into `to`. T is the copied class: the parts it derives from are
// copied. A copy that must not carry a part names the base it does carry, e.g.
// copyBaseState<tIQualified<double>>(from, to) for the quality alone.
template <class T> void copyBaseState(const T& from, T& to) {
    if constexpr (std::is_base_of_v<Logger, T>) {
        const Logger& source = from;
        Logger& target = to;
        target.attached = source.attached;
        target.fallback = source.fallback;
    }
    if constexpr (std::is_base_of_v<tIQualified<double>, T>)
        baseState::copyQuality<tIQualified<double>>(from, to);
}

} // namespace ZEFA
