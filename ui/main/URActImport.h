#pragma once
// The undo action of importing a table (or the algorithm settings) from a file: like a restore it keeps
// private copies of the task and algorithm before and after, so Undo gives the earlier table back.

#include "ui/main/URActRestore.h"

class URActImport : public URActRestoreTask {
public:
    using URActRestoreTask::URActRestoreTask;

    int32_t kind() const override { return 34; }
    int32_t imageIndex() const override { return 14; }

protected:
    const char* builtInFormat() const override { return "Import from file \"%s\""; }
};
