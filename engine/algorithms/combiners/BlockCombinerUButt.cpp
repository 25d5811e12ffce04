// Row blocks of an upright round item: j items in each pair of neighbouring rows, i rows, k layers, the
// rows offset along their length by a shift taken from a table of angles or fitted to the longest side.

#include "engine/algorithms/combiners/BlockCombinerU.h"

#include "engine/algorithms/combiners/EquivalentIndex.h"
#include "engine/model/blocks/Block3dB.h"
#include "framework/logging/LogFunctions.h"

#include <algorithm>
#include <cmath>

namespace ZEFA::KBX {

namespace {

constexpr double buttPi = 3.14159265358;
// Sine and cosine of 45 degrees: as fractions of the diameter, both the largest shift of the table
// and the row distance it gives, before truncation.
const double buttHalfRoot2 = std::sqrt(2.0) * 0.5;

// A real side truncated toward zero; 0 below zero.
uint32_t buttTrunc(double value) {
    // The negated test also sends NaN to 0. The clamp below keeps the cast within range, since
    // converting a larger double to an integer it does not fit is undefined.
    if (!(value > 0.0))
        return 0;
    return saturatedSide(static_cast<uint64_t>(std::min(value, 4294967295.0)));
}

// The distance of two rows whose touching items are offset by `shift`: 0 when the shift is not below
// the diameter.
uint32_t buttSpacing(uint64_t diameter, uint64_t shift) {
    // Two touching circles have their centres one diameter apart, so the row distance is the other
    // leg of a right triangle with the shift. Diameter 100 and shift 50 give sqrt(7500), truncated
    // to 86. The early return also keeps the root's argument positive.
    if (shift >= diameter)
        return 0;
    const double d = static_cast<double>(diameter), s = static_cast<double>(shift);
    return buttTrunc(std::sqrt(d * d - s * s));
}

// Length of a pair of rows: nested (the items of a row touch) and zigzag (the rows fill each other's gaps).
uint64_t buttNested(uint64_t diameter, uint64_t j, uint64_t shift) {
    // The fuller row holds (j + 1) / 2 touching items. With j even the second row is as long and
    // sticks out by the shift; with j odd it has one item less and fits inside. Diameter 100 and
    // shift 34 give 234 for j = 4 and 300 for j = 5.
    return diameter * ((j + 1) / 2) + (j % 2 == 0 ? shift : 0);
}
uint64_t buttZigzag(uint64_t diameter, uint64_t j, uint64_t shift) {
    // Consecutive items alternate between the two rows, each one shift further on. Diameter 100, j
    // = 4 and shift 70 give 310; at shift 50 both formulas give 250.
    return diameter + (j - 1) * shift;
}

} // namespace

struct BlockCombinerU::ButtSearch {
    ButtSearch(IItem3d* it, uint32_t count, bool owner, PackAlgParam options)
        : item(it), n(count), owns(owner), alg(std::move(options)), result(new ItemList), index(*result),
          diameter(it->size(0)), height(it->size(2)), mass(it->mass()) {
        const double d = static_cast<double>(diameter);
        shift[0] = 0;
        shift[1] = buttTrunc(d * std::sin(buttPi / 18));
        shift[2] = buttTrunc(d * std::sin(buttPi / 9));
        // Halved as an integer, not through a sine, because buttHeights compares this shift with d
        // / 2 for equality. For diameter 100 the table is 0, 17, 34, 50, 60, 70 with row distances
        // 100, 98, 94, 86, 80, 71.
        shift[3] = static_cast<uint32_t>(diameter / 2);
        shift[4] = buttTrunc(d * std::sin(5 * buttPi / 24));
        shift[5] = buttTrunc(d * buttHalfRoot2);
        for (int p = 0; p < 6; ++p)
            spacing[p] = buttSpacing(diameter, shift[p]);
    }

