#pragma once
// The main window started in the program folder that the build filled from data/, so that it reads the
// shipped files as the program does.
#include "MainFormFixture.h"

#include "ui/database/TDBManager.h"
#include "ui/database/TDBThread.h"

namespace mainform {

// The folder the build copied the data tree into (the program's own).
inline const std::string shippedProgramDir = QUOBEL_PROGRAM_DIR;

class ShippedDataTest : public MainFormTest {
protected:
    TMainForm& makeInProgramFolder() {
        form = std::make_unique<TMainForm>(shippedProgramDir);
        form->FormCreate();
        form->timerInitTimer();
        return *form;
    }
    // The database worker has read the vehicle files.
    static bool databaseLoaded(TMainForm& f) {
        return testsupport::waitUntil(
            [&f] { return f.dbManager->queue.empty() && TDBThread::liveCount() == 0; }, 20000);
    }
};

} // namespace mainform
