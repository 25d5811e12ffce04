/*
 * Saves and restores an optimiser run as text: two counters, then the population. Writing goes to
 * a side file that takes the real name only after a clean close. Reading loads the whole file
 * first and parses into locals, so a refused file leaves the outputs alone. Both directions use
 * the classic locale, so the number format does not follow the program's own.
 */
#include "framework/genetic/GenStateFile.h"

#include "framework/genetic/PopulationText.h"
#include "framework/util/RegularFile.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <limits>
#include <locale>
#include <sstream>

namespace ZEFA::GEN {

namespace {

// The line of a byte offset, counted from 1.
long lineAt(const std::string& bytes, std::streamoff offset) {
    const auto end = bytes.begin() + std::clamp<std::streamoff>(offset, 0, std::streamoff(bytes.size()));
    return 1 + static_cast<long>(std::count(bytes.begin(), end, '\n'));
}

} // namespace

bool writeStateFile(const std::string& fileName, uint32_t iterations, uint32_t zero,
                    const Population& population) {
    const std::string temporary = fileName + ".tmp";
    bool written = false;
    {
        std::ofstream out(temporary, std::ios::out | std::ios::trunc);
        if (out) {
            out.imbue(std::locale::classic());
            // Every digit: a resumed run and the genome taken from the file are the ones tested.
            out.precision(std::numeric_limits<double>::max_digits10);
            out << "Iteration: " << iterations << "\tZero: " << zero << "\n"
                << "Population: ";
            written = writePopulation(population, out);
            // Closing flushes the last buffered bytes, so a full disk may show only here; the
            // stream is therefore checked after it.
            out.close();
            written = written && !out.fail();
        }
    }
    if (written && std::rename(temporary.c_str(), fileName.c_str()) == 0)
        return true;
    std::remove(temporary.c_str());
    return false;
}

StateRead readStateFile(const std::string& fileName, uint32_t genes, uint32_t& iterations, uint32_t& zero,
                        Population& population, std::string& problem) {
    std::string bytes;
    if (fileName.empty() || !readRegularFile(fileName, bytes) || bytes.empty())
        return StateRead::none;
    std::istringstream in(bytes);
    in.imbue(std::locale::classic());
    std::string word;
    uint32_t iteration = 0, zeros = 0;
    in >> word >> iteration >> word >> zeros >> word;
    auto refuse = [&](std::streamoff at, const std::string& why) {
        problem = "the state file \"" + fileName + "\" cannot be read at line " +
                  std::to_string(lineAt(bytes, at)) + ": " + why;
        return StateRead::refused;
    };
    if (!in)
        return refuse(0, "it does not begin with its two counters");
    // Offset of the population's first character, past the white space; a wrong gene count is
    // reported at this line.
    const std::streamoff header = (in >> std::ws).tellg();
    std::streamoff failedAt = header;
    Population read;
    if (!readPopulation(read, in, &failedAt))
        return refuse(failedAt, "no population of n x m lines of a quality, a count and m genes");
    const uint32_t found = read.front()->size();
    if (found != genes)
        return refuse(header, "its genomes have " + std::to_string(found) + " genes, the tuned object's " +
                                  std::to_string(genes));
    iterations = iteration;
    zero = zeros;
    // Moves only the list of genomes; whatever else the Population holds stays as it was.
    static_cast<std::list<Ptr<Genom>>&>(population) = std::move(read);
    return StateRead::read;
}

} // namespace ZEFA::GEN
