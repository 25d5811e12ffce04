#include "ui/common/IMainFormServices.h"

namespace {

IMainFormServices* theMainForm = nullptr;

} // namespace

IMainFormServices* mainForm() {
    return theMainForm;
}

void setMainForm(IMainFormServices* services) {
    theMainForm = services;
}
