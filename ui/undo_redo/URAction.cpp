/*
 * Looks up an action's menu texts in its owner's table at every call, so an action no manager has
 * taken yet yields empty strings, and stores a finished caption for reuse.
 */
#include "ui/undo_redo/URAction.h"

#include "ui/undo_redo/URManager.h"

namespace {

// The entry of the action's kind, else kind 0's; null without an owner or either entry.
const URActDesc* entryOf(const URAction& action) {
    if (!action.owner)
        return nullptr;
    const auto& descriptions = action.owner->descriptions;
    auto found = descriptions.find(action.kind());
    if (found == descriptions.end())
        found = descriptions.find(0);
    return found == descriptions.end() ? nullptr : &found->second;
}

} // namespace

std::string URAction::descriptionFormat() const {
    const URActDesc* entry = entryOf(*this);
    return entry ? entry->format : std::string();
}

std::string URAction::hint() const {
    const URActDesc* entry = entryOf(*this);
    return entry ? entry->hint : std::string();
}

// The limit counts bytes: a text of 130 is stored as its first 127. An empty text does not count
// as kept, so `describe` builds it anew next time.
const std::string& URAction::keepDescription(std::string text) const {
    if (text.size() > UR_TEXT_LIMIT)
        text.resize(UR_TEXT_LIMIT);
    text_ = std::move(text);
    return text_;
}
