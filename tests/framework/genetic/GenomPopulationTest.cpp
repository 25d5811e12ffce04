/*
 * Checks the data side of the genetic code: how a genome keeps its mean quality, how genomes and
 * populations are stored, read and cloned, which names the creator accepts, and how the
 * optimiser's parameters are exposed. A population is seen as a table with one row per genome,
 * holding quality, test count and then the genes. Storage tests write through constStorageData and
 * read through storageData, comparing the text that dumpBlock gives. A genome stored alone loses
 * its quality, while one stored in a population keeps it.
 */
#include "framework/genetic/CreateGenObject.h"
#include "framework/genetic/GetAlgImpl.h"
#include "support/BlockWalk.h"
#include "support/GeneticFixtures.h"
#include "support/RecordingLogger.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::GEN;
using testsupport::dumpBlock;
using testsupport::genesOf;
using testsupport::genomOf;
using testsupport::readBlock;
using testsupport::storedRows;
using testsupport::storedValues;

namespace {

// Sets quality and count directly, so a genome can look as if it had been tested several times
// without the samples behind its mean.
Ptr<Genom> scored(std::vector<double> genes, double quality, uint32_t count) {
    Ptr<Genom> g = genomOf(std::move(genes));
    g->setQuality(quality);
    g->setQualityCount(count);
    return g;
}

} // namespace

TEST(GenomPopulationTest, QualityIsARunningMean) {
    Ptr<Genom> g(new Genom);
    struct Step {
        double add;
        double quality;
        uint32_t count;
    };
    // The old mean is weighted by its count: (5 * 1 + 1) / 2 = 3, then (3 * 2 + 3) / 3 = 3.
    for (const Step& s : {Step{5, 5, 1}, Step{1, 3, 2}, Step{3, 3, 3}}) {
        g->addQuality(s.add);
        EXPECT_EQ(g->quality(), s.quality);
        EXPECT_EQ(g->qualityCount(), s.count);
    }
    g->setQuality(2.5);
    g->setQualityCount(4);
    g->addQuality(7.5);
    // Values set from outside count as earlier samples: (2.5 * 4 + 7.5) / 5 = 3.5.
    EXPECT_EQ(g->quality(), 3.5);
    // With a count of 0 the old quality has no weight, so the next sample replaces 3.5 instead of
    // being averaged with it.
    g->setQualityCount(0);
    g->addQuality(-1);
    EXPECT_EQ(g->quality(), -1);
    g->resetQuality();
    EXPECT_FALSE(g->isQualified());
}

TEST(GenomPopulationTest, GenomNamesItselfThroughEveryBase) {
    Ptr<Genom> g(new Genom);
    // The type name must be the same through either base pointer, since a caller may hold only one
    // of them.
    EXPECT_EQ(static_cast<Vector*>(g.get())->typeId(), "Genom");
    EXPECT_EQ(static_cast<Root*>(g.get())->typeId(), "Genom");
    Ptr<StorageData> data = static_cast<Vector*>(g.get())->storageData();
    EXPECT_EQ(data->name(), "data");
    // The chain ends after "data": quality and count have no node of their own.
    EXPECT_FALSE(data->next());
}

TEST(GenomPopulationTest, GenomStoresOnlyItsGenes) {
    Ptr<Genom> g = scored({1, 2}, 0.5, 3);
    EXPECT_EQ(dumpBlock(*g->constStorageData()), "[2:Real](1 2)");
    Ptr<Genom> read(new Genom);
    readBlock(*read->storageData(), storedValues({1, 2}));
    EXPECT_EQ(genesOf(*read), (std::vector<double>{1, 2}));
    // Quality and count aren't in the stored block, so a genome read back is unqualified, although
    // its source had a count of 3.
    EXPECT_EQ(read->quality(), 0);
    EXPECT_EQ(read->qualityCount(), 0u);
}

