// The worker per action kind against the loopback service: orders, one order, a stored solution, what
// it records on failure, and the text conversion.
#include "DatabaseFixtures.h"

#include "engine/task/Solution.h"
#include "support/CyrillicText.h"

#include <stdexcept>

using namespace testsupport;
using net::SoapAnswer;
using net::SoapCall;

namespace {

class WorkerTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        form.setServerMode(true);
    }
    // Runs an action of any kind through a worker of its own.
    void runKind(uint8_t kind, const std::string& key = {}) {
        // The action goes straight into the queue, past the checks in Request, so kinds that no
        // link asks for can run too. It has to be there before the worker is made, which takes its
        // work from the queue.
        manager->queue.push_back({kind, key});
        new TDBThread(*manager);
        // A failed assertion here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(waitIdle());
    }
};

TEST_F(WorkerTest, OrdersRepliesPerKind) {
    // The first line only switches the layout and sets the flag. With nothing after it, the list
    // is empty, which is no error.
    answerAll("admin\n");
    manager->Request("orders");
    ASSERT_TRUE(waitIdle());
    EXPECT_TRUE(manager->orders.empty());
    EXPECT_TRUE(manager->orders.admin);

    // An empty middle line is skipped, the empty last piece too.
    answerAll("A\t2024-05-17\t10:00\t100\t0\t0\t0\t1\tone\n\nB\t2024-05-17\t11:00\t100\t0\t0\t0\t2\ttwo\n");
    manager->Request("orders");
    ASSERT_TRUE(waitIdle());
    // The reply splits into four pieces, two of them empty, which leaves two orders. The flag
    // falls back to false because this reply has no admin line.
    ASSERT_EQ(manager->orders.size(), 2u);
    EXPECT_EQ(manager->orders[0].key, "A");
    EXPECT_EQ(manager->orders[1].key, "B");
    EXPECT_FALSE(manager->orders.admin);
    EXPECT_EQ(requests().back(), "getOrders:");

    // Kind 8 with "admin" and one line: first, in the administrator layout; the flag unchanged.
    answerAll("admin\nC\t2024-05-18\t12:00\t100\t0\t0\t0\tg1\tg2\t3\tthree");
    manager->RequestOrders("C");
    ASSERT_TRUE(waitIdle());
    ASSERT_EQ(manager->orders.size(), 3u);
    EXPECT_EQ(manager->orders[0].key, "C");
    EXPECT_EQ(manager->orders[0].group1, "g1");
    // The number comes from the tenth field, after the two groups. The user layout would take g1
    // from the eighth field as the number and read 0.
    EXPECT_EQ(manager->orders[0].number, 3);
    EXPECT_FALSE(manager->orders.admin);
    EXPECT_EQ(requests().back(), "getOrders:key=C");

    // An empty kind-8 reply puts an order with an empty key first.
    answerAll("");
    manager->RequestOrders("D");
    ASSERT_TRUE(waitIdle());
    // A single-order reply is not filtered for empty text as a full list is, so the list can hold
    // an order without a key. Code that walks the orders has to allow for that.
    ASSERT_EQ(manager->orders.size(), 4u);
    EXPECT_EQ(manager->orders[0].key, "");

    // The administrator's orders go out with the user name followed by "*".
    answerAll("E\t2024-05-17\t10:00\t100\t0\t0\t0\t5\tfive");
    manager->Request("orders_from_admin");
    ASSERT_TRUE(waitIdle());
    ASSERT_EQ(manager->adminOrders.size(), 1u);
    EXPECT_EQ(server.calls().back().value("user"), "petrov*");
    EXPECT_TRUE(alerts.calls.empty());
}

TEST_F(WorkerTest, KindSevenHandsTheSolutionOverAndGivesTheTaskPageBack) {
    answerAll("K\t2024-05-17\t10:00\t100\t0\t0\t0\t1\tone");
    manager->Request("orders");
    ASSERT_TRUE(waitIdle());
    // The task request works on the selected order, so K has to be current before tsk is asked
    // for.
    tree.setCurrentItem(manager->FindOrderNode("K"));
    alerts.answers = {answerYes};

    answerAll(""); // no solution: said so, the task stays
    alerts.calls.clear();
    manager->Request("tsk");
    // The page is marked as loading inside Request, before the worker has answered. It therefore
    // has to be released on each way out, including the one without a solution.
    EXPECT_TRUE(form.taskPageLoading);
    ASSERT_TRUE(waitIdle());
    EXPECT_FALSE(form.taskPageLoading);
    EXPECT_TRUE(form.restored.empty());
    EXPECT_FALSE(manager->hasError());
    EXPECT_EQ(requests().back(), "getRes:K");
    // The first alert is the question answered with yes, the second the message that there is no
    // result. The missing solution is told to the user but not recorded as an error.
    ASSERT_EQ(alerts.calls.size(), 2u);
    EXPECT_EQ(alerts.calls[1].key, "cant_load_remote_result");
    EXPECT_EQ(alerts.calls[1].buttons, alertOk | alertErrorIcon);

    ZEFA::Ptr<ZEFA::KBX::Solution> stored(new ZEFA::KBX::Solution);
    stored->prepare();
    const std::string text = ZEFA::KBX::objectToXmlText(stored.get(), "solution", "1.4");
    answer([text](const SoapCall& call) {
        return SoapAnswer::value(call.method == "getRes" && call.value("xmlFileOrUUID") == "K" ? text : "");
    });
    // The second request asks again and needs an answer of its own.
    alerts.answers = {answerYes};
    alerts.calls.clear();
    manager->Request("tsk");
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(alerts.calls.size(), 1u);
    EXPECT_EQ(form.restored, std::vector<std::string>{"K"});
    EXPECT_TRUE(form.restoredSolution);
    // The solution has moved on to the form, and the manager keeps no pointer to it that a later
    // request could take for a new result.
    EXPECT_FALSE(manager->solution);
    EXPECT_FALSE(form.taskPageLoading);
}

