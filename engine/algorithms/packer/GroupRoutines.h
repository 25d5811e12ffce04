#pragma once
// The group layer's two helpers: how many groups still have pieces to load, and what a pass added to a
// vehicle that was loaded before.

#include "engine/model/items/ItemList.h"

#include <map>

namespace ZEFA::KBX {

// Distinct group numbers (bits 0-11) among the entries of the range that are grouped under the
// algorithm's switches and still have pieces; entries without an item are passed over.
uint32_t countGroups(ItemList::Container::const_iterator first, ItemList::Container::const_iterator last,
                     const PackAlgParam& alg);
// Takes the amount's counts off the target, never below 0; every item of the amount becomes a key of
// the target. Returns the target.
ItemQMap& subtractItemQMap(ItemQMap& target, const ItemQMap& amount);

} // namespace ZEFA::KBX

namespace ZEFA::KBX {

class PackResultElement;

// The list still holds a piece: some entry's quantity is not 0 (no sum that could wrap around).
bool holdsPieces(const ItemList& items);
// The element has a vehicle and a pack manager.
bool isUsableElement(const PackResultElement* element);
// Packed sets of the element's manager; 0 without element or manager.
uint32_t packedSetsOf(const PackResultElement* element);
// The goods the element holds; empty without element.
ItemQMap packedContent(const PackResultElement* element);
// The goods the element holds beyond those of the loaded vehicle `base` (null: all of them).
ItemQMap addedContent(const PackResultElement* element, const PackResultElement* base);
// The list back to the snapshot, less what the element holds beyond what the loaded vehicle `base`
// held already (when the element is usable).
void settleGroupList(ItemList& items, const ItemQList& snapshot, const PackResultElement* element,
                     const PackResultElement* base);

// Items of groups of incompatible items (kinds 1 and 2), each with the first item, in serial order, that
// is the same member of its group (IItemType::isSameMember): what Run Add Pack adds to a group of the
// earlier task counts as the member it continues. Without an entry an item is a member of its own.
using SameMembers = std::map<ZEFA::Ptr<IItem>, ZEFA::Ptr<IItem>, ItemSerialLess>;
// The members among the loaded items and the list's.
SameMembers sameMembersOf(const ItemList& items, const ItemQMap& loaded, const PackAlgParam& alg);

// The cuts of a load's content to what the group kinds allow; true when the content changed.
bool fitGroupKind0(ItemQMap& content, const ItemList& items, const PackAlgParam& alg);
// The members of groups of whole sets (kind 0) taken out of a content.
void dropGroupKind0(ItemQMap& content, const PackAlgParam& alg);
bool fitGroupKind1(ItemQMap& content, const ItemList& items, const PackAlgParam& alg,
                   const SameMembers& same = {});
bool fitGroupKind2(ItemQMap& content, const PackAlgParam& alg, const SameMembers& same = {});
// What the kind-1 and kind-2 add steps offer the element, with their remaining pieces: of a group of
// kind 1 the members it holds and the others but one that stays out; of a group of kind 2 the one
// member it holds, or of a group it holds none of the member of the largest piece.
ItemQMap kind1Offer(const ItemQMap& loaded, const ItemList& items, const PackAlgParam& alg,
                    const SameMembers& same = {});
ItemQMap kind2Offer(const ItemQMap& loaded, const ItemList& items, const PackAlgParam& alg,
                    const SameMembers& same = {});
// What the kind-2 add step offers next, once the vehicle took none of the members `passed` offered it:
// of a group it still holds none of, the member of the largest piece not passed.
ItemQMap kind2NextOffer(const ItemQMap& loaded, const ItemList& items, const ItemQMap& passed,
                        const PackAlgParam& alg, const SameMembers& same = {});

} // namespace ZEFA::KBX
