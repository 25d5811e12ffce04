#pragma once
// The undo actions of a report page: a switched check box, a switched radio button and an edited
// template text, and the editor state the template action keeps. They name the frame by a guarded
// pointer and nodes and parts by their tree ids, found anew at each replay: a frame that is gone, or a
// part replaced since, takes nothing back.

#include "ui/reports/FrameRepTexts.h"
#include "ui/undo_redo/URAction.h"

#include <QPoint>
#include <QPointer>
#include <cstdint>
#include <string>

class TFrameRep;

// The template editor at one moment: the caret (column, line; -1, -1 for none), the text (lines joined
// by line feeds), the node whose part was shown with that part's creation serial, and the attribute.
struct MemoURVal {
    QPoint caret{-1, -1};
    std::string text;
    int node = -1;
    uint64_t partSerial = 0;
    std::string attributeName;
};

class URActRepCheckBox : public URAction {
public:
    URActRepCheckBox(TFrameRep* frame, TreeNodeID node, bool newState);
    void undo() override { apply(!newState); }
    void redo() override { apply(newState); }
    int32_t kind() const override { return 41; }
    int32_t imageIndex() const override { return 120; }
    std::string description() const override;

    TreeNodeID node;
    QPointer<TFrameRep> frame;
    bool newState;

private:
    void apply(bool state);
};

class URActRepRadioBox : public URAction {
public:
    // `previousValue` is the report's value before the click, which may have no button.
    URActRepRadioBox(TFrameRep* frame, TreeNodeID previousNode, TreeNodeID newNode, int previousValue);
    void undo() override;
    void redo() override;
    int32_t kind() const override { return 42; }
    int32_t imageIndex() const override { return 121; }
    std::string description() const override;

    TreeNodeID previousNode;
    TreeNodeID newNode;
    QPointer<TFrameRep> frame;
    int previousValue;
};

class URActRepTempl : public URAction {
public:
    // Takes the frame's current editor state as the state before.
    URActRepTempl(TFrameRep* frame, MemoURVal after);
    void undo() override { apply(before); }
    void redo() override { apply(after); }
    int32_t kind() const override { return 43; }
    int32_t imageIndex() const override { return 116; }
    std::string description() const override;

    QPointer<TFrameRep> frame;
    MemoURVal before;
    MemoURVal after;

private:
    void apply(const MemoURVal& state);
};

// Registers the three kinds' descriptions with the undo manager (kept when registered already).
void registerRepUndoDescriptions();
