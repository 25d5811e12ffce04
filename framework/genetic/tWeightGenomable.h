#pragma once
// The genome of an object whose tuned state is a fixed list of weights, declared once by its class Q
// in the table Q::weightGenes ({member, name} in gene order): the genome's size, reading and setting
// it, the gene names ("<type>::<name>") and bounds that follow the weights of a default Q: -100, +100
// and 0.5 times their size.

#include "framework/genetic/Genom.h"
#include "framework/genetic/IGenomable.h"

#include <cmath>
#include <iterator>
#include <string>

namespace ZEFA::GEN {

template <class Q> struct WeightGene {
    double Q::*weight;
    const char* name;
};

// The gene of weight `member` of class Q, named as the member.
#define ZEFA_WEIGHT_GENE(Q, member)                                                                          \
    ZEFA::GEN::WeightGene<Q> {                                                                               \
        &Q::member, #member                                                                                  \
    }

template <class Q> class tWeightGenomable : public virtual IGenomable {
public:
    uint32_t genomSize() const override { return static_cast<uint32_t>(std::size(Q::weightGenes)); }
    Ptr<Genom> getGenom() const override {
        Ptr<Genom> genom(new Genom);
        genom->Vector::resize(genomSize());
        for (uint32_t i = 0; i < genomSize(); ++i)
            (*genom)[i] = object().*Q::weightGenes[i].weight;
        return genom;
    }
    // False, changing nothing, for an empty genome or one of fewer genes than weights.
    bool setGenom(const Ptr<Genom>& genom) override {
        if (!genom || genom->size() < genomSize())
            return false;
        for (uint32_t i = 0; i < genomSize(); ++i)
            object().*Q::weightGenes[i].weight = (*genom)[i];
        return true;
    }
    // 0.0 past the last gene.
    double geneMin(const uint32_t& index) const override { return defaultBound(index, -100.0); }
    double geneMax(const uint32_t& index) const override { return defaultBound(index, 100.0); }
    double geneStep(const uint32_t& index) const override { return defaultBound(index, 0.5); }
    // "-" past the last gene.
    std::string geneName(const uint32_t& index) const override {
        return index < genomSize() ? object().typeId() + "::" + Q::weightGenes[index].name : std::string("-");
    }

    // Puts the weights into another Q.
    void copyWeightsTo(Q& other) const {
        for (const WeightGene<Q>& gene : Q::weightGenes)
            other.*gene.weight = object().*gene.weight;
    }

private:
    const Q& object() const { return static_cast<const Q&>(*this); }
    Q& object() { return static_cast<Q&>(*this); }
    // factor x |weight of a default Q| of the gene; the default genome is made once and kept.
    static double defaultBound(uint32_t index, double factor) {
        static const Ptr<Genom> defaults = Ptr<Q>(new Q)->getGenom();
        return index < defaults->size() ? factor * std::fabs((*defaults)[index]) : 0.0;
    }
};

} // namespace ZEFA::GEN
