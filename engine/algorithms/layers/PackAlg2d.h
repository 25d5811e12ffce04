#pragma once
// The 2D layer packing algorithm ("PackAlg2d"): orders a list of flat items by their scores, then
// fills a flat pack area one unit per step, trying every item, contour point, quadrant and orientation
// and committing the candidate that the area scorer rates highest. Its eight switches tell item types
// which of their properties count; the genomes of its two scorers form its own.

#include "engine/algorithms/layers/IPackAlg2d.h"
#include "engine/model/planes/PlacementTrials.h"
#include "framework/genetic/GenomableList.h"
#include "framework/quality/tIQualificator.h"
#include "framework/storage/StorageBindings.h"

#include <vector>

namespace ZEFA::KBX {

class PackAlg2d : public virtual IPackAlg2d,
                  public virtual ZEFA::GEN::GenomableList,
                  public virtual ZEFA::IStorage {
public:
    using Qualificator = ZEFA::tIQualificator<double>;
    using Position = ZEFA::tIter<ZEFA::Ptr<IItem2d>>;

    // Default scorers, limits 0, every switch on.
    PackAlg2d();

    std::string typeId() const override { return "PackAlg2d"; }

    // Switches 1, 4, 13, 15, 16, 18, 20 and 21 answer their flags, every other one false; `value` is
    // never written.
    bool getParam(int8_t index, uint32_t* value) const override;
    // Sets one of the eight flags; any other switch is ignored.
    void setParam(int8_t index, bool on, uint32_t value) override;

    void setChinkAndBreak(const int32_t& chinkSize, const int32_t& breakSize) override;
    // Without an item scorer nothing is done (a warning is logged).
    void prepareItems(const ZEFA::Ptr<Item2dList>& items) override;
    // Without a list, an area or either scorer nothing is done and 0 returned (a warning is logged).
    int32_t pack(const ZEFA::Ptr<Item2dList>& items, const ZEFA::Ptr<IPackArea2d>& area,
                 bool sorted) override;
    // Without an area scorer nothing is done (a warning is logged).
    void qualifyArea(const ZEFA::Ptr<IPackArea2d>& area) override;

    // One placement step from `start`: commits the best candidate and returns where the next step
    // starts (the first item that gave any candidate), or `end` when nothing was placed.
    Position packStep(const Position& start, const Position& end, const ZEFA::Ptr<IPackArea2d>& area);
    // Quick test: a square of the smallest item side fits somewhere in the area.
    bool anyItemFits(const Position& first, const Position& end, const ZEFA::Ptr<IPackArea2d>& area) const;
    bool anyItemFits(uint32_t smallestSide, const ZEFA::Ptr<IPackArea2d>& area) const;
    // The same on trials prepared for the area as it stands, which the test asks only for room.
    bool anyItemFits(uint32_t smallestSide, const ZEFA::Ptr<IPackArea2d>& area,
                     const PlacementTrials& trials) const;
    // The smallest side over the items of the range; 0 for an empty range.
    static uint32_t minItemSide(const Position& first, const Position& end);
    // Higher price per floor area first; items without floor area last.
    static bool pricePerAreaBefore(ZEFA::Ptr<IItem2d> first, ZEFA::Ptr<IItem2d> second);

    ZEFA::Ptr<ZEFA::Root> item2dQualificator() const {
        return ZEFA::Ptr<ZEFA::Root>(item2d_qualificator.get());
    }
    ZEFA::Ptr<ZEFA::Root> boundQualificator() const {
        return ZEFA::Ptr<ZEFA::Root>(bound_qualificator.get());
    }
    // Empty clears the scorer; an object that is no scorer is refused and the scorer kept.
    bool setItem2dQualificator(const ZEFA::Ptr<ZEFA::Root>& value);
    bool setBoundQualificator(const ZEFA::Ptr<ZEFA::Root>& value);

    // Copies the settings and the scorers (through the map); not the start time, deadline or loggers.
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;
    // Releases both scorers; settings and genome entries stay.
    void dispose() override;

    double stop_criteria = 1.0;
    ZEFA::Ptr<Qualificator> item2d_qualificator;
    ZEFA::Ptr<Qualificator> bound_qualificator;
    int32_t chink_size = 0;
    int32_t break_size = 0;
    bool use_tonnage = true;
    bool use_price = true;
    bool use_roof = true;
    bool use_fragility = true;
    bool use_pack_level = true;
    bool use_item_press = true;
    bool use_only4bottom = true;
    bool use_dir_restrict = true;

    ZEFA_STORAGE(PackAlg2d, ZEFA::IStorage)
    ZEFA_ATTR(double, stop_criteria, stop_criteria)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, item2d_qualificator, item2dQualificator, setItem2dQualificator)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, bound_qualificator, boundQualificator, setBoundQualificator)
    ZEFA_ATTR(bool, use_price, use_price)
    ZEFA_ATTR(bool, use_tonnage, use_tonnage)
    ZEFA_ATTR(bool, use_roof, use_roof)
    ZEFA_ATTR(bool, use_fragility, use_fragility)
    ZEFA_ATTR(bool, use_pack_level, use_pack_level)
    ZEFA_ATTR(bool, use_item_press, use_item_press)
    ZEFA_ATTR(bool, use_only4bottom, use_only4bottom)
    ZEFA_ATTR(bool, use_dir_restrict, use_dir_restrict)
    ZEFA_STORAGE_END

private:
    // The step over the handles items[first ...]: answers the index where the next step starts, or the
    // list's size when nothing was placed.
    // `rules`, when given, holds one quantity rule per handle.
    size_t stepFrom(const std::vector<ZEFA::Ptr<IItem2d>>& items, size_t first,
                    const ZEFA::Ptr<IPackArea2d>& area, const QuantityRule* rules = nullptr);
    // minItemSide over handles.
    static uint32_t smallestSide(const std::vector<ZEFA::Ptr<IItem2d>>& items);
    // Logs the refusal of a run that lacks `what`.
    void refuse(const char* what);
    // The early-stop rule of a step: once a candidate exists, the step ends when it has examined its
    // share of the remaining items; stop_criteria is that share (a value above 1 a percentage), so 0
    // takes the first item that fits and 1 (or less than 0) searches the whole list.
    bool stopEarly(uint32_t examined, uint32_t remaining, double bestQuality) const;
    // The trials of the areas the steps search, made under their acceptance holds.
    PlacementTrialsCache trials_;
};

} // namespace ZEFA::KBX
