#include "framework/logging/BaseLogger.h"
#include "framework/logging/XmlLogger.h"

#include "support/CommaLocale.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using testsupport::CommaLocale;

namespace {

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
    ASSERT_TRUE(comma.active) << "no locale with a decimal comma is installed (scripts/setup makes one)";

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
