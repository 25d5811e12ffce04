#include "ui/main/TxtExportNote.h"

#include "engine/model/items/ItemList.h"
#include "framework/documents/TXT.h"
#include "framework/util/Escape.h"
#include "ui/alert_form/ShowAlert.h"

#include <algorithm>

bool isTxtFileName(const std::string& fileName) {
    constexpr std::string_view extension = ".txt";
    return fileName.size() > extension.size() &&
           fileName.compare(fileName.size() - extension.size(), extension.size(), extension) == 0;
}

void NoteTxtChangedNames(const ZEFA::KBX::ItemList& items) {
    for (const auto& item : items) {
        const std::string name = item ? item->name() : std::string();
        if (std::none_of(name.begin(), name.end(), ZEFA::TXT::writtenAsUnderscore))
            continue;
        std::string read = name;
        std::replace_if(read.begin(), read.end(), ZEFA::TXT::writtenAsUnderscore, '_');
        ShowProgramAlert(
            "txt_blanks",
            "An items .txt writes each blank of a name as \"_\", so names with blanks read back "
            "changed. Items files (.kbi) and workbooks (.xlsx) keep names as they are.",
            alertOk, "\"" + ZEFA::htmlEscape(name) + "\" reads back as \"" + ZEFA::htmlEscape(read) + "\"");
        return;
    }
}
