// The check of a result that comes from outside (a results file, the remote service) before it is
// shown: what a calculation of this program never leaves behind.

#include "engine/model/items/IBlock.h"
#include "engine/model/results/PalletItem.h"
#include "engine/task/Solution.h"
#include "framework/util/CLocale.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <vector>

namespace ZEFA::KBX {

namespace {

// Pallets loaded on pallets go no deeper than this.
constexpr int palletDepth = 8;

// Counts beyond what a calculation counts stay just beyond it, so sums and products never wrap.
constexpr uint64_t beyondCount = maxRunPieces + 1;

uint64_t cappedSum(uint64_t a, uint64_t b) {
    return std::min(a + b, beyondCount);
}

uint64_t cappedProduct(uint64_t a, uint64_t b) {
    return std::min(a * b, beyondCount);
}

// The loaded elements of a result, each walked once however many placed pallets carry it (storage
// references share one element among many), then counted by how many times it is loaded.
class ResultWalk {
public:
    // The first fault of the element and of the pallets it carries, at its depth of pallets on pallets;
    // empty when sound.
    std::string walk(const PackResultElement& element, int depth) {
        if (const auto found = walked_.find(&element); found != walked_.end())
            return depth + found->second.height > palletDepth ? tooDeep() : std::string();
        const ZEFA::Ptr<IVehicle> vehicle = element.vehicle();
        if (!vehicle)
            return "A loaded vehicle of the result has no vehicle.";
        Walked own;
        BoxPosList placed;
        element.collectSteps(placed, 0);
        for (const ZEFA::Ptr<IBoxPos>& entry : placed) {
            const ZEFA::Ptr<IBoxPos3d> position = ZEFA::ptr_cast<IBoxPos3d>(entry);
            std::string fault = boxFault(position, *vehicle);
            if (!fault.empty())
                return fault;
            const ZEFA::Ptr<IItem> item = position->item();
            const auto* pallet = ZEFA::fastCast<const PalletItem>(item.get());
            if (!pallet || !pallet->element()) {
                own.pieces = cappedSum(own.pieces, item->pieceCount());
                continue;
            }
            if (depth >= palletDepth)
                return tooDeep();
            const PackResultElement& carried = *pallet->element();
            fault = walk(carried, depth + 1);
            if (!fault.empty())
                return fault;
            own.height = std::max(own.height, walked_.at(&carried).height + 1);
            own.carried.push_back(&carried);
        }
        walked_.emplace(&element, std::move(own));
        order_.push_back(&element);
        return {};
    }

    // After the walks of the result's elements: the first element standing for more vehicles, or the
    // result loading more pieces, than a calculation counts; empty when within.
    std::string countFault(const std::vector<const PackResultElement*>& listed) const {
        std::unordered_map<const PackResultElement*, uint64_t> times;
        for (const PackResultElement* element : listed)
            times[element] = cappedSum(times[element], 1);
        uint64_t pieces = 0;
        // Each element after every element that carries it.
        for (auto at = order_.rbegin(); at != order_.rend(); ++at) {
            const PackResultElement& element = **at;
            const uint64_t vehicles = cappedProduct(times[&element], element.quantity());
            if (vehicles > maxRunPieces)
                return ZEFA::formatC("\"%s\" stands for more than %llu vehicles of the result.",
                                     element.vehicle()->name().c_str(),
                                     static_cast<unsigned long long>(maxRunPieces));
            const Walked& own = walked_.at(&element);
            pieces = cappedSum(pieces, cappedProduct(vehicles, own.pieces));
            if (pieces > maxRunPieces)
                return ZEFA::formatC(
                    "The result loads more than %llu pieces, more than a calculation counts.",
                    static_cast<unsigned long long>(maxRunPieces));
            for (const PackResultElement* carried : own.carried)
                times[carried] = cappedSum(times[carried], vehicles);
        }
        return {};
    }

private:
    // What one walk of an element found: the pieces it loads itself, the pallet elements its placed
    // pallets carry (once per pallet) and how deep pallets stand on pallets below it.
    struct Walked {
        uint64_t pieces = 0;
        std::vector<const PackResultElement*> carried;
        int height = 0;
    };

    static std::string tooDeep() { return "The result's pallets are nested too deep."; }

    // The fault of one placed box: no item, a block empty or beyond the count, outside its vehicle.
    static std::string boxFault(const ZEFA::Ptr<IBoxPos3d>& position, const IVehicle& vehicle) {
        const ZEFA::Ptr<IItem> item = position ? position->item() : nullptr;
        if (!item)
            return ZEFA::formatC("A placed box in \"%s\" has no item.", vehicle.name().c_str());
        if (const auto* block = blockOf(item.get()); block && item->pieceCount() == 0)
            return ZEFA::formatC(block->holdsNoPiece()
                                     ? "A block of \"%s\" holds no pieces."
                                     : "A block of \"%s\" holds more pieces than a calculation counts.",
                                 item->name().c_str());
        if (!vehicle.containsPos(position)) {
            const Point3l at = position->pos();
            return ZEFA::formatC("The box of \"%s\" at (%d, %d, %d) lies outside \"%s\".",
                                 item->name().c_str(), at[0], at[1], at[2], vehicle.name().c_str());
        }
        return {};
    }

