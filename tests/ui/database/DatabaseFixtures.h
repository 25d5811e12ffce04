#pragma once
// What the database browser's tests share: a main window with the pane's services, the manager over a
// real tree, a data folder of its own, the loopback service answering by method, vehicle lists made in
// code and the waits for the worker.

#include "engine/model/vehicles/VehicleInfo.h"
#include "engine/model/vehicles/VehicleList.h"
#include "engine/task/InitZefa.h"
#include "engine/task/StorageText.h"
#include "support/TempDir.h"
#include "support/VehicleFixtures.h"
#include "support/net/LoopbackFixtures.h"
#include "support/ui/GridFixtures.h"
#include "support/ui/RecordingAlerts.h"
#include "support/ui/UiTest.h"
#include "ui/database/TDBManager.h"
#include "ui/database/TDBThread.h"
#include "ui/platform/QtText.h"
#include "ui/platform/Views.h"
#include "ui/soapclient/RemouteSolutionPrm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// The main window as the database pane sees it.
class DbMainForm : public FakeMainForm {
public:
    void setTaskPageLoading(bool loading) override {
        taskPageLoading = loading;
        ++taskPageChanges;
    }
    int showConnectionDialog() override {
        ++connectionDialogs;
        if (onConnectionDialog)
            onConnectionDialog();
        return connectionAnswer;
    }
    void RestoreTaskFrom(const ZEFA::Ptr<ZEFA::KBX::Solution>& solution, const std::string& key) override {
        restored.push_back(key);
        restoredSolution = solution;
    }
    void AddRemoteResultPage(const std::string& key, const std::string& caption) override {
        resultPages.emplace_back(key, caption);
    }

    bool taskPageLoading = false;
    int taskPageChanges = 0;
    int connectionDialogs = 0;
    int connectionAnswer = 2;
    std::function<void()> onConnectionDialog;
    std::vector<std::string> restored;
    ZEFA::Ptr<ZEFA::KBX::Solution> restoredSolution;
    std::vector<std::pair<std::string, std::string>> resultPages;
};

inline ZEFA::Ptr<ZEFA::KBX::VehicleList> makeList(const std::vector<std::pair<int, std::string>>& vehicles) {
    ZEFA::Ptr<ZEFA::KBX::VehicleList> list(new ZEFA::KBX::VehicleList);
    for (const auto& [kind, name] : vehicles)
        list->pushBack(vehicleOfKind(kind, name));
    return list;
}

// The list as a vehicle file's text.
inline std::string vehicleFileText(const ZEFA::Ptr<ZEFA::KBX::VehicleList>& list) {
    return ZEFA::KBX::objectToXmlText(list.get(), "vehicle", "1.4");
}

// The vehicle elements of the list, as the service sends them in a page.
inline std::string vehicleElements(const ZEFA::Ptr<ZEFA::KBX::VehicleList>& list) {
    const std::string text = vehicleFileText(list);
    const size_t open = text.find('>', text.find("<vehicles"));
    const size_t close = text.rfind("</vehicles>");
    if (open == std::string::npos || close == std::string::npos)
        return {};
    return text.substr(open + 1, close - open - 1);
}

// The manager over a real tree with a data folder of its own, against the loopback service, whose
// answers a test sets per method.
class DatabaseTest : public net::LoopbackSoapFixture {
protected:
    static void SetUpTestSuite() { ZEFA::initZEFA(); }
    void SetUp() override {
        net::LoopbackSoapFixture::SetUp();
        clearProgramSettings();
        WriteRemouteSolutionPrm(RemouteSolutionPrm("petrov", "pw", serviceUrl()));
        server.setHandler([this](const net::SoapCall& call) {
            std::function<net::SoapAnswer(const net::SoapCall&)> answer;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                answer = answer_;
            }
            return answer ? answer(call) : net::SoapAnswer::value("");
        });
        makeManager();
    }
    void TearDown() override {
        waitIdle();
        manager.reset();
        TDBThread::actionHook = nullptr;
        net::LoopbackSoapFixture::TearDown();
        waitUntil([] { return TDBThread::liveCount() == 0; });
    }

    std::string serviceUrl() const { return server.baseUrl() + "/soap"; }
    void makeManager() {
        manager = std::make_unique<TDBManager>(tree, form.languages, data.file("user"), alerts,
                                               data.file("shipped"));
    }
    void answer(std::function<net::SoapAnswer(const net::SoapCall&)> handler) {
        std::lock_guard<std::mutex> lock(mutex_);
        answer_ = std::move(handler);
    }
    // Every method answers the text.
    void answerAll(const std::string& text) {
        answer([text](const net::SoapCall&) { return net::SoapAnswer::value(text); });
    }
    // The queue ran empty and every worker is gone.
    bool waitIdle(int milliseconds = 20000) {
        return waitUntil(
            [this] { return (!manager || manager->queue.empty()) && TDBThread::liveCount() == 0; },
            milliseconds);
    }
    // The methods and arguments the service received.
    std::vector<std::string> requests() const {
        std::vector<std::string> sent;
        for (const net::SoapCall& call : server.calls())
            sent.push_back(call.method + ":" + call.value("xmlFileOrUUID"));
        return sent;
    }
    // A top-level node's caption (windows-1251).
    static std::string caption(const QTreeWidgetItem* node) {
        return node ? fromQString(node->text(0)) : "<none>";
    }
    std::vector<uint64_t> branchKinds() const {
        std::vector<uint64_t> kinds;
        for (int i = 0; i < tree.topLevelItemCount(); ++i)
            kinds.push_back(TDBManager::nodeData(tree.topLevelItem(i)));
        return kinds;
    }
    // The link targets of a node, found along its row.
    std::vector<std::string> linksOf(QTreeWidgetItem* node) {
        tree.resize(900, 600);
        tree.scrollToItem(node);
        const QRect rect = tree.visualItemRect(node);
        std::vector<std::string> links;
        for (int x = rect.left(); x < rect.right(); ++x) {
            const std::string link = tree.anchorAt(QPoint(x, rect.center().y()));
            if (!link.empty() && (links.empty() || links.back() != link))
                links.push_back(link);
        }
        return links;
    }
    // Presses the mouse on every point of the node's row, as a user clicking along it.
    void clickAlong(QTreeWidgetItem* node) {
        tree.resize(900, 600);
        tree.scrollToItem(node);
        const QRect rect = tree.visualItemRect(node);
        for (int x = rect.left(); x < rect.right(); x += 2) {
            const QPointF at(x, rect.center().y());
            QMouseEvent press(QEvent::MouseButtonPress, at, tree.viewport()->mapToGlobal(at), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(tree.viewport(), &press);
            QMouseEvent release(QEvent::MouseButtonRelease, at, tree.viewport()->mapToGlobal(at),
                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(tree.viewport(), &release);
        }
    }

    TempDir data;
    DbMainForm form;
    THTMLTreeview tree;
    RecordingAlerts alerts;
    std::unique_ptr<TDBManager> manager;

private:
    std::mutex mutex_;
    std::function<net::SoapAnswer(const net::SoapCall&)> answer_;
};

} // namespace testsupport
