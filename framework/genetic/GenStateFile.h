#pragma once
// The optimiser's state file: "Iteration: " and the generations done, "\tZero: " and the generations
// in a row without change, then "Population: " and the population's text form, every number written
// to its last digit.

#include "framework/genetic/Population.h"

#include <string>

namespace ZEFA::GEN {

// Rewrites the file whole through a temporary name; false, leaving the file as it was, when it cannot.
bool writeStateFile(const std::string& fileName, uint32_t iterations, uint32_t zero,
                    const Population& population);

enum class StateRead { none, read, refused };

// Reads the counters and the population. `none` for a file that is missing, cannot be opened or is
// empty (a run starts afresh); `refused` for one that does not read whole or whose genomes have not
// `genes` genes, with the reason naming the file and line in `problem`. Only `read` changes the outputs.
StateRead readStateFile(const std::string& fileName, uint32_t genes, uint32_t& iterations, uint32_t& zero,
                        Population& population, std::string& problem);

} // namespace ZEFA::GEN
