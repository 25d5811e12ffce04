/*
 * Remembers the replay flag before setting it, so a nested scope restores true and the outer one
 * keeps it set; without services nothing happens.
 */
#include "ui/common/ReplayScope.h"

#include "ui/common/IMainFormServices.h"

ReplayScope::ReplayScope(bool showTaskPage, IMainFormServices* services)
    : services_(services ? services : mainForm()) {
    if (!services_)
        return;
    was_ = services_->replaying();
    services_->setReplaying(true);
    if (showTaskPage)
        services_->showTaskPage();
}

ReplayScope::~ReplayScope() {
    if (services_)
        services_->setReplaying(was_);
}
