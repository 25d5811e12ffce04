/*
 * Holds the set of languages, one per folder, and the index of the current one. load finds the
 * base folder and reads the languages from it, falling back on a built-in English entry when there
 * is none; save writes them back and stores the current folder name for the next start. The
 * members share langs, current and baseDir, and the index is brought back into range before
 * currentLanguage uses it.
 */
#include "ui/lang/LangMulti.h"

#include "framework/util/TextConverter.h"
#include "ui/platform/TRegistry.h"

#include <algorithm>
#include <filesystem>

namespace {

const char* const programRoot = "\\Software\\kubrix-zent";

// The stored folder of the language that was current at the last close ("" when none).
std::string storedLanguage() {
    TRegistry registry;
    std::string wanted;
    if (registry.OpenKey(programRoot, true) && registry.ValueExists("lang"))
        wanted = registry.ReadString("lang");
    registry.CloseKey();
    return wanted;
}

// The language folders of `dir` in name order.
std::vector<std::string> languageFolders(const std::string& dir) {
    std::vector<std::string> folders;
    // With an error code, a folder that cannot be opened gives an empty range instead of an
    // exception.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        std::error_code kindError;
        if (!entry.is_directory(kindError))
            continue;
        std::string folder = entry.path().filename().string();
        if (folder == "." || folder == ".." || folder == "CVS" || folder == ".svn")
            continue;
        folders.push_back(folder);
    }
    // Directory order is unspecified; sorting gives the languages the same indexes on each start
    // with the same folders.
    std::sort(folders.begin(), folders.end());
    return folders;
}

// ASCII reads the same in both code pages.
bool plainAscii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

} // namespace

LangMulti::LangMulti() {
    langs.reserve(3);
}

std::string LangMulti::programFolderOfExe() {
    std::error_code error;
    // Reads the Linux link to the running program; when that fails, the current directory stands
    // in.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : exe.parent_path().string();
}

void LangMulti::load(const std::string& programFolder) {
    static const std::pair<const char*, const char*> markers[] = {{"/res/default.lng", "/res"},
                                                                  {"/lang/default.lng", "/lang"},
                                                                  {"/../lang/default.lng", "/../lang"},
                                                                  {"/../../lang/default.lng", "/../../lang"}};
    // The first marker found wins. From /opt/app/bin, a file /opt/app/lang/default.lng sets the
    // base to /opt/app/bin/../lang. When no marker exists, baseDir keeps its value.
    for (const auto& [marker, root] : markers) {
        std::error_code error;
        if (std::filesystem::is_regular_file(programFolder + marker, error)) {
            baseDir = programFolder + root;
            break;
        }
    }
    loadLanguages(baseDir);
    // The callback is optional and runs once the languages and the current index are settled.
    if (fillLanguageMenu)
        fillLanguageMenu();
}

void LangMulti::loadLanguages(const std::string& dir) {
    std::string wanted = storedLanguage();
    langs.clear();
    if (!dir.empty()) {
        for (const std::string& folder : languageFolders(dir)) {
            LangText language;
            language.folder = folder;
            language.load(dir + "/" + folder);
            // A language without a name of its own shows its folder name.
            if (language.name.empty())
                language.name = folder;
            langs.push_back(language);
            // The index is taken after the push: the third folder leaves a size of 3 and becomes
            // index 2.
            if (folder == wanted)
                current = static_cast<int>(langs.size()) - 1;
        }
    }
    // Keeps the list from being empty, so that index 0 is valid below.
    if (langs.empty())
        useBuiltInLanguage();
    // The index may come from an earlier load with more languages, as a stored folder that no
    // longer exists does not reset it.
    if (current < 0 || current >= static_cast<int>(langs.size()))
        current = 0;
}

void LangMulti::useBuiltInLanguage() {
    langs.clear();
    LangText language;
    language.folder = "en";
    language.name = "English";
    langs.push_back(language);
    current = 0;
}

std::vector<LangMulti::SaveFailure> LangMulti::save() {
    return saveAll(baseDir);
}

std::vector<LangMulti::SaveFailure> LangMulti::saveAll(const std::string& dir) {
    std::vector<SaveFailure> failures;
    // Texts are written only after a change, while the current language is stored below in either
    // case. A failure in one language is noted and the others are still saved.
    if (modified && !dir.empty())
        for (const LangText& language : langs) {
            const std::string folder = dir + "/" + language.folder;
            std::string reason;
            // A file refused at the start holds texts this set never read.
            if (language.textFileUnread)
                failures.push_back({folder + "/text.xml",
                                    "it was refused when read at the start; it is left as it is, without "
                                    "the texts changed in this language"});
            else if (!language.save(folder, &reason))
                failures.push_back({folder + "/text.xml", reason});
        }
    TRegistry registry;
    if (registry.OpenKey(programRoot, true))
        registry.WriteString("lang", currentLangName());
    registry.CloseKey();
    return failures;
}

void LangMulti::loadReportHints() {
    if (baseDir.empty())
        return;
    // The base folder is passed here, not the language's own folder as in loadLanguages.
    for (LangText& language : langs)
        language.loadReportHint(baseDir);
}

void LangMulti::generateHelp(const std::string& helpFolder, const std::string& lang) const {
    // An empty name selects all languages; otherwise the folder name must match exactly.
    for (const LangText& language : langs)
        if (lang.empty() || lang == language.folder)
            language.generateHelp(helpFolder + "/" + language.folder, helpImages);
}

// Gives the folder, not the shown name, because loadLanguages compares the stored value with
// folder names. An index out of range gives an empty string.
std::string LangMulti::currentLangName() const {
    return current >= 0 && current < static_cast<int>(langs.size()) ? langs[current].folder : std::string();
}

std::string LangMulti::langName(int index) const {
    return index >= 0 && index < static_cast<int>(langs.size()) ? langs[index].name : std::string();
}

// The pointer leads into langs and is valid only until that vector is reloaded or grows.
LangText* LangMulti::findLanguage(const std::string& folder) {
    for (LangText& language : langs)
        if (language.folder == folder)
            return &language;
    return nullptr;
}

// Repairs an empty list or a stray index first, so there is a language to refer to even before
// load.
LangText& LangMulti::currentLanguage() {
    if (langs.empty())
        useBuiltInLanguage();
    if (current < 0 || current >= static_cast<int>(langs.size()))
        current = 0;
    return langs[current];
}

std::string LangMulti::toUtf8(std::string_view cp1251) {
    // Plain ASCII skips the converter and is copied unchanged.
    return plainAscii(cp1251) ? std::string(cp1251) : ZEFA::cp1251ToUtf8(cp1251).text;
}

std::string LangMulti::toCp1251(std::string_view utf8) {
    return plainAscii(utf8) ? std::string(utf8) : ZEFA::utf8ToCp1251(utf8).text;
}
