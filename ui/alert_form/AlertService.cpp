/*
 * Holds the process-wide alert service pointer without owning it; nothing here deletes it.
 */
#include "ui/alert_form/AlertService.h"

namespace {

AlertService* theProgramAlerts = nullptr;

} // namespace

AlertService* programAlerts() {
    return theProgramAlerts;
}

void setProgramAlerts(AlertService* alerts) {
    theProgramAlerts = alerts;
}
