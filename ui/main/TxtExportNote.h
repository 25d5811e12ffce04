#pragma once
// What an items .txt does not keep: its rows write each blank of a text as "_" and the empty text as
// "nil" (the format's rules), so a name with a blank reads back changed ("Set A & B" as "Set_A_&_B") and
// a name "nil" reads back empty. An export there says so once for each.

#include <string>

namespace ZEFA::KBX {
class ItemList;
}

// Whether an export writes the file as a .txt: its name ends in ".txt".
bool isTxtFileName(const std::string& fileName);

// After the items were exported to a .txt: when a name holds a blank, one message naming the first such
// name as it reads back, and the files that keep names (.kbi, .xlsx); when a name is "nil", one more.
void NoteTxtChangedNames(const ZEFA::KBX::ItemList& items);
