/*
 * Decides whether an item row can be kept in an items .txt or a task file and words the refusal
 * when it cannot. A refusal is a key with a sentence, and an empty key means the row passed; the
 * helper checks and itemRowRefusal all follow this convention. itemRowRefusal runs the checks in a
 * fixed order and stops at the first failure. unheldTxtRow puts a whole list through the same
 * function, so export and row check go by one set of rules.
 */
#include "engine/task/ItemRowCheck.h"

#include "engine/model/items/ItemList.h"
#include "engine/model/items/ItemType.h"
#include "engine/task/XMLAdapterKBX.h"
#include "framework/documents/ValueText.h"
#include "framework/util/CLocale.h"
#include "framework/util/OneLineText.h"
#include "framework/util/RealText.h"

namespace ZEFA::KBX {

namespace {

// Gives the item name the same form in every message, including one that is refused for a control
// character in that very name.
std::string shownName(const ItemType& type) {
    return ZEFA::shownValueText(type.name_value);
}

// The first side's turn code above the highest one meant.
ZEFA::TXT::RowRefusal turnCodeRefusal(const ItemType& type) {
    // The bound of 3 holds even if dim() is larger. Columns are counted from 1 in the message, so
    // a bad code at axis 1 is reported as "dir_restrict[2]".
    for (uint16_t axis = 0; axis < type.dim() && axis < 3; ++axis)
        if (type.dir_restrict_value[axis] > ItemType::highestTurnCode)
            return {
                "KBX_TurnCodeUnknown",
                ZEFA::formatC("Turn code %u of column \"dir_restrict[%u]\" of item \"%s\" is not 0 (x), 1 "
                              "(y), 2 (z) or 3 (any turn).",
                              static_cast<unsigned>(type.dir_restrict_value[axis]), axis + 1u,
                              shownName(type).c_str())};
    return {};
}

// A name holding a control character (not a tab or a line break), which a task file writes as "?".
ZEFA::TXT::RowRefusal controlCharacterRefusal(const ItemType& type) {
    const size_t at = ZEFA::firstControlCharacter(type.name_value);
    if (at == std::string::npos)
        return {};
    // The cast to unsigned char keeps a byte above 127 from becoming negative where char is
    // signed.
    return {
        "KBX_NameControlCharacter",
        ZEFA::formatC("Item \"%s\" holds %s, which a task file cannot hold.", shownName(type).c_str(),
                      ZEFA::controlCharacterName(static_cast<unsigned char>(type.name_value[at])).c_str())};
}

// Two loads for the two faces of one side, which the task files and the items table hold as one (any
// load below 0 is none).
ZEFA::TXT::RowRefusal faceLoadsRefusal(const ItemType& type) {
    // Folds each value that is not 0 or more into -1.0, so -1 and -5 compare as equal, while 0
    // stays a load of its own and differs from none.
    const auto load = [&type](unsigned face) {
        return type.press_value[face] >= 0.0 ? type.press_value[face] : -1.0;
    };
    // Faces pair up as 0 and 1, 2 and 3, 4 and 5. With 500 on face 0 and -1 on face 1 the row is
    // refused, naming "press[1]" and "press[2]" and showing the raw values, not the folded ones.
    for (unsigned face = 0; face < 6; face += 2)
        if (load(face) != load(face + 1))
            return {
                "KBX_FaceLoadsDiffer",
                ZEFA::formatC("Columns \"press[%u]\" and \"press[%u]\" of item \"%s\" hold the loads %s and "
                              "%s, which the items table and the task files cannot hold: they hold one load "
                              "for both faces of a side.",
                              face + 1, face + 2, shownName(type).c_str(),
                              ZEFA::shortestRealText(type.press_value[face]).c_str(),
                              ZEFA::shortestRealText(type.press_value[face + 1]).c_str())};
    return {};
}

} // namespace

// Only words the sentence; the caller must have tested lacksOwnWidth() first.
std::string missingWidthText(const ItemType& type) {
    return ZEFA::formatC("Item \"%s\" of kind \"%s\" has a height of %u and no width; only a round item "
                         "(\"cyl\") is stored without one.",
                         shownName(type).c_str(), XMLAdapterKBX::itemKindName(type.kind()).c_str(),
                         static_cast<unsigned>(type.size_value[2]));
}

ZEFA::TXT::RowRefusal itemRowRefusal(const ZEFA::IStorage& row) {
    const auto* type = ZEFA::fastCast<const ItemType>(&row);
    if (!type)
        return {};
    // The kind comes first because the width message below names it.
    if (!ItemType::knownStoredKind(type->kind_value))
        return {"KBX_ItemKindUnknown",
                ZEFA::formatC("Item kind %u of item \"%s\" is none the files hold: 0 box, 1 cyl, 2 tare, 3 "
                              "bulk or 65436 (a kind without a name).",
                              static_cast<unsigned>(type->kind_value), shownName(*type).c_str())};
    if (type->lacksOwnWidth())
        return {"KBX_ItemWidthMissing", missingWidthText(*type)};
    if (ZEFA::TXT::RowRefusal control = controlCharacterRefusal(*type); !control.key.empty())
        return control;
    if (ZEFA::TXT::RowRefusal turn = turnCodeRefusal(*type); !turn.key.empty())
        return turn;
    if (ZEFA::TXT::RowRefusal loads = faceLoadsRefusal(*type); !loads.key.empty())
        return loads;
    if (type->only4bottom_value > ItemType::highestFloorCode)
        return {"KBX_NumberOutOfRange",
                ZEFA::formatC("Number '%u' of column \"only4bottom\" of item \"%s\" lies outside 0 to %u.",
                              static_cast<unsigned>(type->only4bottom_value), shownName(*type).c_str(),
                              static_cast<unsigned>(ItemType::highestFloorCode))};
    // Callers test the key and not the text, so an accepted row must leave the key empty.
    return {};
}

std::string unheldTxtRow(const ItemList& rows) {
    uint32_t number = 0;
    for (const ZEFA::Ptr<IItem>& item : rows) {
        // Counted before any test, so the first row is 1 and rows that are no IStorage still take
        // a number.
        ++number;
        const auto* row = ZEFA::fastCast<const ZEFA::IStorage>(item.get());
        const ZEFA::TXT::RowRefusal refusal = row ? itemRowRefusal(*row) : ZEFA::TXT::RowRefusal{};
        if (!refusal.key.empty())
            return ZEFA::formatC(
                "Row %u cannot be written to an items .txt, which would not read it back: %s",
                static_cast<unsigned>(number), refusal.text.c_str());
    }
    return {};
}

} // namespace ZEFA::KBX
