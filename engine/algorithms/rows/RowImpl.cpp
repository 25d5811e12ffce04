/*
 * Holds the state shared by rows of one item, and answers from it and from whatever the row stands
 * on. bottom_value is a box or another row; bottomKinds() tells which, and the stack measures
 * recurse through it until they meet a box or nothing, so the chain must not loop. The box at the
 * foot of the stack supplies the loading axis and direction. Boxes in positions come from build():
 * grow() and copyRowInto() call it after changing the fields, trimLayers() and dropTopLayer() do
 * not.
 */
#include "engine/algorithms/rows/RowImpl.h"

#include "engine/model/results/LoadTop.h"

#include "framework/logging/BaseState.h"

namespace ZEFA::KBX {

namespace {

int32_t rowShifted(int32_t coord, uint32_t by, bool down) {
    // The sum is formed unsigned, so an extreme coordinate wraps instead of overflowing a signed
    // value.
    return static_cast<int32_t>(down ? static_cast<uint32_t>(coord) - by : static_cast<uint32_t>(coord) + by);
}

} // namespace

int32_t RowImpl::nearCoord(const uint16_t& axis) const {
    bool any = false;
    int32_t result = 0;
    for (const ZEFA::Ptr<IBoxPos3d>& p : positions) {
        if (!p)
            continue;
        const int32_t v = p->nearCoord(axis);
        if (!any || v < result)
            result = v;
        any = true;
    }
    return result;
}

int32_t RowImpl::farCoord(const uint16_t& axis) const {
    int32_t result = 0;
    for (const ZEFA::Ptr<IBoxPos3d>& p : positions)
        if (p && p->farCoord(axis) > result)
            result = p->farCoord(axis);
    return result;
}

ZEFA::Ptr<IBoxPos3d> RowImpl::get(const uint32_t& i) const {
    // The index counts filled slots, not places in the list: with slots a, empty, b, index 1 is b.
    // size() counts the same way, so every index below it finds a box.
    uint32_t seen = 0;
    for (const ZEFA::Ptr<IBoxPos3d>& p : positions) {
        if (!p)
            continue;
        if (seen == i)
            return p;
        ++seen;
    }
    return nullptr;
}

ZEFA::Ptr<IBoxPos3d> RowImpl::at(int32_t index) const {
    return index < 0 ? nullptr : get(static_cast<uint32_t>(index));
}

uint32_t RowImpl::size() const {
    uint32_t n = 0;
    for (const ZEFA::Ptr<IBoxPos3d>& p : positions)
        if (p)
            ++n;
    return n;
}

const RowImpl::BottomKinds& RowImpl::bottomKinds() const {
    ZEFA::Root* bottom = bottom_value.get();
    // The casts are repeated when the bottom changes. The serial is compared as well as the
    // address, because a later object may lie at the address of an earlier one.
    if (bottomKinds_.of != bottom || (bottom && bottomKinds_.serial != bottom->serial())) {
        bottomKinds_.of = bottom;
        bottomKinds_.serial = bottom ? bottom->serial() : 0;
        bottomKinds_.box = ZEFA::fastCast<IBox>(bottom);
        // Nothing is both a box and a row.
        bottomKinds_.row = bottomKinds_.box ? nullptr : ZEFA::fastCast<IRow>(bottom);
        // Stays null for a composite row beneath. Methods that use bottomRowImpl() therefore stop
        // at a composite, while those that use bottomRow() still ask it.
        bottomKinds_.impl = bottomKinds_.row ? ZEFA::fastCast<RowImpl>(bottom) : nullptr;
    }
    return bottomKinds_;
}

IRow* RowImpl::bottomRow() const {
    return bottomKinds().row;
}

RowImpl* RowImpl::bottomRowImpl() const {
    return bottomKinds().impl;
}

IBox* RowImpl::bottomAsBox() const {
    return bottomKinds().box;
}

ZEFA::Ptr<IBox> RowImpl::bottomBox() const {
    const BottomKinds& kinds = bottomKinds();
    if (kinds.box)
        return ZEFA::Ptr<IBox>(kinds.box);
    // Recurses down the stack until some row stands on a box.
    if (kinds.row)
        return kinds.row->bottomBox();
    return nullptr;
}

RowDirection RowImpl::direction() const {
    return rowDirection(bottomBox().get());
}

uint32_t RowImpl::sideAlong(uint16_t worldAxis) const {
    return item_value ? item_value->size(Crank3d::itemAxis(crank_value, worldAxis)) : 0;
}

uint16_t RowImpl::loadFace() const {
    const uint16_t upright = Crank3d::itemAxis(crank_value, 2);
    // Two face numbers belong to each item axis. For upright axis u, cranks 0 and 1 give 2u + 1,
    // cranks 2 to 5 give 2u, and cranks 6 to 9 give 2u + 1 again.
    return static_cast<uint16_t>(2 * upright + 1 - ((crank_value + 2) / 4) % 2);
}

bool RowImpl::holdsItem(const ZEFA::Ptr<IItem>& item) const {
    return item_value && item && item_value->isSameKind(item.get());
}

double RowImpl::volume() const {
    double sum = 0.0;
    for (uint32_t i = 0, n = size(); i < n; ++i)
        if (const ZEFA::Ptr<IBoxPos3d> p = get(i))
            if (const ZEFA::Ptr<IItem> item = p->item())
                sum += static_cast<double>(item->volume());
    return sum;
}

uint32_t RowImpl::stackWidth() const {
    const uint32_t own = width();
    const IRow* below = bottomRow();
    if (!below)
        return own;
    const uint32_t lower = below->stackWidth();
    return own > lower ? own : lower;
}

uint32_t RowImpl::breakSize() const {
    const IRow* below = bottomRow();
    if (!below)
        return 0;
    const uint32_t own = width(), lower = below->width(), inherited = below->breakSize();
    // A row narrower than the one beneath makes no step, and the unsigned difference is taken
    // after that test. Width 1200 on 1000 with 150 inherited gives 200; with 300 inherited it
    // stays 300.
    if (lower < own && own - lower > inherited)
        return own - lower;
    return inherited;
}

uint32_t RowImpl::chinkSize() const {
    // Lengths are compared with a RowImpl beneath; on a box or a composite row the measure starts
    // again at 0.
    const RowImpl* below = bottomRowImpl();
    if (!below)
        return 0;
    const uint32_t own = length(), lower = below->length(), inherited = below->chinkSize();
    if (lower < own && own - lower > inherited)
        return own - lower;
    return inherited;
}

uint32_t RowImpl::layersOf(const ZEFA::Ptr<IItem>& item) const {
    // Adds the layers of the same kind of item down the stack; rows of other items in between
    // count 0 but do not end the walk.
    uint32_t layers = holdsItem(item) ? basic_height : 0;
    if (const RowImpl* below = bottomRowImpl())
        layers += below->layersOf(item);
    return layers;
}

ZEFA::Ptr<IRow> RowImpl::topRow() const {
    // A row knows what lies under it, not what lies on it, so it answers for the top itself.
    return ZEFA::Ptr<IRow>(const_cast<RowImpl*>(this));
}

void RowImpl::takeItems() {
    if (item_value)
        item_value->takeQuantity(itemCount());
}

int32_t RowImpl::reach() const {
    const ZEFA::Ptr<IBox> box = bottomBox();
    if (!box)
        return 0;
    const RowDirection dir = rowDirection(box.get());
    const uint32_t start = static_cast<uint32_t>(box->corner(0)[dir.axis]);
    const uint32_t end = static_cast<uint32_t>(box->corner(7)[dir.axis]);
    const uint32_t p = static_cast<uint32_t>(pos_value);
    // pos_value is the edge where the row begins. In a box from 0 to 12000 with width 1200, a
    // forward row at 3000 and a backward row at 9000 both reach 4200.
    return static_cast<int32_t>(dir.backward ? end - p + width() : p - start + width());
}

int32_t RowImpl::frontEdge() const {
    const bool backward = direction().backward;
    const int32_t own = rowShifted(pos_value, width(), backward);
    const RowImpl* below = bottomRowImpl();
    if (!below)
        return own;
    const int32_t lower = below->frontEdge();
    // A row beneath may jut out farther than this one; farther means the lesser coordinate when
    // loading backward.
    return backward ? (lower < own ? lower : own) : (lower > own ? lower : own);
}

int32_t RowImpl::packLevel(const PackAlgParam& opts) const {
    return item_value ? static_cast<int32_t>(item_value->packLevel(opts)) : 0;
}

int32_t RowImpl::freezable(const PackAlgParam& opts) const {
    return item_value ? item_value->freezable(opts) : -1;
}

bool RowImpl::canStackOnTop(bool force) const {
    // A row of two or more items along the loading axis refuses even when forced, so this test has
    // to come before the one for force.
    if (basic_quantity >= 2)
        return false;
    if (force)
        return true;
    const ZEFA::Ptr<IBox> box = bottomBox();
    if (!box)
        return false;
    // Room for exactly one more item height is enough: box top 2700, row top 1800 and item height
    // 900 pass.
    return static_cast<int64_t>(box->corner(7)[2]) - top() >= static_cast<int64_t>(itemHeight());
}

bool RowImpl::topReached() const {
    const ZEFA::Ptr<IBox> box = bottomBox();
    if (!box)
        return false;
    return static_cast<int64_t>(box->corner(7)[2]) < static_cast<int64_t>(itemHeight()) + farCoord(2);
}

void RowImpl::setBottom(const ZEFA::Ptr<IBox>& box) {
    // A row standing on another row keeps it. With no bottom or a box, the new box is taken, and
    // an empty handle leaves the row without a bottom.
    if (bottom_value && !ZEFA::fastCast<IBox>(bottom_value.get()))
        return;
    bottom_value = ZEFA::Ptr<ZEFA::Root>(box.get());
}

void RowImpl::reset() {
    pos_value = 0;
    crank_value = 0;
    chink_value = 0;
    basic_height = 0;
    item_value = nullptr;
    bottom_value = nullptr;
    basic_quantity = 0;
}

uint32_t RowImpl::grow(uint32_t n) {
    // The greatest unsigned value asks for as many items as the item's quantity.
    if (n == 4294967295u)
        n = item_value ? item_value->quantity() : 0;
    if (isEmpty() || basic_quantity != 1)
        return 0;
    const ZEFA::Ptr<IBox> box = bottomBox();
    const uint32_t unit = width();
    if (!box || unit == 0)
        return 0;
    // The free length up to the end of the box, signed: a row past the end has none.
    const RowDirection dir = rowDirection(box.get());
    const int64_t free = dir.backward ? static_cast<int64_t>(pos_value) - box->corner(0)[dir.axis]
                                      : static_cast<int64_t>(box->corner(7)[dir.axis]) - pos_value;
    // The free length is counted from the row's own start, so one unit of it is already taken.
    // Free 5000 and width 1200 give 4 units, hence 3 more. Testing against the unit first keeps
    // the quotient at 1 or above, so the subtraction cannot go below 0.
    uint32_t k = free < static_cast<int64_t>(unit) ? 0 : static_cast<uint32_t>(free / unit - 1);
    const uint32_t count = itemCount();
    // Whole units are added, so the limit rounds down: 10 items a unit, 3 units and n = 25 leave k
    // = 2. A count of 0 cannot exceed n, so the division does not meet it.
    if (static_cast<uint64_t>(count) * k > n)
        k = n / count;
    const uint32_t before = count;
    basic_quantity += k;
    if (k > 0)
        build();
    return itemCount() - before;
}

uint32_t RowImpl::trimLayers(const PackAlgParam& opts) {
    if (!opts)
        return 0;
    uint32_t removed = 0;
    auto removeLayers = [&](uint32_t layers) {
        // The cut is limited to the row's own layers, which keeps the unsigned height from
        // wrapping and makes the returned total the layers really removed.
        const uint32_t taken = layers < basic_height ? layers : basic_height;
        basic_height -= taken;
        removed += taken;
    };
    const uint32_t fragility = layerCap(opts);
    if (fragility != 0) {
        // The cap applies to the item's layers in the whole stack. With a cap of 4, 3 layers
        // beneath and 2 here, one layer goes; rows beneath are not cut.
        const uint32_t layers = layersOf(ZEFA::Ptr<IItem>(item_value.get()));
        if (fragility < layers)
            removeLayers(layers - fragility);
    }
    // Without this parameter the layer cap alone applies and both pressure checks are left out.
    if (!opts->getParam(swItemPress, nullptr))
        return removed;
    if (const IRow* below = bottomRow()) {
        const double allowed = below->freeLoad(opts);
        // Compares the row's mass with what the area beneath may still bear and takes layers off
        // until it fits or none is left. -1.0 means unlimited and must not enter the product as a
        // number.
        if (allowed != -1.0)
            while (mass() > below->area() * allowed && basic_height > 0)
                removeLayers(1);
    }
    // A row trimmed to nothing has no pressure of its own left to check.
    if (itemCount() == 0)
        return removed;
    const double press = item_value ? item_value->pressPerArea(loadFace(), opts) : -1.0;
    if (press != -1.0 && layerPressure() > 0.0)
        while (layerPressure() > press && basic_height > 0)
            removeLayers(1);
    return removed;
}

uint32_t RowImpl::layerCap(const PackAlgParam& opts) const {
    if (!item_value)
        return 0;
    // An item without a top shape in this crank gets a single layer. A result of 0 means no cap to
    // trimLayers().
    if (topShapeOf(item_value.get(), crank_value) == TopShape::none)
        return 1;
    return item_value->fragility(Crank3d::itemAxis(crank_value, 2), opts);
}

bool RowImpl::dropTopLayer() {
    if (basic_height == 0)
        return false;
    --basic_height;
    return true;
}

double RowImpl::area() const {
    return static_cast<double>(width() * length());
}

double RowImpl::mass() const {
    return item_value ? itemCount() * item_value->mass() : 0.0;
}

double RowImpl::freeLoad(const PackAlgParam& opts) const {
    const double footprint = area();
    if (const RowImpl* below = bottomRowImpl()) {
        const double lower = below->freeLoad(opts);
        // When the row beneath has a limit, the answer is what remains of it after this row's
        // pressure, and the item's own limit is not asked. With 0.004 left beneath, 600 kg on
        // 200000 mm² press 0.003 and leave about 0.001.
        if (lower != -1.0) {
            // A row without footprint presses without limit: nothing more may go on it.
            if (footprint == 0.0)
                return 0.0;
            const double press = mass() / footprint;
            return lower <= press ? 0.0 : lower - press;
        }
    }
    // Reached when nothing beneath limits the load; the item's own limit then counts, less the
    // pressure its layers already cause.
    const double limit = item_value ? item_value->pressPerArea(loadFace(), opts) : -1.0;
    if (limit == -1.0 || footprint == 0.0)
        return -1.0;
    const double pressure = layerPressure();
    return pressure < limit ? limit - pressure : 0.0;
}

void RowImpl::dispose() {
    item_value = nullptr;
    bottom_value = nullptr;
    for (size_t i = 0; i < positions.size() && i < 3; ++i)
        positions[i] = nullptr;
}

void RowImpl::visitLinks(const std::function<void(const ZEFA::Root*)>& visit) const {
    // Reports what the row stands on, which is the link that could close a loop; the item is not
    // reported.
    visit(bottom_value.get());
}

bool RowImpl::setItemRef(const ZEFA::Ptr<ZEFA::Root>& ref) {
    if (!ref) {
        item_value = nullptr;
        return true;
    }
    auto* item = ZEFA::fastCast<IItem3d>(ref.get());
    // A reference to something other than an item is refused, and the former item stays.
    if (!item)
        return false;
    item_value = item;
    return true;
}

bool RowImpl::setBottomRef(const ZEFA::Ptr<ZEFA::Root>& ref) {
    // A bottom from which this row can be reached would make the walks down the stack endless, so
    // it is refused and the former one stays.
    if (ref && rowReaches(ref.get(), this))
        return false;
    bottom_value = ref;
    return true;
}

// Hand-written: the shared row part, into a subclass's copy only, which then lays itself out.
ZEFA::Root* RowImpl::clone(ZEFA::CloneMap* map, ZEFA::Root* target) const {
    auto* copy = ZEFA::fastCast<RowImpl>(target);
    // This part creates no row of its own; a caller without a fitting target gets null.
    if (!copy)
        return nullptr;
    ZEFA::CloneMap local;
    ZEFA::CloneMap* used = map ? map : &local;
    if (copy == this) {
        ZEFA::recordClone(used, this, copy);
        return copy;
    }
    copyRowInto(*copy, used);
    return copy;
}

void RowImpl::copyRowInto(RowImpl& copy, ZEFA::CloneMap* map) const {
    copy.pos_value = pos_value;
    copy.crank_value = crank_value;
    copy.basic_height = basic_height;
    copy.chink_value = chink_value;
    copy.item_value = item_value ? ZEFA::cloneAs<IItem3d>(item_value.get(), map) : nullptr;
    copy.bottom_value =
        bottom_value ? ZEFA::Ptr<ZEFA::Root>(ZEFA::cloneShared(bottom_value.get(), map, nullptr)) : nullptr;
    copy.basic_quantity = basic_quantity;
    ZEFA::copyBaseState<RowImpl>(*this, copy);
    // build() has to follow the fields it lays out from. The positions are not copied but come
    // from this call.
    copy.build();
    ZEFA::recordClone(map, this, &copy);
}

int32_t rowLowEdge(const RowImpl& row) {
    // A backward row extends from pos() towards lower coordinates: at 9000 with width 1200 its
    // edges are 7800 and 9000.
    return row.direction().backward ? rowShifted(row.pos(), row.width(), true) : row.pos();
}

int32_t rowHighEdge(const RowImpl& row) {
    return row.direction().backward ? row.pos() : rowShifted(row.pos(), row.width(), false);
}

int32_t rowStackTop(const RowImpl& row) {
    int64_t highest = 0;
    // Every row down the stack is compared, since a lower row may stand higher than the one on it.
    // The products are formed in 64 bits, and top() answers when no row gives a height above 0.
    for (const RowImpl* r = &row; r; r = r->bottomRowImpl()) {
        const int64_t v = static_cast<int64_t>(r->itemHeight()) * r->stackTopLayers() + r->stackTopBase();
        if (v > highest)
            highest = v;
    }
    return highest > 0 ? static_cast<int32_t>(highest) : row.top();
}

ZEFA_STORAGE_DEFINE(RowImpl)

} // namespace ZEFA::KBX
