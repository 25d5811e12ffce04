#pragma once
// What an item row of an items .txt holds that the program cannot mean, refused at the row's line as the
// data-file adapter refuses it at its element, and so never written by the items .txt export.

#include "framework/documents/TXT.h"

#include <string>

namespace ZEFA::KBX {

class ItemList;
class ItemType;

// The refusal of a row (TXT::rowCheck): a kind the files do not hold, a height without a width of a kind
// that packs one, a name holding a control character, a turn code beyond 3, two loads for the faces of
// one side and a floor code beyond 2, the first of them found; none for a row that is no item type.
ZEFA::TXT::RowRefusal itemRowRefusal(const ZEFA::IStorage& row);
// Why an items .txt cannot hold the rows (plain items, as storedItemList makes them): the first that its
// reader would refuse, by its number, with the refusal; empty when it holds them all.
std::string unheldTxtRow(const ItemList& rows);
// The sentence that refuses a type without a width of its own (ItemType::lacksOwnWidth), in either file.
std::string missingWidthText(const ItemType& type);

} // namespace ZEFA::KBX
