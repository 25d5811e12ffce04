/*
 * Tells the user after an export which values the written file gives back changed. The check for
 * .txt files searches the item names itself, while the two workbook functions get a place the
 * caller has already found and only supply the text. Each message goes to ShowProgramAlert under a
 * key of its own kind of loss, with the first case found as its details. Names and places are
 * HTML-escaped on the way into the details.
 */
#include "ui/main/ExportNameNotes.h"

#include "engine/model/items/ItemList.h"
#include "framework/documents/TXT.h"
#include "framework/util/Escape.h"
#include "ui/alert_form/ShowAlert.h"

#include <algorithm>

namespace {

// One note of what an export's file does not keep of names, with the files that keep them.
void noteChangedName(const char* key, const std::string& text, const char* keptBy,
                     const std::string& details) {
    // The two texts are joined as they stand, so a keptBy text has to begin with a blank.
    ShowProgramAlert(key, text + keptBy, alertOk, details);
}

// How a name of an items .txt reads back.
std::string readBack(const std::string& name, const std::string& read) {
    // Without the escape a name such as "A<B" could be taken for markup in the message's details.
    return "\"" + ZEFA::htmlEscape(name) + "\" reads back as \"" + ZEFA::htmlEscape(read) + "\"";
}

// The files that keep the names an items .txt changes.
constexpr const char* keptByItemFiles =
    " Items files (.kbi) keep names as they are, and workbooks (.xlsx) every name but one of blanks alone.";

} // namespace

// The comparison minds case: "items.txt" passes and "items.TXT" does not. The size test keeps the
// start position from wrapping below zero for short names, and a file called just ".txt" does not
// count.
bool isTxtFileName(const std::string& fileName) {
    constexpr std::string_view extension = ".txt";
    return fileName.size() > extension.size() &&
           fileName.compare(fileName.size() - extension.size(), extension.size(), extension) == 0;
}

void NoteTxtChangedNames(const ZEFA::KBX::ItemList& items) {
    std::vector<std::string> names;
    // A null entry stands as an empty name, which sets off neither of the checks below.
    for (const auto& item : items)
        names.push_back(item ? item->name() : std::string());
    // The test is the TXT format's own and serves again for the replacement below, so the message
    // shows the name under the format's rule: "Box A" reads back as "Box_A". The search stops at
    // the first such name, so many changed names still give one message.
    const auto blanked = std::find_if(names.begin(), names.end(), [](const std::string& name) {
        return std::any_of(name.begin(), name.end(), ZEFA::TXT::writtenAsUnderscore);
    });
    if (blanked != names.end()) {
        std::string read = *blanked;
        std::replace_if(read.begin(), read.end(), ZEFA::TXT::writtenAsUnderscore, '_');
        noteChangedName("txt_blanks",
                        "An items .txt writes each blank of a name as \"_\", so names with blanks read back "
                        "changed.",
                        keptByItemFiles, readBack(*blanked, read));
    }
    // Only a name that equals the text as a whole counts; "nil 2" does not. This check does not
    // depend on the one above, so one export can bring both messages.
    if (std::find(names.begin(), names.end(), ZEFA::TXT::emptyText) != names.end())
        noteChangedName("txt_nil",
                        "An items .txt writes an empty name as \"nil\", so a name \"nil\" reads back empty.",
                        keptByItemFiles, readBack(std::string(ZEFA::TXT::emptyText), ""));
}

// The files named here cover items, vehicles and pallets, since this note is not bound to one
// table as keptByItemFiles is.
void NoteWorkbookUnreadName(const std::string& place) {
    noteChangedName("workbook_blanks",
                    "A workbook reads a cell of blanks alone as an empty one, so a name of blanks alone "
                    "reads back as none, and a row without a name takes a new row's.",
                    " The tables' own files (.kbi, .kbv, .kbp) keep names as they are.",
                    ZEFA::htmlEscape(place));
}

// Only the kinds 2 and 4 have a text; any other kind returns without a message.
void NoteWorkbookUnheldValues(int8_t table, const std::string& place) {
    if (table == 2)
        ShowProgramAlert("workbook_unheld_vehicle_texts",
                         "A workbook holds a vehicle as the vehicles table shows it: its card's texts, its "
                         "picture, its database id and its names in other languages are not written, and a "
                         "vehicle read back from it has none of them. Vehicles files (.kbv) keep them.",
                         alertOk, ZEFA::htmlEscape(place));
    else if (table == 4)
        ShowProgramAlert("workbook_unshown_item_values",
                         "A workbook holds an item's turns as the items table shows them, H-Fixed (the "
                         "height up) and L-Fixed (the length along the vehicle), its fragility as one number "
                         "and its freezing as a tick. A turn rule beyond these boxes (a height lying along "
                         "or across the vehicle, a length across it, a rule of the width) reads back as the "
                         "boxes give it, a side's own fragility as the length's, a freezing class as 1, and "
                         "a box the item's kind hides (a round item's L-Fixed, a bulk item's H-Fixed and "
                         "L-Fixed, a tare's Freeze) as cleared. Items files (.kbi) and items .txt keep them "
                         "as they are.",
                         alertOk, ZEFA::htmlEscape(place));
}
