// The queue under load: a thousand requests at once through the public operations against a service
// that keeps an order store; a failure in the middle; the manager destroyed with actions waiting.
#include "DatabaseFixtures.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <set>

using namespace testsupport;
using net::SoapAnswer;
using net::SoapCall;

namespace {

// The line has the nine-field user layout. The day is 10 plus the number modulo 20, so it keeps
// two digits for any number from 0 up: number 37 gives 10 + 17 and the date 2024-05-27.
std::string orderLine(const std::string& key, int number) {
    return key + "\t2024-05-" + std::to_string(10 + number % 20) + "\t10:00\t100\t0\t0\t0\t" +
           std::to_string(number) + "\tjob " + key;
}

// The service: the user's orders (each order fetched by its key joins them), a few orders from the
// administrator, empty vehicle pages. It records each request's label and whether two ever overlapped.
class OrderService {
public:
    // Five orders are in the store from the start, so the first full list gives S0 to S4 the
    // numbers 1 to 5.
    OrderService() {
        for (int i = 0; i < 5; ++i)
            store_.push_back("S" + std::to_string(i));
    }

    SoapAnswer answer(const SoapCall& call) {
        // The count goes up before the wait at the gate and down after it. A second request
        // arriving while the first is held would raise it to 2 and set the flag, which is not
        // reset.
        if (++inFlight_ > 1)
            overlapped_ = true;
        // The reply is made before the gate, so the label and a new order are recorded on arrival,
        // even while answers are held. It also has to precede the lock below: reply_ takes the
        // same mutex, and one thread cannot lock a std::mutex twice.
        SoapAnswer reply = reply_(call);
        {
            std::unique_lock<std::mutex> lock(mutex_);
            gate_.wait(lock, [this] { return open_; });
        }
        --inFlight_;
        return reply;
    }

    // Holds every answer until opened.
    void close() {
        std::lock_guard<std::mutex> lock(mutex_);
        open_ = false;
    }
    void open() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            open_ = true;
        }
        gate_.notify_all();
    }
    // Answers the call with this number (from 1) with an error reply.
    void failAt(int call) { failAt_ = call; }

    std::vector<std::string> labels() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return labels_;
    }
    size_t storeSize() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return store_.size();
    }
    bool overlapped() const { return overlapped_; }
    int calls() const { return calls_; }

private:
    // The order of the tests decides the label: the vehicle method first, then a user ending in an
    // asterisk, then an argument with a key. What remains counts as a request for the full list.
    SoapAnswer reply_(const SoapCall& call) {
        std::lock_guard<std::mutex> lock(mutex_);
        const std::string argument = call.value("xmlFileOrUUID");
        std::string label;
        std::string text;
        if (call.method == "getVehicles") {
            label = "veh:" + argument;
        } else if (call.value("user").ends_with("*")) {
            label = "admin";
            text = orderLine("A0", 1) + "\n" + orderLine("A1", 2);
        } else if (argument.starts_with("key=")) {
            const std::string key = argument.substr(4);
            label = key;
            store_.push_back(key);
            // The key is already stored here, so the size is its position counted from 1. The
            // first key after S0 to S4 gets number 6, the same number a later full list gives it.
            text = orderLine(key, static_cast<int>(store_.size()));
        } else {
            label = "orders";
            for (size_t i = 0; i < store_.size(); ++i)
                text += orderLine(store_[i], static_cast<int>(i + 1)) + "\n";
        }
        labels_.push_back(label);
        // The counter is raised before the comparison, so the first call is 1 and the starting
        // failAt_ of 0 matches none. A failing call has already left its label, and its key if it
        // had one.
        if (++calls_ == failAt_)
            return SoapAnswer::value("<error id='busy'>Service busy</error>");
        return SoapAnswer::value(text);
    }

    mutable std::mutex mutex_;
    std::condition_variable gate_;
    bool open_ = true;
    std::vector<std::string> store_;
    std::vector<std::string> labels_;
    std::atomic<int> inFlight_{0};
    std::atomic<bool> overlapped_{false};
    int calls_ = 0;
    int failAt_ = 0;
};

class QueueLoadTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        form.setServerMode(true);
        // The service has to answer before Init and the first request run. Their calls stay in the
        // totals, so tests that count take the total at their start and compare against it.
        answer([this](const SoapCall& call) { return service.answer(call); });
        manager->Init();
        manager->Request("orders");
        EXPECT_TRUE(waitIdle());
    }

    // The label of the request an action makes.
    static std::string labelOf(const DBAct& action) {
        // One label per action is enough for kind 3 as well: the service answers vehicle pages
        // with an empty text, and the download ends at the first empty page.
        switch (action.kind) {
        case 3:
            return "veh:com0-10";
        case 5:
            return "orders";
        case 6:
            return "admin";
        default:
            return action.key;
        }
    }
    // The thousand requests; the actions each one queued, in queue order.
    std::vector<std::string> burst(const std::string& prefix, const std::function<void(int)>& between = {}) {
        const char* others[] = {"orders", "orders_from_admin", "veh_com"};
        std::vector<std::string> queued;
        // An accepted request shows as a longer queue with its action at the back. This works only
        // while the service holds its answers, since a finished action leaving the queue between
        // the two sizes would hide a new one.
        auto note = [&](size_t before) {
            if (manager->queue.size() > before)
                queued.push_back(labelOf(manager->queue.back()));
        };
        int other = 0;
        // The loop makes 990 requests by key. The remainder 50 comes up ten times, at 50, 149 and
        // so on up to 941, which adds ten requests cycling through the three other kinds and makes
        // a thousand.
        for (int i = 0; i < 990; ++i) {
            if (between)
                between(i);
            // The size is taken after the callback has run, so an action queued by the callback
            // would be missing from the returned list. Callbacks may only make requests that end
            // up refused.
            size_t before = manager->queue.size();
            manager->RequestOrders(prefix + std::to_string(i));
            note(before);
            if (i % 99 == 50) {
                before = manager->queue.size();
                manager->Request(others[other++ % 3]);
                note(before);
            }
        }
        return queued;
    }
    // Every branch shows its list with its link.
    void expectBranchesWithLinks() {
        EXPECT_EQ(branchKinds(), (std::vector<uint64_t>{1, 2, 4, 5}));
        const char* links[] = {"veh_com", "veh_own", "orders", "orders_from_admin"};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(linksOf(tree.topLevelItem(i)), std::vector<std::string>{links[i]});
    }
    std::vector<std::string> orderNodeKeys() {
        std::vector<std::string> keys;
        // The walk uses its own stack and visits the last child first, so the keys do not come in
        // display order and callers have to sort them. Nodes without an order, such as months and
        // days, add nothing.
        std::vector<QTreeWidgetItem*> stack{manager->FindBranch(4)};
        while (!stack.empty()) {
            QTreeWidgetItem* node = stack.back();
            stack.pop_back();
            if (const OrderObject* order = manager->orderOfNode(node))
                keys.push_back(order->key);
            for (int i = 0; i < node->childCount(); ++i)
                stack.push_back(node->child(i));
        }
        return keys;
    }

    OrderService service;
};

