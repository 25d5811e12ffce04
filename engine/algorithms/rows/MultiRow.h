#pragma once
// A row made of other rows ("MultiRow"): an ordered list of member rows, shared with whoever built
// them, answering the row questions from them. The first member is where the composite begins (its
// box and position), the last base row where it ends (item, top, free load, front edge); extents,
// boxes and counts are taken over all members. It has no boxes or item of its own.

#include "engine/algorithms/rows/IRow.h"
#include "engine/algorithms/rows/RowMembersNode.h"
#include "engine/model/geometry/Crank3d.h"
#include "framework/lists/tArrPtrList.h"

namespace ZEFA::KBX {

class MultiRow : public Crank3d,
                 public virtual IRow,
                 public virtual ZEFA::tArrPtrList<IBoxPos3d>,
                 public virtual ZEFA::IStorage,
                 public RowLinks {
public:
    std::string typeId() const override { return "MultiRow"; }
    // Least near and greatest far coordinate over the usable members (non-empty, not isEmpty); the far
    // one never below 0.
    int32_t nearCoord(const uint16_t& axis) const override;
    int32_t farCoord(const uint16_t& axis) const override;
    // The placed boxes of the members in turn.
    ZEFA::Ptr<IBoxPos3d> get(const uint32_t& i) const override;
    ZEFA::Ptr<IBoxPos3d> at(int32_t index) const override;
    uint32_t size() const override;
    // Nothing to lay out.
    virtual bool build() { return true; }
    bool initStorage() override { return build(); }
    int32_t pos() const override;
    double volume() const override;
    // Span of the usable members along the loading axis of the box under the first member.
    uint32_t width() const override;
    // Span of the simple rows inside (and the simple rows they stand on) along the loading axis.
    uint32_t stackWidth() const override;
    uint32_t breakSize() const override;
    uint32_t chinkSize() const override;
    uint32_t overfallSize() const override;
    // Distinct items at the composite's placed boxes.
    uint32_t itemTypeCount() const override;
    ZEFA::Ptr<IRow> topRow() const override;
    void takeItems() override;
    bool isEmpty() const override;
    int32_t reach() const override;
    uint32_t roofItemCount() const override;
    int32_t packLevel(const PackAlgParam& opts) const override;
    int32_t freezable(const PackAlgParam& opts) const override;
    double freeLoad(const PackAlgParam& opts) const override;
    bool canStackOnTop(bool force) const override;
    int32_t frontEdge() const override;
    int32_t top() const override;
    uint32_t basicQuantity() const override { return 1; }
    std::string text(bool withQuality) const override;
    double area() const override;
    bool topReached() const override;
    using IRow::setBottom;
    // The row's description (not the logger's key text).
    using IRow::text;
    void setBottom(const ZEFA::Ptr<IBox>& box) override;
    ZEFA::Ptr<IBox> bottomBox() const override;
    // The members.
    void visitLinks(const std::function<void(const ZEFA::Root*)>& visit) const override;
    // Copies the member list through the map (members reached twice are copied once); nothing else.
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;

    // Appends a row: an empty handle or an empty row is ignored, a plain composite is dissolved into
    // its members (at any depth), a flacky row stays whole. A row from which this composite is reached
    // is refused.
    void addRow(const ZEFA::Ptr<IRow>& row);

    RowMemberList rows;

    ZEFA_STORAGE(MultiRow, ZEFA::IStorage)
    KBX_ROW_MEMBERS(rows, self->rows)
    ZEFA_STORAGE_END

protected:
    // Copies the member list into `copy` and records the pair.
    void copyMembersInto(MultiRow& copy, ZEFA::CloneMap* map) const;
    // The loading axis of the composite's box (0 without one).
    uint16_t measuringAxis() const;
};

// A composite whose members stay together as one row ("FlackyRow"): adding it to a composite keeps it
// whole; its break size is the spread of its members' widths, it has no chink or overfall, its front
// edge is the farthest of all members' and nothing may be stacked on it.
class FlackyRow : public virtual MultiRow {
public:
    std::string typeId() const override { return "FlackyRow"; }
    uint32_t breakSize() const override;
    uint32_t chinkSize() const override { return 0; }
    uint32_t overfallSize() const override { return 0; }
    int32_t frontEdge() const override;
    bool canStackOnTop(bool force) const override { return false; }
    // "Flk: " and the composite's text.
    std::string text(bool withQuality) const override;
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;

    ZEFA_STORAGE(FlackyRow, MultiRow)
    ZEFA_STORAGE_END
};

} // namespace ZEFA::KBX
