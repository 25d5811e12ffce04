#pragma once
// The links between rows: what a row stands on and, for a composite, its members. Stack walks follow
// them, so a link that closes a loop is refused where links are taken.

#include "framework/object/Root.h"

#include <functional>

namespace ZEFA::KBX {

class RowLinks {
public:
    virtual ~RowLinks() = default;
    // Calls `visit` with each object the row is linked to (null entries included).
    virtual void visitLinks(const std::function<void(const ZEFA::Root*)>& visit) const = 0;
};

// Whether `target` is `from` or is reached from it through the links of rows; each object is visited
// once.
bool rowReaches(const ZEFA::Root* from, const ZEFA::Root* target);

} // namespace ZEFA::KBX
