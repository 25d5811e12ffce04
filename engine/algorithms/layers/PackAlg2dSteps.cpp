/*
 * Orders flat items and places them on an area one unit at a time. The run first rejects areas too
 * small for the smallest item, then repeats a step that searches items, contour points, quadrants
 * and orientations, commits the best candidate and takes one unit from its item. The quantity left
 * and the index a step returns are what carry the run forward. While a step searches, the area
 * stays unchanged under an acceptance hold, which prepared trials rely on; the hold ends before
 * the winner is assigned to the area.
 */
#include "engine/algorithms/layers/PackAlg2d.h"

#include "engine/algorithms/layers/PackVol2dQualificator.h"
#include "engine/model/planes/Item2dImpl.h"
#include "engine/model/planes/PlacementTrials.h"
#include "engine/model/planes/PlaneSet3dElement.h"
#include "framework/lists/tStdPtrList.h"
#include "framework/logging/LogFunctions.h"
#include "framework/util/StopCheck.h"

#include <algorithm>
#include <optional>
#include <typeinfo>
#include <vector>

namespace ZEFA::KBX {

namespace {

// Option number of the tonnage switch.
constexpr int8_t tonnageSwitch = 1;

uint32_t contourPointCount(const IPackArea2d& area) {
    // Points of both contours share one index range: 4 lower and 2 upper points give the indexes 0
    // to 5.
    return static_cast<uint32_t>(area.lowerContour().size() + area.upperContour().size());
}

// Orientation o lays item side o mod 2 along the area's first axis (the length) and the other side
// along its second (the width); each side's restriction must allow its axis.
bool orientationAllowed(const IItem2d& item, uint16_t orientation, const PackAlgParam& alg) {
    const uint16_t alongLength = orientation % 2, alongWidth = (orientation + 1) % 2;
    const uint16_t first = item.dirRestrict(alongLength, alg);
    const uint16_t second = item.dirRestrict(alongWidth, alg);
    // A restriction of 0 allows the length axis only, 1 the width axis only, 3 both, and any other
    // value neither. With 0 for side 0 and 1 for side 1, orientations 0 and 2 pass, while 1 and 3
    // fail because they swap the sides.
    return (first == 0 || first == 3) && (second == 1 || second == 3);
}

// The handle at i has no quantity left; its rule, when it names an item, answers without the entry.
bool usedUpAt(const std::vector<ZEFA::Ptr<IItem2d>>& items, const QuantityRule* rules, size_t i) {
    // Rules run parallel to the handles, so both are read at the same index. An item can be used
    // up before it reaches zero: with a need of 2, a quantity of 1 already counts as nothing left.
    if (rules && rules[i].item)
        return rules[i].item->quantity() < rules[i].need;
    return items[i]->quantity() == 0;
}

// Holds the area's acceptance for as long as it lasts.
class AcceptanceHold {
public:
    // Keeps only a reference, so the area must outlive the hold. The destructor releases it on
    // every way out of the scope, exceptions included; copying is barred because a second object
    // would release the same hold again.
    AcceptanceHold(IPackArea2d& area, const PackAlgParam& opts) : area_(area) {
        area_.holdAcceptance(true, opts);
    }
    ~AcceptanceHold() { area_.holdAcceptance(false, PackAlgParam()); }
    AcceptanceHold(const AcceptanceHold&) = delete;
    AcceptanceHold& operator=(const AcceptanceHold&) = delete;

private:
    IPackArea2d& area_;
};

// The smallest IBox::minSide over the items of a range that hold one; 0 for none.
template <class Iterator> uint32_t smallestMinSide(Iterator first, Iterator end) {
    // The separate flag lets a side of 0 count as a real minimum: for sides 0 and 5 the answer is
    // 0, whereas taking 0 as "nothing found yet" would give 5.
    bool any = false;
    uint32_t smallest = 0;
    for (Iterator p = first; p != end; ++p) {
        const ZEFA::Ptr<IItem2d>& item = *p;
        if (!item)
            continue;
        const uint32_t side = item->minSide();
        if (!any || side < smallest)
            smallest = side;
        any = true;
    }
    return smallest;
}

// An item's price per floor area, worked out once for the sort.
struct PricePerArea {
    bool hasArea = false;
    long double ratio = 0.0L;

