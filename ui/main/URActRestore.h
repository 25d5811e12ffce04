#pragma once
// The undo actions of taking a solution's task (or its rests) back into the task tables. Each owns
// private deep copies of the task and algorithm before and after, so it can be replayed any number of
// times, and what the tables showed beyond the task before and after (empty groups, hidden ticks).

#include "engine/model/interfaces/IKubrix.h"
#include "engine/model/interfaces/ITask.h"
#include "framework/object/Ptr.h"
#include "ui/grids/KeptBesideTask.h"
#include "ui/undo_redo/URAction.h"

#include <string>

class URActRestoreTask : public URAction {
public:
    URActRestoreTask(const ZEFA::Ptr<ZEFA::KBX::ITask>& oldTask, const ZEFA::Ptr<ZEFA::KBX::ITask>& newTask,
                     const ZEFA::Ptr<ZEFA::KBX::IKubrix>& oldAlg, const ZEFA::Ptr<ZEFA::KBX::IKubrix>& newAlg,
                     const std::string& caption, KeptBesideTask oldKept = {}, KeptBesideTask newKept = {});

    void undo() override;
    void redo() override;
    int32_t kind() const override { return 32; }
    int32_t imageIndex() const override { return 104; }
    std::string description() const override;

    ZEFA::Ptr<ZEFA::KBX::ITask> oldTask;
    ZEFA::Ptr<ZEFA::KBX::ITask> newTask;
    ZEFA::Ptr<ZEFA::KBX::IKubrix> oldAlg;
    ZEFA::Ptr<ZEFA::KBX::IKubrix> newAlg;
    std::string caption;
    KeptBesideTask oldKept;
    KeptBesideTask newKept;

protected:
    // The built-in description format of the kind.
    virtual const char* builtInFormat() const { return "Restore task from page \"%s\""; }

private:
    // Puts fresh copies of the pair into the task container and refills the tables with what was kept.
    void apply(const ZEFA::Ptr<ZEFA::KBX::ITask>& task, const ZEFA::Ptr<ZEFA::KBX::IKubrix>& alg,
               const KeptBesideTask& kept);
};

class URActRestoreRest : public URActRestoreTask {
public:
    using URActRestoreTask::URActRestoreTask;

    int32_t kind() const override { return 33; }
    int32_t imageIndex() const override { return 258; }

protected:
    const char* builtInFormat() const override { return "Restore rests from page \"%s\""; }
};
