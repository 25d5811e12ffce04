#pragma once
// Calls the library through its exports and hands back what the caller got, buffer released.

#include "soapwrap/Lumtra.h"

#include <gtest/gtest.h>

#include <string>

namespace lumtratest {

struct Reply {
    int code = -1;
    std::string text;
};

inline Reply soapCall(const std::string& url, const std::string& method, const std::string& argument = "",
                      const std::string& user = "user", const std::string& password = "secret") {
    char* result = nullptr;
    Reply reply;
    reply.code =
        SoapRequest(url.c_str(), user.c_str(), password.c_str(), method.c_str(), argument.c_str(), &result);
    EXPECT_NE(result, nullptr);
    if (result)
        reply.text = result;
    SoapFreeMemory(&result);
    EXPECT_EQ(result, nullptr);
    return reply;
}

} // namespace lumtratest
