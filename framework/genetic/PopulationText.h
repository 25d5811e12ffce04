#pragma once
// Text form of a genome line and of a population, as the optimiser's state file holds them.
// Numbers are written and read in the "C" locale.

#include "framework/genetic/Population.h"

#include <istream>
#include <ostream>

namespace ZEFA::GEN {

// Largest counts a population text may announce; larger headers are refused before any resize.
constexpr int32_t POPULATION_TEXT_MAX_ENTRIES = 100000;
constexpr int32_t POPULATION_TEXT_MAX_GENES = 100000;
constexpr int64_t POPULATION_TEXT_MAX_VALUES = 10000000;

// "quality|NaN \t count \t gene \t ... gene \t" without the line end; false on a failed stream.
bool writeGenomLine(const Genom& g, std::ostream& out);
// Header "n x m" and one line per entry; false on a failed stream or an empty entry.
bool writePopulation(const Population& population, std::ostream& out);
// Reads a quality word ("NaN": no quality, else a number written whole), a count from 0 to 2^32 - 1
// and as many genes as g has; false, leaving g as it was, when any of them does not read.
bool readGenomLine(Genom& g, std::istream& in);
// Reads the header and the genome lines into the population's own genomes. False, leaving the
// population unchanged, for a header that is not "n x m" with 0 < n, 0 < m within the limits and for
// an entry that does not read; its place (the header's when the header fails) in `failedAt`. Only
// what the text holds is held while it is read, whatever its header announces.
bool readPopulation(Population& population, std::istream& in, std::streamoff* failedAt = nullptr);

} // namespace ZEFA::GEN
