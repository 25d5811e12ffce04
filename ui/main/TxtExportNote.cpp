/*
 * Tells by file name whether an export is a .txt, and warns about names that such a file will not
 * give back unchanged. The names are first gathered into one list, which two independent searches
 * then scan, so an export can raise no message, one or both. Both messages go through one helper.
 */
#include "ui/main/TxtExportNote.h"

#include "engine/model/items/ItemList.h"
#include "framework/documents/TXT.h"
#include "framework/util/Escape.h"
#include "ui/alert_form/ShowAlert.h"

#include <algorithm>

namespace {

// The files that keep every name, as the notes name them.
constexpr const char* namesKept = " Items files (.kbi) and workbooks (.xlsx) keep names as they are.";

// One note naming how a name reads back.
void noteChangedName(const char* key, const std::string& text, const std::string& name,
                     const std::string& read) {
    ShowProgramAlert(key, text + namesKept, alertOk,
                     "\"" + ZEFA::htmlEscape(name) + "\" reads back as \"" + ZEFA::htmlEscape(read) + "\"");
}

} // namespace

bool isTxtFileName(const std::string& fileName) {
    constexpr std::string_view extension = ".txt";
    // The strict size test rejects a bare ".txt" and keeps the subtraction from wrapping on
    // shorter names. Case matters: "a.TXT" gives false.
    return fileName.size() > extension.size() &&
           fileName.compare(fileName.size() - extension.size(), extension.size(), extension) == 0;
}

void NoteTxtChangedNames(const ZEFA::KBX::ItemList& items) {
    std::vector<std::string> names;
    // A null item counts as an empty name, which neither search matches.
    for (const auto& item : items)
        names.push_back(item ? item->name() : std::string());
    const auto blanked = std::find_if(names.begin(), names.end(), [](const std::string& name) {
        return std::any_of(name.begin(), name.end(), ZEFA::TXT::writtenAsUnderscore);
    });
    if (blanked != names.end()) {
        std::string read = *blanked;
        std::replace_if(read.begin(), read.end(), ZEFA::TXT::writtenAsUnderscore, '_');
        noteChangedName("txt_blanks",
                        "An items .txt writes each blank of a name as \"_\", so names with blanks read back "
                        "changed.",
                        *blanked, read);
    }
    // The whole name must match: "nil 2" concerns only the blank search above.
    if (std::find(names.begin(), names.end(), ZEFA::TXT::emptyText) != names.end())
        noteChangedName("txt_nil",
                        "An items .txt writes an empty name as \"nil\", so a name \"nil\" reads back empty.",
                        std::string(ZEFA::TXT::emptyText), "");
}