TEST(GenomPopulationTest, GenomCloneOverwritesGenomTarget) {
    Ptr<testsupport::RecordingLogger> log(new testsupport::RecordingLogger);
    Ptr<Genom> source = scored({1, 2}, 0.5, 3);
    source->attached = log;
    // The target starts longer than the source, so the clone must shrink it from four genes to two
    // as well as copy values.
    Ptr<Genom> target = genomOf({9, 9, 9, 9});
    Ptr<Genom> extra(target);
    CloneMap map;
    EXPECT_EQ(source->clone(&map, target.get()), static_cast<Root*>(target.get()));
    EXPECT_EQ(genesOf(*target), (std::vector<double>{1, 2}));
    EXPECT_EQ(target->qualityCount(), 3u);
    // The attached object is shared by pointer, not cloned.
    EXPECT_EQ(target->attached, log);
    // The two references are target and extra; neither the clone nor its entry in the map adds
    // one.
    EXPECT_EQ(target->refCount(), 2);
    EXPECT_EQ(map.at(source.get()), static_cast<Root*>(target.get()));

    Ptr<Genom> fresh(cloneAs<Genom>(source.get()));
    EXPECT_EQ(genesOf(*fresh), (std::vector<double>{1, 2}));
    EXPECT_EQ(fresh->quality(), 0.5);
}

TEST(GenomPopulationTest, PopulationBlockAccessors) {
    Ptr<Population> p(new Population);
    EXPECT_EQ(p->dataRows(), 0u);
    // The two leading columns, quality and count, exist even when there is no genome to give a
    // gene count.
    EXPECT_EQ(p->dataCols(), 2u);
    p->push_back(scored({1, 2, 3}, 0.5, 2));
    p->push_back(scored({4, 5, 6}, 0.25, 1));
    EXPECT_EQ(p->dataRows(), 2u);
    EXPECT_EQ(p->dataCols(), 5u);
    std::vector<double> row1;
    for (uint32_t c = 0; c < 5; ++c)
        row1.push_back(p->dataAt(1, c));
    EXPECT_EQ(row1, (std::vector<double>{0.25, 1, 4, 5, 6}));
    // Reading past the last row gives 0, while writing outside the table is refused with false.
    EXPECT_EQ(p->dataAt(2, 0), 0.0);

    EXPECT_FALSE(p->setDataAt(2, 0, 1));
    EXPECT_FALSE(p->setDataAt(0, 5, 1));
    // Column 1 is the test count, a whole number, so 3.9 is cut to 3 rather than rounded.
    EXPECT_TRUE(p->setDataAt(0, 1, 3.9));
    EXPECT_EQ(p->front()->qualityCount(), 3u);

    Ptr<Population> q(new Population);
    q->push_back(genomOf({7, 8}));
    // Six columns mean 6 - 2 = 4 genes. The existing genome keeps 7 and 8 and is padded with
    // zeros; the added rows are all zero and therefore unqualified.
    EXPECT_TRUE(q->resizeData(3, 6));
    EXPECT_EQ(q->size(), 3u);
    EXPECT_EQ(genesOf(*q->front()), (std::vector<double>{7, 8, 0, 0}));
    EXPECT_EQ(genesOf(*q->back()), (std::vector<double>{0, 0, 0, 0}));
    EXPECT_EQ(q->back()->qualityCount(), 0u);
    EXPECT_TRUE(q->resizeData(1, 6));
    EXPECT_EQ(q->size(), 1u);

    Ptr<Population> holed(new Population);
    // A null entry is allowed. As the first row it gives no genes to the width, which stays at 2
    // although the next genome has one gene, and its cells read as 0.
    holed->push_back(nullptr);
    holed->push_back(genomOf({1}));
    EXPECT_EQ(holed->dataCols(), 2u);
    EXPECT_EQ(holed->dataAt(0, 0), 0.0);
}

