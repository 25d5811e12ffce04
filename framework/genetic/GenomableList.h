#pragma once
// A genomable object whose genome is assembled from its own stored attributes, in list order:
// nested genomable objects give their whole genome, plain numeric attributes one gene each.

#include "framework/genetic/IGenomable.h"
#include "framework/storage/IStorage.h"

#include <list>
#include <utility>

namespace ZEFA::GEN {

class GenomableList : public virtual IGenomable, public virtual IStorage {
public:
    GenomableList() = default;
    GenomableList(const GenomableList&) = default;
    // Genomable lists are not assigned to each other.
    GenomableList& operator=(const GenomableList&) = delete;

    // The attribute descriptor of that name (writable / read-only); null when there is none.
    virtual Ptr<StorageData> findAttribute(const std::string& name);
    virtual Ptr<const StorageData> findConstAttribute(const std::string& name) const;

    uint32_t genomSize() const override;
    Ptr<Genom> getGenom() const override;
    // Loads every entry even after one refused; false when any refused.
    bool setGenom(const Ptr<Genom>& genom) override;
    // Nested genes answer their object's values; plain genes 0.0 and "-", as does an index past
    // the end.
    double geneMin(const uint32_t& index) const override;
    double geneMax(const uint32_t& index) const override;
    double geneStep(const uint32_t& index) const override;
    std::string geneName(const uint32_t& index) const override;
    std::string geneDescription(const uint32_t& index) const override;

    // The genomable object an attribute refers to, or null.
    Ptr<IGenomable> nestedGenomable(const std::string& name) const;

    // Attribute name and whether it holds a nested genomable object; the order is the gene order.
    std::list<std::pair<std::string, bool>> entries;

private:
    // Calls `nested(object, index within it)` or `plain()` for the entry that holds gene `index`;
    // `beyond()` when there is none.
    template <class R, class Nested, class Plain>
    R atGene(uint32_t index, Nested nested, Plain plain, R beyond) const;
};

// A new genome of `count` genes taken from `source` from position `first` (0.0 past its end).
Ptr<Genom> subGenom(const Genom& source, uint32_t first, uint32_t count);
// Copies the genes of `source` into `target` from `position` on (as far as the target reaches).
void putGenes(Genom& target, uint32_t position, const Ptr<Genom>& source);

} // namespace ZEFA::GEN
