/*
 * Keeps a per-thread chain of scopes, each pointing to the one outside it, so that a noted cell
 * lands in the innermost live scope alone.
 */
#include "ui/grids/BoundFaults.h"

namespace {

thread_local BoundFaultScope* innermost = nullptr;

} // namespace

BoundFaultScope::BoundFaultScope() : outer_(innermost) {
    innermost = this;
}

// Scopes must end in the reverse order of their making, or the chain would be left pointing at a
// dead one.
BoundFaultScope::~BoundFaultScope() {
    innermost = outer_;
}

void BoundFaultScope::note(const TAdvStringGrid& grid, int row, int col, const std::string& message) {
    if (!innermost)
        return;
    if (innermost->faults_.size() < keptFaults)
        innermost->faults_.push_back(BoundFault{&grid, row, col, message});
    else
        ++innermost->leftOut_;
}
