/*
 * Packs bulk goods into tares by moving quantities between shared item objects. A TareRun takes
 * the tare types and the bulk out of an item list, TareNumbering::fillTares turns them into
 * numbered filled tares with fillTare, and append hands the combined tares to the list. Then
 * settle, or the destructor after an exception, puts tares and bulk back, with returnUnpacked
 * undoing the stock that filled tares took. Stock lives in the items themselves, so other holders
 * of those items see each change.
 */
#include "engine/algorithms/packer/TareRoutines.h"

#include <cmath>
#include <tuple>

namespace ZEFA::KBX {

bool isLargerVolume(const ZEFA::Ptr<IItem>& a, const ZEFA::Ptr<IItem>& b) {
    return a && b && a->volume() > b->volume();
}

uint32_t totalTareStock(const ItemList& list) {
    // The sum is 64 bits wide so that large stocks cannot wrap before the test: 3000000000 +
    // 2000000000 gives 5000000000 and returns countUnlimited. After the loop the sum is below that
    // mark, so the cast loses nothing.
    uint64_t sum = 0;
    for (const ZEFA::Ptr<IItem>& item : list) {
        if (!item || item->kind() != kindTare)
            continue;
        if (item->quantity() == countUnlimited)
            return countUnlimited;
        sum += item->quantity();
        if (sum >= countUnlimited)
            return countUnlimited;
    }
    return static_cast<uint32_t>(sum);
}

ItemQMap itemQMapOfKind(const ItemQMap& map, int8_t kind) {
    ItemQMap kept;
    for (const auto& [item, count] : map)
        if (item && item->kind() == kind)
            kept.emplace(item, count);
    return kept;
}

namespace {

// One tare's contents back to their items (taken from the bulk list, so each is found there once).
void giveBackOneTare(const TareItem& tare) {
    for (const ItemQPair& pair : tare.contents)
        if (pair.first)
            pair.first->setQuantity(pair.first->quantity() + pair.second);
}

} // namespace

ZEFA::Ptr<TareItem> fillTare(const ZEFA::Ptr<IItem>& tareType, const ItemList& bulk) {
    const ZEFA::Ptr<TareItem> tare(new TareItem(ZEFA::ptr_cast<IItem3d>(tareType)));
    // The tare's free volume, kept as the contents grow (as TareItem::freeVolume sums them).
    const double capacity = tare->tareVolume();
    double contents = 0.0;
    for (const ZEFA::Ptr<IItem>& item : bulk) {
        if (!item || item->quantity() == 0)
            continue;
        const long double volume = item->volume();
        // Written as a negation so that a NaN volume is skipped along with zero and negative ones;
        // the division below needs a positive volume.
        if (!(volume > 0))
            continue;
        // With capacity 10, five pieces of volume 3 give floor(3.33) = 3 placed and contents 9;
        // for pieces of volume 0.5 there is then 1 free and 2 fit. The clamp keeps rounding from
        // making the free volume negative.
        const double free = capacity - contents < 0.0 ? 0.0 : capacity - contents;
        const long double fits = std::floor(static_cast<long double>(free) / volume);
        // Compared before the cast, because a quotient too large for 32 bits must not be
        // converted.
        const uint32_t n = fits >= item->quantity() ? item->quantity() : static_cast<uint32_t>(fits);
        // Only placed pieces are listed: a tare into which nothing fits yields no filled tare.
        if (n == 0)
            continue;
        tare->contents.emplace_back(item, n);
        item->takeQuantity(n);
        // Pieces that are no IItem3d must fit the free volume too, but do not reduce it for the
        // items after them.
        if (ZEFA::fastCast<const IItem3d>(item.get()))
            contents += static_cast<double>(volume) * static_cast<double>(n);
    }
    if (tare->contents.empty())
        return nullptr;
    tare->replicate();
    return tare;
}

void returnUnpacked(ItemList& items, const ZEFA::Ptr<ItemList>& tares, const ZEFA::Ptr<ItemList>& bulk) {
    if ((!tares || tares->empty()) && (!bulk || bulk->empty()))
        return;
    for (auto entry = items.begin(); entry != items.end();) {
        if (!*entry) {
            ++entry;
            continue;
        }
        if (auto* tare = ZEFA::fastCast<TareItem>(entry->get())) {
            // A tare standing for 3 copies with 4 pieces of an item in each gives 3 back to its
            // type and 12 to the item.
            const uint32_t q = tare->quantity_value;
            if (tare->tare_value && q > 0) {
                const uint32_t stock = tare->tare_value->quantity();
                // Adding to the unlimited mark would wrap it round to a small finite stock.
                if (stock != countUnlimited)
                    tare->tare_value->setQuantity(stock + q);
                for (const ItemQPair& pair : tare->contents)
                    if (pair.first)
                        pair.first->setQuantity(pair.first->quantity() + q * pair.second);
                // Zeroed so that the same tare met again does not give its stock back twice.
                tare->quantity_value = 0;
            }
            entry = items.erase(entry);
            continue;
        }
        // An entry made of filled tares is only erased; stock returns through the TareItem entries
        // handled above.
        if (!itemQMapOfKind((*entry)->itemQMap(), kindFilledTare).empty())
            entry = items.erase(entry);
        else
            ++entry;
    }
}

uint32_t TareNumbering::numberTare(TareItem& tare) {
    // A new map entry starts at 0, which means not numbered yet. Two tares of one type and one of
    // another get 1, 2 and 1.
    uint32_t& number = tareNumbers[ZEFA::Ptr<TareItem>(&tare)];
    if (number == 0) {
        number = ++tareCounts[tare.tare_value];
        tare.index_value = number;
    }
    return number;
}

void TareNumbering::numberTares(const ItemQList& loaded) {
    for (const ItemQPair& pair : loaded)
        if (auto* tare = ZEFA::fastCast<TareItem>(pair.first.get()))
            numberTare(*tare);
}

ZEFA::Ptr<ItemList> TareNumbering::fillTares(const ZEFA::Ptr<ItemList>& tares,
                                             const ZEFA::Ptr<ItemList>& bulk) {
    const ZEFA::Ptr<ItemList> result(new ItemList);
    if (!tares || !bulk)
        return result;
    // The descending order is what lets the search for a smaller type below simply walk forward
    // from the current one.
    tares->sort(isLargerVolume);
    bulk->sort(isLargerVolume);
    auto current = tares->begin();
    // A type that was just filled is not stepped past, so it is tried again until its stock is
    // gone or nothing more fits.
    while (current != tares->end() && bulk->availableQuantity() != 0 && totalTareStock(*tares) != 0) {
        if (!*current || (*current)->quantity() == 0) {
            ++current;
            continue;
        }
        ZEFA::Ptr<TareItem> tare = fillTare(*current, *bulk);
        if (!tare) {
            ++current;
            continue;
        }
        // The last load, when it stands for one tare, goes into the smallest type that holds it all; a
        // replicated tare is kept as filled (its copies hold bulk that one smaller tare cannot).
        if (bulk->availableQuantity() == 0 && tare->quantity_value == 1) {
            // Say 10 pieces of volume 1 went into a tare of 20, with types of 12 and 5 after it.
            // They are given back, the 12 takes all 10 and becomes the choice, they are given back
            // again, and the 5 leaves pieces over, which ends the search with the 12.
            giveBackOneTare(*tare);
            for (auto smaller = std::next(current); smaller != tares->end(); ++smaller) {
                if (!*smaller || (*smaller)->quantity() == 0)
                    continue;
                const ZEFA::Ptr<TareItem> candidate = fillTare(*smaller, *bulk);
                if (!candidate)
                    continue;
                if (bulk->availableQuantity() != 0)
                    break;
                tare = candidate;
                giveBackOneTare(*candidate);
            }
            // The chosen tare already lists these pieces. What the trials gave back or left over
            // is wiped, or the outer loop would pack it again.
            bulk->clearQuantities();
        }
        // Charged after the trials, so the stock comes off the type finally chosen, once per copy.
        if (tare->tare_value && tare->tare_value->quantity() != countUnlimited)
            tare->tare_value->takeQuantity(tare->quantity_value);
        result->push_back(ZEFA::Ptr<IItem>(tare));
    }
    // Numbered only now, so that discarded candidates use up no numbers.
    for (const ZEFA::Ptr<IItem>& item : *result)
        if (auto* tare = ZEFA::fastCast<TareItem>(item.get()))
            numberTare(*tare);
    return result;
}

} // namespace ZEFA::KBX

