/*
 * Answers an item's questions for a loaded pallet by combining the pallet type with values its
 * result element has worked out for the load. Most answers start from palletType, which is null
 * without an element or with another kind of vehicle, and then fall back to a neutral value. Sizes
 * along the floor come from the pan and the load space, and loadInset links the two. For a placed
 * pallet, frameOf describes how it lies, and turn uses that to carry top faces and load boxes into
 * the surrounding load space. Pallets on pallets are handled by recursion.
 */
#include "engine/model/results/PalletItem.h"

#include "engine/model/items/ItemList.h"
#include "framework/genetic/BaseState.h"
#include "framework/storage/FieldClone.h"

#include <algorithm>

namespace ZEFA::KBX {

PalletItem::PalletItem(const ZEFA::Ptr<PackResultElement>& element)
    : res_value(element), quantity_value(element ? element->quantity() : 0), pan_footprint(true) {}

// A non-null result also proves that `res_value` is set, which size and only4bottom rely on when
// they use it without a test of their own.
ZEFA::Ptr<PalletVehicle> PalletItem::palletType() const {
    return res_value ? ZEFA::ptr_cast<PalletVehicle>(res_value->vehicle()) : nullptr;
}

double PalletItem::fillRatio() const {
    const ZEFA::Ptr<PalletVehicle> pallet = palletType();
    if (!res_value || !pallet)
        return 0.0;
    const double v =
        static_cast<double>(size(0)) * static_cast<double>(size(1)) * static_cast<double>(size(2));
    if (v <= 0.0)
        return 0.0;
    // Net volume of the goods plus the pan, over the outer box. Where the sum exceeds the box, the
    // share is held at 1.0.
    const double filled = res_value->netVolume() + static_cast<double>(pallet->panVolume());
    return filled > v ? 1.0 : filled / v;
}

double PalletItem::mass() const {
    const ZEFA::Ptr<PalletVehicle> pallet = palletType();
    return pallet ? pallet->panMass() + res_value->settledLoad().mass : 0.0;
}

double PalletItem::price(const PackAlgParam& alg) const {
    return res_value && !switchedOff(alg, swPrice) ? res_value->settledLoad().price : 0.0;
}

// Packs two orders into one number: a load with orders 3 and 5 gives 5 * 10000 + 3 = 50003. Items
// without an order are left out.
uint32_t PalletItem::order(const PackAlgParam& alg) const {
    if (!res_value)
        return 0;
    uint32_t largest = 0, smallest = UINT32_MAX;
    for (const auto& [item, count] : res_value->placedItemQMap()) {
        if (!item)
            continue;
        const uint32_t order = item->order(alg);
        if (order == noOrder)
            continue;
        largest = std::max(largest, order);
        smallest = std::min(smallest, order);
    }
    // This also catches a load in which nothing has an order: `smallest` is still UINT32_MAX,
    // becomes 0, and the result is 0.
    if (smallest > 10000)
        smallest = 0;
    return largest * 10000 + smallest;
}

uint32_t PalletItem::pieceCount() const {
    uint32_t sum = 0;
    if (res_value)
        for (const auto& entry : res_value->placedItemQMap())
            sum += entry.second;
    return sum;
}

uint32_t PalletItem::elementCount() const {
    return res_value ? static_cast<uint32_t>(res_value->placedItemQMap().size()) : 0;
}

// Unlike pieceCount, which adds up placed counts, this asks the item of each box how many pieces
// it stands for, so a carried pallet adds its whole load.
uint32_t PalletItem::baseItemCount() const {
    if (!res_value || !res_value->pset_value)
        return 0;
    uint32_t sum = 0;
    const IPackManager& manager = *res_value->pset_value;
    for (auto set = manager.begin(), stop = manager.end(); set != stop; ++set) {
        if (!*set)
            continue;
        for (auto position = (*set)->begin(), last = (*set)->end(); position != last; ++position)
            if (*position)
                if (const ZEFA::Ptr<IItem> item = (*position)->item())
                    sum += item->pieceCount();
    }
    return sum;
}

uint32_t PalletItem::minSide() const {
    const ZEFA::Ptr<PalletVehicle> pallet = palletType();
    return pallet ? std::min(pallet->panSize(0), pallet->panSize(1)) : 0;
}

void PalletItem::addContentsToItemQMap(ItemQMap& map, const uint32_t& factor) const {
    if (res_value)
        res_value->addContents(map, factor, PackResultElement::SetPosition());
}

void PalletItem::addContentsToItemQList(ItemQList& list, const uint32_t& factor) const {
    if (res_value)
        res_value->addContentsToQList(list, factor);
}

bool PalletItem::isEquivalent(const ZEFA::Ptr<IItem>& other, const PackAlgParam& alg) const {
    const auto* pallet = ZEFA::fastCast<const PalletItem>(other.get());
    return pallet && res_value && pallet->res_value == res_value;
}

Point3d PalletItem::massCenter() const {
    if (!res_value)
        return Point3d();
    // The load's centre is moved by the inset and then measured from the middle of the box. With a
    // size of 1200, an inset of 20 and a load centre at 500, the result is 500 + 20 - 600 = -80.
    // In height the inset is 0.
    Point3d centre = res_value->settledLoad().massCentre;
    for (uint16_t axis = 0; axis < 3; ++axis)
        centre[axis] += static_cast<double>(loadInset(axis)) - static_cast<double>(size(axis) >> 1);
    return centre;
}

const LoadTop& PalletItem::loadTop() const {
    // One shared empty value lets the method return a reference even without an element.
    static const LoadTop none;
    return res_value ? res_value->loadTop() : none;
}

double PalletItem::maxLoad(const uint16_t& face, const PackAlgParam& alg) const {
    const ZEFA::Ptr<PalletVehicle> pallet = palletType();
    if (!pallet || face != 5)
        return 0.0;
    const double own = pallet->maxPress();
    const double pressure = switchedOff(alg, swItemPress) ? -1.0 : loadTop().pressure;
    // A negative pressure means the load sets no limit, so the pallet type's own value stands,
    // which may itself be negative for unlimited.
    if (pressure < 0.0)
        return own;
    // The even pressure the load's top takes, over the load space.
    const double load =
        pressure * static_cast<double>(pallet->size(0)) * static_cast<double>(pallet->size(1));
    // An unlimited pallet type must not enter the minimum, as its negative value would win over
    // the load's limit.
    return own < 0.0 ? load : std::min(own, load);
}

double PalletItem::pressPerArea(const uint16_t& face, const PackAlgParam& alg) const {
    const double m = maxLoad(face, alg);
    // Unlimited has to be sorted out before the test for m <= 0, which would turn it into a pallet
    // that bears nothing.
    if (m == -1.0)
        return -1.0;
    if (m <= 0.0)
        return 0.0;
    // Faces 4 and 5 both give axis 2, so the area is that of the other two axes. It is taken from
    // the outer box, while maxLoad reckons with the load space.
    const uint16_t axis = face / 2;
    const double area = static_cast<double>(size((axis + 1) % 3)) * static_cast<double>(size((axis + 2) % 3));
    return area == 0.0 ? -1.0 : m / area;
}

uint32_t PalletItem::fragility(const uint16_t& axis, const PackAlgParam& alg) const {
    // Nothing may stand on a pallet lying on its side.
    if (axis != 2)
        return 1;
    if (switchedOff(alg, swFragility))
        return 0;
    const ZEFA::Ptr<PalletVehicle> pallet = palletType();
    if (!pallet || loadTop().carriesNothing)
        return 1;
    return pallet->fragility();
}

namespace {

// Matches by kind rather than by pointer and returns the first hit; null means the load has no
// such item. The pointer leads into the vector passed in.
const LoadTop::Stack* stackOf(const std::vector<LoadTop::Stack>& stacks, const IItem* item) {
    for (const LoadTop::Stack& s : stacks)
        if (s.item && s.item->isSameKind(item))
            return &s;
    return nullptr;
}

} // namespace

uint32_t PalletItem::countAlong(const ZEFA::Ptr<IItem>& item, const uint16_t& axis) const {
    // Only an item of the load, looked at upright, is answered from the stacks. The pallet itself
    // and the other axes take the general rule, which a lookup among its own load would miss.
    if (axis != 2 || item.get() == static_cast<const IItem*>(this))
        return IItem3d::countAlong(item, axis);
    const LoadTop::Stack* stack = stackOf(loadStacks(), item.get());
    return stack ? stack->layers : 0;
}

uint32_t PalletItem::fragilityOf(const ZEFA::Ptr<IItem>& item, const uint16_t& axis,
                                 const PackAlgParam& alg) const {
    if (axis != 2 || item.get() == static_cast<const IItem*>(this))
        return IItem3d::fragilityOf(item, axis, alg);
    if (switchedOff(alg, swFragility))
        return 0;
    const LoadTop::Stack* stack = stackOf(loadStacks(), item.get());
    return stack ? stack->fragility : 0;
}

uint32_t PalletItem::only4bottom(const PackAlgParam& alg) const {
    if (switchedOff(alg, swOnly4bottom))
        return 0;
    const ZEFA::Ptr<PalletVehicle> pallet = palletType();
    if (!pallet)
        return 1;
    // A piece of the load that may stand only on the floor keeps its pallet there too.
    if (pallet->only4bottom() == 0 && res_value->settledLoad().floorOnly)
        return 1;
    return pallet->only4bottom();
}

// With `pan_footprint`, a pan of 1200 and a load space of 1160 give 1200, while an overhanging
// load space of 1260 gives 1260. Without it the load space counts alone.
uint32_t PalletItem::size(const uint16_t& axis) const {
    const ZEFA::Ptr<PalletVehicle> pallet = palletType();
    if (!pallet || axis > 2)
        return 0;
    if (axis == 2)
        return pallet->panHeight() + static_cast<uint32_t>(res_value->settledLoad().height);
    // The pan, or the load space where the load may overhang it.
    return pan_footprint ? std::max(pallet->panSize(axis), pallet->size(axis)) : pallet->size(axis);
}

int32_t PalletItem::loadInset(const uint16_t& axis) const {
    const ZEFA::Ptr<PalletVehicle> pallet = palletType();
    if (!pallet || axis > 1)
        return 0;
    // The unsigned difference cannot go below zero, because size never returns less than the load
    // space on a floor axis. 1200 against 1160 gives 20; an odd difference is rounded down.
    return static_cast<int32_t>((size(axis) - pallet->size(axis)) / 2);
}

std::optional<PalletItem::Frame> PalletItem::frameOf(const IBoxPos3d& placed) const {
    const uint16_t crank = placed.crank();
    // Standing on its pan only.
    if (!Crank3d::isValid(crank) || Crank3d::bottomFace(crank) != 4)
        return std::nullopt;
    Frame frame{};
    for (uint16_t w = 0; w < 2; ++w) {
        // `w` is an axis of the surrounding space and `along[w]` the pallet's own axis lying
        // there. Inset and length must be asked for the pallet's axis, or a pallet turned by a
        // quarter would get them swapped.
        frame.along[w] = Crank3d::itemAxis(crank, w);
        frame.back[w] = Crank3d::sense(crank, w) < 0;
        frame.start[w] = placed.nearCoord(w) + loadInset(frame.along[w]);
    }
    const ZEFA::Ptr<PalletVehicle> pallet = palletType();
    for (uint16_t w = 0; w < 2; ++w)
        frame.length[w] = static_cast<int32_t>(pallet ? pallet->size(frame.along[w]) : 0);
    frame.start[2] = placed.nearCoord(2) + static_cast<int32_t>(pallet ? pallet->panHeight() : 0);
    return frame;
}

void PalletItem::turn(const Frame& frame, const int32_t lo[2], const int32_t hi[2], int32_t outLo[2],
                      int32_t outHi[2]) {
    for (uint16_t w = 0; w < 2; ++w) {
        // For an axis running back, the ends are mirrored and change places, which keeps lo below
        // hi: with length 1000, the stretch 100 to 300 becomes 700 to 900. Input and output must
        // be separate arrays, since a quarter turn reads axis 1 while axis 0 is written.
        const int32_t a = lo[frame.along[w]], b = hi[frame.along[w]];
        outLo[w] = frame.start[w] + (frame.back[w] ? frame.length[w] - b : a);
        outHi[w] = frame.start[w] + (frame.back[w] ? frame.length[w] - a : b);
    }
}

void PalletItem::addTopFaces(const IBoxPos3d& placed, std::vector<TopFace>& out) const {
    const std::optional<Frame> frame = frameOf(placed);
    if (!frame)
        return;
    for (const TopFace& face : loadTop().faces) {
        TopFace turned{};
        turn(*frame, face.lo, face.hi, turned.lo, turned.hi);
        turned.disc = face.disc;
        out.push_back(turned);
    }
}

// Boxes are first gathered in `load`, in this pallet's load space, and turned into the outer space
// only at the end. A failure on the way therefore leaves `out` as it was.
bool PalletItem::addLoadPieces(const IBoxPos3d& placed, std::vector<LoadPiece>& out, size_t bound) const {
    const std::optional<Frame> frame = frameOf(placed);
    if (!frame || !res_value)
        return false;
    // The load's boxes in the pallet's load space, those of the pallets it carries in theirs.
    std::vector<LoadPiece> load;
    BoxPosList positions;
    res_value->collectSteps(positions, 0);
    for (const ZEFA::Ptr<IBoxPos>& position : positions)
        for (const ZEFA::Ptr<IBoxPos>& leaf : position ? position->leaves() : BoxPosList()) {
            const auto* box = ZEFA::fastCast<const IBoxPos3d>(leaf.get());
            // Exactly `bound` boxes still pass; the next one fails the call.
            if (!box || load.size() >= bound)
                return false;
            LoadPiece piece{leaf, {}, {}};
            for (uint16_t k = 0; k < 3; ++k) {
                piece.lo[k] = box->nearCoord(k);
                piece.hi[k] = box->farCoord(k);
            }
            load.push_back(piece);
            // The carried pallet's own box stays in the list, followed by its pieces. It gets only
            // the remaining allowance: with a bound of 10 and 4 gathered, 6. Its pieces arrive in
            // this pallet's load space, so the loop below turns them once more with the rest.
            if (const PalletItem* carried = loadedPallet(*box))
                if (!carried->addLoadPieces(*box, load, bound - load.size()))
                    return false;
        }
    for (const LoadPiece& piece : load) {
        LoadPiece laid = piece;
        // turn sets the two floor axes only; height is never mirrored, so it is just raised by the
        // start above the pan.
        turn(*frame, piece.lo, piece.hi, laid.lo, laid.hi);
        laid.lo[2] = frame->start[2] + piece.lo[2];
        laid.hi[2] = frame->start[2] + piece.hi[2];
        out.push_back(laid);
    }
    return true;
}

bool PalletItem::setResValue(const ZEFA::Ptr<ZEFA::Root>& ref) {
    auto* element = ZEFA::fastCast<PackResultElement>(ref.get());
    // A null reference passes and clears the element, while an object of another type is refused
    // and the present element kept. The quantity is not adjusted.
    if (ref && !element)
        return false;
    res_value = element;
    return true;
}

// A box that is not three-dimensional holds no loaded pallet and gives null.
const PalletItem* loadedPallet(const IBoxPos& box) {
    const auto* placed = ZEFA::fastCast<const IBoxPos3d>(&box);
    return placed ? loadedPallet(*placed) : nullptr;
}

const PalletItem* loadedPallet(const IBoxPos3d& box) {
    const ZEFA::Ptr<IItem> item = box.item();
    return item ? item->palletItem() : nullptr;
}

ZEFA_STORAGE_DEFINE(PalletItem)
ZEFA_CLONE_DEFINE(PalletItem)

// The item list's pallet checks stand here, beside the type they look for.
bool ItemList::hasPalletItems() const {
    return std::any_of(begin(), end(), [](const ZEFA::Ptr<IItem>& item) {
        return ZEFA::fastCast<PalletItem>(item.get()) != nullptr;
    });
}

// Empty entries are skipped, and at least one pallet is required: an empty list, or one of nulls
// only, gives false.
bool ItemList::allPalletItems() const {
    bool any = false;
    for (const ZEFA::Ptr<IItem>& item : *this) {
        if (!item)
            continue;
        if (!ZEFA::fastCast<PalletItem>(item.get()))
            return false;
        any = true;
    }
    return any;
}

} // namespace ZEFA::KBX
