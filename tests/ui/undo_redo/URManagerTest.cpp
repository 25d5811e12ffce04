// The undo history: recording, taking back and applying again, the Undo and Redo menus, the kinds'
// texts, and what a failing action leaves.
#include "support/ui/GridFixtures.h"

#include <QGuiApplication>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using testsupport::FakeMainForm;

// An action that logs its steps and counts its destruction.
class LoggedAction : public URAction {
public:
    LoggedAction(std::string name, std::vector<std::string>& log, int& gone, int32_t kind = 0)
        : name_(std::move(name)), log_(log), gone_(gone), kind_(kind) {}
    ~LoggedAction() override { ++gone_; }
    void undo() override {
        if (failing)
            throw std::runtime_error("undo failed");
        log_.push_back("undo " + name_);
    }
    void redo() override { log_.push_back("redo " + name_); }
    int32_t kind() const override { return kind_; }
    std::string description() const override {
        std::string format = descriptionFormat();
        return format == "action" ? name_ : format + " " + name_;
    }
    bool failing = false;

private:
    std::string name_;
    std::vector<std::string>& log_;
    int& gone_;
    int32_t kind_;
};

class URManagerTest : public testing::Test {
protected:
    LoggedAction* record(const std::string& name, int32_t kind = 0) {
        auto action = std::make_unique<LoggedAction>(name, log, gone, kind);
        LoggedAction* added = action.get();
        undo().add(std::move(action));
        return added;
    }
    URManager& undo() { return form.undo; }
    std::vector<std::string> captions(QMenu& menu) {
        std::vector<std::string> texts;
        for (QAction* item : menu.actions())
            texts.push_back(item->text().toStdString());
        return texts;
    }

    FakeMainForm form;
    std::vector<std::string> log;
    int gone = 0;
};

TEST_F(URManagerTest, MenusListTheLatestFirstAndAnEntryTakesBackItsPlaceInTheList) {
    for (const char* name : {"a", "b", "c", "d"})
        record(name);
    EXPECT_EQ(captions(form.undoMenu), (std::vector<std::string>{"d", "c", "b", "a"}));
    EXPECT_TRUE(form.undoAction.isEnabled());
    EXPECT_FALSE(form.redoAction.isEnabled());
    form.undoMenu.actions().at(2)->trigger();
    EXPECT_EQ(log, (std::vector<std::string>{"undo d", "undo c", "undo b"}));
    EXPECT_EQ(captions(form.undoMenu), std::vector<std::string>{"a"});
    EXPECT_EQ(captions(form.redoMenu), (std::vector<std::string>{"b", "c", "d"}));
    form.redoMenu.actions().at(1)->trigger();
    EXPECT_EQ(log.back(), "redo c");
    EXPECT_EQ(captions(form.undoMenu), (std::vector<std::string>{"c", "b", "a"}));

    for (int i = 0; i < 25; ++i)
        record("x" + std::to_string(i));
    EXPECT_EQ(form.undoMenu.actions().size(), 20);
    EXPECT_EQ(captions(form.undoMenu).front(), "x24");
    EXPECT_EQ(undo().undo(0), 0);
    EXPECT_EQ(undo().redo(-1), 0);
}

// A description that names a page or a group of the user's shows its "&" as a character.
TEST_F(URManagerTest, AnEntryShowsTheAmpersandOfItsDescription) {
    record("Open/close page \"Smith & Sons 1\"");
    EXPECT_EQ(captions(form.undoMenu), std::vector<std::string>{"Open/close page \"Smith && Sons 1\""});
}

TEST_F(URManagerTest, RecordingAfterUndoDropsTheUndoneActions) {
    for (const char* name : {"a", "b", "c", "d", "e"})
        record(name);
    EXPECT_EQ(undo().undo(2), 2);
    record("f");
    EXPECT_EQ(gone, 2);
    EXPECT_EQ(undo().actions().size(), 4u);
    EXPECT_FALSE(undo().canRedo());
    EXPECT_FALSE(form.redoAction.isEnabled());
    EXPECT_TRUE(form.redoMenu.actions().isEmpty());
    EXPECT_EQ(undo().redo(1), 0);
    EXPECT_EQ(undo().undo(10), 4);
    EXPECT_FALSE(form.undoAction.isEnabled());
    EXPECT_EQ(captions(form.redoMenu), (std::vector<std::string>{"a", "b", "c", "f"}));
    undo().add(nullptr);
    EXPECT_EQ(undo().actions().size(), 4u);
}

TEST_F(URManagerTest, ClearDestroysActionsInEffectAndUndone) {
    for (const char* name : {"a", "b", "c"})
        record(name);
    undo().undo(1);
    undo().clear();
    EXPECT_EQ(gone, 3);
    EXPECT_TRUE(undo().actions().empty());
    EXPECT_FALSE(form.undoAction.isEnabled());
    EXPECT_FALSE(form.redoAction.isEnabled());
    EXPECT_TRUE(form.undoMenu.actions().isEmpty());
    EXPECT_TRUE(form.redoMenu.actions().isEmpty());
}

// Forgotten actions go whether in effect or undone, the undone one at the position too; the rest stay
// in their order on their side of the position.
TEST_F(URManagerTest, ForgottenActionsGoAndThePositionStaysBetweenTheOthers) {
    for (const char* name : {"a", "b", "c", "d", "e"})
        record(name);
    undo().undo(2);
    const std::vector<std::string> forgotten = {"b", "d"};
    undo().forget([&](const URAction& action) {
        return std::find(forgotten.begin(), forgotten.end(), action.description()) != forgotten.end();
    });
    EXPECT_EQ(gone, 2);
    EXPECT_EQ(captions(form.undoMenu), (std::vector<std::string>{"c", "a"}));
    EXPECT_EQ(captions(form.redoMenu), std::vector<std::string>{"e"});
    EXPECT_EQ(undo().redo(5), 1);
    EXPECT_EQ(log.back(), "redo e");
    undo().forget([](const URAction& action) { return action.description() == "e"; });
    EXPECT_FALSE(undo().canRedo());
    EXPECT_EQ(undo().latest()->description(), "c");
}

TEST_F(URManagerTest, AKindKeepsTheTextsItWasGivenFirst) {
    undo().registerDescription(21, "Edit speed \"%s\"->\"%s\"", "");
    undo().descriptions[5] = URActDesc("Insert in %2$s", "from the language");
    undo().registerDescription(5, "Insert row %d in %s", "");
    EXPECT_EQ(undo().descriptions[5].format, "Insert in %2$s");
    EXPECT_EQ(undo().descriptions[5].hint, "from the language");
    EXPECT_EQ(undo().descriptions[0].format, "action");
    LoggedAction* clone = record("clone", 8);
    EXPECT_EQ(clone->descriptionFormat(), "action");
    EXPECT_EQ(clone->hint(), "");
    LoggedAction* speed = record("speed", 21);
    EXPECT_EQ(speed->descriptionFormat(), "Edit speed \"%s\"->\"%s\"");
    LoggedAction loose("loose", log, gone);
    EXPECT_EQ(loose.descriptionFormat(), "");
}

TEST_F(URManagerTest, AFailingUndoLeavesCursorAndMenusRestored) {
    record("a");
    LoggedAction* failing = record("b");
    failing->failing = true;
    EXPECT_THROW(undo().undo(2), std::runtime_error);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // The position went back past the failing action; the menus show that.
    EXPECT_EQ(captions(form.undoMenu), std::vector<std::string>{"a"});
    EXPECT_EQ(captions(form.redoMenu), std::vector<std::string>{"b"});
    EXPECT_TRUE(log.empty());
}

} // namespace
