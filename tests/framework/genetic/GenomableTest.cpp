/*
 * Checks how an object exposes its tunable numbers as a flat genome and takes them back, both as a
 * Genom and as text. A list of entries decides the layout: nested objects contribute their own
 * genes in place, and plain attributes one gene each. The same order serves getGenom, setGenom and
 * the gene lookups, so changing the list moves the indexes. The text form is matched by gene name
 * and must carry each value without loss.
 */
#include "framework/genetic/GenomableList.h"
#include "framework/storage/StorageBindings.h"
#include "support/GeneticFixtures.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::GEN;
using testsupport::genesOf;
using testsupport::genomOf;
using testsupport::Weights;

namespace {

// A nested weights object followed by plain stored attributes.
class Tuned : public GenomableList {
public:
    // In each entry, true marks a nested object that supplies its own genes, and false a plain
    // attribute found by its stored name.
    explicit Tuned(std::list<std::pair<std::string, bool>> e) { entries = std::move(e); }

    Ptr<IGenomable> inner;
    int32_t count_value = 2;
    double weight = 0.25;
    bool flag = false;
    std::string text = "t";

    ZEFA_STORAGE_INLINE(Tuned, IStorage)
    ZEFA_REF(IGenomable, inner, inner)
    ZEFA_ATTR(int32_t, count_value, count_value)
    ZEFA_ATTR(double, weight, weight)
    ZEFA_ATTR(bool, flag, flag)
    ZEFA_ATTR(std::string, text, text)
    ZEFA_STORAGE_END
};

Ptr<Tuned> nestedAndPlain() {
    Ptr<Tuned> t(new Tuned({{"inner", true}, {"count_value", false}, {"weight", false}}));
    t->inner = new Weights({1, 2, 3}, 0.5, -4, 4);
    return t;
}

} // namespace

TEST(GenomableTest, EmptyListHasNoGenes) {
    Ptr<Tuned> t(new Tuned({}));
    EXPECT_EQ(t->genomSize(), 0u);
    EXPECT_EQ(t->getGenom()->size(), 0u);
    // With no entries there is nothing to load, so a genome that has a gene is accepted.
    EXPECT_TRUE(t->setGenom(genomOf({1})));
    EXPECT_EQ(t->printGenom(), "GENOM\t0\n");
    // The text of an empty genome can't be read back, because a count of 0 is refused.
    EXPECT_FALSE(t->parseGenom(t->printGenom()));
}

TEST(GenomableTest, LayoutOfNestedAndPlainGenes) {
    Ptr<Tuned> t = nestedAndPlain();
    EXPECT_EQ(t->genomSize(), 5u);
    // Genes 0 to 2 come from inner, gene 3 is count_value and gene 4 is weight.
    EXPECT_EQ(genesOf(*t->getGenom()), (std::vector<double>{1, 2, 3, 2, 0.25}));
    EXPECT_EQ(t->geneName(1), "w1");
    EXPECT_EQ(t->geneMax(1), 4);
    EXPECT_EQ(t->geneStep(2), 0.5);
    // Plain attributes have no name, limits or step to report, and give the same "-" and 0 as an
    // index past the end.
    EXPECT_EQ(t->geneName(3), "-");
    EXPECT_EQ(t->geneDescription(3), "-");
    EXPECT_EQ(t->geneMin(3), 0.0);
    EXPECT_EQ(t->geneStep(4), 0.0);
    EXPECT_EQ(t->geneName(5), "-");
    EXPECT_EQ(t->geneMin(5), 0.0);
    EXPECT_EQ(t->findGene("w2"), 2u);
    // "-" stands for no name, so it isn't found although genes 3 and 4 report it. Not found is
    // given as the genome's size, here 5.
    EXPECT_EQ(t->findGene("-"), 5u);
    EXPECT_EQ(t->findGene("x"), 5u);

    t->inner = nullptr; // a nested entry without an object gives no genes
    EXPECT_EQ(t->genomSize(), 2u);
    EXPECT_EQ(genesOf(*t->getGenom()), (std::vector<double>{2, 0.25}));
    EXPECT_EQ(t->geneName(0), "-");
}

TEST(GenomableTest, SetGenomLoadsEveryEntryEvenAfterARefusal) {
    Ptr<Tuned> t = nestedAndPlain();
    auto* inner = static_cast<Weights*>(t->inner.get());
    EXPECT_TRUE(t->setGenom(genomOf({4, 5, 6, 2.9, 0.5})));
    EXPECT_EQ(inner->values, (std::vector<double>{4, 5, 6}));
    // Whole numbers are cut towards zero: 2.9 becomes 2 and, below, -2.9 becomes -2.
    EXPECT_EQ(t->count_value, 2);
    EXPECT_EQ(t->weight, 0.5);

    inner->refuse = true;
    // The refusal by inner makes the result false, but the entries after it are still loaded, so
    // false doesn't mean that nothing changed.
    EXPECT_FALSE(t->setGenom(genomOf({7, 8, 9, -2.9, 1.5})));
    EXPECT_EQ(t->count_value, -2);
    EXPECT_EQ(t->weight, 1.5);
}

