#pragma once
// A loaded pallet travelling as an item of the vehicle stage ("PalletItem"): it wraps the result
// element of the pallet (the pallet type as its vehicle, the load in its packed sets) and answers the
// item questions from the pallet type and the load. It always stands upright on its pan. Without its
// element or pallet type (an edited document) it answers neutral values. What it takes from its load
// (height, mass, price, centre of mass, whether a piece of it keeps the pallet on the floor, and what
// its top may carry: the stricter of the pallet type's values and its load's, only where the load
// reaches the top) its element works out once.

#include "engine/model/boxes/IBoxPos.h"
#include "engine/model/items/IItem.h"
#include "engine/model/results/LoadTop.h"
#include "engine/model/results/PackResultElement.h"
#include "engine/model/results/PalletVehicle.h"
#include "framework/storage/StorageBindings.h"

#include <optional>
#include <vector>

namespace ZEFA::KBX {

class PalletItem : public virtual IItem3d, public virtual ZEFA::IStorage {
public:
    PalletItem() = default;
    // A loaded pallet standing for the element's identical pallets, on its pan.
    explicit PalletItem(const ZEFA::Ptr<PackResultElement>& element);
    PalletItem(const PalletItem&) = delete;
    PalletItem& operator=(const PalletItem&) = delete;

    std::string typeId() const override { return "PalletItem"; }
    const PalletItem* palletItem() const override { return this; }
    // The element's vehicle when it is a pallet type.
    ZEFA::Ptr<PalletVehicle> palletType() const;
    ZEFA::Ptr<PackResultElement> element() const { return res_value; }

    int8_t kind() const override { return kindPallet; }
    bool setKind(const int8_t&) override { return false; }
    std::string name() const override { return res_value ? res_value->name() : std::string(); }
    void setName(const std::string&) override {}
    uint32_t quantity() const override { return quantity_value; }
    void setQuantity(const uint32_t& n) override { quantity_value = n; }
    void takeQuantity(const uint32_t& n) override {
        quantity_value = n > quantity_value ? 0 : quantity_value - n;
    }
    // Share of the box taken by the pan and the goods, at most 1.0.
    double fillRatio() const override;
    // The pan's mass and the load's.
    double mass() const override;
    // The load's.
    double price(const PackAlgParam& alg) const override;
    uint16_t dirRestrict(const uint16_t&, const PackAlgParam&) const override { return 3; }
    // Largest order of the load times 10000 plus its smallest (0 when that is above 10000).
    uint32_t order(const PackAlgParam& alg) const override;
    void addOrder(int32_t) override {}
    uint32_t group(const PackAlgParam&) const override { return 0; }
    uint32_t color() const override { return 0xDDDDDD; }
    void setColor(const uint32_t&) override {}
    bool isElementary() const override { return true; }
    // Pieces loaded on one pallet.
    uint32_t pieceCount() const override;
    // Different items loaded.
    uint32_t elementCount() const override;
    // Pieces the placed items stand for, box by box.
    uint32_t baseItemCount() const override;
    // The smaller of the pan's length and width.
    uint32_t minSide() const override;
    void addToItemQMap(ItemQMap& map, const uint32_t& factor) const override { map[selfHandle()] += factor; }
    void addToItemQList(ItemQList& list, const uint32_t& factor) const override {
        ItemQList::add(list, selfHandle(), factor);
    }
    // The goods loaded on the pallet.
    void addContentsToItemQMap(ItemQMap& map, const uint32_t& factor) const override;
    void addContentsToItemQList(ItemQList& list, const uint32_t& factor) const override;
    // Another loaded pallet of the very same element.
    bool isEquivalent(const ZEFA::Ptr<IItem>& other, const PackAlgParam& alg) const override;
    // The load's centre of mass relative to the box centre (the load inset within the box).
    Point3d massCenter() const override;
    double pressPerArea(const uint16_t& face, const PackAlgParam& alg) const override;
    // On top (face 5) the pallet type's maximum pressure, lowered to what the load's pieces still
    // take (unless item loads are switched off); nothing on any other face.
    double maxLoad(const uint16_t& face, const PackAlgParam& alg) const override;
    // Only the underside of the pan.
    bool isBottomFace(const uint16_t& face, const PackAlgParam&) const override { return face == 4; }
    // Upright: 1 when a piece of the load carries nothing, else the pallet type's fragility.
    uint32_t fragility(const uint16_t& axis, const PackAlgParam& alg) const override;
    // Upright, an item of the load: the most layers of its boxes over one another, and the least
    // fragility of them (LoadTop::stacks); the pallet itself as any item.
    uint32_t countAlong(const ZEFA::Ptr<IItem>& item, const uint16_t& axis) const override;
    uint32_t fragilityOf(const ZEFA::Ptr<IItem>& item, const uint16_t& axis,
                         const PackAlgParam& alg) const override;
    // The items of the load with their layers and fragility.
    const std::vector<LoadTop::Stack>& loadStacks() const { return loadTop().stacks; }
    using IItemType::freezable;
    int32_t freezable(const PackAlgParam&) const override { return -1; }
    uint32_t packLevel(const PackAlgParam&) const override { return 0; }
    // The pallet type's rule, or 1 (the floor only) when a piece of the load may stand only on the floor.
    uint32_t only4bottom(const PackAlgParam& alg) const override;
    // Along the floor the larger of the pan and the pallet type's load space (a positive border insets
    // the load within the pan, a negative one lets it overhang), the load space alone without
    // `pan_footprint`; the pan and the load in height.
    uint32_t size(const uint16_t& axis) const override;
    // How far the load space stands in from the near side of the box along a floor axis of the pallet:
    // the border where it is positive, else 0.
    int32_t loadInset(const uint16_t& axis) const;
    // Appends the faces of its top that carry, in the load space the box `placed` of this pallet stands
    // in: where its load reaches the top, turned as the box is; none for a pallet not upright.
    void addTopFaces(const IBoxPos3d& placed, std::vector<TopFace>& out) const;
    // One box of a loaded pallet's load where the placed pallet puts it: [lo, hi) in that load space.
    struct LoadPiece {
        ZEFA::Ptr<IBoxPos> box;
        int32_t lo[3];
        int32_t hi[3];
    };
    // Appends the elementary boxes of its load (those of the loaded pallets it carries too) where the
    // box `placed` of this pallet puts them, turned as it is; false, with nothing appended, for a pallet
    // not upright or a load of more than `bound` boxes.
    bool addLoadPieces(const IBoxPos3d& placed, std::vector<LoadPiece>& out, size_t bound) const;
    // Copies the quantity and, through the clone map, the element.
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;
    void dispose() override { res_value = nullptr; }

