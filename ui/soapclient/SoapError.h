#pragma once
// The one error of the remote service: its code and message, the server, user and source place where
// it arose, and the HTML text shown to the user.

#include <cstdint>
#include <exception>
#include <string>

class SoapError : public std::exception {
public:
    SoapError();
    // A trailing "/server.php" leaves `server` unless that is all it holds.
    SoapError(const std::string& code, const std::string& message, const std::string& server,
              const std::string& user, const char* file, int line);
    SoapError(const SoapError&) = default;
    SoapError& operator=(const SoapError&) = default;
    ~SoapError() override;

    // The user's text in `text` (HTML, windows-1251): the language's text of the code, else the
    // message, inside the header of `detailText`. Valid until the next call.
    const char* what() const noexcept override;
    // The message (HTML) in the header naming server, user and source place.
    std::string detailText(const std::string& msg) const;
    // Whether the server is one of the service's own hosts.
    bool ownHost() const;

    std::string code;
    std::string message;
    std::string server;
    std::string user;
    mutable std::string text;
    bool showDetails = true;
    std::string file;
    int32_t line = 0;
};