    std::unordered_map<const PackResultElement*, Walked> walked_;
    // The walked elements, each after the elements it carries.
    std::vector<const PackResultElement*> order_;
};

// The statuses a stored result may hold: ready (prepared, not run), and those a calculation ends with:
// done, the recommendations' three, cancelled, failed, its check failed, the deadline passed.
bool isStoredStatus(int32_t status) {
    return status == solReady || (status >= solDone && status <= solCanceled) ||
           (status >= solFailed && status <= solTimeout);
}

// A row's pallet stock over its entries; unlimited, of no count, as soon as one entry is. What a result
// holds beyond a stock leaves it below none.
struct RowStock {
    int64_t count = 0;
    bool unlimited = false;

    bool operator==(const RowStock&) const = default;
    std::string text() const { return unlimited ? "unlimited" : std::to_string(count); }
};
using RowStocks = std::map<VehicleList::RowKey, RowStock>;

// The pallet stocks of a task by row; rows of no stock left out.
RowStocks palletStocks(const ZEFA::Ptr<ITask>& task) {
    RowStocks stocks;
    const ZEFA::Ptr<VehicleList> pallets = task ? task->pallets() : nullptr;
    for (const ZEFA::Ptr<IVehicle>& pallet : pallets ? pallets->container() : VehicleList::Container()) {
        if (!pallet || pallet->quantity() == 0)
            continue;
        RowStock& stock = stocks[VehicleList::rowKey(*pallet)];
        if (pallet->quantity() == UINT32_MAX)
            stock = RowStock{0, true};
        else if (!stock.unlimited)
            stock.count += pallet->quantity();
    }
    return stocks;
}

// The first pallet row whose stock in the rest is not the task's less the pallets the result holds
// of it (its pallet elements, as a Run Add Pack counts them); empty when every row agrees or there is
// no rest. A result that holds more of a row than its stock (a row of the task's none too) wants a
// stock below none, which no rest keeps. A Run Add Pack keeps the plan it adds to, which may hold more
// of a row than the table it adds holds: its rows stop at none.
std::string restStockFault(const Solution& s) {
    if (!s.rest)
        return {};
    const bool addPack = Solution::parseOptions(s.options).addpack;
    RowStocks expected = palletStocks(s.task);
    for (const ZEFA::Ptr<PackResultElement>& element : s.container()) {
        const ZEFA::Ptr<IVehicle> pallet = element && element->isPallet() ? element->vehicle() : nullptr;
        if (!pallet)
            continue;
        RowStock& row = expected[VehicleList::rowKey(*pallet)];
        if (!row.unlimited)
            row.count -= addPack ? std::min<int64_t>(row.count, element->quantity()) : element->quantity();
    }
    std::erase_if(expected, [](const auto& row) { return row.second == RowStock{}; });
    const RowStocks left = palletStocks(s.rest);
    const auto fault = [&left](const VehicleList::RowKey& key, const RowStock& want) {
        const auto found = left.find(key);
        const RowStock kept = found != left.end() ? found->second : RowStock{};
        if (kept == want)
            return std::string();
        return ZEFA::formatC("The rest keeps a stock of %s of pallet \"%s\"; the task's stock less the "
                             "pallets the result holds is %s.",
                             kept.text().c_str(), std::get<0>(key).c_str(), want.text().c_str());
    };
    for (const auto& [key, want] : expected)
        if (std::string found = fault(key, want); !found.empty())
            return found;
    for (const auto& [key, kept] : left)
        if (expected.count(key) == 0)
            return fault(key, RowStock{});
    return {};
}

} // namespace

std::string Solution::readFault() const {
    if (!isStoredStatus(status_value))
        return ZEFA::formatC("The result has the status %d, which no calculation leaves.", status_value);
    ResultWalk walk;
    std::vector<const PackResultElement*> listed;
    for (const ZEFA::Ptr<PackResultElement>& element : container()) {
        if (!element)
            continue;
        std::string fault = walk.walk(*element, 0);
        if (!fault.empty())
            return fault;
        listed.push_back(element.get());
    }
    if (std::string fault = walk.countFault(listed); !fault.empty())
        return fault;
    if (!(finishedStatus(status_value) ? checkResult() : checkPartialResult()))
        return "The result does not pass the result check: its boxes or its pieces do not agree with its "
               "task.";
    return restStockFault(*this);
}

} // namespace ZEFA::KBX
