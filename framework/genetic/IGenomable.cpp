/*
 * Writes a genome as GENOM text and reads it back, relying on the virtual getGenom, setGenom and
 * geneName. Parsing edits a genome of the current values, so genes the text leaves out keep
 * theirs. That genome reaches setGenom only once all announced lines have been read.
 */
#include "framework/genetic/IGenomable.h"

#include "framework/documents/ValueText.h"
#include "framework/storage/RefusedPart.h"
#include "framework/util/RealText.h"

#include <locale>
#include <sstream>

namespace ZEFA::GEN {

uint32_t IGenomable::findGene(const std::string& name) const {
    if (name.empty() || name == "-")
        return genomSize();
    for (uint32_t i = 0; i < genomSize(); ++i)
        if (geneName(i) == name)
            return i;
    return genomSize();
}

std::string IGenomable::printGenom() const {
    Ptr<Genom> g = getGenom();
    std::string text = "GENOM\t" + std::to_string(genomSize()) + '\n';
    for (uint32_t i = 0; i < genomSize(); ++i)
        text += geneName(i) + '\t' + shortestRealText(g && i < g->size() ? (*g)[i] : 0.0) + '\n';
    return text;
}

bool IGenomable::parseGenom(const std::string& text) {
    Ptr<Genom> g = getGenom();
    if (!g)
        return false;
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    std::string header;
    uint32_t count = 0;
    if (!(in >> header) || header != "GENOM")
        return false;
    if (!(in >> count) || count == 0)
        return false;
    for (uint32_t e = 0; e < count; ++e) {
        in >> std::ws;
        if (in.eof())
            return false;
        std::string name, number;
        double value = 0.0;
        if (!(in >> name >> std::ws))
            return false;
        // Taken after the white space and before the word, so a refusal points at the number's
        // first character.
        const std::streamoff at = in.tellg();
        if (!(in >> number))
            return false;
        // The value's whole word is its number: "12abc" is none.
        if (readReal(number, value) != RealText::finite) {
            RefusedPartScope::note(static_cast<size_t>(at), number);
            return false;
        }
        uint32_t k = e < genomSize() && geneName(e) == name ? e : findGene(name);
        if (k < genomSize() && k < g->size())
            (*g)[k] = value;
    }
    return setGenom(g);
}

} // namespace ZEFA::GEN
