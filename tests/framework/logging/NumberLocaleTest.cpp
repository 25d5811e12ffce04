#include "framework/logging/BaseLogger.h"
#include "framework/logging/XmlLogger.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>

using namespace ZEFA;

namespace {

// Sets LC_NUMERIC to the first installed locale that writes a decimal comma; "C" again afterwards.
class CommaLocale {
public:
    CommaLocale() {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "ru_RU.UTF-8", "ru_RU.utf8", "fr_FR.UTF-8",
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
    bool active = false;
};

class Lines : public XmlLogger {
public:
    void writeMessage(const std::string& line) override { lines.push_back(line); }
    void writeWarning(const std::string& line) override { lines.push_back(line); }
    void writeError(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
};

class TextLines : public BaseLogger {
public:
    void writeMessage(const std::string& line) override { lines.push_back(line); }
    void writeWarning(const std::string& line) override { lines.push_back(line); }
    void writeError(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
};

} // namespace

TEST(LoggerLocaleTest, NumbersKeepThePointUnderACommaLocale) {
    CommaLocale comma;
    if (!comma.active)
        GTEST_SKIP() << "no locale with a decimal comma is installed";

    Ptr<TextLines> text(new TextLines);
    text->procMode = 0x10;
    text->progress = 0.45;
    text->startProc("a", 0.5);
    text->message("m", "k");
    EXPECT_EQ(text->lines, (std::vector<std::string>{
                               "  45.00% > PROC a START with part of progress = 0.500000", "  45.00% > m"}));
    EXPECT_EQ(text->progressLine(0.625), "  62.5% of porccess done.");

    Ptr<Lines> xml(new Lines);
    xml->open(true, false, false);
    xml->progress = 0.45;
    xml->startProc("a", 0.5);
    EXPECT_EQ(xml->lines.back(), "<p name=\"a\" p=\"0.500000\" prg=\"  45.00%\" >");
}
