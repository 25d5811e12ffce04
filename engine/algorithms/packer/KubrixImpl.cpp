/*
 * Holds the driver's settings and its choice between two 3D algorithms, and turns both into pack
 * managers for vehicles. The choice is split in two: alg_kind lives here, while the style lives in
 * the algorithm object, so reading or setting the principle touches both. A vehicle goes from its
 * loading kind to a manager name, then to an object made by name, which receives the principle and
 * the door area before the vehicle is attached. The three parts are reached through shared slot
 * helpers that check the type on the way in and dispose on the way out.
 */
#include "engine/algorithms/packer/KubrixImpl.h"

#include "engine/algorithms/combiners/BlockCombinerUM.h"
#include "engine/algorithms/managers/PackManagerLorry.h"
#include "engine/algorithms/managers/PackManagerLorryMaxSq.h"
#include "engine/algorithms/planesets/PackAlg3d.h"
#include "engine/algorithms/rowsets/RowsAlg3d.h"
#include "framework/logging/BaseState.h"
#include "framework/logging/LogFunctions.h"
#include "framework/object/RootFactory.h"
#include "framework/storage/FieldClone.h"

namespace ZEFA::KBX {

namespace {

// Takes an object of interface X into the slot: empty clears it, another kind is refused, the object
// already held changes nothing.
template <class X> bool kubrixTakePart(ZEFA::Ptr<X>& slot, const ZEFA::Ptr<ZEFA::Root>& value) {
    if (!value) {
        slot = nullptr;
        return true;
    }
    // The cast comes before the assignment, so a refused object leaves the old part in the slot.
    X* typed = ZEFA::fastCast<X>(value.get());
    if (!typed)
        return false;
    slot = typed;
    return true;
}

// Writes a kept value; on when it is not 0.
bool kubrixReadKept(uint32_t kept, uint32_t* value) {
    // A caller that only wants the on/off answer may pass null. A kept 0 is still written,
    // although the result is then false.
    if (value)
        *value = kept;
    return kept != 0;
}

// The driver's lengths and the overfall are signed 32-bit values: the top bit set is beyond them.
bool kubrixSignedInRange(uint32_t value) {
    return (value & 0x80000000u) == 0;
}

// Settings of the layers above and of the 3D algorithms that the driver answers for too: the
// compaction axis (0 length, 1 width, 2 height), the pallet choice and the overfall.
constexpr int8_t compactionParam = 5;
constexpr int8_t palletParam = 6;
constexpr int8_t overfallParam = 8;
// This is a count, so values are tested with <, whereas palletChoices is the highest number and is
// tested with <=.
constexpr uint32_t compactionAxes = 3;
// The pallet choices the settings offer: 1 pallets only, 2 pallets and loose items after them (0 is off).
constexpr uint32_t palletChoices = 2;

// The styles each 3D algorithm has: plane sets plain, Rec, Bot, Sqr; rows plain, Any, All.
constexpr uint32_t planeSetStyles = 4;
constexpr uint32_t rowStyles = 3;

// Disposes of the object itself, which any other holder of it will notice, then empties the slot
// so that a second call does nothing.
template <class X> void kubrixDropPart(ZEFA::Ptr<X>& slot) {
    if (slot) {
        slot->dispose();
        slot = nullptr;
    }
}

} // namespace

KubrixImpl::KubrixImpl() {
    block_combiner = new BlockCombinerUM;
    pack_alg3d = new PackAlg3d;
    rows_alg3d = new RowsAlg3d;
    entries.emplace_back("pack_alg3d", true);
    entries.emplace_back("rows_alg3d", true);
}

// Only lets go of the references. Unlike dispose(), it does not call dispose() on the parts.
KubrixImpl::~KubrixImpl() {
    rows_alg3d = nullptr;
    pack_alg3d = nullptr;
    block_combiner = nullptr;
}

void KubrixImpl::endPacking() {
    // Both are cleared, not just the current one, because alg_kind may have changed since an
    // algorithm prepared its data.
    for (const ZEFA::Ptr<IPackAlg3d>& alg : {pack_alg3d, rows_alg3d})
        if (alg)
            alg->forgetPrepared();
}

ZEFA::Ptr<IPackAlg3d> KubrixImpl::currentAlg3d() const {
    return alg_kind == 1 && rows_alg3d ? rows_alg3d : pack_alg3d;
}

bool KubrixImpl::getParam(int8_t index, uint32_t* value) const {
    const ZEFA::Ptr<IPackAlg3d> alg = currentAlg3d();
    if (!alg)
        return false;
    switch (index) {
    case chinkSizeParam:
        return kubrixReadKept(chink_size, value);
    case breakSizeParam:
        return kubrixReadKept(break_size, value);
    case blockStaffParam:
        return kubrixReadKept(block_staff, value);
    case doorAreaParam:
        return kubrixReadKept(door_area, value);
    case packPrincipleParam:
        // Kind in the second byte, style in the lowest: rows with style 2 reads as 1 << 8 | 2 =
        // 258. Plane sets with style 0 give 0 and therefore read as off.
        return kubrixReadKept(static_cast<uint32_t>(alg_kind) << 8 | alg->style(), value);
    default:
        return alg->getParam(index, value);
    }
}

void KubrixImpl::setParam(int8_t index, bool on, uint32_t value) {
    if (!currentAlg3d())
        return;
    // An out-of-range length is stored as 0 rather than refused, so 0x80000000 has the same effect
    // as switching the index off. For door_area that means 0, not its initial 1000.
    const uint32_t kept = on && kubrixSignedInRange(value) ? value : 0;
    switch (index) {
    case chinkSizeParam:
        chink_size = kept;
        return;
    case breakSizeParam:
        break_size = kept;
        return;
    case blockStaffParam:
        block_staff = kept;
        return;
    case doorAreaParam:
        door_area = kept;
        return;
    case packPrincipleParam: {
        // 258 (0x0102) splits into kind 1 and style 2. Bits above the lowest 16 are ignored here.
        const uint32_t kind = value >> 8 & 0xFFu;
        const auto style = static_cast<uint8_t>(value & 0xFFu);
        // Only the chosen algorithm gets the style; the other keeps the one it had.
        if (on && kind == 0 && pack_alg3d) {
            alg_kind = 0;
            pack_alg3d->setStyle(style);
        } else if (on && kind == 1 && rows_alg3d) {
            alg_kind = 1;
            rows_alg3d->setStyle(style);
        } else {
            // Switching off, an unknown kind or a kind whose algorithm is absent all end at plane
            // sets with style 0.
            alg_kind = 0;
            if (pack_alg3d)
                pack_alg3d->setStyle(0);
        }
        return;
    }
    default:
        // Both algorithms receive the value, so a later change of alg_kind finds the same settings
        // in either. They get the raw value and the on flag, not the range-checked copy.
        if (pack_alg3d)
            pack_alg3d->setParam(index, on, value);
        if (rows_alg3d)
            rows_alg3d->setParam(index, on, value);
    }
}

bool KubrixImpl::meansParam(int8_t index, bool on, uint32_t value) const {
    // Checked before any range, so the value that accompanies a switched-off index does not
    // matter.
    if (!on)
        return true;
    switch (index) {
    case compactionParam:
        return value < compactionAxes;
    case palletParam:
        return value <= palletChoices;
    case overfallParam:
    case chinkSizeParam:
    case breakSizeParam:
    case blockStaffParam:
    case doorAreaParam:
        return kubrixSignedInRange(value);
    case packPrincipleParam: {
        // The kind is not masked to one byte, so any bit above the lowest 16 makes the principle
        // refused: 0x10000 gives kind 256.
        const uint32_t kind = value >> 8, style = value & 0xFFu;
        return (kind == 0 && pack_alg3d && style < planeSetStyles) ||
               (kind == 1 && rows_alg3d && style < rowStyles);
    }
    default:
        return true;
    }
}

std::string KubrixImpl::managerName(const uint8_t& loadingKind) const {
    // The lorry variant follows the plane-set algorithm's style; "-" is the plain lorry.
    std::string modifier = "-";
    // The style counts only while plane sets are chosen; with rows, loading kind 1 gets the plain
    // lorry. Styles 0 and 1 also leave the modifier at "-".
    if (alg_kind == 0 && pack_alg3d) {
        const uint8_t style = pack_alg3d->style();
        if (style == 2)
            modifier = "MinZ";
        else if (style == 3)
            modifier = "MaxSq";
    }
    switch (loadingKind) {
    // With plane-set style 3 the name becomes "PackManagerLorryMaxSq". Loading kinds 2 and 3
    // ignore the modifier.
    case 1:
        return modifier == "-" ? "PackManagerLorry" : "PackManagerLorry" + modifier;
    case 2:
        return "PackManagerWagon";
    case 3:
        return "PackManagerLorryMinZ";
    default:
        return std::string();
    }
}

ZEFA::Ptr<IPackManager> KubrixImpl::createManager(const ZEFA::Ptr<IVehicle>& vehicle) {
    if (!vehicle)
        return nullptr;
    const auto kind = static_cast<uint8_t>(vehicle->loadingKind());
    const std::string name = managerName(kind);
    ZEFA::Ptr<IPackManager> manager;
    // No name, as for an unknown loading kind, leads straight to the MaxSq lorry without a
    // warning. A name that yields no manager takes the other fallback below, the plain lorry, and
    // is logged.
    if (name.empty() || name == "-") {
        manager = new PackManagerLorryMaxSq;
    } else {
        manager = ZEFA::ptr_cast<IPackManager>(ZEFA::RootFactory::instance().create(name));
        if (!manager) {
            ZEFA::logWarning(currentLogger(), "KubrixImpl_ManagerError",
                             "Can't create manager whit name \"%s\", use default manager instead this.",
                             name.c_str());
            manager = new PackManagerLorry;
        }
    }
    // Stays 0 when getParam finds no current algorithm. Its result can be ignored because false
    // also stands for a valid principle of 0.
    uint32_t principle = 0;
    getParam(packPrincipleParam, &principle);
    manager->setPackPrinciple(static_cast<int32_t>(principle));
    manager->setDoorArea(door_area);
    // Attached last, so the manager already has its principle and door area when its setup runs.
    // The call is virtual, so a derived layer can change how a vehicle is attached; if it refuses,
    // the new manager is dropped.
    if (!attachVehicle(vehicle, manager))
        return nullptr;
    return manager;
}

bool KubrixImpl::attachVehicle(const ZEFA::Ptr<IVehicle>& vehicle, const ZEFA::Ptr<IPackManager>& manager) {
    if (!vehicle || !manager)
        return false;
    return manager->setup(vehicle, 1.0, 0);
}

void KubrixImpl::restorePrepared(const ZEFA::Ptr<ZEFA::Root>& prepared) {
    // Only a PreprocImpl is accepted. Its prepared part goes to the algorithm chosen now, while
    // its item list is not used here.
    const auto* run = ZEFA::fastCast<const PreprocImpl>(prepared.get());
    if (!run)
        return;
    if (const ZEFA::Ptr<IPackAlg3d> alg = currentAlg3d())
        alg->refreshPrepared(run->prepared);
}

// The storage bindings exchange parts as plain Root handles, so each part has a getter that widens
// the type and a setter that checks it again.
ZEFA::Ptr<ZEFA::Root> KubrixImpl::blockCombinerRef() const {
    return ZEFA::Ptr<ZEFA::Root>(block_combiner.get());
}

bool KubrixImpl::setBlockCombinerRef(const ZEFA::Ptr<ZEFA::Root>& value) {
    return kubrixTakePart(block_combiner, value);
}

ZEFA::Ptr<ZEFA::Root> KubrixImpl::packAlg3dRef() const {
    return ZEFA::Ptr<ZEFA::Root>(pack_alg3d.get());
}

bool KubrixImpl::setPackAlg3dRef(const ZEFA::Ptr<ZEFA::Root>& value) {
    return kubrixTakePart(pack_alg3d, value);
}

ZEFA::Ptr<ZEFA::Root> KubrixImpl::rowsAlg3dRef() const {
    return ZEFA::Ptr<ZEFA::Root>(rows_alg3d.get());
}

bool KubrixImpl::setRowsAlg3dRef(const ZEFA::Ptr<ZEFA::Root>& value) {
    return kubrixTakePart(rows_alg3d, value);
}

void KubrixImpl::dispose() {
    kubrixDropPart(block_combiner);
    kubrixDropPart(pack_alg3d);
    kubrixDropPart(rows_alg3d);
}

ZEFA_STORAGE_DEFINE(KubrixImpl)
ZEFA_CLONE_DEFINE(KubrixImpl)

} // namespace ZEFA::KBX
