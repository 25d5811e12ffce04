#include "ui/soapclient/ServerErrorText.h"

#include "ui/lang/LangMulti.h"

#include <atomic>
#include <cstdlib>

namespace {

std::atomic<LangMulti*> registeredLanguages{nullptr};

// The entry key of a code: the server codes 1201 to 1298 share one text.
std::string entryKey(const std::string& code) {
    if (code.compare(0, 3, "srv") == 0) {
        long number = std::strtol(code.c_str() + 3, nullptr, 10); // atol's reading, overflow defined
        if (number >= 1201 && number <= 1298)
            return "srv1200";
    }
    return code;
}

} // namespace

std::string ServerErrorText(LangMulti& languages, const std::string& code, const std::string& defaultText) {
    TextElement& entry = languages.currentLanguage().others["soap_error"][entryKey(code)];
    if (entry.name.empty())
        entry.name = defaultText;
    return entry.name;
}

void setServiceErrorLanguages(LangMulti* languages) {
    registeredLanguages.store(languages);
}

LangMulti* serviceErrorLanguages() {
    return registeredLanguages.load();
}
