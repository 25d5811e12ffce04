/*
 * Answers the questions put to a row from an ordered list of member rows. Extents, volumes, box
 * counts and largest measures run over the members, while position and box come from the first
 * member, and top, free load and level from the base row that topRow() finds through the last one.
 * The order in which addRow() fills the list therefore decides these answers. addRow() flattens
 * plain composites and keeps flacky ones whole, and the clone methods rebuild the list through a
 * clone map so that shared members stay shared.
 */
#include "engine/algorithms/rows/MultiRow.h"

#include "engine/algorithms/rows/SimpleRow.h"
#include "framework/util/CLocale.h"

namespace ZEFA::KBX {

namespace {

// A row without boxes reports coordinate 0, which would drag the least near coordinate of a
// composite down to 0, so such members are kept out of extents and volume.
bool usableMember(const ZEFA::Ptr<IRow>& row) {
    return row && !row->isEmpty();
}

// The largest of a member measure (unsigned); 0 without members.
template <class F> uint32_t largestOfMembers(const RowMemberList& rows, F measure) {
    uint32_t result = 0;
    for (const ZEFA::Ptr<IRow>& row : rows)
        if (row && measure(*row) > result)
            result = measure(*row);
    return result;
}

} // namespace

int32_t MultiRow::nearCoord(const uint16_t& axis) const {
    // The first usable member seeds the minimum; starting from 0 would hide that all members lie
    // beyond 0.
    bool any = false;
    int32_t result = 0;
    for (const ZEFA::Ptr<IRow>& row : rows) {
        if (!usableMember(row))
            continue;
        const int32_t v = row->nearCoord(axis);
        if (!any || v < result)
            result = v;
        any = true;
    }
    return result;
}

int32_t MultiRow::farCoord(const uint16_t& axis) const {
    int32_t result = 0;
    for (const ZEFA::Ptr<IRow>& row : rows)
        if (usableMember(row) && row->farCoord(axis) > result)
            result = row->farCoord(axis);
    return result;
}

ZEFA::Ptr<IBoxPos3d> MultiRow::get(const uint32_t& i) const {
    uint32_t before = 0;
    for (const ZEFA::Ptr<IRow>& row : rows) {
        if (!row)
            continue;
        const uint32_t n = row->size();
        // The index runs on from member to member: with members of 3 and 2 boxes, i = 4 passes the
        // first (3 is not above 4) and becomes get(1) of the second. The sum is taken in 64 bits
        // so that it cannot wrap before the comparison.
        if (static_cast<uint64_t>(before) + n > i)
            return row->get(i - before);
        before += n;
    }
    return nullptr;
}

ZEFA::Ptr<IBoxPos3d> MultiRow::at(int32_t index) const {
    return index < 0 ? nullptr : get(static_cast<uint32_t>(index));
}

uint32_t MultiRow::size() const {
    uint32_t n = 0;
    for (const ZEFA::Ptr<IRow>& row : rows)
        if (row)
            n += row->size();
    return n;
}

int32_t MultiRow::pos() const {
    return !rows.empty() && rows.front() ? rows.front()->pos() : 0;
}

ZEFA::Ptr<IBox> MultiRow::bottomBox() const {
    return !rows.empty() && rows.front() ? rows.front()->bottomBox() : nullptr;
}

ZEFA::Ptr<IRow> MultiRow::topRow() const {
    // A composite in last place hands the question to its own last member, so nesting of any depth
    // ends at a base row, which returns itself.
    return !rows.empty() && rows.back() ? rows.back()->topRow() : nullptr;
}

uint16_t MultiRow::measuringAxis() const {
    return rowDirection(bottomBox().get()).axis;
}

double MultiRow::volume() const {
    double sum = 0.0;
    for (const ZEFA::Ptr<IRow>& row : rows)
        if (usableMember(row))
            sum += row->volume();
    return sum;
}

uint32_t MultiRow::width() const {
    if (rows.empty())
        return 0;
    const uint16_t axis = measuringAxis();
    // Unsigned subtraction stays defined for every pair of signed coordinates. Without a usable
    // member both are 0, and so is the width.
    return static_cast<uint32_t>(farCoord(axis)) - static_cast<uint32_t>(nearCoord(axis));
}

uint32_t MultiRow::stackWidth() const {
    const ZEFA::Ptr<IBox> box = bottomBox();
    if (rows.empty() || !box)
        return 0;
    const uint16_t axis = rowDirection(box.get()).axis;
    // The bounds start inverted, low at the box's far end and high at its near end, so the first
    // simple row inside the box sets both. If none is found, low stays above high and the result
    // is 0.
    int32_t low = box->corner(7)[axis], high = box->corner(0)[axis];
    for (const ZEFA::Ptr<IRow>& row : rows) {
        if (!usableMember(row))
            continue;
        // Walks from the member down through the simple rows it stands on and stops at the first
        // bottom that is something else. A member that is itself no simple row adds nothing. A row
        // from 1000 to 2200 standing on one from 900 to 2100 gives 2200 - 900 = 1300.
        for (auto* simple = ZEFA::fastCast<const SimpleRow>(row.get()); simple;
             simple = ZEFA::fastCast<const SimpleRow>(simple->bottom_value.get())) {
            if (simple->nearCoord(axis) < low)
                low = simple->nearCoord(axis);
            if (simple->farCoord(axis) > high)
                high = simple->farCoord(axis);
        }
    }
    return low <= high ? static_cast<uint32_t>(high) - static_cast<uint32_t>(low) : 0;
}

uint32_t MultiRow::breakSize() const {
    return largestOfMembers(rows, [](const IRow& row) { return row.breakSize(); });
}

uint32_t MultiRow::chinkSize() const {
    return largestOfMembers(rows, [](const IRow& row) { return row.chinkSize(); });
}

uint32_t MultiRow::overfallSize() const {
    return largestOfMembers(rows, [](const IRow& row) { return row.overfallSize(); });
}

int32_t MultiRow::reach() const {
    return static_cast<int32_t>(
        largestOfMembers(rows, [](const IRow& row) { return static_cast<uint32_t>(row.reach()); }));
}

uint32_t MultiRow::itemTypeCount() const {
    return static_cast<uint32_t>(itemQMap().size());
}

void MultiRow::takeItems() {
    for (const ZEFA::Ptr<IRow>& row : rows)
        if (row)
            row->takeItems();
}

bool MultiRow::isEmpty() const {
    for (const ZEFA::Ptr<IRow>& row : rows)
        if (usableMember(row))
            return false;
    return true;
}

uint32_t MultiRow::roofItemCount() const {
    uint32_t sum = 0;
    for (const ZEFA::Ptr<IRow>& row : rows)
        if (row)
            sum += row->roofItemCount();
    return sum;
}

int32_t MultiRow::packLevel(const PackAlgParam& opts) const {
    const ZEFA::Ptr<IRow> last = topRow();
    return last ? last->packLevel(opts) : 0;
}

int32_t MultiRow::freezable(const PackAlgParam& opts) const {
    const ZEFA::Ptr<IRow> last = topRow();
    return last ? last->freezable(opts) : -1;
}

double MultiRow::freeLoad(const PackAlgParam& opts) const {
    const ZEFA::Ptr<IRow> last = topRow();
    // -1.0 stands for unlimited, so a composite without a top row sets no limit.
    return last ? last->freeLoad(opts) : -1.0;
}

bool MultiRow::canStackOnTop(bool force) const {
    const ZEFA::Ptr<IRow> last = topRow();
    return last && last->canStackOnTop(force);
}

int32_t MultiRow::frontEdge() const {
    const ZEFA::Ptr<IRow> last = topRow();
    return last ? last->frontEdge() : 0;
}

int32_t MultiRow::top() const {
    const ZEFA::Ptr<IRow> last = topRow();
    return last ? last->top() : 0;
}

bool MultiRow::topReached() const {
    const ZEFA::Ptr<IRow> last = topRow();
    return last && last->topReached();
}

double MultiRow::area() const {
    // This is the rectangle around all usable members on the two horizontal axes, so gaps between
    // members count as area.
    const uint32_t length = static_cast<uint32_t>(farCoord(0)) - static_cast<uint32_t>(nearCoord(0));
    const uint32_t breadth = static_cast<uint32_t>(farCoord(1)) - static_cast<uint32_t>(nearCoord(1));
    return static_cast<double>(static_cast<int32_t>(length * breadth));
}

void MultiRow::setBottom(const ZEFA::Ptr<IBox>& box) {
    // Each member decides for itself: one standing on a box moves to the new one, one standing on
    // another row stays where it is.
    for (const ZEFA::Ptr<IRow>& row : rows)
        if (row)
            row->setBottom(box);
}

std::string MultiRow::text(bool withQuality) const {
    std::string line = "Mlt: ";
    if (withQuality && qualityCount() != 0)
        line += ZEFA::formatC("Q=%f:", quality());
    line += ZEFA::formatC("(%d,%d,%d)-(%d,%d,%d):", nearCoord(0), nearCoord(1), nearCoord(2), farCoord(0),
                          farCoord(1), farCoord(2));
    // Members are described without their quality; the flag concerns the composite alone.
    for (const ZEFA::Ptr<IRow>& row : rows)
        if (row)
            line += ">[" + row->text(false) + "]";
    return line;
}

void MultiRow::visitLinks(const std::function<void(const ZEFA::Root*)>& visit) const {
    // Empty member handles are passed on as null, so the visitor has to accept null.
    for (const ZEFA::Ptr<IRow>& row : rows)
        visit(row.get());
}

void MultiRow::addRow(const ZEFA::Ptr<IRow>& row) {
    // A row from which this composite can be reached would close a loop, and the recursive
    // questions to members would then not end. There is no check for duplicates: a row added twice
    // is listed, and counted, twice.
    if (!row || row->isEmpty() || rowReaches(row.get(), this))
        return;
    const auto* composite = ZEFA::fastCast<const MultiRow>(row.get());
    // A flacky row is a MultiRow too, so it has to be excluded here or it would be dissolved.
    if (composite && !ZEFA::fastCast<const FlackyRow>(composite)) {
        // The loop runs over its own copy of the handles, so it does not depend on the other
        // composite's list while members are added. Each member passes through addRow() again,
        // which drops empty ones and opens nested composites.
        const RowMemberList members = composite->rows;
        for (const ZEFA::Ptr<IRow>& member : members)
            addRow(member);
        return;
    }
    rows.push_back(row);
}

void MultiRow::copyMembersInto(MultiRow& copy, ZEFA::CloneMap* map) const {
    // The new list is completed before it replaces the target's, so old members of a reused target
    // do not remain. Empty handles keep their places.
    RowMemberList copied;
    for (const ZEFA::Ptr<IRow>& row : rows)
        copied.push_back(row ? ZEFA::Ptr<IRow>(ZEFA::cloneAs<IRow>(row.get(), map)) : nullptr);
    copy.rows = std::move(copied);
    ZEFA::recordClone(map, this, &copy);
}

// Hand-written: copies the member rows, which are not stored, and nothing of the base state.
ZEFA::Root* MultiRow::clone(ZEFA::CloneMap* map, ZEFA::Root* target) const {
    auto* copy = ZEFA::fastCast<MultiRow>(target);
    if (!copy)
        copy = new MultiRow;
    // Without a map from the caller a local one serves this call, so that a member listed twice
    // still yields one copy.
    ZEFA::CloneMap local;
    ZEFA::CloneMap* used = map ? map : &local;
    // A row copied onto itself keeps its members and is just recorded as its own copy.
    if (copy == this)
        ZEFA::recordClone(used, this, copy);
    else
        copyMembersInto(*copy, used);
    return copy;
}

uint32_t FlackyRow::breakSize() const {
    // The narrowest width starts at the greatest value so that the first member replaces it.
    // Widths 800, 1200 and 1000 give 1200 - 800 = 400; without members narrowest stays above
    // widest and the result is 0.
    uint32_t narrowest = 4294967295u, widest = 0;
    for (const ZEFA::Ptr<IRow>& row : rows) {
        if (!row)
            continue;
        const uint32_t w = row->width();
        if (w < narrowest)
            narrowest = w;
        if (w > widest)
            widest = w;
    }
    return narrowest < widest ? widest - narrowest : 0;
}

int32_t FlackyRow::frontEdge() const {
    if (rows.empty() || !rows.front())
        return 0;
    const bool backward = rowDirection(bottomBox().get()).backward;
    // Seeding with a real edge matters because farthest means the least coordinate when loading
    // backward and the greatest when loading forward; a start at 0 would win every backward
    // comparison among positive edges.
    int32_t edge = rows.front()->frontEdge();
    for (const ZEFA::Ptr<IRow>& row : rows) {
        if (!row)
            continue;
        const int32_t e = row->frontEdge();
        if (backward ? e < edge : e > edge)
            edge = e;
    }
    return edge;
}

std::string FlackyRow::text(bool withQuality) const {
    return "Flk: " + MultiRow::text(withQuality);
}

// Hand-written: the composite row's copy: its members only, nothing of the base state.
ZEFA::Root* FlackyRow::clone(ZEFA::CloneMap* map, ZEFA::Root* target) const {
    // The target is settled here, before the base method runs, because that one would create a
    // plain MultiRow when given none.
    auto* copy = ZEFA::fastCast<FlackyRow>(target);
    if (!copy)
        copy = new FlackyRow;
    return MultiRow::clone(map, copy);
}

ZEFA_STORAGE_DEFINE(MultiRow)
ZEFA_STORAGE_DEFINE(FlackyRow)

} // namespace ZEFA::KBX
