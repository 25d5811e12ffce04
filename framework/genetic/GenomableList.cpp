/*
 * Lays a flat run of genes over named attributes by walking `entries` in order. A plain entry
 * takes one position, a nested one as many as its genomSize, and a nested name without a genomable
 * object takes none. With a plain entry, a nested one of 3 genes and another plain one, the
 * positions are 0, 1 to 3 and 4. Sizing, reading, loading and the queries by gene index count
 * alike, so a change to one walk must be made in the others.
 */
#include "framework/genetic/GenomableList.h"

#include "framework/numeric/StorageValue.h"

namespace ZEFA::GEN {

Ptr<StorageData> GenomableList::findAttribute(const std::string& name) {
    return findStorageData(name);
}

Ptr<const StorageData> GenomableList::findConstAttribute(const std::string& name) const {
    return findConstStorageData(name);
}

Ptr<IGenomable> GenomableList::nestedGenomable(const std::string& name) const {
    Ptr<const StorageData> d = findConstAttribute(name);
    if (!d)
        return nullptr;
    return ptr_cast<IGenomable>(d->getRootRef());
}

uint32_t GenomableList::genomSize() const {
    uint32_t n = 0;
    for (const auto& [name, nested] : entries) {
        // A plain entry counts even when its attribute is missing, as the other walks also step
        // past it.
        if (!nested)
            ++n;
        else if (Ptr<IGenomable> g = nestedGenomable(name))
            n += g->genomSize();
    }
    return n;
}

Ptr<Genom> GenomableList::getGenom() const {
    Ptr<Genom> genom(new Genom);
    genom->Vector::resize(genomSize());
    uint32_t position = 0;
    for (const auto& [name, nested] : entries) {
        if (nested) {
            Ptr<IGenomable> n = nestedGenomable(name);
            if (!n)
                continue;
            putGenes(*genom, position, n->getGenom());
            position += n->genomSize();
        } else {
            Ptr<const StorageData> d = findConstAttribute(name);
            double value = 0.0;
            // A missing or non-numeric attribute leaves the gene as resize made it; the position
            // still moves on, so later genes keep their places.
            if (d && storageValueToDouble(*d, value) && position < genom->size())
                (*genom)[position] = value;
            ++position;
        }
    }
    return genom;
}

bool GenomableList::setGenom(const Ptr<Genom>& genom) {
    if (!genom)
        return false;
    bool ok = true;
    uint32_t position = 0;
    for (const auto& [name, nested] : entries) {
        if (nested) {
            Ptr<IGenomable> n = nestedGenomable(name);
            if (!n)
                continue;
            // The call stands left of && so that it runs even when an earlier entry has refused.
            ok = n->setGenom(subGenom(*genom, position, n->genomSize())) && ok;
            position += n->genomSize();
        } else {
            Ptr<StorageData> d = findAttribute(name);
            // A plain entry past the end of a short genome is left unchanged and makes the result
            // false.
            bool taken = d && position < genom->size() && storageValueFromDouble(*d, (*genom)[position]);
            ok = taken && ok;
            ++position;
        }
    }
    return ok;
}

template <class R, class Nested, class Plain>
R GenomableList::atGene(uint32_t index, Nested nested, Plain plain, R beyond) const {
    uint32_t start = 0;
    for (const auto& [name, isNested] : entries) {
        if (isNested) {
            Ptr<IGenomable> n = nestedGenomable(name);
            if (!n)
                continue;
            uint32_t size = n->genomSize();
            // Added in 64 bits so that the sum cannot wrap. With start 1 and size 3, index 3
            // passes as 3 < 4 and becomes the nested object's gene 2.
            if (uint64_t(index) < uint64_t(start) + size)
                return nested(*n, index - start);
            start += size;
        } else {
            if (start == index)
                return plain();
            ++start;
        }
    }
    return beyond;
}

double GenomableList::geneMin(const uint32_t& index) const {
    return atGene<double>(
        index, [](const IGenomable& n, uint32_t i) { return n.geneMin(i); }, [] { return 0.0; }, 0.0);
}

double GenomableList::geneMax(const uint32_t& index) const {
    return atGene<double>(
        index, [](const IGenomable& n, uint32_t i) { return n.geneMax(i); }, [] { return 0.0; }, 0.0);
}

double GenomableList::geneStep(const uint32_t& index) const {
    return atGene<double>(
        index, [](const IGenomable& n, uint32_t i) { return n.geneStep(i); }, [] { return 0.0; }, 0.0);
}

std::string GenomableList::geneName(const uint32_t& index) const {
    return atGene<std::string>(
        index, [](const IGenomable& n, uint32_t i) { return n.geneName(i); }, [] { return std::string("-"); },
        "-");
}

std::string GenomableList::geneDescription(const uint32_t& index) const {
    return atGene<std::string>(
        index, [](const IGenomable& n, uint32_t i) { return n.geneDescription(i); },
        [] { return std::string("-"); }, "-");
}

Ptr<Genom> subGenom(const Genom& source, uint32_t first, uint32_t count) {
    Ptr<Genom> g(new Genom);
    g->Vector::resize(count);
    // With 4 source genes, first 3 and count 3, only source[3] is copied; the other two genes stay
    // as resize left them.
    for (uint32_t k = 0; k < count && uint64_t(first) + k < source.size(); ++k)
        (*g)[k] = source[first + k];
    return g;
}

void putGenes(Genom& target, uint32_t position, const Ptr<Genom>& source) {
    if (!source)
        return;
    for (uint32_t k = 0; k < source->size() && uint64_t(position) + k < target.size(); ++k)
        target[position + k] = (*source)[k];
}

} // namespace ZEFA::GEN
