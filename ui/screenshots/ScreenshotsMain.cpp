// quobel-screenshots [folder [name...]]: saves a PNG of every registered window (or of the named ones)
// into the folder (default "screenshots"), under temporary settings.
#include "ui/platform/TRegistry.h"
#include "ui/screenshots/Screenshots.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

namespace {

// The map is a local static because windows register from static initialisers in several source
// files, whose order across files C++ leaves open. The first call constructs the map, whichever
// file makes it.
std::map<std::string, ScreenshotMaker>& makers() {
    static std::map<std::string, ScreenshotMaker> registered;
    return registered;
}

} // namespace

void settle(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    // processEvents does not wait for new events, so the loop repeats until the time is up. One
    // slow event handler can overrun it, and settle(0) handles nothing.
    while (timer.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

std::string programImages() {
    return QFile::encodeName(QCoreApplication::applicationDirPath() + "/../images/main").toStdString();
}

// The first registration of a name wins: emplace keeps the existing maker for a duplicate and the
// result is false.
bool registerScreenshot(const char* name, ScreenshotMaker make) {
    return makers().emplace(name, std::move(make)).second;
}

int main(int argc, char** argv) {
    QTemporaryDir configHome;
    if (!configHome.isValid())
        return 2;
    // Both variables are set before QApplication exists, so that Qt and the settings code find the
    // temporary folder from the start.
    setenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit().constData(), 1);
    setenv("XDG_RUNTIME_DIR", configHome.path().toLocal8Bit().constData(), 1);
    QApplication application(argc, argv);
    useProgramSettingsRoot();

    std::string folder = argc > 1 ? argv[1] : "screenshots";
    // Names start at the third argument. With no arguments min(1, 2) makes the range empty, and an
    // empty list means every window; with argc 4 it holds two names.
    std::vector<std::string> wanted(argv + std::min(argc, 2), argv + argc);
    std::filesystem::create_directories(folder);
    int failed = 0;
    for (auto& [name, make] : makers()) {
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), name) == wanted.end())
            continue;
        QTemporaryDir work;
        ScreenshotContext context{work.path().toStdString()};
        std::error_code ignored;
        std::filesystem::create_directory_symlink(std::filesystem::path(programImages()).parent_path(),
                                                  context.workDir + "/images", ignored);
        // The window is declared after the scratch folder and so is destroyed before it, in each
        // round of the loop. A window that fails is counted and the others still get their turn.
        std::unique_ptr<QWidget> window = make(context);
        if (!window) {
            std::fprintf(stderr, "%s: no window\n", name.c_str());
            ++failed;
            continue;
        }
        settle(300);
        std::string file = folder + "/" + name + ".png";
        if (!window->grab().save(QString::fromStdString(file), "PNG")) {
            std::fprintf(stderr, "%s: cannot write %s\n", name.c_str(), file.c_str());
            ++failed;
            continue;
        }
        std::printf("%s\n", file.c_str());
    }
    return failed == 0 ? 0 : 1;
}
