// The brief export of the main window: the brief of a result page's solution written whole.
#include "framework/util/WholeFile.h"
#include "ui/alert_form/FileErrorAlert.h"
#include "ui/main/Brief.h"
#include "ui/main/TMainForm.h"

bool TMainForm::SaveBrief(const std::string& name, const ZEFA::Ptr<ZEFA::KBX::Solution>& solution) {
    ZEFA::WholeFileWriter file(name);
    std::string reason;
    if (!file.open(&reason)) {
        ShowWriteError(3, name, reason);
        return false;
    }
    writeBrief(file.stream(), solution.get(), [this](int8_t kind) { return VehicleKindName(kind); });
    // The commit flushes the stream and fails on any byte that did not reach the file.
    if (!file.commit(&reason)) {
        ShowWriteError(8, name, reason);
        return false;
    }
    return true;
}
