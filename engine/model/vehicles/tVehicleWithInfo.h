#pragma once
// Adds the information part to a vehicle class: name, information and brand texts by language (the
// empty language is every language's fallback), a picture and an image. The name a vehicle shows is
// the one of its current language; the plain vehicle's own name field is left to the storage.

#include "engine/model/interfaces/IVehInfo.h"
#include "engine/model/vehicles/FreightCar.h"
#include "framework/genetic/BaseState.h"

#include <type_traits>

namespace ZEFA::KBX {

template <class T> class tVehicleWithInfo : public virtual T, public virtual IVehInfo {
public:
    // The base's own word followed by "WithInfo".
    static std::string className() { return T::className() + "WithInfo"; }
    std::string typeId() const override { return className(); }

    // Writers of the stored information and brand texts (under the current language); always true.
    virtual bool storeInfo(const std::string& text) {
        storeText(info_texts, text);
        return true;
    }
    virtual bool storeBrand(const std::string& text) {
        storeText(brand_texts, text);
        return true;
    }

    std::string language() const override { return lang; }
    void setLanguage(const std::string& language) override { lang = language; }
    std::string name() const override { return textOf(name_texts); }
    void setName(const std::string& text) override { storeText(name_texts, text); }
    std::string info() const override { return textOf(info_texts); }
    void setInfo(const std::string& text) override { storeText(info_texts, text); }
    std::string brand() const override { return textOf(brand_texts); }
    void setBrand(const std::string& text) override { storeText(brand_texts, text); }
    std::string pict() const override { return pict_value; }
    void setPict(const std::string& text) override { pict_value = text; }
    std::string image() const override { return image_value; }
    void setImage(const std::string& text) override { image_value = text; }
    ZEFA::Ptr<IVehicle> vehicle() const override { return IVehicle::vehicle(); }
    LanguageTexts names() const override { return name_texts; }
    LanguageTexts infos() const override { return info_texts; }
    LanguageTexts brands() const override { return brand_texts; }

    // Into a vehicle with information of this instance (or a kind built on it), else into a new one.
    // Hand-written: copies the values in force, through the vehicle interface.
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override {
        auto* copy = ZEFA::fastCast<tVehicleWithInfo>(target);
        if (!copy)
            copy = new tVehicleWithInfo;
        copy->copyPartsFrom(*this);
        ZEFA::copyBaseState<tVehicleWithInfo>(*this, *copy);
        copy->initStorage();
        ZEFA::recordClone(map, this, copy);
        return copy;
    }

    // Takes what this level holds from any vehicle: the vehicle data (a freight car's door as the
    // source answers it), then the information part, emptied when the source has none.
    void copyPartsFrom(const IVehicle& source) {
        if constexpr (std::is_base_of_v<FreightCar, T>)
            this->FreightCar::copyFrom(source);
        else
            this->Vehicle::assign(source);
        const auto* texts = ZEFA::fastCast<const IVehInfo>(&source);
        std::string language, pict, image;
        LanguageTexts names, infos, brands;
        if (texts) {
            language = texts->language();
            names = texts->names();
            infos = texts->infos();
            brands = texts->brands();
            pict = texts->pict();
            image = texts->image();
        }
        lang = language;
        name_texts = names;
        info_texts = infos;
        brand_texts = brands;
        pict_value = pict;
        image_value = image;
    }

    std::string lang;
    LanguageTexts name_texts;
    LanguageTexts info_texts;
    LanguageTexts brand_texts;
    std::string pict_value;
    std::string image_value;

    // Only the texts of the current language travel, the name not at all (the base keeps its own).
    ZEFA_STORAGE_INLINE(tVehicleWithInfo, T)
    ZEFA_FUNC(std::string, info_value, info, storeInfo)
    ZEFA_FUNC(std::string, brand_value, brand, storeBrand)
    ZEFA_ATTR(std::string, pict_value, pict_value)
    ZEFA_ATTR(std::string, image_value, image_value)
    ZEFA_STORAGE_END

protected:
    // The text of the current language, else the empty language's, else nothing.
    std::string textOf(const LanguageTexts& table) const {
        auto found = table.find(language());
        if (found == table.end())
            found = table.find(std::string());
        return found == table.end() ? std::string() : found->second;
    }
    void storeText(LanguageTexts& table, const std::string& text) { table[language()] = text; }
};

} // namespace ZEFA::KBX
