#pragma once
// The ideal genetic tester ("IdealTester"): test tasks cut at random from one container, so that a
// perfect packing exists, each run through a Solution and scored by the volume it fills.

#include "engine/model/geometry/tPointNd.h"
#include "engine/model/interfaces/IKubrix.h"
#include "engine/model/interfaces/ITask.h"
#include "engine/model/interfaces/IVehicle.h"
#include "framework/genetic/IGenTester.h"
#include "framework/storage/StorageBindings.h"

#include <map>

namespace ZEFA::KBX {

class IdealTester : public virtual ZEFA::IStorage, public virtual ZEFA::GEN::IGenTester {
public:
    // Piece length (mm) -> number of pieces, shortest first.
    using PieceTable = std::map<int32_t, int32_t>;
    // Box sides ordered by x, then y, then z.
    struct SizeOrder {
        bool operator()(const Point3l& a, const Point3l& b) const;
    };
    // Box sides -> number of boxes.
    using SizeTable = std::map<Point3l, int32_t, SizeOrder>;

    // Holds a new AlgParam prepared by setupAlg; 20 to 200 boxes, 1 to 20 sizes.
    IdealTester();

    std::string typeId() const override { return "IdealTester"; }
    ZEFA::Root* self() override { return this; }

    // Speed 0 and every switch but the overfall limit, the pack principle, tares, the floor rule, turning
    // restrictions and typifying off (compaction with its off value 3); no defaults applied.
    static void setupAlg(const ZEFA::Ptr<IKubrix>& algorithm);

    // Reseeds the generator from two draws, draws the number of boxes and the bound on sizes from the
    // ordered ranges (the bound at most the boxes), and makes the task.
    ZEFA::Ptr<ZEFA::GEN::IGenTest> newTest() override;
    // Up to `count` tests of distinct labels, in the order accepted; gives up after 999998 attempts.
    std::list<ZEFA::Ptr<ZEFA::GEN::IGenTest>> selectTests(uint32_t count) override;
    // Runs the subject on the task through a new Solution, writes the solution to a non-empty result
    // file, and answers the solution's volume quality.
    double runTest(const ZEFA::Ptr<ZEFA::GEN::IGenTest>& test,
                   const ZEFA::Ptr<ZEFA::GEN::IGenomable>& genomable, const char* resultFile) override;
    // The algorithm as a genomable object; null without one.
    ZEFA::Ptr<ZEFA::GEN::IGenomable> genomable() override;
    // "items=(<min>-<max>), types=(<min>-<max>)".
    std::string description() override;

    // A new task: one container cut into about `items` boxes of at most `types` sizes (at least one).
    // Reseeds the generator from the clock through the task's construction.
    virtual ZEFA::Ptr<ITask> createTask(uint32_t items, uint32_t types) const;
    // Sizes the container for about n boxes, cuts each side and answers the box sizes.
    static SizeTable cutVehicle(const ZEFA::Ptr<IVehicle>& vehicle, uint32_t n, uint32_t types);
    // The pieces of a side cut at `cuts` drawn positions.
    static PieceTable cutAxis(int32_t length, int32_t cuts);
    // Every combination of one piece per axis, with the product of the counts.
    static SizeTable sizeTable(const PieceTable& x, const PieceTable& y, const PieceTable& z);
    // Merges the two shortest lengths of the table with the most entries until at most `types` sizes
    // remain or no table has two entries.
    static void limitTypes(PieceTable& x, PieceTable& y, PieceTable& z, uint32_t types);

    // Empty clears the algorithm, an IKubrix is held, anything else is refused.
    ZEFA::Ptr<ZEFA::Root> getAlg() const;
    bool setAlg(const ZEFA::Ptr<ZEFA::Root>& value);

    ZEFA::Ptr<IKubrix> alg;
    uint32_t min_items = 20;
    uint32_t max_items = 200;
    uint32_t min_types = 1;
    uint32_t max_types = 20;

    ZEFA_STORAGE(IdealTester, ZEFA::IStorage)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, alg, getAlg, setAlg)
    ZEFA_ATTR(uint32_t, min_items, min_items)
    ZEFA_ATTR(uint32_t, max_items, max_items)
    ZEFA_ATTR(uint32_t, min_types, min_types)
    ZEFA_ATTR(uint32_t, max_types, max_types)
    ZEFA_STORAGE_END
};

} // namespace ZEFA::KBX
