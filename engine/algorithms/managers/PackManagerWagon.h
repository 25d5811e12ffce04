#pragma once
// The freight-car strategy ("PackManagerWagon"): the side door divides the car into four parts (left
// before the door, right after it, the centre beyond the door area, the door area itself), filled in
// that order, each with a stack of planes of its own kept in a part list beside the main list. The
// stage counter is the part being filled; 4 when the loading is finished.

#include "engine/algorithms/managers/PackManagerImpl.h"
#include "engine/model/vehicles/WagonDoorEdges.h"

#include <array>

namespace ZEFA::KBX {

class PackManagerWagon : public PackManagerImpl, public WagonDoorEdges {
public:
    static constexpr int leftPart = 0;
    static constexpr int rightPart = 1;
    static constexpr int centerPart = 2;
    static constexpr int doorPart = 3;
    static constexpr int partCount = 4;

    std::string typeId() const override { return "PackManagerWagon"; }
    // Without a vehicle nothing changes. Otherwise the part lists are made again from the main list and
    // the parts before the last one holding sets are closed; the stage counter goes to 0. True.
    bool rebuild() override;
    // Afresh: one plane over the left part's box. A loaded vehicle is continued: on rows, its sets are
    // added part by part; on planes, the parts are rebuilt and loading goes on in the last one. False
    // when a loaded plane's boxes stand outside the floor of their part's box: a part shorter or
    // narrower than its load would leave an inverted floor that takes boxes over the load.
    bool setup(const ZEFA::Ptr<IVehicle>& vehicle, double factor, uint16_t axis) override;
    // The last set of the main list as an area; empty after the end marker.
    ZEFA::Ptr<IPackArea3d> currentArea() override;
    // Appends the next plane of the part being filled, or closes the part and goes on with the next
    // one; after the door part (or the centre part without a door area) the main list ends with an
    // end marker and the stage counter is 4.
    void nextArea() override;
    // The box of the part being filled.
    ZEFA::Ptr<IBox> loadSpace() const override { return partBox(stage_counter); }
    // Appends the set to the main list and (unless empty) to the part list where it lies, judged with
    // the stored door area.
    void addPackedSet(const ZEFA::Ptr<IPackedSet>& set) override;
    // Loaded length along the car of the left and right parts plus the loaded depth across it of the
    // centre and door parts.
    int32_t usedLength() const override;
    // The door area, at most the car's width.
    uint32_t doorArea() const override;
    void setDoorArea(const uint32_t& area) override { door_area = area; }
    // 0 left, 1 right, 2 centre, 3 door; judged with doorArea().
    int32_t partOf(const ZEFA::Ptr<IPackedSet>& set) const override;
    int32_t stage() const override { return stage_counter; }
    // Gives every set of the main list the box of its part (a part without a box gives none); a row
    // along the car laid across a box of another width keeps that box.
    void assignPartBoxes();
    // Empties the part lists, then the base's state.
    void dispose() override;
    // The door area and the base's state; the copy's part lists are empty.
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;

    // The box in which the planes of a part lie; empty when the part has no room, past the door part,
    // and for a car without a vehicle or with a side of 0.
    ZEFA::Ptr<IBox> partBox(uint16_t part) const;

    // Left, right, centre and door parts; an empty handle at the end closes a part.
    std::array<ManagedSetList, partCount> part_lists;
    // Depth of the door area from the door wall, mm.
    uint32_t door_area = 500;

    ZEFA_STORAGE(PackManagerWagon, PackManagerImpl)
    ZEFA_ATTR(uint32_t, door_area, door_area)
    ZEFA_STORAGE_END

private:
    std::array<ZEFA::Ptr<IBox>, partCount> partBoxes() const;
    // Every loaded plane's boxes stand within the floor of their part's box.
    bool loadWithinParts() const;
    bool closed(int part) const { return !part_lists[part].empty() && !part_lists[part].back(); }
    bool started(int part) const { return !part_lists[part].empty(); }
    void startPart(int part);
    void continuePart(int part);
    // Appends a new plane to the part list and the main list.
    void appendPlane(int part, const ZEFA::Ptr<IPackedSet>& plane);
    // The stretch along the car between the left and right parts' loads, else the door's.
    void centreStretch(int64_t& from, int64_t& to) const;
};

} // namespace ZEFA::KBX
