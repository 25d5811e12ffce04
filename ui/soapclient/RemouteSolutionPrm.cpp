#include "ui/soapclient/RemouteSolutionPrm.h"

#include "framework/logging/LineLogger.h"
#include "framework/settings/SecretText.h"
#include "ui/platform/TRegistry.h"

#include <QtGlobal>

namespace {

const char* const remouteKey = "\\Software\\kubrix-zent\\Remoute";

// Warnings go to the caller's logger, or to the Qt log when there is none.
ZEFA::LineLogger warningsTo(ZEFA::ILogger* target) {
    return ZEFA::LineLogger([target](bool, const std::string& text, const std::string& key) {
        if (target)
            target->warning(text, key);
        else
            qWarning("%s: %s", key.c_str(), text.c_str());
    });
}

} // namespace

RemouteSolutionPrm ReadRemouteSolutionPrm(ZEFA::ILogger* logger) {
    RemouteSolutionPrm prm;
    TRegistry registry;
    if (!registry.OpenKey(remouteKey, true))
        return prm;
    prm.login = registry.ReadString("login");
    std::string sealed = registry.ReadString("password");
    prm.server_url = registry.ReadString("server_url");
    registry.CloseKey();
    if (!sealed.empty()) {
        ZEFA::LineLogger sink = warningsTo(logger);
        if (!ZEFA::revealSecret(sealed, prm.password, &sink))
            prm.password.clear();
    }
    return prm;
}

bool WriteRemouteSolutionPrm(const RemouteSolutionPrm& prm, ZEFA::ILogger* logger) {
    std::string sealed;
    if (!prm.password.empty()) {
        ZEFA::LineLogger sink = warningsTo(logger);
        sealed = ZEFA::protectSecret(prm.password, &sink);
        if (sealed.empty())
            return false;
    }
    TRegistry registry;
    if (!registry.OpenKey(remouteKey, true))
        return false;
    registry.WriteString("login", prm.login);
    registry.WriteString("password", sealed);
    registry.WriteString("server_url", prm.server_url);
    registry.CloseKey();
    return true;
}
