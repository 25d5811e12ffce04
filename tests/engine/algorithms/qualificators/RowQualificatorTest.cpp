// The row scorer: its genome and bounds, its one stored weight, and the score of rows whose measures
// are set directly.
#include "engine/algorithms/qualificators/RowQualificator.h"
#include "support/RowFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

class MeasuredRow : public StubRow {
public:
    double volume() const override { return rowVolume; }
    uint32_t width() const override { return rowWidth; }
    uint32_t stackWidth() const override { return stack; }
    uint32_t breakSize() const override { return breakValue; }
    uint32_t chinkSize() const override { return chink; }
    uint32_t overfallSize() const override { return overfall; }
    uint32_t itemTypeCount() const override { return kinds; }
    Ptr<IBox> bottomBox() const override { return space; }

    double rowVolume = 0.0;
    uint32_t rowWidth = 0, stack = 0, breakValue = 0, chink = 0, overfall = 0, kinds = 1;
    Ptr<IBox> space;
};

// A row 500 wide in a space 2000 along the loading axis, 1000 across and 1000 high.
Ptr<MeasuredRow> measuredRow(uint16_t dir = 0) {
    Ptr<MeasuredRow> row(new MeasuredRow);
    row->space = spaceBox(0, 0, 0, 2000, 1000, 1000, dir);
    row->rowWidth = 500;
    row->stack = 500;
    row->breakValue = 30;
    row->chink = 20;
    row->overfall = 10;
    return row;
}

double weightedSum(const RowQualificator& q, const MeasuredRow& row, uint32_t length) {
    return q.volume * std::pow(row.rowVolume, 1.0 / 3.0) + q.width * row.rowWidth +
           q.break_size * row.breakValue + q.chink_size * row.chink + q.overfall_size * row.overfall +
           q.complexity * (length / row.kinds);
}

TEST(RowQualificatorTest, GenomeNamesBoundsAndStorage) {
    const Ptr<RowQualificator> q(new RowQualificator);
    EXPECT_EQ(q->genomSize(), 6u);
    const Ptr<GEN::Genom> genom = q->getGenom();
    const std::vector<double> defaults{10000, -10, -10, -10, -10, 10};
    for (uint32_t i = 0; i < 6; ++i)
        EXPECT_EQ((*genom)[i], defaults[i]);
    EXPECT_EQ(q->geneName(5), "RowQualificator::complexity");
    EXPECT_EQ(q->geneName(6), "-");
    EXPECT_FALSE(q->setGenom(nullptr));
    for (uint32_t i = 0; i < 6; ++i)
        (*genom)[i] = -1.0 - i;
    EXPECT_TRUE(q->setGenom(genom));
    EXPECT_EQ((*q->getGenom())[5], -6.0);
    EXPECT_EQ(q->geneMin(5), -1000.0);
    EXPECT_EQ(q->geneMax(5), 1000.0);
    EXPECT_EQ(q->geneStep(5), 5.0);

    // Only the volume weight is stored.
    std::vector<std::string> names;
    for (Ptr<StorageData> node = q->storageData(); node; node = node->next())
        names.push_back(node->name());
    EXPECT_EQ(names, std::vector<std::string>{"volume"});
}

TEST(RowQualificatorTest, ScoresBySlabFill) {
    const RowQualificator q;
    const Ptr<MeasuredRow> row = measuredRow();
    // Half the slab of 1000 across x 500 wide x 1000 high: a quarter of the weighted sum.
    row->rowVolume = 2.5e8;
    EXPECT_DOUBLE_EQ(q.qualify(row.get()), 0.25 * weightedSum(q, *row, 2000));
    // No slab: the plain sum.
    row->stack = 0;
    EXPECT_DOUBLE_EQ(q.qualify(row.get()), weightedSum(q, *row, 2000));

    // Length per kind of item, the remainder dropped; backward codes load along the axis of their
    // lowest bit.
    RowQualificator onlyComplexity;
    Ptr<GEN::Genom> genom = onlyComplexity.getGenom();
    for (uint32_t i = 0; i < 5; ++i)
        (*genom)[i] = 0.0;
    (*genom)[5] = 1.0;
    onlyComplexity.setGenom(genom);
    row->kinds = 3;
    EXPECT_EQ(onlyComplexity.qualify(row.get()), 666.0);
    for (const auto& [dir, length] :
         {std::pair<uint16_t, double>{3, 1000.0}, {0x8000, 2000.0}, {1, 1000.0}}) {
        const Ptr<MeasuredRow> turned = measuredRow(dir);
        turned->stack = 0;
        EXPECT_EQ(onlyComplexity.qualify(turned.get()), length) << dir;
    }
}

TEST(RowQualificatorTest, ObjectsWithoutARowScoreZero) {
    const RowQualificator q;
    const Ptr<Item3dImpl> item = cargo(100, 100, 100);
    EXPECT_EQ(q.qualify(item.get()), 0.0);
    const Ptr<MeasuredRow> loose = measuredRow();
    loose->rowVolume = 1e6;
    loose->space = nullptr;
    EXPECT_EQ(q.qualify(loose.get()), 0.0);
    const Ptr<MeasuredRow> noKinds = measuredRow();
    noKinds->rowVolume = 1e6;
    noKinds->kinds = 0;
    EXPECT_EQ(q.qualify(noKinds.get()), 0.0);
}

} // namespace
