/*
 * Folds capitals to small letters byte by byte, leaving the length and the bytes of other
 * characters as they are.
 */
#include "ui/common/FoldedText.h"

std::string foldedLetterCase(std::string_view cp1251) {
    // The capitals of windows-1251 outside A-Z and 0xC0-0xDF, and their small letters.
    static const std::pair<unsigned char, unsigned char> cyrillicPairs[] = {
        {0xA8, 0xB8}, {0xAA, 0xBA}, {0xAF, 0xBF}, {0xB2, 0xB3}, {0xA1, 0xA2}, {0xA5, 0xB4}};
    std::string folded(cp1251);
    for (char& c : folded) {
        const auto u = static_cast<unsigned char>(c);
        // In both ranges the small letter lies 0x20 higher: 0xC0 becomes 0xE0. The tests read u,
        // the byte as it came, so nothing is folded twice.
        if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDF))
            c = static_cast<char>(u + 0x20);
        for (const auto& [upper, lower] : cyrillicPairs)
            if (u == upper)
                c = static_cast<char>(lower);
    }
    return folded;
}