TEST_F(WorkerTest, KindsWithoutJobDoNothing) {
    // The queue still has to empty for these kinds, or the wait in the helper would fail; the
    // worker only removes the action.
    for (uint8_t kind : {0, 10}) {
        runKind(kind);
        EXPECT_FALSE(manager->hasError());
    }
    EXPECT_TRUE(server.calls().empty());
    EXPECT_TRUE(alerts.calls.empty());
}

TEST_F(WorkerTest, FailuresAreRecordedByKind) {
    struct Case {
        std::function<void()> raise;
        const char* code;
        const char* message;
        int line;
    };
    // Both exception classes derive from std::exception, yet runtime_error has its own code and
    // logic_error gets the general one. The thrown integer has no message to read, so a fixed text
    // is recorded.
    const Case cases[] = {
        {[] { throw std::runtime_error("broken"); }, "runtime_error", "broken", 621},
        {[] { throw std::logic_error("wrong"); }, "exception", "wrong", 624},
        {[] { throw 7; }, "unhandled", "Unhandled exception.", 627},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The hook refers to the loop variable, so the worker has to be idle before the next
        // round. It is cleared after the loop because the error reply below needs the real action
        // to run.
        TDBThread::actionHook = [&c](const DBAct&) { c.raise(); };
        alerts.calls.clear();
        manager->Request("orders");
        ASSERT_TRUE(waitIdle());
        EXPECT_TRUE(manager->hasError());
        EXPECT_EQ(manager->error.code, c.code);
        EXPECT_EQ(manager->error.message, c.message);
        EXPECT_EQ(manager->error.line, c.line);
        EXPECT_EQ(manager->error.file, "db_thread");
        EXPECT_EQ(manager->error.user, "petrov");
        EXPECT_EQ(alerts.calls.size(), 1u);
    }
    TDBThread::actionHook = nullptr;

    // An error reply: the client's SoapError, whole.
    answerAll("<error id='denied'>No access</error>");
    manager->Request("orders");
    ASSERT_TRUE(waitIdle());
    EXPECT_TRUE(manager->hasError());
    EXPECT_EQ(manager->error.code, "denied");
    // The client's error is kept with its own place of origin; the worker does not put its file
    // name over it.
    EXPECT_NE(manager->error.file, "db_thread");
}

TEST_F(WorkerTest, WithoutSavedAddressAFailureIsStillShown) {
    TDBThread::actionHook = [](const DBAct&) {
        // The address is removed while the action runs. Request still finds a complete login and
        // queues the action, and only the recording of the failure meets the empty address.
        WriteRemouteSolutionPrm(RemouteSolutionPrm("petrov", "pw", ""));
        throw std::runtime_error("broken");
    };
    manager->Request("orders");
    ASSERT_TRUE(waitIdle());
    EXPECT_TRUE(manager->error.server.empty());
    ASSERT_EQ(alerts.calls.size(), 1u);
    EXPECT_EQ(alerts.calls[0].key, "");
}

TEST_F(WorkerTest, ConvertsNameAndGroupsWhole) {
    // The long name shows that the conversion works on the whole text and has no fixed buffer:
    // 40000 letters and the Cyrillic part after them have to arrive complete.
    const std::string longName(40000, 'x');
    answerAll("admin\nA\t2024-05-17\t10:00\t100\t0\t0\t0\t" + cyrUtf8 + "\t" + cyrUtf8 + "\t1\t" + cyrUtf8 +
              "\xE2\x82\xAC\x7A\n" + "B\t2024-05-17\t10:00\t100\t0\t0\t0\tg\tg\t2\t" + longName + cyrUtf8);
    manager->Request("orders");
    ASSERT_TRUE(waitIdle());
    ASSERT_EQ(manager->orders.size(), 2u);
    const OrderObject& first = manager->orders[0];
    EXPECT_EQ(first.group1, cyrCp1251);
    EXPECT_EQ(first.group2, cyrCp1251);
    // The euro sign takes three bytes in UTF-8, E2 82 AC, and the single byte 88 in Windows-1251;
    // the z after it shows that reading goes on at the right place.
    EXPECT_EQ(first.name, cyrCp1251 + "\x88z");
    EXPECT_EQ(manager->orders[1].name, longName + cyrCp1251);
}

// A name that windows-1251 cannot hold refuses the reply, naming the text and the character, never
// taken with "?"; no order of it is taken.
TEST_F(WorkerTest, ANameWindows1251CannotHoldRefusesTheReply) {
    // The first order is valid on its own. It is there to show that one bad name refuses the whole
    // reply and leaves no partly filled list.
    answerAll("admin\nA\t2024-05-17\t10:00\t100\t0\t0\t0\tg\tg\t1\tfirst\n"
              "B\t2024-05-17\t10:00\t100\t0\t0\t0\tg\tg\t2\tK\xC3\xBChlschrank\n");
    manager->Request("orders");
    ASSERT_TRUE(waitIdle());
    EXPECT_TRUE(manager->orders.empty());
    ASSERT_TRUE(manager->hasError());
    // The bytes C3 BC decode to 3 * 64 + 60 = 252, which is U+00FC. The message writes the
    // character as a numeric reference, so the text itself stays within ASCII.
    EXPECT_EQ(manager->error.message,
              "The service's reply holds a text that cannot be taken: \"K&#252;hlschrank\" "
              "holds \"&#252;\" (U+00FC), which windows-1251 cannot hold.");
    EXPECT_NE(std::string(manager->error.what()).find("K&#252;hlschrank"), std::string::npos);
}

} // namespace
