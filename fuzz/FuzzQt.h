#pragma once
// What the harnesses of the user interface's readers share: one offscreen QApplication whose settings
// live in the harness's scratch folder, and the input split into the several files or replies that one
// run reads.

#include "FuzzTargets.h"

#include <QApplication>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace fuzzing {

// The application of every run, made on the first call; the program's settings go to the scratch folder.
inline QApplication& application() {
    static QApplication* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("XDG_CONFIG_HOME", (scratchFolder() + "/config").c_str(), 1);
        static int argc = 1;
        static char name[] = "quobel-fuzz";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    return *app;
}

// Delivers what a run posted (layout requests, deferred deletions), so that nothing piles up between runs.
inline void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The input's pieces between NUL bytes (a NUL never occurs inside the texts they stand for).
inline std::vector<std::string> splitAtNul(const uint8_t* data, size_t size) {
    std::vector<std::string> pieces(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            pieces.emplace_back();
        else
            pieces.back() += static_cast<char>(data[i]);
    }
    return pieces;
}

} // namespace fuzzing

// fontconfig's cache, which Qt's fonts leave to the process's end, is not the project's. (Each harness
// has one source, which includes this header.)
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
