#pragma once
// One entry of a language's texts: a control's, column's, action's or message's caption, hint, range
// alerts and help text, its check mark and its picture. Texts are windows-1251.

#include <concepts>
#include <cstdint>
#include <libxml/tree.h>
#include <string>

struct URActDesc;

// A grid column's or setting's descriptor as the language texts read it.
template <class D>
concept TextDescriptor = requires(const D& d) {
    { d.caption } -> std::convertible_to<std::string>;
    { d.description } -> std::convertible_to<std::string>;
    { d.minMessage } -> std::convertible_to<std::string>;
    { d.maxMessage } -> std::convertible_to<std::string>;
    { d.image } -> std::convertible_to<int32_t>;
};

class TextElement {
public:
    TextElement() = default;
    TextElement(const char* name, const char* desc, int img);

    // Takes the descriptor's texts and picture (a picture of 0 or below as 0); `check`, `help` and
    // `charset` stay.
    template <TextDescriptor D> TextElement& operator=(const D& descriptor) {
        name = descriptor.caption;
        desc = descriptor.description;
        amin = descriptor.minMessage;
        amax = descriptor.maxMessage;
        int32_t image = descriptor.image;
        img = image > 0 ? image : 0;
        return *this;
    }
    TextElement& operator=(const TextElement&) = default;

    void toUndoDesc(URActDesc& description) const;
    void fromUndoDesc(const URActDesc& description);

    // Whether the text file holds the entry: a mark or a text.
    bool written() const;
    void writeXml(xmlNode* element) const;
    void readXml(xmlNode* element);

    // The HTML fragment of the entry on its help page.
    std::string helpHtml(const std::string& id) const;

    uint8_t charset = 1;
    bool check = false;
    int32_t img = 0;
    std::string name;
    std::string desc;
    std::string amin;
    std::string amax;
    std::string help;
};
