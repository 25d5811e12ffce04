// The brief export of the main window: the brief of a result page's solution written whole.
#include "framework/util/WholeFile.h"
#include "ui/main/Brief.h"
#include "ui/main/TMainForm.h"

bool TMainForm::SaveBrief(const std::string& name, const ZEFA::Ptr<ZEFA::KBX::Solution>& solution) {
    ZEFA::WholeFileWriter file(name);
    if (!file.open()) {
        ShowFileError(3);
        return false;
    }
    writeBrief(file.stream(), solution.get(), [this](int8_t kind) { return VehicleKindName(kind); });
    if (!file.stream().flush() || !file.commit()) {
        ShowFileError(8);
        return false;
    }
    return true;
}
