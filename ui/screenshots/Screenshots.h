#pragma once
// The windows that the screenshot program photographs. Each window registers itself in a source file
// of its own in this folder:
//
//     QUOBEL_SCREENSHOT(DlgTransl) {
//         auto window = std::make_unique<TDlgTransl>(...);   // fixtures may go into context.workDir
//         window->show();                                    // shown, in the state to photograph
//         return window;
//     }
//
// The program saves the window as <name>.png once the events have settled.

#include <QWidget>
#include <functional>
#include <memory>
#include <string>

struct ScreenshotContext {
    // A scratch folder of this window alone, removed after the picture; like the program folder it
    // holds the program's pictures ("images").
    std::string workDir;
};

// The folder of the program's main pictures, as the build made them beside the program.
std::string programImages();

using ScreenshotMaker = std::function<std::unique_ptr<QWidget>(ScreenshotContext& context)>;

bool registerScreenshot(const char* name, ScreenshotMaker make);
// Handles events for that long, so that a window can settle.
void settle(int milliseconds);

#define QUOBEL_SCREENSHOT(Name)                                                                              \
    static std::unique_ptr<QWidget> quobelScreenshot_##Name(ScreenshotContext& context);                     \
    static const bool quobelScreenshotRegistered_##Name =                                                    \
        registerScreenshot(#Name, &quobelScreenshot_##Name);                                                 \
    static std::unique_ptr<QWidget> quobelScreenshot_##Name(ScreenshotContext& context)
