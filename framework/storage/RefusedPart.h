#pragma once
// Where a field's setter that refuses a text of many parts (a genome's weights) says which part it
// refuses, so that the reader of a file names that part at its own line rather than the whole text at
// the field's first.

#include <cstddef>
#include <optional>
#include <string>

namespace ZEFA {

struct RefusedPart {
    size_t offset = 0; // in the text the setter was given
    std::string text;
};

class RefusedPartScope {
public:
    RefusedPartScope();
    ~RefusedPartScope();
    RefusedPartScope(const RefusedPartScope&) = delete;
    RefusedPartScope& operator=(const RefusedPartScope&) = delete;

    // Notes the part in this thread's innermost scope, if any; the first part noted there stays.
    static void note(size_t offset, const std::string& text);

    const std::optional<RefusedPart>& part() const { return part_; }

private:
    RefusedPartScope* outer_;
    std::optional<RefusedPart> part_;
};

} // namespace ZEFA