namespace ZEFA::KBX {

TareRun::TareRun(const ZEFA::Ptr<ItemList>& list, bool giveBackTares) : items(list), giveBack(giveBackTares) {
    std::tie(tares, bulk) = items->extractKinds(kindTare, kindBulk);
}

TareRun::~TareRun() {
    if (settled)
        return;
    // Left by an exception: the filled tares made so far go back to stock, wherever they are.
    try {
        // Pending tares are not in the item list yet, so the call below would miss them; they are
        // given back whatever giveBack says.
        if (pending)
            ZEFA::KBX::returnUnpacked(*pending, tares, bulk);
        giveBackAndRestore();
    } catch (...) {
    }
}

void TareRun::append(const ZEFA::Ptr<ItemList>& combined) {
    if (combined)
        items->splice(items->end(), *combined);
    // The tares are in the item list now; still pending, they would be handled a second time by
    // the destructor.
    pending = nullptr;
}

void TareRun::settle() {
    // Set before the work, so that an exception from it does not make the destructor put tares and
    // bulk back again.
    settled = true;
    giveBackAndRestore();
}

void TareRun::giveBackAndRestore() {
    // Runs before the lists are put back, because returnUnpacked looks at both to decide whether
    // it has anything to do.
    if (giveBack)
        ZEFA::KBX::returnUnpacked(*items, tares, bulk);
    appendItemList(*items, tares);
    appendItemList(*items, bulk);
}

} // namespace ZEFA::KBX