TEST(GenomPopulationTest, PopulationStoresRowsOfQualityCountAndGenes) {
    Ptr<Population> p(new Population);
    p->push_back(scored({1, 2}, 0.5, 2));
    // An untested genome is stored too, with 0 for both quality and count.
    p->push_back(genomOf({3, 4}));
    EXPECT_EQ(dumpBlock(*p->constStorageData()), "[2:Block]([4:Real](0.5 2 1 2) [4:Real](0 0 3 4))");
    EXPECT_EQ(dumpBlock(*Ptr<Population>(new Population)->constStorageData()), "[0]");

    Ptr<Population> read(new Population);
    readBlock(*read->storageData(), storedRows({storedValues({0.5, 2, 1, 2}), storedValues({0.75, 1, 3, 4}),
                                                storedValues({0, 0, 5, 6})}));
    ASSERT_EQ(read->size(), 3u);
    EXPECT_EQ(dumpBlock(*read->constStorageData()),
              "[3:Block]([4:Real](0.5 2 1 2) [4:Real](0.75 1 3 4) [4:Real](0 0 5 6))");
    EXPECT_TRUE(read->front()->isQualified());
}

// Each walk indexes the rows afresh: a list reordered or resized between walks is stored as it is then.
TEST(GenomPopulationTest, EveryStorageWalkFindsTheRowsOfTheListAsItIsThen) {
    Ptr<Population> p(new Population);
    p->push_back(scored({1, 2}, 0.25, 1));
    p->push_back(scored({3, 4}, 0.75, 1));
    EXPECT_EQ(dumpBlock(*p->constStorageData()), "[2:Block]([4:Real](0.25 1 1 2) [4:Real](0.75 1 3 4))");

    p->reverse();
    EXPECT_EQ(dumpBlock(*p->constStorageData()), "[2:Block]([4:Real](0.75 1 3 4) [4:Real](0.25 1 1 2))");
    EXPECT_EQ(p->dataAt(0, 2), 3.0);

    // The size is 2 again after these two calls, so an index refreshed only when the size changes
    // would still give the old rows.
    p->pop_front();
    p->push_back(scored({5, 6}, 0.5, 2));
    EXPECT_EQ(dumpBlock(*p->constStorageData()), "[2:Block]([4:Real](0.25 1 1 2) [4:Real](0.5 2 5 6))");

    // Read over existing entries: the list is resized first, then every row is set through the walk.
    readBlock(*p->storageData(), storedRows({storedValues({0.1, 1, 7, 8}), storedValues({0.2, 1, 9, 10}),
                                             storedValues({0.3, 1, 11, 12})}));
    EXPECT_EQ(dumpBlock(*p->constStorageData()),
              "[3:Block]([4:Real](0.1 1 7 8) [4:Real](0.2 1 9 10) [4:Real](0.3 1 11 12))");

    // A copy starts without an index of its own and is stored from its own entries.
    Ptr<Population> copy(new Population(*p));
    // Replaces the entry in the copy alone. Rows taken from an index of the source would still
    // show 0.1 1 7 8 here.
    copy->front() = scored({0, 0}, 0.9, 1);
    EXPECT_EQ(dumpBlock(*copy->constStorageData()),
              "[3:Block]([4:Real](0.9 1 0 0) [4:Real](0.2 1 9 10) [4:Real](0.3 1 11 12))");
}

TEST(GenomPopulationTest, PopulationCloneGivesEveryEntryItsOwnGenome) {
    Ptr<Population> p(new Population);
    // The same genome is entered twice with a null between, to show that the clone splits shared
    // entries and keeps the gap in its place.
    Ptr<Genom> shared = scored({1, 2}, 0.5, 1);
    p->push_back(shared);
    p->push_back(nullptr);
    p->push_back(shared);
    Ptr<Population> copy(cloneAs<Population>(p.get()));
    ASSERT_EQ(copy->size(), 3u);
    auto it = copy->begin();
    Ptr<Genom> first = *it++;
    EXPECT_FALSE(*it++);
    Ptr<Genom> third = *it;
    EXPECT_NE(first, third);
    EXPECT_NE(first, shared);
    EXPECT_EQ(genesOf(*third), (std::vector<double>{1, 2}));
    EXPECT_EQ(third->quality(), 0.5);

    Ptr<Population> target(new Population);
    target->push_back(genomOf({9}));
    // Cloning works without a map, and the target's earlier entry is replaced: the size is 3, not
    // 4.
    EXPECT_EQ(p->clone(nullptr, target.get()), static_cast<Root*>(target.get()));
    EXPECT_EQ(target->size(), 3u);
}

