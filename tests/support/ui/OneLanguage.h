#pragma once
// A language set of one empty language, current, for the tests of a window.

#include "ui/lang/LangMulti.h"

namespace testsupport {

inline LangText& useOneLanguage(LangMulti& languages, const char* folder = "en") {
    LangText language;
    language.folder = folder;
    languages.langs = {language};
    languages.current = 0;
    return languages.langs.front();
}

} // namespace testsupport
