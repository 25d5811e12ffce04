/*
 * Decides whether an encoding leaves the bytes of XML markup standing for themselves, so that a
 * scan by bytes sees the markup the parser sees. The encoding comes from the constructor's
 * argument, from the first four bytes, or from the XML declaration, which pass() follows one byte
 * at a time through phase_. Names from the argument or the declaration are tried by running the
 * parser's own handler over probe texts, and the answers are kept in a table shared by all
 * instances. A refusal is final: later calls of pass() return false.
 */
#include "framework/documents/XmlByteEncoding.h"

#include <algorithm>
#include <iconv.h>
#include <libxml/encoding.h>
#include <map>
#include <mutex>
#include <string_view>
#include <strings.h>

namespace ZEFA {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view declarationOpen = "<?xml";
constexpr std::string_view encodingName = "encoding";
// The bytes the markup is told by.
constexpr std::string_view markupBytes = "<>=\"'!?/-[]\n";
constexpr std::string_view shifts[] = {"\x1B$B",      "\x1B$A", "\x1B$(C", "\x1B$(D",
                                       "\x1B$)C\x0E", "\x0E",   "~{",      "+"};
// Longer names are no encoding the parser knows.
constexpr size_t longestName = 64;

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
}

// The handler's reading of `bytes` as UTF-8, as far as it takes them; the number of bytes it took.
size_t convert(xmlCharEncodingHandler* handler, std::string_view bytes, std::string& out) {
    // Four output bytes for each input byte and some spare, so that a short count means the
    // handler stopped at the input and not for want of room.
    out.assign(bytes.size() * 4 + 8, '\0');
    if (handler->input) {
        int outLength = static_cast<int>(out.size());
        int inLength = static_cast<int>(bytes.size());
        // Both lengths go in as sizes and come back as the bytes written and the bytes taken.
        handler->input(reinterpret_cast<unsigned char*>(out.data()), &outLength,
                       reinterpret_cast<const unsigned char*>(bytes.data()), &inLength);
        out.resize(static_cast<size_t>(std::max(outLength, 0)));
        return static_cast<size_t>(std::max(inLength, 0));
    }
#ifdef LIBXML_ICONV_ENABLED
    if (handler->iconv_in) {
        char* in = const_cast<char*>(bytes.data());
        size_t inLeft = bytes.size();
        char* outPtr = out.data();
        size_t outLeft = out.size();
        // The result is not needed: on a sequence it refuses, iconv stops and leaves the pointers
        // and counts at the place it reached.
        iconv(handler->iconv_in, &in, &inLeft, &outPtr, &outLeft);
        out.resize(out.size() - outLeft);
        return bytes.size() - inLeft;
    }
#endif
    out.clear();
    return 0;
}

// Whether a handler of its own (no state left from another reading) reads as much of `bytes` as it
// takes as those bytes; with `whole`, it must take them all.
bool readsItself(const std::string& encoding, std::string_view bytes, bool whole) {
    xmlCharEncodingHandler* handler = xmlFindCharEncodingHandler(encoding.c_str());
    if (!handler)
        return false;
    std::string out;
    const size_t taken = convert(handler, bytes, out);
    xmlCharEncCloseFunc(handler);
    // Only the part taken is compared, so without `whole` a handler that stops early passes if
    // what it did read came out unchanged.
    return (!whole || taken == bytes.size()) && out == bytes.substr(0, taken);
}

// Tries three things in turn: plain ASCII, markup after a shift sequence, and markup after a high
// byte. Failing one is enough to refuse the encoding.
bool probeReadsAsBytes(const std::string& encoding) {
    std::string ascii;
    // Starts at 1, leaving the zero byte out of the probe.
    for (int c = 1; c < 0x80; ++c)
        ascii += static_cast<char>(c);
    if (!readsItself(encoding, ascii, true))
        return false;
    // After the shifts of the encodings that shift between character sets (ISO-2022, HZ, UTF-7), the
    // markup must stay itself as far as it is read.
    for (std::string_view shift : shifts)
        if (!readsItself(encoding, std::string(shift) + std::string(markupBytes), false))
            return false;
    // One handler serves all 1536 pairs (128 leading bytes by 12 markup bytes), so it must be
    // closed after the loops, which therefore break and do not return.
    xmlCharEncodingHandler* handler = xmlFindCharEncodingHandler(encoding.c_str());
    if (!handler)
        return false;
    bool asBytes = true;
    std::string out;
    // A byte of the markup after a byte above 0x7F must stay itself; a pair the handler refuses ends
    // the parser's reading there.
    for (int lead = 0x80; lead < 0x100 && asBytes; ++lead)
        for (char c : markupBytes) {
            const char pair[2] = {static_cast<char>(lead), c};
            // Shift_JIS fails here: 0x81 followed by '[' is a single character, so both bytes are
            // taken and the output does not end in '['.
            if (convert(handler, std::string_view(pair, 2), out) == 2 && (out.empty() || out.back() != c)) {
                asBytes = false;
                break;
            }
        }
    xmlCharEncCloseFunc(handler);
    return asBytes;
}

} // namespace

XmlByteEncoding::XmlByteEncoding(const char* given) {
    // Without a given name nothing is judged yet; the text's own start and declaration decide in
    // pass().
    if (given && !readsAsBytes(given))
        refuse(given);
}

