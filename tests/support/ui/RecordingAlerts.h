#pragma once
// An alert service for tests: records every keyed message and answers from a script (then
// `defaultAnswer`), showing nothing.

#include "ui/alert_form/AlertService.h"

#include <deque>
#include <string>
#include <vector>

namespace testsupport {

class RecordingAlerts : public AlertService {
public:
    struct Call {
        std::string key;
        std::string text;
        int buttons;
        std::string details;
    };

    using AlertService::Execute;
    int Execute(const std::string& key, const std::string& text, int buttons,
                const std::string& details) override {
        calls.push_back({key, text, buttons, details});
        if (answers.empty())
            return defaultAnswer;
        int answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::vector<Call> calls;
    std::deque<int> answers;
    int defaultAnswer = answerOk;
};

} // namespace testsupport
