// The check of a result that comes from outside (a results file, the remote service) before it is
// shown: what a calculation of this program never leaves behind.

#include "engine/model/items/IBlock.h"
#include "engine/model/results/PalletItem.h"
#include "engine/task/Solution.h"
#include "framework/util/CLocale.h"

namespace ZEFA::KBX {

namespace {

// Pallets loaded on pallets go no deeper than this.
constexpr int palletDepth = 8;

// The first fault of the loaded element (and of the pallets it carries); the pieces it loads are added
// to `pieces`, each counted once per identical vehicle.
std::string elementFault(const PackResultElement& element, uint64_t factor, uint64_t& pieces, int depth) {
    const ZEFA::Ptr<IVehicle> vehicle = element.vehicle();
    if (!vehicle)
        return "A loaded vehicle of the result has no vehicle.";
    factor *= element.quantity();
    if (factor > maxRunPieces)
        return ZEFA::formatC("\"%s\" stands for more than %llu vehicles of the result.",
                             vehicle->name().c_str(), static_cast<unsigned long long>(maxRunPieces));
    BoxPosList placed;
    element.collectSteps(placed, 0);
    for (const ZEFA::Ptr<IBoxPos>& entry : placed) {
        const auto* position = dynamic_cast<const IBoxPos3d*>(entry.get());
        const ZEFA::Ptr<IItem> item = position ? position->item() : nullptr;
        if (!item)
            return ZEFA::formatC("A placed box in \"%s\" has no item.", vehicle->name().c_str());
        if (dynamic_cast<const IBlock*>(item.get()) && item->pieceCount() == 0)
            return ZEFA::formatC("A block of \"%s\" holds more pieces than a calculation counts.",
                                 item->name().c_str());
        if (!vehicle->containsPos(ZEFA::ptr_cast<IBoxPos3d>(entry))) {
            const Point3l at = position->pos();
            return ZEFA::formatC("The box of \"%s\" at (%d, %d, %d) lies outside \"%s\".",
                                 item->name().c_str(), at[0], at[1], at[2], vehicle->name().c_str());
        }
        const auto* pallet = dynamic_cast<const PalletItem*>(item.get());
        if (pallet && pallet->element()) {
            if (depth >= palletDepth)
                return "The result's pallets are nested too deep.";
            std::string fault = elementFault(*pallet->element(), factor, pieces, depth + 1);
            if (!fault.empty())
                return fault;
        } else {
            pieces += factor * item->pieceCount();
        }
        if (pieces > maxRunPieces)
            return ZEFA::formatC("The result loads more than %llu pieces, more than a calculation counts.",
                                 static_cast<unsigned long long>(maxRunPieces));
    }
    return {};
}

} // namespace

std::string Solution::readFault() const {
    uint64_t pieces = 0;
    for (const ZEFA::Ptr<PackResultElement>& element : container()) {
        if (!element)
            continue;
        std::string fault = elementFault(*element, 1, pieces, 0);
        if (!fault.empty())
            return fault;
    }
    const bool finished = status_value >= solDone && status_value <= solUnderload;
    if (finished && !checkResult())
        return "The result does not pass the result check: its boxes or its pieces do not agree with its "
               "task.";
    return {};
}

} // namespace ZEFA::KBX