    explicit PricePerArea(const ZEFA::Ptr<IItem2d>& item) {
        const long double area = item ? item->square() : 0.0L;
        // Leaves the ratio unset instead of dividing by zero; a null item ends up here too and
        // sorts with the items without area.
        if (area == 0.0L)
            return;
        hasArea = true;
        ratio = item->price(PackAlgParam()) / area;
    }
    // Higher price per floor area first; items without floor area last.
    bool before(const PricePerArea& other) const {
        // Two items without area are each not before the other, so they count as equal. The sort
        // needs this strict order, and being stable it then leaves them as they stood.
        if (!hasArea)
            return false;
        if (!other.hasArea)
            return true;
        return ratio > other.ratio;
    }
};

} // namespace

bool PackAlg2d::stopEarly(uint32_t examined, uint32_t remaining, double) const {
    // Examples: 25 becomes 0.25, so with 40 remaining items the step may end from the 10th on; 0.5
    // is used as it is and ends it from the 20th. Exactly 1 is not divided and means the whole
    // list, while 1.5 is already a percentage, 0.015.
    const double share = stop_criteria > 1.0 ? stop_criteria / 100.0 : stop_criteria;
    // The negated comparison also catches a value that is not a number, which then searches the
    // whole list like a negative one.
    if (!(share >= 0.0) || share >= 1.0)
        return false;
    return static_cast<double>(examined) >= share * static_cast<double>(remaining);
}

void PackAlg2d::prepareItems(const ZEFA::Ptr<Item2dList>& items) {
    if (!item2d_qualificator) {
        refuse("item qualificator");
        return;
    }
    if (!items) {
        refuse("item list");
        return;
    }
    items->qualify(*item2d_qualificator);
    // This order is the tie-breaker of the price sort below: that sort is stable, so items of
    // equal price per area keep their order by quality. With the price switch off it is the final
    // order.
    items->sortByQuality(true);
    if (!getParam(swPrice, nullptr))
        return;
    std::vector<std::pair<PricePerArea, ZEFA::Ptr<IItem2d>>> ordered;
    ordered.reserve(items->size());
    ZEFA::StopTicker stops;
    for (Position p = items->begin(), end = items->end(); p != end; ++p) {
        stops.tick();
        // The ratio is worked out once per item here rather than in every comparison.
        ordered.emplace_back(PricePerArea(*p), *p);
    }
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& first, const auto& second) { return first.first.before(second.first); });
    // The list is emptied only once the new order is complete, so a stop during the collecting
    // loop leaves it whole. The handles in the vector carry the items over the clearing.
    items->clear();
    for (const auto& entry : ordered)
        items->pushBack(entry.second);
}

bool PackAlg2d::pricePerAreaBefore(ZEFA::Ptr<IItem2d> first, ZEFA::Ptr<IItem2d> second) {
    return PricePerArea(first).before(PricePerArea(second));
}

uint32_t PackAlg2d::minItemSide(const Position& first, const Position& end) {
    return smallestMinSide(first, end);
}

uint32_t PackAlg2d::smallestSide(const std::vector<ZEFA::Ptr<IItem2d>>& items) {
    return smallestMinSide(items.begin(), items.end());
}

bool PackAlg2d::anyItemFits(const Position& first, const Position& end,
                            const ZEFA::Ptr<IPackArea2d>& area) const {
    return anyItemFits(minItemSide(first, end), area);
}

bool PackAlg2d::anyItemFits(uint32_t side, const ZEFA::Ptr<IPackArea2d>& area) const {
    // Tested before the trials are built, to spare that work on a hopeless area. The overload
    // below repeats the test because pack calls it directly.
    if (area->diameter() < side)
        return false;
    return anyItemFits(side, area, PlacementTrials(*area, false));
}

