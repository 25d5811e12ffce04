#pragma once
// The texts of one undo action kind: the printf format of its undo and redo menu captions, and their
// hint.

#include <string>
#include <utility>

struct URActDesc {
    URActDesc() = default;
    URActDesc(std::string format, std::string hint) : format(std::move(format)), hint(std::move(hint)) {}

    std::string format;
    std::string hint;
};
