/*
 * Builds recommendation records from a tab-separated line or from an item type with a signed
 * quantity, and writes them back as such a line. Parsing and writing share one layout of id, name
 * and quantity, so a written line can be read again. A positive quantity is written with a plus
 * sign, which the number reader accepts.
 */
#include "engine/task/Solution.h"

#include "framework/util/TimeUtils.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace ZEFA::KBX {

namespace {

// The decimal integer at the start of the text after blanks and an optional sign; 0 without digits.
// A value beyond 32 bits saturates at the nearer limit.
int32_t recomLeadingInteger(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const int64_t cap = negative ? -static_cast<int64_t>(std::numeric_limits<int32_t>::min())
                                 : std::numeric_limits<int32_t>::max();
    // 64 bits leave room for one step past the cap: 3000000000 is reached from 300000000, still
    // below it, and is then cut to 2147483647. Later digits are skipped, so the value can't
    // overflow.
    int64_t value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        if (value < cap)
            value = value * 10 + (text[i] - '0');
    if (value > cap)
        value = cap;
    return static_cast<int32_t>(negative ? -value : value);
}

// At most 255 characters, with tabs and line breaks turned into blanks.
std::string recomField(const std::string& text) {
    std::string field = text.substr(0, 255);
    for (char& c : field)
        if (c == '\t' || c == '\r' || c == '\n')
            c = ' ';
    return field;
}

} // namespace

Solution::Recom::Recom() = default;
Solution::Recom::Recom(const Recom& other) = default;
Solution::Recom& Solution::Recom::operator=(const Recom& other) = default;
Solution::Recom::~Recom() = default;

// Two fields mean name and quantity, three or more mean id, name and quantity; extra fields are
// ignored. With a quantity of 0 the id and name stay unset.
Solution::Recom::Recom(const std::string& line) {
    const std::vector<std::string> fields = ZEFA::splitString(line, "\t");
    if (fields.size() < 2)
        return;
    if (fields.size() == 2) {
        quantity = recomLeadingInteger(fields[1]);
        if (quantity != 0)
            name = fields[0];
        return;
    }
    quantity = recomLeadingInteger(fields[2]);
    if (quantity == 0)
        return;
    id = fields[0];
    name = fields[1];
}

Solution::Recom::Recom(const ZEFA::Ptr<IItemType>& type, int32_t index, int32_t quantity,
                       const ZEFA::Ptr<Solution>& solution)
    : quantity(quantity), itemType(type), solution(solution) {
    char number[16];
    // Pads to at least four digits, so 7 gives "0007"; a larger index keeps its full length.
    std::snprintf(number, sizeof number, "%04d", static_cast<int>(index));
    id = number;
    if (type)
        name = type->name();
}

std::string Solution::Recom::text() const {
    const std::string idText = recomField(id);
    const std::string nameText = recomField(name);
    // Two fields of up to 255 characters, two tabs, a signed number of up to 11, the line break
    // and the terminator need 525 bytes.
    char line[600];
    std::snprintf(line, sizeof line, quantity > 0 ? "%s\t%s\t+%d\n" : "%s\t%s\t%d\n", idText.c_str(),
                  nameText.c_str(), static_cast<int>(quantity));
    return line;
}

// Keeps the sign of the quantity, so pieces to take out give a negative volume.
double Solution::Recom::volume() const {
    if (!itemType)
        return 0.0;
    return static_cast<double>(itemType->volume() * static_cast<long double>(quantity));
}

} // namespace ZEFA::KBX