bool PackAlg2d::anyItemFits(uint32_t side, const ZEFA::Ptr<IPackArea2d>& area,
                            const PlacementTrials& trials) const {
    if (area->diameter() < side)
        return false;
    // The probe is a square, so a quarter turn changes nothing and orientation 0 is enough. A
    // negative answer rules out every item, as none has a smaller side; a positive one promises
    // nothing, since real items may be longer, restricted or refused.
    const ZEFA::Ptr<Item2dImpl> probe(new Item2dImpl("virtual", side, side, 0, 0.0));
    probe->quantity_value = 1;
    probe->color_value = colorWhite;
    const ZEFA::Ptr<IItem2d> test(probe);
    const uint16_t orientation = 0;
    // Trials answer as the area's own placements do, without making the areas; the quick test asks
    // only for room.
    PlacementTrials::Item trialItem;
    if (trials.active()) {
        trialItem = PlacementTrials::itemOf(*test, false);
        trialItem.roomOnly = true;
    }
    for (uint32_t point = 0; point < contourPointCount(*area); ++point)
        for (int16_t quadrant = 0; quadrant < 4; ++quadrant) {
            if (trials.active() ? trials.place(point, trialItem, quadrant, orientation)
                                : static_cast<bool>(area->createSubArea(point, test, quadrant, orientation)))
                return true;
        }
    return false;
}

PackAlg2d::Position PackAlg2d::packStep(const Position& start, const Position& end,
                                        const ZEFA::Ptr<IPackArea2d>& area) {
    std::vector<ZEFA::Ptr<IItem2d>> range;
    for (Position p = start; p != end; ++p)
        range.push_back(*p);
    // The area must not be null and the area scorer must be set; pack checks both before stepping,
    // this entry does not. No rules are passed, so only an item's own quantity decides whether it
    // is used up.
    const size_t next = stepFrom(range, 0, area);
    if (next >= range.size())
        return end;
    Position resume(start);
    // Turns the index back into a list position: an answer of 2 moves two entries on from the
    // start.
    for (size_t i = 0; i < next; ++i)
        ++resume;
    return resume;
}

