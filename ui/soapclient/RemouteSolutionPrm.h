#pragma once
// The remote service's connection parameters of the current user: user name, password and server
// address, kept in the registry key "\Software\kubrix-zent\Remoute" ("login", "password" sealed by
// SecretText, "server_url"). Each read and write opens the settings afresh, so any thread may call them.

#include "framework/logging/ILogger.h"

#include <string>
#include <utility>

struct RemouteSolutionPrm {
    RemouteSolutionPrm() = default;
    RemouteSolutionPrm(std::string login, std::string password, std::string server_url)
        : login(std::move(login)), password(std::move(password)), server_url(std::move(server_url)) {}

    // The user name or the address is missing; an empty password alone is allowed.
    bool isIncomplete() const { return login.empty() || server_url.empty(); }

    std::string login;
    std::string password; // in the clear in memory only
    std::string server_url;
};

// Missing values read empty; a password that cannot be revealed reads empty with a warning (never the
// value) to the logger, or to the Qt log when there is none.
RemouteSolutionPrm ReadRemouteSolutionPrm(ZEFA::ILogger* logger = nullptr);
// Writes all three values, empty ones included, the password only sealed; false, with nothing written
// and the reason as a warning, when the password cannot be sealed.
bool WriteRemouteSolutionPrm(const RemouteSolutionPrm& prm, ZEFA::ILogger* logger = nullptr);