TEST_F(QueueLoadTest, AThousandRequestsRunOnceEachInQueueOrder) {
    // The administrator's orders are loaded first because the callback below needs the node of A0
    // to select.
    manager->Request("orders_from_admin");
    ASSERT_TRUE(waitIdle());
    const size_t before = service.labels().size();
    alerts.answers = {answerNo};
    service.close(); // the first action waits inside its call meanwhile
    const std::vector<std::string> queued = burst("K", [this](int i) {
        if (i == 100) { // before the administrator's orders are asked for again
            tree.setCurrentItem(manager->FindOrderNode("A0"));
            manager->Request("tsk"); // declined
        }
        if (i == 400) {
            // With user and password empty, the request opens the connection dialog, and the
            // answer 2 cancels it. The login is written back at once, otherwise the requests from
            // 400 on would meet the dialog too.
            WriteRemouteSolutionPrm(RemouteSolutionPrm("", "", serviceUrl()));
            form.connectionAnswer = 2;
            manager->Request("orders"); // cancelled at the connection dialog
            WriteRemouteSolutionPrm(RemouteSolutionPrm("petrov", "pw", serviceUrl()));
        }
    });
    EXPECT_EQ(form.connectionDialogs, 1);
    EXPECT_EQ(alerts.calls.size(), 1u);
    EXPECT_EQ(std::count(queued.begin(), queued.end(), "K7"), 1);
    // The least possible is 990 keys plus one action for each of the three other kinds. The bound
    // leaves open how many of the ten repeats are queued again.
    EXPECT_GE(queued.size(), 993u);
    service.open();
    ASSERT_TRUE(waitIdle(120000));
    std::vector<std::string> labels = service.labels();
    labels.erase(labels.begin(), labels.begin() + static_cast<std::ptrdiff_t>(before));
    // Comparing whole sequences proves order and count together: a lost, doubled or swapped action
    // makes the lists differ.
    EXPECT_EQ(labels, queued);
    EXPECT_FALSE(service.overlapped());
    EXPECT_EQ(alerts.calls.size(), 1u);

    std::vector<std::string> keys;
    for (const OrderObject& order : manager->orders)
        keys.push_back(order.key);
    // Full lists replace the orders while single fetches add to them, so a key could be lost or
    // appear twice where the two meet. Equal sizes together with a set of the same size rule out
    // both.
    EXPECT_EQ(keys.size(), service.storeSize());
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size());
    std::vector<std::string> shown = orderNodeKeys();
    std::sort(shown.begin(), shown.end());
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(shown, keys);
    expectBranchesWithLinks();
}

TEST_F(QueueLoadTest, AFailureInTheMiddleDropsTheRest) {
    const int before = service.calls();
    // The number counts from the service's first call, so the calls already made in SetUp have to
    // be added.
    service.failAt(before + 500);
    service.close();
    const std::vector<std::string> queued = burst("F");
    service.open();
    ASSERT_TRUE(waitIdle(120000));
    EXPECT_EQ(service.calls(), before + 500);
    EXPECT_EQ(alerts.calls.size(), 1u);
    // More than 500 actions must have been queued, or the failure at the 500th call would leave
    // nothing to drop.
    EXPECT_GT(queued.size(), 500u);
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        EXPECT_EQ(caption(tree.topLevelItem(i)).find("...</i>)"), std::string::npos) << i;
    expectBranchesWithLinks();
    // A new request after the failure makes exactly one more call. This shows that the manager
    // works again and that none of the dropped actions comes back.
    manager->Request("orders_from_admin");
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(service.calls(), before + 501);
}

TEST_F(QueueLoadTest, DestroyedWithActionsWaitingDuringANormalCall) {
    answer([](const SoapCall&) { return SoapAnswer::value("").delayed(std::chrono::milliseconds(300)); });
    for (int i = 0; i < 400; ++i)
        manager->RequestOrders("W" + std::to_string(i));
    ASSERT_TRUE(waitUntil([this] { return !server.calls().empty(); }));
    manager.reset();
    ASSERT_TRUE(waitUntil([] { return TDBThread::liveCount() == 0; }));
    EXPECT_TRUE(alerts.calls.empty());
}

TEST_F(QueueLoadTest, DestroyedWithActionsWaitingDuringAHangingCall) {
    answer([](const SoapCall&) { return SoapAnswer::hang(); });
    // SetUp has already made calls, so only a larger count shows that the hanging call has reached
    // the server.
    const size_t before = server.calls().size();
    for (int i = 0; i < 400; ++i)
        manager->RequestOrders("H" + std::to_string(i));
    ASSERT_TRUE(waitUntil([&] { return server.calls().size() > before; }));
    manager.reset(); // gives up after 2 s; the worker ends on its own
    // The worker outlives its manager here, still stuck in its call. Stopping the server ends that
    // call, and only then can the live count fall to 0.
    EXPECT_EQ(TDBThread::liveCount(), 1);
    server.stop();
    ASSERT_TRUE(waitUntil([] { return TDBThread::liveCount() == 0; }));
    EXPECT_TRUE(alerts.calls.empty());
}

} // namespace
