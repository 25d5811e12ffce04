#pragma once
// The genome of a qualificator whose state is a fixed list of weights: the genes are the weights in
// member order, and the bounds of each gene follow the weight of a default instance made on first use.

#include "framework/genetic/Genom.h"

#include <cmath>
#include <cstddef>

namespace ZEFA::KBX {

template <class Q, size_t N> using WeightMembers = double Q::*const (&)[N];

template <class Q, size_t N>
ZEFA::Ptr<ZEFA::GEN::Genom> genomOfWeights(const Q& q, WeightMembers<Q, N> weights) {
    ZEFA::Ptr<ZEFA::GEN::Genom> genom(new ZEFA::GEN::Genom);
    genom->ZEFA::Vector::resize(static_cast<uint32_t>(N));
    for (size_t i = 0; i < N; ++i)
        (*genom)[static_cast<uint32_t>(i)] = q.*weights[i];
    return genom;
}

// False, changing nothing, for an empty genome or one of fewer genes than weights.
template <class Q, size_t N>
bool weightsFromGenom(Q& q, WeightMembers<Q, N> weights, const ZEFA::Ptr<ZEFA::GEN::Genom>& genom) {
    if (!genom || genom->size() < N)
        return false;
    for (size_t i = 0; i < N; ++i)
        q.*weights[i] = (*genom)[static_cast<uint32_t>(i)];
    return true;
}

template <class Q, size_t N> void copyWeights(const Q& from, Q& to, WeightMembers<Q, N> weights) {
    for (size_t i = 0; i < N; ++i)
        to.*weights[i] = from.*weights[i];
}

// The genome of a default Q, made once and kept until the program ends.
template <class Q> const ZEFA::GEN::Genom& defaultGenom() {
    static const ZEFA::Ptr<ZEFA::GEN::Genom> genom = ZEFA::Ptr<Q>(new Q)->getGenom();
    return *genom;
}

// factor x |default weight| of the gene; 0.0 past the last gene.
template <class Q> double defaultGeneBound(uint32_t index, double factor) {
    const ZEFA::GEN::Genom& genom = defaultGenom<Q>();
    return index < genom.size() ? factor * std::fabs(genom[index]) : 0.0;
}

} // namespace ZEFA::KBX
