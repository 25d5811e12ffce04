#pragma once
// A dialog's text by key: the entry's `name`, created when missing; an empty one first takes the
// dialog's built-in default, so the language then holds it.

#include "ui/lang/TextContainer.h"

#include <string>

inline std::string& textWithDefault(TextContainer& section, const std::string& key, const char* builtIn) {
    std::string& text = section[key].name;
    if (text.empty())
        text = builtIn;
    return text;
}
