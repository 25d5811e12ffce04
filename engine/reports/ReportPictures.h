#pragma once
// Picture links of a built report: reading one image tag, the pass that hands every image tag of a text
// to a request and puts the answered sources in, and the cache name of a picture source.

#include "engine/model/results/PackResultElement.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace ZEFA::KBX {

// What an image tag asks for: its source, requested size and scale.
struct ImageTag {
    std::string source;
    int width = 0;
    int height = 0;
    double scale = 1.0;
};

// Reads "src=", "width=", "height=" and "scale=" from the text of one tag (after "<img", before ">"):
// first occurrence, the character after "=" as delimiter, the value up to its next occurrence inside
// the tag. A scale that reads as 0 gives 1.
ImageTag readImageTag(std::string_view tag);

// Decimal number in the "C" form (sign, digits, point, exponent); 0 when nothing reads.
double readTagNumber(std::string_view text);

// Hands every "<img"/"<IMG" tag of `text` to `request` in text order and, where it answers a source,
// puts it between the source's delimiters. `progress` sees 0.1 after the tags are found, then each tag's
// share up to 1.
std::string replaceImageSources(const std::string& text,
                                const std::function<std::string(const std::string& tag)>& request,
                                const std::function<void(double)>& progress);

// The page with the width and height of each picture tag fitted to the size `drawn` answers for its
// "kbx:" source (width, height; 0 x 0 for none): the picture keeps the ratio of its scene within the
// tag's size, so a viewer, a print and a browser show it undistorted. Tags without both sizes, other
// sources and pictures without a size stay as they are.
std::string fitPictureTags(const std::string& page,
                           const std::function<std::pair<int, int>(const std::string& source)>& drawn);

// The name under which the picture of `source` is cached: a "kbx:" link becomes its settings in
// brackets with the step style (and a non-zero size) appended; the characters that files cannot hold
// become "_". Any other source comes back with the suffix as it is.
std::string makeReportImageName(const std::string& source, const StepStyle& style, int width, int height);
// A picture source the program draws itself ("kbx:...").
inline bool isReportPictureSource(std::string_view source) {
    return source.starts_with("kbx:");
}

} // namespace ZEFA::KBX
