#pragma once
// Sets LC_NUMERIC to the first installed locale that writes a decimal comma ("C" again afterwards).
// scripts/setup generates one, so a test that needs it fails when none can be set.

#include <clocale>
#include <cstdio>
#include <string>

namespace testsupport {

class CommaLocale {
public:
    CommaLocale() {
        for (const char* name : {"ru_RU.UTF-8", "ru_RU.utf8", "de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8",
                                 "fr_FR.utf8", "ru_RU.CP1251", "de_DE", "ru_RU", "fr_FR"}) {
            if (std::setlocale(LC_NUMERIC, name)) {
                char probe[16];
                std::snprintf(probe, sizeof probe, "%.1f", 0.5);
                if (std::string(probe) == "0,5") {
                    active = true;
                    return;
                }
            }
        }
        std::setlocale(LC_NUMERIC, "C");
    }
    ~CommaLocale() { std::setlocale(LC_NUMERIC, "C"); }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    bool active = false;
};

} // namespace testsupport
