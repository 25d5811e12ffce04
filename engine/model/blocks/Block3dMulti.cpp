/*
 * Joins two items end to end along block axis 0, each turned by its own crank code, and answers
 * for the pair as for one item. A typical query turns the block's axis or face into that of each
 * part, asks both parts and merges the answers: sums along axis 0, and the larger or stricter
 * value elsewhere. The parts may be blocks themselves, so such queries descend through nested
 * blocks. placedParts() settles order and position in the world for both the mass centre and the
 * expansion, and needs both parts present.
 */
#include "engine/model/blocks/Block3dMulti.h"

#include "engine/model/blocks/BlockParts.h"
#include "engine/model/blocks/CrankText.h"
#include "engine/model/boxes/BoxPos3dImpl.h"
#include "engine/model/items/ItemList.h"
#include "framework/logging/BaseState.h"
#include "framework/storage/FieldClone.h"

#include <algorithm>

namespace ZEFA::KBX {

namespace {

constexpr double noLimit = -1.0;

// Area of face f of an item: the product of its two other sides.
double faceArea(const IItem3d& item, uint16_t f) {
    // Faces 2k and 2k + 1 bound axis k, so face 3 gives axis 1 and the sides along axes 2 and 0.
    // Converting before multiplying keeps large sides from wrapping in 32 bits.
    const uint16_t k = f / 2;
    return static_cast<double>(item.size((k + 1) % 3)) * static_cast<double>(item.size((k + 2) % 3));
}

// The limit b less the load of `mass` spread over `area`; b itself when the area is 0.
double lessLoad(double b, double mass, double area) {
    return area == 0.0 ? b : b - mass / area;
}

// Whole blocks of these contents the stock of each elementary item allows.
uint32_t wholeBlocks(const ItemQMap& contents) {
    // The scarcest element decides: stocks of 10 and 8 with 3 and 2 needed per block allow 3 and
    // 4, so 3. Contents with nothing to count leave countUnlimited.
    uint32_t result = countUnlimited;
    for (const auto& [element, count] : contents) {
        if (!element || count == 0)
            continue;
        result = std::min(result, element->quantity() / count);
    }
    return result;
}

// The smaller of two limits, where -1.0 is none.
double tighter(double a, double b) {
    // A plain minimum would choose -1.0 over a real limit, so the missing limit is sorted out
    // first.
    if (a == noLimit)
        return b;
    if (b == noLimit)
        return a;
    return std::min(a, b);
}

} // namespace

Block3dMulti::Block3dMulti(const ZEFA::Ptr<IItem3d>& part1, uint16_t crank1, const ZEFA::Ptr<IItem3d>& part2,
                           uint16_t crank2)
    : item_value1(part1), crank_value1(crank1), item_value2(part2), crank_value2(crank2) {}

uint16_t Block3dMulti::composeCrank(const uint16_t& block, const uint16_t& part) const {
    // The qualifier is needed: inside the class the bare name finds this member, which would call
    // itself without end.
    return KBX::composeCrank(block, part);
}

std::string Block3dMulti::name() const {
    return "(" + (item_value1 ? item_value1->name() : std::string()) + "<" + std::to_string(crank_value1) +
           "-" + std::to_string(crank_value2) + ">" + (item_value2 ? item_value2->name() : std::string()) +
           ")";
}

double Block3dMulti::mass() const {
    if (!complete())
        return 0.0;
    return static_cast<double>(static_cast<long double>(item_value1->mass()) +
                               static_cast<long double>(item_value2->mass()));
}

uint32_t Block3dMulti::quantity() const {
    // Counting goes through the combined contents, not through each part's own quantity, because
    // both parts may use the same element: a stock of 7 with one piece in each part makes 3
    // blocks, not 7.
    return complete() ? wholeBlocks(itemQMap()) : 0;
}

uint32_t Block3dMulti::stackQuantity(const IItem3d& part1, const IItem3d& part2) {
    // Gives the count quantity() would give for these two parts without building a block. One
    // shared map adds up the elements they have in common.
    ItemQMap contents;
    part1.addToItemQMap(contents, 1);
    part2.addToItemQMap(contents, 1);
    return wholeBlocks(contents);
}

double Block3dMulti::fillRatio() const {
    if (!complete())
        return 0.0;
    // The local variable hides the member function of the same name, hence this->. The parts are
    // weighted by volume: 600 filled to 1.0 and 200 filled to 0.5 in a block of 1000 give 0.7.
    const long double volume = this->volume();
    if (volume == 0.0L)
        return 0.0;
    const long double filled =
        item_value1->fillRatio() * item_value1->volume() + item_value2->fillRatio() * item_value2->volume();
    return static_cast<double>(filled / volume);
}

double Block3dMulti::price(const PackAlgParam& alg) const {
    return complete() ? item_value1->price(alg) + item_value2->price(alg) : 0.0;
}

void Block3dMulti::takeQuantity(const uint32_t& n) {
    if (!complete())
        return;
    // An item sitting in both slots is asked twice, which matches the two pieces of it in each
    // block.
    item_value1->takeQuantity(n);
    item_value2->takeQuantity(n);
}

uint32_t Block3dMulti::color() const {
    if (!complete())
        return colorWhite;
    const uint32_t c1 = item_value1->color(), c2 = item_value2->color();
    uint32_t result = 0;
    // Each of the three low bytes is averaged on its own so that no carry spills into the next: FF
    // and 00 give 7F. The top byte stays 0.
    for (int k = 0; k < 3; ++k) {
        const uint32_t mean = (((c1 >> (8 * k)) & 0xFF) + ((c2 >> (8 * k)) & 0xFF)) / 2;
        result |= mean << (8 * k);
    }
    return result;
}

uint16_t Block3dMulti::dirRestrict(const uint16_t& axis, const PackAlgParam& alg) const {
    if (!complete() || axis > 2)
        return 3;
    const uint16_t r1 = item_value1->dirRestrict(blockPartAxis(crank_value1, axis), alg);
    const uint16_t r2 = item_value2->dirRestrict(blockPartAxis(crank_value2, axis), alg);
    // Code 3 gives way to the other part's code, and equal codes stand. Two different codes other
    // than 3 cannot both be met and give 4, so 3 with 2 gives 2, and 1 with 2 gives 4.
    if (r1 == 3)
        return r2;
    if (r2 == 3 || r1 == r2)
        return r1;
    return 4;
}

uint32_t Block3dMulti::fragility(const uint16_t& axis, const PackAlgParam& alg) const {
    if (!complete() || axis > 2)
        return 0;
    // A 0 from either part makes the result 0 here, whereas fragilityOf() skips a 0 and takes the
    // other part's value.
    return std::min(item_value1->fragility(blockPartAxis(crank_value1, axis), alg),
                    item_value2->fragility(blockPartAxis(crank_value2, axis), alg));
}

uint32_t Block3dMulti::countAlong(const ZEFA::Ptr<IItem>& element, const uint16_t& axis) const {
    if (!complete() || axis > 2)
        return 0;
    const uint32_t c1 = item_value1->countAlong(element, blockPartAxis(crank_value1, axis));
    const uint32_t c2 = item_value2->countAlong(element, blockPartAxis(crank_value2, axis));
    // Along the joint axis the pieces follow one another and add up; across it the parts lie side
    // by side with the same line, so the larger count holds.
    return axis == 0 ? c1 + c2 : std::max(c1, c2);
}

uint32_t Block3dMulti::fragilityOf(const ZEFA::Ptr<IItem>& element, const uint16_t& axis,
                                   const PackAlgParam& alg) const {
    if (!complete() || axis > 2)
        return 0;
    const uint32_t x1 = item_value1->fragilityOf(element, blockPartAxis(crank_value1, axis), alg);
    const uint32_t x2 = item_value2->fragilityOf(element, blockPartAxis(crank_value2, axis), alg);
    if (x1 == 0)
        return x2;
    if (x2 == 0)
        return x1;
    return std::min(x1, x2);
}

// Part 2 sits on part 1 along block axis 0; each part's own offset is turned with it.
Point3d Block3dMulti::massCenter() const {
    Point3d result;
    if (!complete() || mass() == 0.0)
        return result;
    const double m1 = item_value1->mass(), m2 = item_value2->mass();
    const double total = m1 + m2;
    if (total == 0.0)
        return result;
    const Point3d g1 = item_value1->massCenter(), g2 = item_value2->massCenter();
    const uint16_t c1 = crank_value1, c2 = crank_value2;
    // Across the stack the parts' offsets are averaged by mass. The sense flips the sign of an
    // offset whose axis the crank turns round.
    for (uint16_t k = 1; k < 3; ++k)
        result[k] = (blockPartSense(c1, k) * m1 * g1[blockPartAxis(c1, k)] +
                     blockPartSense(c2, k) * m2 * g2[blockPartAxis(c2, k)]) /
                    total;
    // Along the stack the centres are measured from part 1's outer end, then taken back to the
    // block's middle. Heights 100 and 50 with masses 3 and 1, both centred, give (3 * 50 + 1 *
    // 125) / 4 - 75 = -6.25, towards the heavier part 1.
    const double h1 = item_value1->size(blockPartAxis(c1, 0));
    const double h2 = item_value2->size(blockPartAxis(c2, 0));
    const double z1 = h1 / 2 + blockPartSense(c1, 0) * g1[blockPartAxis(c1, 0)];
    const double z2 = h1 + h2 / 2 + blockPartSense(c2, 0) * g2[blockPartAxis(c2, 0)];
    result[0] = (m1 * z1 + m2 * z2) / total - static_cast<double>(size(0)) / 2;
    return result;
}

// Face 0 is part 1's outer face, face 1 part 2's; what a part may carry on its joint face is less the
// other part's weight when the stack stands on that end.
double Block3dMulti::pressPerArea(const uint16_t& face, const PackAlgParam& alg) const {
    if (!complete() || face > 5)
        return noLimit;
    const IItem3d& p1 = *item_value1;
    const IItem3d& p2 = *item_value2;
    const uint16_t c1 = crank_value1, c2 = crank_value2;
    if (face == 0 || face == 1) {
        // The part whose outer face this is, and the part behind it.
        const IItem3d& front = face == 0 ? p1 : p2;
        const IItem3d& back = face == 0 ? p2 : p1;
        const uint16_t frontCode = face == 0 ? c1 : c2, backCode = face == 0 ? c2 : c1;
        const uint16_t outer = blockPartFace(frontCode, face);
        // The back part's face with the same block number is the one pressed against the front
        // part. If it bears 5 and the front part has mass 20 on an area of 10, 3 remain, and the
        // front part's own limit of 4 does not lower that.
        const double joint = back.pressPerArea(blockPartFace(backCode, face), alg);
        const double own = front.pressPerArea(outer, alg);
        if (joint == noLimit)
            return own;
        const double x = lessLoad(joint, front.mass(), faceArea(front, outer));
        return own == noLimit ? x : std::min(own, x);
    }
    // On a side face the load can rest on both parts, so the stricter limit holds for the whole
    // face.
    return tighter(p1.pressPerArea(blockPartFace(c1, face), alg),
                   p2.pressPerArea(blockPartFace(c2, face), alg));
}

bool Block3dMulti::isBottomFace(const uint16_t& face, const PackAlgParam& alg) const {
    if (!complete() || face > 5)
        return false;
    const IItem3d& p1 = *item_value1;
    const IItem3d& p2 = *item_value2;
    const uint16_t c1 = crank_value1, c2 = crank_value2;
    if (face == 0 || face == 1) {
        // The part on the floor and the one it carries.
        const IItem3d& lower = face == 0 ? p1 : p2;
        const IItem3d& upper = face == 0 ? p2 : p1;
        const uint16_t lowerCode = face == 0 ? c1 : c2, upperCode = face == 0 ? c2 : c1;
        // The upper part would stand off the floor, so a nonzero only4bottom() of it rules this
        // end out.
        if (upper.only4bottom(alg) != 0)
            return false;
        // The lower part's face towards the upper one must bear its weight: mass 30 on an area of
        // 10 presses with 3 and fails a limit of 2. A missing limit or an area of 0 skips the
        // test.
        const uint16_t joint = blockPartFace(lowerCode, 1 - face);
        const double v = lower.pressPerArea(joint, alg);
        const double area = faceArea(lower, joint);
        if (v != noLimit && area != 0.0 && upper.mass() / area > v)
            return false;
        return lower.isBottomFace(blockPartFace(lowerCode, face), alg) &&
               upper.isBottomFace(blockPartFace(upperCode, face), alg);
    }
    // Lying on a side, both parts touch the floor, so both must allow it.
    return p1.isBottomFace(blockPartFace(c1, face), alg) && p2.isBottomFace(blockPartFace(c2, face), alg);
}

uint32_t Block3dMulti::order(const PackAlgParam& alg) const {
    if (!complete())
        return noOrder;
    const uint32_t first = item_value1->order(alg);
    // Part 1's order takes precedence even if part 2 has a different one; part 2 is asked only
    // when part 1 has none.
    return first != noOrder ? first : item_value2->order(alg);
}

int32_t Block3dMulti::freezable(const PackAlgParam& alg) const {
    if (!complete())
        return 0;
    const int32_t f1 = item_value1->freezable(alg), f2 = item_value2->freezable(alg);
    // Negative only if both parts are; any other mix with a nonzero value gives 1, so -1 with 0
    // gives 1 and only 0 with 0 gives 0.
    if (f1 < 0 && f2 < 0)
        return -1;
    return f1 != 0 || f2 != 0 ? 1 : 0;
}

uint32_t Block3dMulti::packLevel(const PackAlgParam& alg) const {
    return complete() ? std::max(item_value1->packLevel(alg), item_value2->packLevel(alg)) : 0;
}

uint32_t Block3dMulti::only4bottom(const PackAlgParam& alg) const {
    if (!complete())
        return 0;
    const uint32_t o1 = item_value1->only4bottom(alg), o2 = item_value2->only4bottom(alg);
    // 1 outranks 2, and 2 outranks 0, whichever part it comes from.
    if (o1 == 1 || o2 == 1)
        return 1;
    return o1 == 2 || o2 == 2 ? 2 : 0;
}

uint32_t Block3dMulti::size(const uint16_t& axis) const {
    if (!complete() || axis > 2)
        return 0;
    const uint32_t s1 = item_value1->size(blockPartAxis(crank_value1, axis));
    const uint32_t s2 = item_value2->size(blockPartAxis(crank_value2, axis));
    // Parts of 100 and 50 along the joint axis, 80 and 120 across it, give 150 by 120.
    return axis == 0 ? s1 + s2 : std::max(s1, s2);
}

ZEFA::Ptr<ItemList> Block3dMulti::parts() const {
    // Both slots are listed as they stand, part 1 first, without the completeness test used
    // elsewhere, so an empty slot appears as a null entry.
    ZEFA::Ptr<ItemList> list(new ItemList);
    list->push_back(ZEFA::Ptr<IItem>(item_value1));
    list->push_back(ZEFA::Ptr<IItem>(item_value2));
    return list;
}

void Block3dMulti::fillItemList(ItemList& list) const {
    if (!complete())
        return;
    // Gathered apart from the caller's list so that sorting and removing repeats leave its earlier
    // entries alone. unique() drops only adjacent repeats, hence the sort before it. splice() then
    // moves the nodes over without copying.
    ItemList gathered;
    for (const ZEFA::Ptr<IItem3d>& part : {item_value1, item_value2}) {
        if (const auto* block = blockOf(part.get()))
            block->fillItemList(gathered);
        else
            gathered.push_back(ZEFA::Ptr<IItem>(part));
    }
    gathered.sort(ItemSerialLess());
    gathered.unique([](const ZEFA::Ptr<IItem>& a, const ZEFA::Ptr<IItem>& b) { return a.get() == b.get(); });
    list.splice(list.end(), gathered);
}

void Block3dMulti::addToItemQMap(ItemQMap& map, const uint32_t& factor) const {
    if (!complete())
        return;
    item_value1->addToItemQMap(map, factor);
    item_value2->addToItemQMap(map, factor);
}

void Block3dMulti::addToItemQList(ItemQList& list, const uint32_t& factor) const {
    if (!complete())
        return;
    item_value1->addToItemQList(list, factor);
    item_value2->addToItemQList(list, factor);
}

ZEFA::Ptr<ItemList> Block3dMulti::allParts() const {
    return twoItemAllParts(item_value1, item_value2);
}

uint32_t Block3dMulti::countOf(const ZEFA::Ptr<IItem>& element) const {
    uint32_t count = 0;
    for (const ZEFA::Ptr<IItem3d>& part : {item_value1, item_value2}) {
        // A part that is the element itself counts once and is not searched further; only other
        // blocks are descended into. A block missing a part returns 0 whatever was found.
        if (isSameItem(element, part.get()))
            ++count;
        else if (const auto* block = blockOf(part.get()))
            count += block->countOf(element);
    }
    return complete() ? count : 0;
}

uint32_t Block3dMulti::elementaryCount() const {
    if (!complete())
        return 0;
    uint32_t count = 0;
    for (const ZEFA::Ptr<IItem3d>& part : {item_value1, item_value2}) {
        const auto* block = blockOf(part.get());
        count += block ? block->elementaryCount() : 1;
    }
    return count;
}

uint32_t Block3dMulti::baseItemCount() const {
    return complete() ? item_value1->baseItemCount() + item_value2->baseItemCount() : 0;
}

uint32_t Block3dMulti::pieceCount() const {
    return complete() ? item_value1->pieceCount() + item_value2->pieceCount() : 0;
}

// The parts fill block axis 0 from the block's corner outwards: part 1 first unless the code turns
// that axis against its world axis.
std::array<Block3dMulti::PlacedPart, 2> Block3dMulti::placedParts(uint16_t crank,
                                                                  const Point3l& origin) const {
    // The world axis that shows block axis 0 decides who comes first. With lengths 100 and 50,
    // part 1 lies at 0 and part 2 at 100; if the axis is reversed, part 2 lies at 0 and part 1 at
    // 50.
    const uint16_t w = Crank3d::worldAxis(crank, 0);
    const bool reversed = Crank3d::sense(crank, w) < 0;
    const ZEFA::Ptr<IItem3d>& leading = reversed ? item_value2 : item_value1;
    const ZEFA::Ptr<IItem3d>& following = reversed ? item_value1 : item_value2;
    const uint16_t leadingCode = composeCrank(crank, reversed ? crank_value2 : crank_value1);
    const uint16_t followingCode = composeCrank(crank, reversed ? crank_value1 : crank_value2);
    const uint32_t extent = leading->size(Crank3d::itemAxis(leadingCode, w));
    // The entries point to this block's own item slots and hold no reference of their own, so they
    // must not outlive the block or a change of its parts.
    return {PlacedPart{&leading, leadingCode, origin},
            PlacedPart{&following, followingCode, origin.shifted(w, static_cast<int32_t>(extent))}};
}

Point3d Block3dMulti::placedMassCentre(uint16_t crank, const Point3l& origin) const {
    if (!complete())
        return IItem3d::placedMassCentre(crank, origin);
    Point3d moment;
    double total = 0.0;
    // Each part reports its centre in world coordinates, nested blocks included, so the
    // mass-weighted mean needs no further turning.
    for (const PlacedPart& part : placedParts(crank, origin)) {
        const IItem3d& item = **part.item;
        const double m = item.mass();
        moment += item.placedMassCentre(part.crank, part.origin) * m;
        total += m;
    }
    if (total == 0.0)
        return IItem3d::placedMassCentre(crank, origin);
    for (uint16_t axis = 0; axis < 3; ++axis)
        moment[axis] /= total;
    return moment;
}

uint32_t Block3dMulti::expandPosition(BoxPosList& list, const ZEFA::Ptr<IBoxPos3d>& placed,
                                      int32_t mode) const {
    if (!complete() || !placed)
        return 0;
    const std::array<PlacedPart, 2> parts = placedParts(placed->crank(), placed->pos());
    const ZEFA::Ptr<IBoxPos3d> positions[2] = {
        ZEFA::Ptr<IBoxPos3d>(new BoxPos3dImpl(*parts[0].item, parts[0].crank, parts[0].origin)),
        ZEFA::Ptr<IBoxPos3d>(new BoxPos3dImpl(*parts[1].item, parts[1].crank, parts[1].origin))};
    // Mode 0 opens one level only and gives exactly two positions, the part nearest the origin
    // first. Other modes pass themselves down, so a nested block adds its own contents in place of
    // its position.
    if (mode == 0) {
        list.push_back(ZEFA::Ptr<IBoxPos>(positions[0]));
        list.push_back(ZEFA::Ptr<IBoxPos>(positions[1]));
        return 2;
    }
    uint32_t count = 0;
    for (const ZEFA::Ptr<IBoxPos3d>& position : positions) {
        if (position->item()->isElementary()) {
            list.push_back(ZEFA::Ptr<IBoxPos>(position));
            ++count;
        } else {
            count += static_cast<uint32_t>(position->expand(list, mode));
        }
    }
    return count;
}

void Block3dMulti::copyInto(Block3dMulti& copy, ZEFA::CloneMap* map) const {
    // Both clones are made before the target is touched, so an exception while cloning leaves it
    // as it was. Both use the caller's map, which lets an item held in both slots stay one item in
    // the copy.
    ZEFA::Ptr<IItem3d> part1(item_value1 ? ZEFA::cloneAs<IItem3d>(item_value1.get(), map) : nullptr);
    ZEFA::Ptr<IItem3d> part2(item_value2 ? ZEFA::cloneAs<IItem3d>(item_value2.get(), map) : nullptr);
    copy.item_value1 = part1;
    copy.crank_value1 = crank_value1;
    copy.item_value2 = part2;
    copy.crank_value2 = crank_value2;
}

void Block3dMulti::dispose() {
    // Only the references are dropped; the crank codes keep their values.
    item_value1 = nullptr;
    item_value2 = nullptr;
}

bool Block3dMulti::setStoredItem1(const ZEFA::Ptr<ZEFA::Root>& ref) {
    // Storage hands the part back as a general Root reference; setItemSlot() does the assignment,
    // and its verdict is returned to the reader.
    return setItemSlot(item_value1, ref);
}

bool Block3dMulti::setStoredItem2(const ZEFA::Ptr<ZEFA::Root>& ref) {
    return setItemSlot(item_value2, ref);
}

ZEFA_STORAGE_DEFINE(Block3dMulti)
ZEFA_CLONE_DEFINE_INITIALISED(Block3dMulti)

} // namespace ZEFA::KBX
