/*
 * Keeps a stack of scopes per thread, linked through outer_, so that note() finds the innermost
 * one without being handed it.
 */
#include "framework/storage/RefusedPart.h"

namespace ZEFA {

namespace {

thread_local RefusedPartScope* innermost = nullptr;

} // namespace

RefusedPartScope::RefusedPartScope() : outer_(innermost) {
    innermost = this;
}

// Scopes must end in the reverse order of their making.
RefusedPartScope::~RefusedPartScope() {
    innermost = outer_;
}

void RefusedPartScope::note(size_t offset, const std::string& text) {
    if (innermost && !innermost->part_)
        innermost->part_ = RefusedPart{offset, text};
}

} // namespace ZEFA
