#include "ui/soapclient/SoapError.h"

#include "framework/util/Escape.h"
#include "framework/util/UnheldText.h"
#include "ui/platform/LangFormat.h"
#include "ui/soapclient/ServerErrorText.h"
#include "ui/soapclient/ServiceSite.h"

namespace {

constexpr const char* serverPage = "/server.php";
constexpr const char* headerFormat = "Error SOAP-connection to %s for %s<hr/>%s<hr/>%s:%d";

// The registered language's text of the key, else the default.
std::string languageText(const std::string& key, const std::string& defaultText) {
    LangMulti* languages = serviceErrorLanguages();
    return languages ? ServerErrorText(*languages, key, defaultText) : defaultText;
}

} // namespace

SoapError::SoapError() = default;

SoapError::SoapError(const std::string& code, const std::string& message, const std::string& server,
                     const std::string& user, const char* file, int line)
    : code(code), message(message), server(server), user(user), file(file ? file : ""), line(line) {
    const size_t pageLength = std::char_traits<char>::length(serverPage);
    if (this->server.size() > pageLength && this->server.ends_with(serverPage))
        this->server.resize(this->server.size() - pageLength);
}

SoapError::~SoapError() = default;

bool SoapError::ownHost() const {
    for (const char* prefix : ServiceSite::hostPrefixes)
        if (server.find(prefix) != std::string::npos)
            return true;
    return false;
}

const char* SoapError::what() const noexcept {
    try {
        std::string shown;
        if (code.empty() && message.empty()) {
            shown = languageText("unknown", "Unknown error.");
        } else if (code.empty()) {
            shown = ZEFA::htmlEscapeKeepingUnheld(message);
        } else {
            const std::string key = ownHost() && code == "user_pass" ? "kbx_" + code : code;
            // An empty default: the service's message is this error's own and never becomes the
            // language's text of the code.
            shown = languageText(key, "");
            if (shown.empty())
                shown = ZEFA::htmlEscapeKeepingUnheld(message.empty() ? code : message);
        }
        text = detailText(shown);
    } catch (...) {
        text = "Unknown error.";
    }
    return text.c_str();
}

std::string SoapError::detailText(const std::string& msg) const {
    const std::string format = languageText(ownHost() ? "kbx_header" : "header", headerFormat);
    return formatLangTextWhole(format, headerFormat, ZEFA::htmlEscape(server).c_str(),
                               ZEFA::htmlEscape(user).c_str(), msg.c_str(), ZEFA::htmlEscape(file).c_str(),
                               int(line));
}
