#pragma once
// Bottom-up merge sort of a linked list that only ever asks pred(later, earlier): the element of
// the run taken later goes first only when the predicate says so. The order it gives for a
// predicate that is no strict weak ordering (ties answering true, cycles) is part of the results
// built on it, so the run sizes and merge order here are fixed: elements are taken from the front
// one by one into runs of 1, 2, 4 ... kept in at most 25 bins, the last bin taking any overflow,
// and the bins are merged from the newest upwards at the end.

#include <cstddef>
#include <iterator>
#include <list>

namespace ZEFA::KBX {

// Merges `later` into `earlier`; `later` ends empty.
template <class T, class Pred> void mergeLaterRun(std::list<T>& earlier, std::list<T>& later, Pred& pred) {
    auto first1 = earlier.begin();
    auto first2 = later.begin();
    while (first1 != earlier.end() && first2 != later.end()) {
        if (pred(*first2, *first1)) {
            auto taken = first2++;
            earlier.splice(first1, later, taken);
        } else {
            ++first1;
        }
    }
    if (first2 != later.end())
        earlier.splice(earlier.end(), later, first2, later.end());
}

template <class T, class Pred> void mergeSortList(std::list<T>& list, Pred& pred) {
    if (list.size() < 2)
        return;
    constexpr std::size_t maxBins = 25;
    std::list<T> carry;
    std::list<T> bins[maxBins + 1];
    std::size_t usedBins = 0;
    while (!list.empty()) {
        carry.splice(carry.begin(), list, list.begin());
        std::size_t bin = 0;
        for (; bin < usedBins && !bins[bin].empty(); ++bin) {
            mergeLaterRun(bins[bin], carry, pred);
            bins[bin].swap(carry);
        }
        if (bin == maxBins) {
            mergeLaterRun(bins[bin - 1], carry, pred);
        } else {
            bins[bin].swap(carry);
            if (bin == usedBins)
                ++usedBins;
        }
    }
    for (std::size_t bin = 1; bin < usedBins; ++bin)
        mergeLaterRun(bins[bin], bins[bin - 1], pred);
    list.swap(bins[usedBins - 1]);
}

} // namespace ZEFA::KBX
