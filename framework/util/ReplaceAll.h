#pragma once
// Replacing every occurrence of a text in a string.

#include <string>

namespace ZEFA {

// Every occurrence of `what` replaced by `with`, searched from the start; inserted text is not searched
// again. An empty `what` leaves the text as it is.
std::string replaceAll(std::string text, const std::string& what, const std::string& with);

} // namespace ZEFA