bool XmlByteEncoding::readsAsBytes(const std::string& encoding) {
    if (strcasecmp(encoding.c_str(), "UTF-8") == 0 || strcasecmp(encoding.c_str(), "UTF8") == 0)
        return true;
    // Looked up just to learn whether the parser has a handler. A name without one is let through,
    // since there is no conversion that could change the bytes.
    if (xmlCharEncodingHandler* handler = xmlFindCharEncodingHandler(encoding.c_str()))
        xmlCharEncCloseFunc(handler);
    else
        return true;
    static std::mutex guard;
    static std::map<std::string, bool> known;
    // Held during the probe too, so threads asking for the same name run it once. The key is the
    // name as spelled, so another letter case is probed anew.
    const std::lock_guard<std::mutex> lock(guard);
    auto found = known.find(encoding);
    if (found == known.end())
        found = known.emplace(encoding, probeReadsAsBytes(encoding)).first;
    return found->second;
}

// The first four bytes go both to the start check and to the declaration reader; the start check
// runs once, on the fourth. A text shorter than that is judged by its declaration phases alone.
bool XmlByteEncoding::pass(char c) {
    if (refused())
        return false;
    if (start_.size() < 4) {
        start_ += c;
        if (start_.size() == 4)
            checkStart();
    }
    if (!refused() && phase_ != Phase::done)
        declaration(c);
    return !refused();
}

// Returns an empty string when the start names no encoding to refuse, which includes UTF-8 and
// fewer than four bytes.
std::string XmlByteEncoding::startEncoding(const char* bytes, size_t count) {
    if (count < 4)
        return {};
    // UTF-32 by its byte-order mark, which the parser takes for UTF-16's or for none.
    const std::string_view start(bytes, 4);
    // The length is given because these marks contain zero bytes, at which a plain literal would
    // end.
    if (start == std::string_view("\xFF\xFE\0\0", 4) || start == std::string_view("\0\0\xFE\xFF", 4))
        return "UTF-32";
    const xmlCharEncoding found = xmlDetectCharEncoding(reinterpret_cast<const unsigned char*>(bytes), 4);
    if (found == XML_CHAR_ENCODING_NONE || found == XML_CHAR_ENCODING_UTF8)
        return {};
    const char* name = xmlGetCharEncodingName(found);
    // For a detected encoding the library has no name for.
    return name ? name : "UCS-4";
}

std::string XmlByteEncoding::refusal(const std::string& encoding) {
    return "The text is in the encoding \"" + encoding +
           "\", whose bytes are not all its characters; it is not read.";
}

void XmlByteEncoding::checkStart() {
    if (const std::string found = startEncoding(start_.data(), start_.size()); !found.empty())
        refuse(found);
}

void XmlByteEncoding::declaration(char c) {
    switch (phase_) {
    case Phase::opening:
        opening_ += c;
        // The mark is accepted once, and matching then starts afresh for "<?xml" behind it.
        if (!markPassed_ && opening_ == byteOrderMark) {
            markPassed_ = true;
            opening_.clear();
        } else if (opening_.size() > declarationOpen.size()) {
            // The sixth character decides: "<?xml " is a declaration, while "<?xml-" begins
            // another instruction and ends the reading.
            phase_ = isBlank(c) ? Phase::seek : Phase::done;
        } else if (declarationOpen.substr(0, opening_.size()) != opening_ &&
                   (markPassed_ || byteOrderMark.substr(0, opening_.size()) != opening_)) {
            phase_ = Phase::done;
        }
        return;
    case Phase::seek:
        if (c == '>') {
            phase_ = Phase::done;
            return;
        }
        // After a mismatch the character may still be a first 'e', so "eencoding" matches from its
        // second 'e'. No longer fallback is needed, as 'e' occurs once in the name.
        matched_ = c == encodingName[matched_] ? matched_ + 1 : c == encodingName[0] ? 1 : 0;
        if (matched_ == encodingName.size()) {
            matched_ = 0;
            phase_ = Phase::equals;
        }
        return;
    case Phase::equals:
    case Phase::value:
        if (isBlank(c))
            return;
        if (phase_ == Phase::equals && c == '=') {
            phase_ = Phase::value;
        } else if (phase_ == Phase::value && (c == '"' || c == '\'')) {
            quote_ = c;
            name_.clear();
            phase_ = Phase::name;
        } else {
            // The character did not fit here but may be the '>' or an 'e', so it is read again as
            // part of the search.
            phase_ = Phase::seek;
            declaration(c);
        }
        return;
    case Phase::name:
        if (c == quote_) {
            // name_ stops growing at 65 characters, one past longestName, which marks it as too
            // long to look up.
            if (name_.size() <= longestName && !readsAsBytes(name_))
                refuse(name_);
            // The search goes on to the '>', so a further encoding in the same declaration is
            // checked as well.
            phase_ = Phase::seek;
        } else if (isNameChar(c)) {
            if (name_.size() <= longestName)
                name_ += c;
        } else {
            phase_ = Phase::seek;
            declaration(c);
        }
        return;
    case Phase::done:
        return;
    }
}

void XmlByteEncoding::refuse(const std::string& encoding) {
    // An empty name is replaced so that refused_ still holds something to show in the message.
    refused_ = encoding.empty() ? "?" : encoding;
    phase_ = Phase::done;
}

} // namespace ZEFA
