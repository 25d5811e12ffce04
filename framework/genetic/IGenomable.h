#pragma once
// An object whose tunable weights form one genome: read out, bounded per gene, loaded back, and
// kept as the "GENOM" text.

#include "framework/genetic/Genom.h"

namespace ZEFA::GEN {

class IGenomable : public virtual Root {
public:
    virtual uint32_t genomSize() const = 0;
    // A new genome of the current values (no quality).
    virtual Ptr<Genom> getGenom() const = 0;
    // Loads the genes; true when every value was taken over.
    virtual bool setGenom(const Ptr<Genom>& genom) = 0;
    virtual double geneMin(const uint32_t& index) const = 0;
    virtual double geneMax(const uint32_t& index) const = 0;
    // The gene's unit of change.
    virtual double geneStep(const uint32_t& index) const = 0;
    virtual std::string geneName(const uint32_t& index) const = 0;
    virtual std::string geneDescription(const uint32_t& index) const { return std::string(); }
    // "GENOM\t<n>\n" and one "<name>\t<value>\n" per gene, each value as the shortest text that reads
    // back to it ("C" locale, shortestRealText).
    virtual std::string printGenom() const;
    // Loads a genome text, matching lines by position, else by gene name; genes it does not name
    // keep their values. False, changing nothing, on a malformed or short text; a weight that is no
    // finite number is noted as the part refused (RefusedPartScope).
    virtual bool parseGenom(const std::string& text);

    // Index of the first gene of that name; genomSize() for none, for "" and for "-".
    uint32_t findGene(const std::string& name) const;
};

} // namespace ZEFA::GEN