    ZEFA::Ptr<ZEFA::Root> resValue() const { return ZEFA::Ptr<ZEFA::Root>(res_value.get()); }
    // Takes a result element or nothing; refuses any other object.
    bool setResValue(const ZEFA::Ptr<ZEFA::Root>& ref);

    ZEFA::Ptr<PackResultElement> res_value;
    // Loaded pallets still to pack; stops at 0.
    uint32_t quantity_value = 0;
    // It stands on its pan with its load inset by a positive border; a pallet read without it (a result
    // stored before) stands on its load space as it was placed.
    bool pan_footprint = false;

    ZEFA_STORAGE(PalletItem, ZEFA::IStorage)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, res_value, resValue, setResValue)
    ZEFA_ATTR(uint32_t, quantity_value, quantity_value)
    ZEFA_ATTR(bool, pan_footprint, pan_footprint)
    ZEFA_STORAGE_END

private:
    // The element's, or none without one.
    const LoadTop& loadTop() const;
    // How the box `placed` of this pallet lays the pallet's load space in its own: along each floor axis
    // where the load space starts (inset by the border), its length, the pallet axis lying there and
    // whether it runs back; unset for a pallet not upright.
    struct Frame {
        int32_t start[3];
        int32_t length[2];
        uint16_t along[2];
        bool back[2];
    };
    std::optional<Frame> frameOf(const IBoxPos3d& placed) const;
    // The floor rectangle [lo, hi) of the pallet's load space where the frame lays it.
    static void turn(const Frame& frame, const int32_t lo[2], const int32_t hi[2], int32_t outLo[2],
                     int32_t outHi[2]);
};

// The loaded pallet a placed box holds; null for any other box.
const PalletItem* loadedPallet(const IBoxPos& box);
const PalletItem* loadedPallet(const IBoxPos3d& box);

} // namespace ZEFA::KBX