    IItem3d* item;
    uint32_t n;
    bool owns;
    PackAlgParam alg;
    ZEFA::Ptr<ItemList> result;
    EquivalentIndex index;
    uint64_t diameter;
    uint64_t height;
    double mass;
    // The shifts of the angles 0, 10, 20, 30, 37.5 and 45 degrees and the row distances they give.
    uint32_t shift[6];
    uint32_t spacing[6];
};

// Walks j, the items in a pair of rows, and leaves the row count to buttRowCounts and the layers
// to buttHeights. A cap of 1 needs no test of its own: n is then 1, and the loop, which begins at
// 2, does not run.
ZEFA::Ptr<ItemList> BlockCombinerU::combineButtRows(IItem3d* item) {
    // A butt block stands its items upright: an item whose height may not stand gets none.
    if (!item || item->kind() != kindCylinder || item->quantity() == 0 ||
        !item->axisCanBeVertical(2, options()))
        return ZEFA::Ptr<ItemList>(new ItemList);
    Run run(*this, 1);
    uint32_t n = item->quantity();
    if (itemCap() != 0 && itemCap() < n)
        n = itemCap();
    ButtSearch search(item, n, run.owned(), options());
    const uint64_t longest = maxLongSide();
    for (uint64_t j = 2; j <= n; ++j) {
        // The fuller row of the pair sets the least length and mass for this j; once it is over a
        // limit, larger j are too.
        const uint64_t row0 = (j + 1) / 2;
        if ((longest != 0 && search.diameter * row0 > longest) ||
            (maxMass() > 0.0 && search.mass * static_cast<double>(row0) > maxMass()))
            break;
        startProc("UNIButt-row", 1.0 / n);
        ZEFA::logMessage(this, "BlockCombinerUButt",
                         "COMB-Urow: %d (from 1 to %d), %d blocks created, %d time left.",
                         static_cast<int32_t>(j), static_cast<int32_t>(n),
                         static_cast<int32_t>(search.result->size()), elapsed());
        buttRowCounts(search, static_cast<uint32_t>(j));
        if (!mayContinue(baseCount() + static_cast<uint32_t>(search.result->size())))
            break;
        setProgress(1.0);
        finishProc();
    }
    setProgress(1.0);
    return search.result;
}

void BlockCombinerU::buttRowCounts(ButtSearch& search, uint32_t j) {
    const uint64_t longest = maxLongSide();
    // A layer holds i * j / 2 items, rounded up, because neighbouring rows share j. The bound can
    // overshoot by one item: n = 7 and j = 3 allow 5 rows with 8 items, and buttHeights then finds
    // 7 / 8 = 0 layers.
    const uint64_t rows = (2 * static_cast<uint64_t>(search.n) + 1) / j;
    for (uint64_t i = 1; i <= rows; ++i) {
        const uint64_t layerItems = (i * j + 1) / 2;
        // The width at the closest row distance of the table, so a wider arrangement of these rows
        // cannot fit either. For diameter 100, 3 rows need 241 and 4 rows 312; a longest side of
        // 300 ends the loop at 4.
        const double across =
            static_cast<double>(search.diameter) * (1.0 + static_cast<double>(i - 1) * buttHalfRoot2);
        if ((longest != 0 && buttTrunc(across) > longest) ||
            (maxMass() > 0.0 && search.mass * static_cast<double>(layerItems) > maxMass()))
            break;
        startProc("UNIButt-size", 1.0 / static_cast<double>(rows));
        buttHeights(search, j, static_cast<uint32_t>(i),
                    firstLayerCount(minMass(), search.mass * static_cast<double>(layerItems)));
        if (!mayContinue(baseCount() + static_cast<uint32_t>(search.result->size())))
            return;
        setProgress(1.0);
        finishProc();
    }
}

bool BlockCombinerU::buttHeights(ButtSearch& search, uint32_t j, uint32_t i, uint32_t firstK) {
    const uint64_t longest = maxLongSide();
    const uint64_t d = search.diameter;
    const uint64_t layerItems = (static_cast<uint64_t>(i) * j + 1) / 2;
    const uint64_t layers = search.n / layerItems;
    for (uint64_t k = firstK; k <= layers; ++k) {
        const uint64_t h = search.height * k;
        if ((longest != 0 && h > longest) ||
            (maxMass() > 0.0 && search.mass * static_cast<double>(layerItems * k) > maxMass()))
            break;
        // These counts give a layer of (1 * 2 + 1) / 2 = 1 item, so one layer would be the single
        // item and not a block.
        if (!(j == 2 && i == 1 && k == 1)) {
            const uint32_t layerCount = static_cast<uint32_t>(k);
            startProc("UNIButt-z", 1.0 / static_cast<double>(layers));
            // With j odd the nested length does not depend on the shift, so shifts below half the
            // diameter only push the rows apart. For diameter 100 and j = 3 they all give length
            // 200, which shift 50 reaches with row distance 86 instead of 94 or more.
            for (int p = j % 2 ? 3 : 0; p <= 5; ++p) {
                const uint64_t s = search.shift[p];
                // A single row has no neighbour to be offset from, so one shift stands for all.
                if (i == 1 && s != d / 2)
                    continue;
                const uint64_t w = d + (i - 1) * static_cast<uint64_t>(search.spacing[p]);
                const uint64_t l = p < 3 ? buttNested(d, j, s) : buttZigzag(d, j, s);
                if (!blockSizeAllowed(saturatedSide(l), saturatedSide(w), saturatedSide(h)))
                    continue;
                startProc("UNIButt-angle", 1.0 / 6);
                if (buttCandidate(search, j, i, layerCount, static_cast<uint32_t>(s)))
                    break;
                setProgress(1.0);
                finishProc();
            }
            // The rows spread across the whole longest side.
            if (longest != 0 && i > 1 && i * d > longest && longest >= d) {
                // Row distance at which i rows fill the longest side; the condition above keeps it
                // below the diameter and the divisor above zero. Diameter 100, longest side 280
                // and i = 3 give t = 90 and a width of 280.
                const uint64_t t = (longest - d) / (i - 1);
                const double dd = static_cast<double>(d), tt = static_cast<double>(t);
                // The added 1 makes up for the truncation, so that neighbours do not overlap: t =
                // 90 gives 43.6 + 1, cut to 44, and 44 and 90 span just over 100.
                const uint64_t s = buttTrunc(std::sqrt(dd * dd - tt * tt) + 1);
                const uint64_t w = d + (i - 1) * t;
                const uint64_t l = d > 2 * s ? buttNested(d, j, s) : buttZigzag(d, j, s);
                if (blockSizeAllowed(saturatedSide(l), saturatedSide(w), saturatedSide(h)) &&
                    buttCandidate(search, j, i, layerCount, saturatedSide(s)))
                    return true;
            }
            // A pair of rows as long as the longest side.
            if (longest != 0 && longest >= d &&
                static_cast<double>(longest) <
                    static_cast<double>(d) * (1.0 + static_cast<double>(j - 1) * buttHalfRoot2)) {
                // Solves the zigzag or the nested length for the shift, whichever applies.
                // Diameter 100 and j = 4 have length 250 at half shift: a longest side of 280
                // gives 180 / 3 = 60, one of 230 gives 230 - 200 = 30. The last subtraction cannot
                // go below zero, because combineButtRows has already stopped when the fuller row
                // is longer than the longest side.
                const uint64_t s = (j % 2 == 1 || (d * (j + 1)) / 2 < longest) ? (longest - d) / (j - 1)
                                                                               : longest - (d * j) / 2;
                const uint64_t w = d + (i - 1) * static_cast<uint64_t>(buttSpacing(d, s));
                const uint64_t l = d > 2 * s ? buttNested(d, j, s) : buttZigzag(d, j, s);
                if (blockSizeAllowed(saturatedSide(l), saturatedSide(w), saturatedSide(h)) &&
                    buttCandidate(search, j, i, layerCount, saturatedSide(s)))
                    return true;
            }
            setProgress(1.0);
            finishProc();
        }
        if (!mayContinue(baseCount() + static_cast<uint32_t>(search.result->size())))
            return true;
    }
    return false;
}

// Screens as uniformCandidate does. The pair count is split into its two rows, so j = 5 becomes 3
// and 2. A fitted shift may repeat one from the table; the index lookup drops the block if it is
// equivalent.
bool BlockCombinerU::buttCandidate(ButtSearch& search, uint32_t j, uint32_t i, uint32_t k, uint32_t shift) {
    const ZEFA::Ptr<Block3dB> made(
        new Block3dB(ZEFA::Ptr<IItem3d>(search.item), k, i, (j + 1) / 2, j / 2, shift));
    const ZEFA::Ptr<IItem> block(made);
    countCandidate();
    if (made->quantity() == 0)
        return false;
    if (!made->hasAllowedCrank(search.alg))
        return false;
    if (search.index.find(block, search.alg) != search.result->end())
        return false;
    search.index.append(block);
    if (search.owns)
        setBaseCount(static_cast<uint32_t>(search.result->size()));
    return !mayContinue(baseCount() + static_cast<uint32_t>(search.result->size()));
}

} // namespace ZEFA::KBX
