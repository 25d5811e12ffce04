// The progress frame of a local run under way: progress 57 %, depth 3, the last step below the panel,
// Pause offered.
#include "ui/screenshots/Screenshots.h"
#include "ui/thr_frame/FrameThr.h"

QUOBEL_SCREENSHOT(FrameThr) {
    auto frame = std::make_unique<TFrameThr>(nullptr, nullptr);
    frame->resize(800, 300);
    frame->Progress(57, 0);
    frame->Depth(3, 0);
    frame->LogText("\t\t\t<p name=\"Combine blocks\" p=\"0.500000\" prg=\"  57.00%\" >", 0);
    frame->timerUpdateTimer();
    frame->btnPlay->hide();
    frame->btnPause->show();
    frame->show();
    return frame;
}
