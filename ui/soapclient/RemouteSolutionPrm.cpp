#include "ui/soapclient/RemouteSolutionPrm.h"

#include "framework/settings/SecretText.h"
#include "ui/platform/TRegistry.h"

#include <QtGlobal>

namespace {

const char* const remouteKey = "\\Software\\kubrix-zent\\Remoute";

// Hands warnings to the caller's logger, or to the Qt log when there is none; the rest is dropped.
class WarningSink : public ZEFA::ILogger {
public:
    explicit WarningSink(ZEFA::ILogger* target) : target_(target) {}
    void message(const std::string&, const std::string&) override {}
    void warning(const std::string& text, const std::string& key) override {
        if (target_)
            target_->warning(text, key);
        else
            qWarning("%s: %s", key.c_str(), text.c_str());
    }
    void error(const std::string& text, const std::string& key) override { warning(text, key); }
    void setProgress(double) override {}
    void startProc(const std::string&, double) override {}
    bool finishProc() override { return true; }
    unsigned procDepth() override { return 0; }
    void reset() override {}
    void finishProcsTo(const std::string&) override {}
    void setProcDepth(unsigned) override {}
    void countError() override {}

private:
    ZEFA::ILogger* target_;
};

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
        WarningSink sink(logger);
        if (!ZEFA::revealSecret(sealed, prm.password, &sink))
            prm.password.clear();
    }
    return prm;
}

void WriteRemouteSolutionPrm(const RemouteSolutionPrm& prm, ZEFA::ILogger* logger) {
    std::string sealed;
    if (!prm.password.empty()) {
        WarningSink sink(logger);
        sealed = ZEFA::protectSecret(prm.password, &sink);
    }
    TRegistry registry;
    if (!registry.OpenKey(remouteKey, true))
        return;
    registry.WriteString("login", prm.login);
    registry.WriteString("password", sealed);
    registry.WriteString("server_url", prm.server_url);
    registry.CloseKey();
}
