#pragma once
// Descriptive texts of a vehicle (name, information, brand) by language, and its picture and image.
// Reached by dynamic cast from a vehicle; an empty result means the vehicle has no such texts.

#include "engine/model/interfaces/IVehicle.h"

#include <map>
#include <string>

namespace ZEFA::KBX {

// Language name -> text.
using LanguageTexts = std::map<std::string, std::string>;

class IVehInfo : public virtual ZEFA::Root {
public:
    // The language in which the texts are answered; none by default.
    virtual std::string language() const { return std::string(); }
    virtual void setLanguage(const std::string& language) {}
    virtual std::string info() const = 0;
    virtual void setInfo(const std::string& text) = 0;
    virtual std::string brand() const = 0;
    virtual void setBrand(const std::string& text) = 0;
    virtual std::string pict() const = 0;
    virtual void setPict(const std::string& text) = 0;
    virtual std::string image() const = 0;
    virtual void setImage(const std::string& text) = 0;
    // The vehicle the texts describe.
    virtual ZEFA::Ptr<IVehicle> vehicle() const = 0;
    // By default one entry under the empty language: the vehicle's name (none without a vehicle),
    // the information text, the brand.
    virtual LanguageTexts names() const;
    virtual LanguageTexts infos() const { return LanguageTexts{{std::string(), info()}}; }
    virtual LanguageTexts brands() const { return LanguageTexts{{std::string(), brand()}}; }
};

} // namespace ZEFA::KBX
