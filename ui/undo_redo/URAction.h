#pragma once
// The base of every undo action: what the undo manager calls to take a change back and to apply it
// again, and how the action shows in the Undo and Redo menus (its kind's texts, its picture).

#include "ui/platform/LangFormat.h"

#include <cstddef>
#include <cstdint>
#include <string>

class URManager;

// The longest description an action shows.
constexpr size_t UR_TEXT_LIMIT = 127;

class URAction {
public:
    URAction() = default;
    virtual ~URAction() = default;
    URAction(const URAction&) = delete;
    URAction& operator=(const URAction&) = delete;

    virtual void undo() = 0;
    virtual void redo() = 0;
    virtual int32_t kind() const { return 0; }
    virtual int32_t imageIndex() const { return 64; }
    // The menu caption: the kind's format filled once with the action's values, then kept.
    virtual std::string description() const { return descriptionFormat(); }
    virtual std::string hint() const;

    // The format registered for the action's kind, else kind 0's; empty without an owner.
    std::string descriptionFormat() const;

    // The undo manager once it took the action.
    URManager* owner = nullptr;

protected:
    // Keeps the text (cut to UR_TEXT_LIMIT characters) as the description from now on.
    const std::string& keepDescription(std::string text) const;
    const std::string& keptDescription() const { return text_; }
    // The kind's format filled once with the values (the built-in format when the language's does not
    // take them; a format without conversions as it stands).
    template <class... Args> std::string describe(const char* builtIn, Args... values) const {
        if (!keptDescription().empty())
            return keptDescription();
        std::string format = descriptionFormat();
        if (format.find('%') == std::string::npos)
            return keepDescription(format);
        return keepDescription(formatLangText(format, builtIn, values...));
    }

private:
    mutable std::string text_;
};