size_t PackAlg2d::stepFrom(const std::vector<ZEFA::Ptr<IItem2d>>& items, size_t first,
                           const ZEFA::Ptr<IPackArea2d>& area, const QuantityRule* rules) {
    const uint32_t remaining = static_cast<uint32_t>(items.size() - first);
    ZEFA::logMessage(currentLogger(), "PackAld2d_step", "2D: start for %d items.",
                     static_cast<int>(remaining));

    const PackAlgParam alg(this);
    const bool tonnage = getParam(tonnageSwitch, nullptr);
    size_t cursor = first;
    // The list's size stands for "no candidate yet". The first item that yields one sets the
    // index, even if a later item wins: when item 1 fits first and item 5 scores best, the next
    // step starts at 1 again, and the entries before it are not tried again in this run.
    size_t resume = items.size();
    ZEFA::Ptr<IPackArea2d> best;
    uint32_t examined = 0;

    // Nothing is placed on the area until the search ends; its trials and the chosen placement see the
    // boxes below with the search's options.
    std::optional<AcceptanceHold> hold(std::in_place, *area, alg);
    // Where the area places items its own class's way, each candidate is first tried on a prepared
    // index of the area and only the placements it keeps are made as areas: with the contour scorer,
    // which scores the trial's contour as it would the area, only the best one, when the search ends.
    const PlacementTrials& trials = trials_.trialsFor(*area);
    // The exact type is compared, not just a successful cast, because a derived scorer may rate an
    // area in its own way; it then gets real candidate areas to score.
    const auto* contourScorer =
        trials.active() && bound_qualificator && typeid(*bound_qualificator) == typeid(PackVol2dQualificator)
            ? ZEFA::fastCast<const PackVol2dQualificator>(bound_qualificator.get())
            : nullptr;
    PlacementTrials::Detour detour;
    // A set item also serves as the mark that a choice exists. Only the contour scorer's path
    // fills this; the other path keeps its winner in best.
    struct Choice {
        ZEFA::Ptr<IItem2d> item;
        uint32_t point = 0;
        int16_t quadrant = 0;
        uint16_t orientation = 0;
        double score = 0.0;
    } chosen;

    const long double surface = area->contourMeasure();
    if (surface > 0.0L) {
        // Nothing is placed before the search ends, so a stop may end it anywhere.
        ZEFA::StopTicker stops(64);
        while (cursor < items.size()) {
            stops.tick();
            const ZEFA::Ptr<IItem2d>& item = items[cursor];
            // The null test must come first, as the other tests read the item. A free mass of -1
            // means no limit: with the tonnage switch on and 100 left, an item of 120 is skipped,
            // while at -1 no mass is too great.
            const bool skipped = !item || usedUpAt(items, rules, cursor) || !area->accepts(item, alg) ||
                                 (tonnage && area->freeMass() != -1.0 && item->mass() > area->freeMass());
            // An item larger than the free surface has no candidate anywhere: the area refuses it.
            if (!skipped && item->square() <= surface) {
                const Point3d offset = item->massCenter();
                // Orientations 2 and 3 lay the same sides along the same axes as 0 and 1. They
                // differ only in where the mass centre falls, so they are tried just for items
                // whose centre is offset; for the same reason two allowed flags cover all four.
                const uint16_t orientations = offset[0] == 0.0 && offset[1] == 0.0 ? 2 : 4;
                const bool allowed[2] = {orientationAllowed(*item, 0, alg),
                                         orientationAllowed(*item, 1, alg)};
                const PlacementTrials::Item trialItem = trials.active()
                                                            ? PlacementTrials::itemOf(*item, trials.footed())
                                                            : PlacementTrials::Item();
                const uint32_t points = contourPointCount(*area);
                for (uint32_t point = 0; point < points; ++point)
                    for (int16_t quadrant = 0; quadrant < 4; ++quadrant) {
                        if (!trials.cornerOpen(point, quadrant))
                            continue;
                        for (uint16_t orientation = 0; orientation < orientations; ++orientation) {
                            if (!allowed[orientation % 2])
                                continue;
                            if (trials.active()) {
                                // A placement that passes under another scorer falls through to
                                // createSubArea below, since that scorer needs the area itself.
                                if (!trials.place(point, trialItem, quadrant, orientation,
                                                  contourScorer ? &detour : nullptr))
                                    continue;
                                if (resume == items.size())
                                    resume = cursor;
                                if (contourScorer) {
                                    // Reads the detour that the successful place call has just
                                    // filled in, so it must follow that call directly.
                                    const double score =
                                        contourScorer->scoreMeasures(trials.measuresOf(detour));
                                    // On equal scores the earlier candidate stays.
                                    if (!chosen.item || score > chosen.score)
                                        chosen = {item, point, quadrant, orientation, score};
                                    continue;
                                }
                            }
                            const ZEFA::Ptr<IPackArea2d> candidate =
                                area->createSubArea(point, item, quadrant, orientation);
                            if (!candidate)
                                continue;
                            if (resume == items.size())
                                resume = cursor;
                            candidate->addQuality(bound_qualificator->qualify(candidate.get()));
                            // On equal scores the earlier candidate stays.
                            if (!best || candidate->quality() > best->quality())
                                best = candidate;
                        }
                    }
            }
            ++cursor;
            // Skipped items count as examined too, but cannot end the step themselves. With a
            // share of 0.25 and 8 remaining items the limit is 2; if the first candidate comes
            // from the third item, the step ends right there.
            ++examined;
            const bool any = best || chosen.item;
            if (!skipped && cursor < items.size() && any &&
                stopEarly(examined, remaining, chosen.item ? chosen.score : best->quality()))
                break;
        }
    }
    if (chosen.item) {
        // Must happen while the hold still stands, so that the area is made under the conditions
        // its trial saw. If it cannot be made, best stays empty and the step reports that nothing
        // was placed.
        best = area->createSubArea(chosen.point, chosen.item, chosen.quadrant, chosen.orientation);
        if (best)
            best->addQuality(bound_qualificator->qualify(best.get()));
    }
    hold.reset();

    if (!best) {
        ZEFA::logMessage(currentLogger(), "", "2D: step finish, exit, no volume");
        return items.size();
    }
    uint32_t chinkLimit = static_cast<uint32_t>(chink_size);
    uint32_t breakLimit = static_cast<uint32_t>(break_size);
    // Smoothing works on the candidate before it is assigned, so the area takes over the smoothed
    // contour and the next step searches that.
    best->smoothContour(chinkLimit, breakLimit);
    area->assignFrom(*best);
    const ZEFA::Ptr<IBoxPos2d> placed = best->lastPosition();
    const ZEFA::Ptr<IItem> placedItem = placed ? placed->item() : nullptr;
    std::string name;
    if (placedItem) {
        // Taken only after the placement is committed. The next step reads this quantity to tell
        // whether the item is used up, which is what finally moves the run past it.
        placedItem->takeQuantity(1);
        name = placedItem->name();
    }
    ZEFA::logMessage(currentLogger(), "PackAld2d_skip_step_end",
                     "2D: step finish, %s was packed, %d items was checked", name.c_str(),
                     static_cast<int>(examined));
    return resume;
}

