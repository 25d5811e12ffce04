#pragma once
// The main window built offscreen under empty settings, with a recording alert service and scripted
// file dialogs; the program folder is a temporary one, so no shipped file is read.

#include "engine/task/InitZefa.h"
#include "support/ui/RecordingAlerts.h"
#include "support/ui/UiTest.h"
#include "ui/main/TMainForm.h"
#include "ui/platform/FileDialogs.h"

#include <QTemporaryDir>
#include <deque>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace mainform {

class MainFormTest : public testing::Test {
protected:
    static void SetUpTestSuite() { ZEFA::initZEFA(); }

    void SetUp() override {
        testsupport::clearProgramSettings();
        setProgramAlerts(&alerts);
        TFileDialog::scriptedExecute = [this](TFileDialog& dialog) {
            shownDialogs.push_back(dialog.Title);
            lastFilter = dialog.Filter;
            lastDefaultExt = dialog.DefaultExt;
            if (dialogAnswers.empty())
                return false;
            dialog.FileName = dialogAnswers.front();
            dialogAnswers.pop_front();
            return !dialog.FileName.empty();
        };
    }
    void TearDown() override {
        form.reset();
        TFileDialog::scriptedExecute = nullptr;
        setProgramAlerts(nullptr);
    }

    // Builds the window and runs its create handler; `start` also runs the start-up timer.
    TMainForm& make(const std::vector<std::string>& arguments = {}, bool start = true) {
        form = std::make_unique<TMainForm>(folder.path().toStdString());
        form->arguments = arguments;
        form->FormCreate();
        if (start)
            form->timerInitTimer();
        return *form;
    }
    // Closes the window the way the user does and builds it again from the saved state.
    TMainForm& reopen() {
        form->close();
        form.reset();
        return make({}, false);
    }

    std::string path(const std::string& name) const { return folder.path().toStdString() + "/" + name; }
    // A whole task file written by a fresh window.
    std::string writeTask(const std::string& name) {
        std::string file = path(name);
        EXPECT_EQ(form->objective->saveFile(file.c_str(), 0, nullptr, 1), 0);
        return file;
    }

    QTemporaryDir folder;
    testsupport::RecordingAlerts alerts;
    std::deque<std::string> dialogAnswers; // "" cancels
    std::vector<std::string> shownDialogs;
    std::string lastFilter;
    std::string lastDefaultExt;
    std::unique_ptr<TMainForm> form;
};

} // namespace mainform
