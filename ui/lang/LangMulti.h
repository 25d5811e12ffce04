#pragma once
// The set of user-interface languages: one per folder below the language root, the current one
// (remembered in the registry value "lang"), and the text conversions between windows-1251 and UTF-8.
// The main window holds the one set.

#include "ui/lang/LangText.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TImageList;

class LangMulti {
public:
    LangMulti();

    // Finds the language root beside the program (the first of "res", "lang", "../lang", "../../lang"
    // that holds the file "default.lng"), loads its languages and calls `fillLanguageMenu`. Without a
    // root, one in-memory language stands alone ("en", "English") and nothing is written.
    void load(const std::string& programFolder = programFolderOfExe());
    // Replaces the languages by those of the folder's sub-folders (name order; "CVS" and ".svn" are
    // skipped) and makes the stored language current.
    void loadLanguages(const std::string& dir);
    // A language file that could not be written, and why.
    struct SaveFailure {
        std::string file;
        std::string reason;
    };
    // Writes every language when `modified`, and stores the current language; the files that could not
    // be written, each with its reason. A language file refused at the start is not written over.
    std::vector<SaveFailure> save();
    std::vector<SaveFailure> saveAll(const std::string& dir);
    // Every language loads its report hint (failures leave the default templates).
    void loadReportHints();
    // Help for the languages whose folder equals `lang` (all when empty), in helpFolder + "/" + folder.
    void generateHelp(const std::string& helpFolder, const std::string& lang) const;

    std::string currentLangName() const;
    std::string langName(int index) const;
    // The language of that folder (exact), or null.
    LangText* findLanguage(const std::string& folder);
    // The language at `current`.
    LangText& currentLanguage();

    // Whole texts, safe from any thread.
    static std::string toUtf8(std::string_view cp1251);
    static std::string toCp1251(std::string_view utf8);

    // The folder of the running program.
    static std::string programFolderOfExe();

    std::vector<LangText> langs;
    bool modified = false;
    std::string baseDir;
    int current = 0;
    // The main window's image list, which help writes out as pictures; may stay null.
    const TImageList* helpImages = nullptr;
    // The main window's FillLanguageMenu, called at the end of `load`.
    std::function<void()> fillLanguageMenu;

private:
    // The one language when no language root or no language folder exists.
    void useBuiltInLanguage();
};