int32_t PackAlg2d::pack(const ZEFA::Ptr<Item2dList>& items, const ZEFA::Ptr<IPackArea2d>& area, bool sorted) {
    const char* missing = !items                 ? "item list"
                          : !area                ? "pack area"
                          : !item2d_qualificator ? "item qualificator"
                          : !bound_qualificator  ? "bound qualificator"
                                                 : nullptr;
    // The item scorer is required even for a list that is already sorted and would not be scored.
    if (missing) {
        refuse(missing);
        return 0;
    }

    attachSub(area.get());
    ZEFA::logMessage(currentLogger(), "", "ALG2D: start, items=%d", static_cast<int>(items->size()));
    if (!sorted)
        prepareItems(items);
    if (items->size() == 0)
        return 0;
    // The steps do not change the list: they run over its handles taken once (or kept by the list).
    std::vector<ZEFA::Ptr<IItem2d>> taken;
    const auto* kept = ZEFA::fastCast<const IItem2dHandles>(items.get());
    if (!kept) {
        taken.reserve(items->size());
        if (const auto* elements =
                ZEFA::fastCast<const ZEFA::tStdPtrList<PlaneSet3dElement, IItem2d>>(items.get())) {
            for (const ZEFA::Ptr<PlaneSet3dElement>& element : elements->container())
                taken.emplace_back(element);
        } else {
            for (Position p = items->begin(), end = items->end(); p != end; ++p)
                taken.push_back(*p);
        }
    }
    const std::vector<ZEFA::Ptr<IItem2d>>& list = kept ? kept->itemHandles() : taken;
    // Only a list that keeps its own handles brings rules; they must match those handles index by
    // index.
    const QuantityRule* rules = kept ? kept->quantityRules().data() : nullptr;
    const auto* sides = ZEFA::fastCast<const ISmallestItemSide>(items.get());
    const uint32_t smallest = sides ? sides->smallestItemSide() : smallestSide(list);
    if (area->diameter() < smallest)
        return 0;
    // The quick test asks the trials that the first step gets too, made as the step makes them.
    {
        // The inner block ends this hold before the first step, which takes its own.
        const AcceptanceHold hold(*area, PackAlgParam(this));
        if (!anyItemFits(smallest, area, trials_.trialsFor(*area)))
            return 0;
    }

    // The number of steps is not known beforehand, so each step gets half of what is left: 0.5,
    // 0.75, 0.875 and so on, until the end sets 1.
    double progress = 0.0;
    double share = 0.5;
    int32_t placed = 0;
    size_t start = 0;
    ZEFA::logMessage(currentLogger(), "PackAld2d_step", "ALG22D: Start packing %d 2d-items to 2d-area.",
                     static_cast<int>(items->size()));
    while (start < list.size()) {
        const ZEFA::Ptr<IItem2d>& item = list[start];
        if (!item) {
            ++start;
            continue;
        }
        // The name is made only for a logger: the line comes for every entry of every area.
        if (ZEFA::ILogger* log = currentLogger())
            ZEFA::logMessage(log, "PackAld2d_step", "ALG22D-ITER: Pack item %s with %d quantity.",
                             item->name().c_str(), static_cast<int>(item->quantity()));
        if (usedUpAt(list, rules, start)) {
            ++start;
            continue;
        }
        startProc("A2D-STEP", share);
        // The same index may come back many times: an item of quantity 3 that is placed three
        // times keeps the start at its entry, and the used-up test above then moves on.
        start = stepFrom(list, start, area, rules);
        // An index inside the list means that one unit was placed; the list's size means nothing
        // was, and ends the loop as well.
        if (start < list.size())
            ++placed;
        finishProc();
        ZEFA::logMessage(currentLogger(), "PackAld2d_step", "ALG22D: Step %d algoritm passed.", placed);
        progress += share;
        share /= 2.0;
        setProgress(progress);
    }
    setProgress(1.0);
    ZEFA::logMessage(currentLogger(), "PackAld2d_end", "ALG2D: finish, %d items was packed.", placed);
    return placed;
}

void PackAlg2d::qualifyArea(const ZEFA::Ptr<IPackArea2d>& area) {
    if (!bound_qualificator) {
        refuse("bound qualificator");
        return;
    }
    if (area)
        area->addQuality(bound_qualificator->qualify(area.get()));
}

} // namespace ZEFA::KBX