TEST(GenomableTest, PlainAttributesConvertByTheirType) {
    Ptr<Tuned> t(new Tuned({{"flag", false}, {"text", false}, {"missing", false}}));
    // An entry that can't hold a number, or names no attribute, still takes up one gene and reads
    // as 0, which keeps the genes after it in place.
    EXPECT_EQ(t->genomSize(), 3u);
    EXPECT_EQ(genesOf(*t->getGenom()), (std::vector<double>{0, 0, 0}));
    EXPECT_FALSE(t->setGenom(genomOf({0.5, 1, 1}))); // text and missing do not take a value
    // A flag becomes true for a value other than zero, so 0.5 sets it.
    EXPECT_TRUE(t->flag);
    EXPECT_EQ(t->text, "t");
}

// Every value reads back as it was: six digits made 1234567 1.23457e+06 and 350001.5 350002. A text
// written with six digits, as the shipped settings and older files hold it, reads as before.
TEST(GenomableTest, GenomTextReadsBackEveryValue) {
    Ptr<Tuned> t = nestedAndPlain();
    t->weight = 0.123456789;
    t->count_value = 1234567;
    static_cast<Weights*>(t->inner.get())->values = {350001.5, -0.000065, 1e300};
    const std::string text = t->printGenom();
    EXPECT_EQ(text, "GENOM\t5\nw0\t350001.5\nw1\t-0.000065\nw2\t1e+300\n-\t1234567\n-\t0.123456789\n");
    // The fields are overwritten first, so the checks below can pass only if the text brings the
    // values back. The two lines named "-" must return to their genes in order.
    t->weight = 9;
    t->count_value = 0;
    static_cast<Weights*>(t->inner.get())->values = {0, 0, 0};
    EXPECT_TRUE(t->parseGenom(text));
    EXPECT_EQ(t->weight, 0.123456789);
    EXPECT_EQ(t->count_value, 1234567);
    EXPECT_EQ(static_cast<Weights*>(t->inner.get())->values,
              (std::vector<double>{350001.5, -0.000065, 1e300}));

    // Includes sums and fractions with no exact decimal form, the smallest positive double and the
    // largest finite one.
    const double values[] = {1.0 / 3,       0.1 + 0.2, 5e-07,    6.5e-05,
                             123456789.125, -2.5e-300, 4.9e-324, 1.7976931348623157e308,
                             100000,        -7};
    for (double value : values) {
        Ptr<Weights> w(new Weights({value}));
        const std::string written = w->printGenom();
        w->values = {0};
        EXPECT_TRUE(w->parseGenom(written)) << written;
        EXPECT_EQ(w->values[0], value) << written;
    }

    Ptr<Weights> w(new Weights({0, 0, 0}));
    EXPECT_TRUE(w->parseGenom("GENOM\t3\nw0\t1.23457e+06\nw1\t5e-07\nw2\t350000\n"));
    EXPECT_EQ(w->values, (std::vector<double>{1234570, 5e-07, 350000}));
}

TEST(GenomableTest, GenomTextMatchesLinesByName) {
    Ptr<Weights> w(new Weights({0, 0, 0}));
    w->names = {"a", "b", "c"};
    // The count gives the number of lines, not of genes: four lines are read, the unknown zz is
    // skipped and the order doesn't matter.
    EXPECT_TRUE(w->parseGenom("GENOM\t4\nc\t3\nb\t2\nzz\t7\na\t1\n"));
    EXPECT_EQ(w->values, (std::vector<double>{1, 2, 3}));
    // Genes the text does not name keep their values.
    EXPECT_TRUE(w->parseGenom("GENOM 1\nb -5\n"));
    EXPECT_EQ(w->values, (std::vector<double>{1, -5, 3}));
}

TEST(GenomableTest, MalformedGenomTextChangesNothing) {
    Ptr<Weights> w(new Weights({1, 2, 3}));
    // Also covers a header in the wrong case, a count of 0, a count larger than the lines that
    // follow and a count that isn't a number.
    for (const char* text :
         {"genom\t1\nw0\t5\n", "GENOM\t0\n", "GENOM\t3\nw0\t5\nw1\t6\n", "GENOM\tx\nw0\t5\n",
          "GENOM\t1\nw0\tfive\n", "", "GENOMS\t1\nw0\t5\n",
          // A value read up to its first other character, or one no gene holds.
          "GENOM\t1\nw0\t12abc\n", "GENOM\t1\nw0\tnan\n", "GENOM\t1\nw0\t0x10\n", "GENOM\t1\nw0\t1,5\n"}) {
        EXPECT_FALSE(w->parseGenom(text)) << text;
    }
    EXPECT_EQ(w->values, (std::vector<double>{1, 2, 3}));
    // The text is refused before any load is tried, so even a partly readable text leaves no
    // trace.
    EXPECT_EQ(w->loads, 0);
}