TEST(GenomPopulationTest, CreatorMakesExactlyItsThreeNames) {
    for (const char* name : {"Genom", "Population", "GetAlgImpl"}) {
        Ptr<Root> made = createGenObject(name);
        ASSERT_TRUE(made) << name;
        EXPECT_EQ(made->typeId(), name);
        // The first object is still held by made, so a second one can't reuse its address; equal
        // pointers would mean a shared instance.
        EXPECT_NE(createGenObject(name).get(), made.get());
    }
    EXPECT_EQ(ptr_cast<Genom>(createGenObject("Genom"))->size(), 0u);
    EXPECT_TRUE(ptr_cast<Population>(createGenObject("Population"))->empty());
    EXPECT_TRUE(ptr_cast<GetAlgImpl>(createGenObject("GetAlgImpl"))->statFileName.empty());
    // Names must match whole and in case: a trailing space, a longer name, or the name of an
    // interface or base type gives null.
    for (const char* name : {"genom", "GENOM", "Genom ", "", "PopulationX", "IGenAlg", "tVector<Real>"})
        EXPECT_FALSE(createGenObject(name)) << "'" << name << "'";
}

TEST(GenomPopulationTest, OptimiserParametersChain) {
    Ptr<GetAlgImpl> alg(new GetAlgImpl);
    std::vector<std::string> chain;
    // Walks the chain node by node and writes each as name:type code=value. The order, the numeric
    // codes and the defaults are all compared, so moving a parameter, changing its type or
    // changing its default shows up here.
    for (Ptr<StorageData> n = alg->storageData(); n; n = n->next()) {
        double value = 0;
        switch (n->typeCode()) {
        case dtReal:
            value = n->getReal();
            break;
        case dtULong:
            value = n->getULong();
            break;
        case dtLong:
            value = n->getLong();
            break;
        case dtBool:
            value = n->getBool();
            break;
        default:
            break;
        }
        chain.push_back(n->name() + ":" + std::to_string(int(n->typeCode())) + "=" + std::to_string(value));
    }
    EXPECT_EQ(chain, (std::vector<std::string>{"mutation_prob:8=0.100000", "crossover_prob:8=0.300000",
                                               "test_per_step:7=20.000000", "test_deadline:7=0.000000",
                                               "pop_grow_size:6=-3.000000", "initial_pop_size:7=100.000000",
                                               "save_test_results:1=0.000000", "stop_criteria:6=0.000000"}));

    // The optimiser's own two parameters come first, followed by those of its base, whose chain
    // starts at test_per_step.
    EXPECT_EQ(alg->IGenAlg::storageData()->name(), "test_per_step");
    EXPECT_TRUE(alg->findStorageData("stop_criteria"));
    EXPECT_FALSE(alg->findStorageData("GetAlgImpl"));

    // The node is bound to the field rather than holding a copy: a later change of the field is
    // seen through the node, and setReal writes back to it.
    Ptr<StorageData> crossover = alg->findStorageData("crossover_prob");
    alg->crossover_prob = 0.5;
    EXPECT_EQ(crossover->getReal(), 0.5);
    EXPECT_TRUE(crossover->setReal(0.75));
    EXPECT_EQ(alg->crossover_prob, 0.75);
    // A node for a whole number refuses setReal, even for 1.0, and leaves the field alone.
    EXPECT_FALSE(alg->findStorageData("stop_criteria")->setReal(1.0));
    EXPECT_EQ(alg->stop_criteria, 0);
}
