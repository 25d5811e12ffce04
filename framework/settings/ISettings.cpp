/*
 * Turns an object's settings into text and back by walking its chain of storage nodes.
 * settingsText writes blank-separated path=value tokens, and applySettings splits such text and
 * hands each token to setValue, which finds the node and converts the value by its type code.
 * Nested ISettings objects are handled by recursion: their names are joined with dots on the way
 * out and stripped one level at a time on the way in.
 */
#include "framework/settings/ISettings.h"

#include <locale>
#include <sstream>

namespace ZEFA {

namespace {

const char* const separators = " \t\n\r";

// Formatted extraction in the "C" locale; zero when nothing is read or the number does not fit.
template <class T> T readText(const std::string& text) {
    std::istringstream in(text);
    // A new stream takes the global locale, which could change the decimal point or group digits;
    // the classic one keeps the text the same everywhere.
    in.imbue(std::locale::classic());
    T value{};
    in >> value;
    // An overflowing read leaves the nearest limit in value, so the failure has to be tested:
    // "70000" read as int16_t gives 0, not 32767. Text after the number is ignored, so "12abc"
    // gives 12.
    if (in.fail())
        return T{};
    return value;
}

// Default stream formatting in the "C" locale (six significant digits for reals).
template <class T> std::string writeText(const T& value) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    // Reals are rounded here: 1234567.0 becomes 1.23457e+06, which reads back as 1234570.
    out << value;
    return out.str();
}

} // namespace

std::string ISettings::settingsText(const std::string& prefix) {
    const std::string pre = prefix.empty() ? std::string() : prefix + ".";
    std::string text;
    for (Ptr<const StorageData> n = constStorageData(); n; n = n->constNext()) {
        std::string value;
        switch (n->typeCode()) {
        case dtBool:
            value = boolToText(n->getBool());
            break;
        case dtByte:
            value = byteToText(n->getByte());
            break;
        case dtChar:
            value = charToText(n->getChar());
            break;
        case dtShort:
            value = shortToText(n->getShort());
            break;
        case dtUShort:
            value = ushortToText(n->getUShort());
            break;
        case dtLong:
            value = longToText(n->getLong());
            break;
        case dtULong:
            value = ulongToText(n->getULong());
            break;
        case dtReal:
            value = realToText(n->getReal());
            break;
        case dtLReal:
            value = lrealToText(n->getLReal());
            break;
        case dtString:
            value = stringToText(n->getString());
            break;
        case dtRootRef: {
            Ptr<ISettings> child = ptr_cast<ISettings>(n->getRootRef());
            // The child's text already holds its leading blanks and full paths, so it is appended
            // whole. With prefix "a", child "b" and its field "c" equal to 5, it adds " a.b.c=5".
            // An empty reference, or an object that is not an ISettings, adds nothing.
            if (child)
                text += child->settingsText(pre + n->name());
            continue;
        }
        default:
            continue;
        }
        text += " " + pre + n->name() + "=" + value;
    }
    return text;
}

void ISettings::applySettings(const std::string& text) {
    size_t pos = text.find_first_not_of(separators);
    while (pos != std::string::npos) {
        size_t end = text.find_first_of(separators, pos);
        if (end == std::string::npos)
            end = text.size();
        // The search may run past this token, and the test eq + 1 < end then rejects the match: in
        // "abc d=1" the first token ends at 3 but '=' is at 5. The same test skips an empty value,
        // and pos < eq skips an empty name. Only the first '=' splits, so "a=b=c" sets a to "b=c".
        const size_t eq = text.find('=', pos);
        // The result is dropped, so a token that names no setting does not stop the ones after it.
        if (eq != std::string::npos && pos < eq && eq + 1 < end)
            setValue(text.substr(pos, eq - pos), text.substr(eq + 1, end - eq - 1));
        pos = text.find_first_not_of(separators, end);
    }
}

bool ISettings::setValue(const std::string& path, const std::string& value) {
    for (Ptr<StorageData> n = storageData(); n; n = n->next()) {
        const DataType code = n->typeCode();
        if (code == dtRootRef) {
            // The dot is part of the comparison, so a child "ab" does not take the path "abc.x".
            // On a match the child's answer is final and later nodes are not tried; "a.b.c"
            // reaches child "a" as "b.c".
            const std::string prefix = n->name() + ".";
            Ptr<ISettings> child = ptr_cast<ISettings>(n->getRootRef());
            if (child && path.compare(0, prefix.size(), prefix) == 0)
                return child->setValue(path.substr(prefix.size()), value);
            continue;
        }
        if (n->name() != path)
            continue;
        switch (code) {
        case dtBool:
            return n->setBool(textToBool(value));
        case dtByte:
            return n->setByte(textToByte(value));
        case dtChar:
            return n->setChar(textToChar(value));
        case dtShort:
            return n->setShort(textToShort(value));
        case dtUShort:
            return n->setUShort(textToUShort(value));
        case dtLong:
            return n->setLong(textToLong(value));
        case dtULong:
            return n->setULong(textToULong(value));
        case dtReal:
            return n->setReal(textToReal(value));
        case dtLReal:
            return n->setLReal(textToLReal(value));
        case dtString:
            return n->setString(textToString(value));
        default:
            break; // no text form: look further along the chain
        }
    }
    return false;
}

bool ISettings::textToBool(const std::string& text) {
    // Only the number 1 is true; "2" gives false, and so does "true", which fails to read and
    // becomes 0.
    return readText<long long>(text) == 1;
}
uint8_t ISettings::textToByte(const std::string& text) {
    // Extraction into unsigned char takes one character, not a number: "7" gives 55, its character
    // code. byteToText writes the same form.
    return readText<unsigned char>(text);
}
char ISettings::textToChar(const std::string& text) {
    return readText<char>(text);
}
int16_t ISettings::textToShort(const std::string& text) {
    return readText<int16_t>(text);
}
uint16_t ISettings::textToUShort(const std::string& text) {
    return readText<uint16_t>(text);
}
int32_t ISettings::textToLong(const std::string& text) {
    return readText<int32_t>(text);
}
uint32_t ISettings::textToULong(const std::string& text) {
    return readText<uint32_t>(text);
}
double ISettings::textToReal(const std::string& text) {
    return readText<double>(text);
}
long double ISettings::textToLReal(const std::string& text) {
    return readText<long double>(text);
}

std::string ISettings::boolToText(const bool& value) {
    return value ? "1" : "0";
}
std::string ISettings::byteToText(const uint8_t& value) {
    return std::string(1, static_cast<char>(value));
}
std::string ISettings::charToText(const char& value) {
    return std::string(1, value);
}
std::string ISettings::shortToText(const int16_t& value) {
    return writeText(value);
}
std::string ISettings::ushortToText(const uint16_t& value) {
    return writeText(value);
}
std::string ISettings::longToText(const int32_t& value) {
    return writeText(value);
}
std::string ISettings::ulongToText(const uint32_t& value) {
    return writeText(value);
}
std::string ISettings::realToText(const double& value) {
    return writeText(value);
}
std::string ISettings::lrealToText(const long double& value) {
    return writeText(value);
}

ZEFA_STORAGE_DEFINE(ISettings)

} // namespace ZEFA
