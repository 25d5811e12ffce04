#pragma once
// What an export's file does not keep of names, said once for each kind of loss after the export. An
// items .txt writes each blank of a text as "_" and the empty text as "nil" (the format's rules), so a
// name with a blank reads back changed ("Set A & B" as "Set_A_&_B") and a name "nil" reads back empty. A
// workbook reads a cell of blanks alone as an empty one, so a name of blanks alone reads back as none,
// holds an item's turns, fragility and freezing as the items table shows them, and a vehicle without the
// texts of its card.

#include <cstdint>
#include <string>

namespace ZEFA::KBX {
class ItemList;
}

// Whether an export writes the file as a .txt: its name ends in ".txt".
bool isTxtFileName(const std::string& fileName);

// After the items were exported to a .txt: when a name holds a blank, one message naming the first such
// name as it reads back, and the files that keep names; when a name is "nil", one more.
void NoteTxtChangedNames(const ZEFA::KBX::ItemList& items);

// After a table was exported to a workbook that holds a name of blanks alone: one message naming the
// first such name's cell (its place in the table) and the files that keep names.
void NoteWorkbookUnreadName(const std::string& place);

// After a table was exported to a workbook where a row holds what the workbook cannot (`table` the
// table's file kind): the vehicles' card texts, pictures, database ids and names in other languages
// (2); an item's turn rule beyond H-Fixed and L-Fixed, a box its kind hides holding a rule or a class,
// a side's own fragility, a freezing class (4). One message saying how the workbook reads back, naming
// the first such row or cell, and the files that keep them.
void NoteWorkbookUnheldValues(int8_t table, const std::string& place);
