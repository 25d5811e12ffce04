#pragma once
// Settings objects: stored fields set and listed as text items "path=value", where a dotted path steps
// through reference fields into other settings objects.

#include "framework/storage/StorageBindings.h"

#include <cstdint>
#include <string>

namespace ZEFA {

class ISettings : public virtual IStorage {
public:
    ISettings() = default;
    ISettings(const ISettings&) = default;
    // Settings objects are not assigned to each other.
    ISettings& operator=(const ISettings&) = delete;

    std::string typeId() const override { return "ISettings"; }

    ZEFA_STORAGE(ISettings, ZEFA::IStorage)
    ZEFA_STORAGE_END

    // Items " path=value" of every field with a text form, following references to settings objects.
    virtual std::string settingsText(const std::string& prefix);
    // Sets each item of a text separated by blanks, tabs and line ends; items that fail are skipped.
    virtual void applySettings(const std::string& text);
    // Sets the field at a dotted path from its text; true when a field took the value.
    virtual bool setValue(const std::string& path, const std::string& value);

    // Text to value: the longest leading part that forms a value; zero when none or out of range.
    virtual bool textToBool(const std::string& text);
    virtual uint8_t textToByte(const std::string& text);
    virtual char textToChar(const std::string& text);
    virtual int16_t textToShort(const std::string& text);
    virtual uint16_t textToUShort(const std::string& text);
    virtual int32_t textToLong(const std::string& text);
    virtual uint32_t textToULong(const std::string& text);
    virtual double textToReal(const std::string& text);
    virtual long double textToLReal(const std::string& text);

    virtual std::string boolToText(const bool& value);
    virtual std::string byteToText(const uint8_t& value);
    virtual std::string charToText(const char& value);
    virtual std::string shortToText(const int16_t& value);
    virtual std::string ushortToText(const uint16_t& value);
    virtual std::string longToText(const int32_t& value);
    virtual std::string ulongToText(const uint32_t& value);
    virtual std::string realToText(const double& value);
    virtual std::string lrealToText(const long double& value);

    virtual std::string textToString(const std::string& text) { return text; }
    virtual std::string stringToText(const std::string& value) { return value; }
};

} // namespace ZEFA
