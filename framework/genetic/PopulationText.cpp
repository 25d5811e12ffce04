#include "framework/genetic/PopulationText.h"

#include <charconv>
#include <locale>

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

// The leading decimal number of a word, 0 when there is none.
double leadingNumber(const std::string& word) {
    const char* first = word.data();
    const char* last = first + word.size();
    if (first != last && *first == '+')
        ++first;
    double value = 0.0;
    if (std::from_chars(first, last, value).ec != std::errc())
        return 0.0;
    return value;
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
    std::string word;
    uint32_t count = 0;
    in >> word >> count;
    if (word == "NaN") {
        g.resetQuality();
    } else {
        g.setQuality(leadingNumber(word));
        g.setQualityCount(count);
    }
    for (uint32_t i = 0; i < g.size(); ++i)
        in >> g[i];
    return true;
}

bool readPopulation(Population& population, std::istream& in) {
    if (!in)
        return false;
    ClassicLocale<std::istream> c(in);
    int64_t n = 0, m = 0;
    std::string word;
    in >> n >> word >> m;
    if (!in || n <= 0 || word != "x" || m <= 0 || n > POPULATION_TEXT_MAX_ENTRIES ||
        m > POPULATION_TEXT_MAX_GENES || n * m > POPULATION_TEXT_MAX_VALUES)
        return false;
    population.resize(static_cast<size_t>(n));
    for (Ptr<Genom>& g : population) {
        if (!g)
            g = new Genom;
        g->Vector::resize(static_cast<uint32_t>(m));
    }
    for (Ptr<Genom>& g : population)
        if (!readGenomLine(*g, in))
            return false;
    return true;
}

} // namespace ZEFA::GEN
