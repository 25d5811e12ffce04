// The main of the user-interface test programs.
#include "support/ui/UiTest.h"
#include "ui/platform/TRegistry.h"

#include <QApplication>
#include <QSettings>
#include <cstdlib>
#include <curl/curl.h>
#include <filesystem>
#include <gtest/gtest.h>

namespace testsupport {

std::string programSettingsFile() {
    return QSettings().fileName().toStdString();
}

void clearProgramSettings() {
    QSettings settings;
    settings.clear();
    settings.sync();
}

} // namespace testsupport

namespace {

QtMessageHandler standardHandler = nullptr;

// The offscreen platform's notes on what it cannot do, and known notes of the HTML parser, are no test
// output.
void quietPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith("This plugin does not support"))
        return;
    // The OpenGL panels of windows shown offscreen, where no context can be made.
    if (message.startsWith("Open GL Context Create Failed"))
        return;
    // The about page's link colour, kept as the page is written.
    if (message.startsWith("QTextHtmlParser::applyAttributes: Unknown color name '#107748d'"))
        return;
    if (standardHandler)
        standardHandler(type, context, message);
}

} // namespace

int main(int argc, char** argv) {
    // Offscreen, unless the program draws on a display (its test names the platform).
    const QByteArray platform = qgetenv("QUOBEL_TEST_PLATFORM");
    qputenv("QT_QPA_PLATFORM", platform.isEmpty() ? QByteArray("offscreen") : platform);
    std::string pattern = (std::filesystem::temp_directory_path() / "quobel-ui-config-XXXXXX").string();
    char* configHome = mkdtemp(pattern.data());
    if (!configHome)
        return 2;
    setenv("XDG_CONFIG_HOME", configHome, 1);
    setenv("XDG_DATA_HOME", configHome, 1);
    setenv("XDG_RUNTIME_DIR", configHome, 1);
    curl_global_init(CURL_GLOBAL_DEFAULT); // before any thread
    int result = 0;
    {
        QApplication application(argc, argv);
        standardHandler = qInstallMessageHandler(&quietPlatformNotes);
        useProgramSettingsRoot();
        testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    curl_global_cleanup();
    std::error_code ignored;
    std::filesystem::remove_all(configHome, ignored);
    return result;
}
