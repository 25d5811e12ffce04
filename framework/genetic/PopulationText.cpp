#include "framework/genetic/PopulationText.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <locale>
#include <vector>

namespace ZEFA::GEN {

namespace {

// Switches a stream to the classic locale for the scope.
template <class Stream> class ClassicLocale {
public:
    explicit ClassicLocale(Stream& s) : stream_(s), previous_(s.imbue(std::locale::classic())) {}
    ~ClassicLocale() { stream_.imbue(previous_); }

private:
    Stream& stream_;
    std::locale previous_;
};

// The number a whole word writes ("1.5", "-inf", "nan"); false for a word that holds anything else.
bool wholeNumber(const std::string& word, double& value) {
    const char* first = word.data();
    const char* last = first + word.size();
    if (first != last && *first == '+')
        ++first;
    const auto [end, error] = std::from_chars(first, last, value);
    return error == std::errc() && end == last;
}

// One genome line as read, before it is put into a genome.
struct Entry {
    bool qualified = false;
    double quality = 0.0;
    uint32_t count = 0;
    std::vector<double> genes;
};

// The quality word, the count and `genes` genes; false when any of them does not read. The genes are
// held as they are read, not as many as the caller expects.
bool readEntry(std::istream& in, uint32_t genes, Entry& e) {
    std::string word;
    int64_t count = 0;
    if (!(in >> word >> count) || count < 0 || count > int64_t{std::numeric_limits<uint32_t>::max()})
        return false;
    e.qualified = word != "NaN";
    if (e.qualified && !wholeNumber(word, e.quality))
        return false;
    e.count = static_cast<uint32_t>(count);
    for (uint32_t i = 0; i < genes; ++i) {
        double v = 0.0;
        if (!(in >> v))
            return false;
        e.genes.push_back(v);
    }
    return true;
}

void putEntry(const Entry& e, Genom& g) {
    if (e.qualified) {
        g.setQuality(e.quality);
        g.setQualityCount(e.count);
    } else {
        g.resetQuality();
    }
    g.Vector::resize(static_cast<uint32_t>(e.genes.size()));
    std::copy(e.genes.begin(), e.genes.end(), g.data());
}

// Notes where the next item of the stream begins.
void mark(std::istream& in, std::streamoff* at) {
    if (at && (in >> std::ws))
        *at = in.tellg();
}

} // namespace

bool writeGenomLine(const Genom& g, std::ostream& out) {
    if (!out)
        return false;
    ClassicLocale<std::ostream> c(out);
    if (g.isQualified())
        out << g.getQuality();
    else
        out << "NaN";
    out << '\t' << g.qualityCount() << '\t';
    for (uint32_t i = 0; i < g.size(); ++i)
        out << g[i] << '\t';
    return true;
}

bool writePopulation(const Population& population, std::ostream& out) {
    if (!out)
        return false;
    ClassicLocale<std::ostream> c(out);
    uint32_t genes = !population.empty() && population.front() ? population.front()->size() : 0;
    out << population.size() << " x " << genes << std::endl;
    for (const Ptr<Genom>& g : population) {
        if (!g || !writeGenomLine(*g, out))
            return false;
        out << std::endl;
    }
    return true;
}

bool readGenomLine(Genom& g, std::istream& in) {
    if (!in)
        return false;
    ClassicLocale<std::istream> c(in);
    Entry e;
    if (!readEntry(in, g.size(), e))
        return false;
    putEntry(e, g);
    return true;
}

bool readPopulation(Population& population, std::istream& in, std::streamoff* failedAt) {
    if (!in)
        return false;
    ClassicLocale<std::istream> c(in);
    mark(in, failedAt);
    int64_t n = 0, m = 0;
    std::string word;
    in >> n >> word >> m;
    if (!in || n <= 0 || word != "x" || m <= 0 || n > POPULATION_TEXT_MAX_ENTRIES ||
        m > POPULATION_TEXT_MAX_GENES || n * m > POPULATION_TEXT_MAX_VALUES)
        return false;
    std::vector<Entry> entries;
    for (int64_t k = 0; k < n; ++k) {
        mark(in, failedAt);
        Entry e;
        if (!readEntry(in, static_cast<uint32_t>(m), e))
            return false;
        entries.push_back(std::move(e));
    }
    population.resize(entries.size());
    auto e = entries.begin();
    for (Ptr<Genom>& g : population) {
        if (!g)
            g = new Genom;
        putEntry(*e++, *g);
    }
    return true;
}

} // namespace ZEFA::GEN
