// The manager's requests, queue and termination handler against the loopback service.
#include "DatabaseFixtures.h"

#include "support/ui/OneLanguage.h"

#include <filesystem>

using namespace testsupport;
using net::SoapAnswer;
using net::SoapCall;

namespace {

// Tab-separated, one order a line, with the key first, the status fourth and the name last. K1 has
// status 100; K2 has -3, a cancelled order, and an empty name. The closing newline lets a test
// append another line.
const char* const orderLines = "K1\t2024-05-17\t10:00\t100\t0\t0\t0\t1\tfirst\n"
                               "K2\t2024-05-17\t11:00\t-3\t0\t0\t0\t2\t\n";

// `Request` queues work and updates the branch captions at once, while the answers arrive later
// through a worker. A test therefore checks the loading state right after the call and the outcome
// after `waitIdle`. `Init` is left to the tests, as one of them puts vehicle files in place first.
class ManagerTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        form.setServerMode(true);
    }
    // Server mode started, every list loaded; the orders answered by `orderLines`.
    void startWithOrders() {
        answerAll(orderLines);
        manager->Init();
        manager->Request("orders");
        // ASSERT_TRUE leaves this helper alone, not the calling test, which would go on after a
        // failure.
        ASSERT_TRUE(waitIdle());
        alerts.calls.clear();
    }
    // The dots are searched for and not the word before them, as that comes from the language.
    bool loading(uint8_t branch) const {
        return caption(manager->FindBranch(branch)).find("...</i>)") != std::string::npos;
    }
};

TEST_F(ManagerTest, ARequestWhileAnotherRunsShowsLoadingAtOnceAndRunsInTurn) {
    manager->Init();
    ASSERT_TRUE(waitIdle());
    // The delay keeps the first request running while the other two are queued, so "veh_com" has
    // to wait its turn and still show that it is loading.
    answer([](const SoapCall& call) {
        return SoapAnswer::value("").delayed(std::chrono::milliseconds(call.method == "getOrders" ? 200 : 0));
    });
    manager->Request("orders");
    manager->Request("orders_from_admin");
    manager->Request("veh_com");
    EXPECT_TRUE(loading(1));
    EXPECT_EQ(manager->FindBranch(1)->childCount(), 0);
    EXPECT_EQ(caption(manager->FindBranch(1)),
              "<img src=\"idx:2\"> <b>Common Vehicles</b> (<i>loading...</i>)");
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(requests(), (std::vector<std::string>{"getOrders:", "getOrders:", "getVehicles:com0-10"}));
    EXPECT_FALSE(loading(1));
    // "loading" was missing in the language: stored with its default.
    EXPECT_EQ(form.languages.currentLanguage().others["db"]["loading"].name, "loading");
}

TEST_F(ManagerTest, RequestOrdersFetchesOnlyUnknownKeys) {
    startWithOrders();
    const size_t sent = server.calls().size();
    const std::string before = caption(manager->FindBranch(4));
    // K2 is in the list already, so nothing is queued and the caption does not turn to loading.
    manager->RequestOrders("K2");
    EXPECT_TRUE(manager->queue.empty());
    EXPECT_EQ(caption(manager->FindBranch(4)), before);

    answerAll("K3\t2024-06-02\t09:00\t50\t0\t0\t0\t3\tthird");
    manager->RequestOrders("K3");
    EXPECT_TRUE(loading(4));
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(server.calls().size(), sent + 1);
    ASSERT_EQ(manager->orders.size(), 3u);
    EXPECT_EQ(manager->orders[0].key, "K3");
    QTreeWidgetItem* node = manager->FindOrderNode("K3");
    ASSERT_TRUE(node);
    EXPECT_EQ(tree.currentItem(), node);
    EXPECT_TRUE(node->parent()->isExpanded());
    EXPECT_TRUE(manager->FindOrderNode("K1"));
    EXPECT_FALSE(manager->FindOrderNode("none"));

    // An order that the list fetched meanwhile stands once, in the list and in the tree.
    answer([](const SoapCall& call) {
        // The same order has status 200 when asked for by key and 50 in the list, which shows
        // below whose answer stands.
        if (call.value("xmlFileOrUUID") == "key=K9")
            return SoapAnswer::value("K9\t2024-05-17\t10:00\t200\t0\t0\t0\t9\tnine");
        return SoapAnswer::value(std::string(orderLines) + "K9\t2024-05-17\t10:00\t50\t0\t0\t0\t9\tnine\n")
            .delayed(std::chrono::milliseconds(100));
    });
    // K9 must still be unknown when `RequestOrders` is called, or it would not be fetched; the
    // list's delayed answer sees to that.
    manager->Request("orders");
    manager->RequestOrders("K9");
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(std::count_if(manager->orders.begin(), manager->orders.end(),
                            [](const OrderObject& o) { return o.key == "K9"; }),
              1);
    // The list's answer replaces the orders, which drops K3. The K9 fetched by key then takes the
    // place of the list's K9 and stands in front, with 200 and not 50.
    EXPECT_EQ(manager->orders.size(), 3u);
    EXPECT_EQ(manager->orders.front().status, 200);
    EXPECT_EQ(listStat(manager->orders).count, 3u);
    EXPECT_NE(caption(manager->FindBranch(4)).find("[3:"), std::string::npos);
}

TEST_F(ManagerTest, AFailureDropsTheQueueAndGivesEveryBranchItsLinks) {
    manager->Init();
    ASSERT_TRUE(waitIdle());
    answer([](const SoapCall& call) {
        // The failure comes when "orders" is already waiting behind it. The single request
        // received then proves that the queue was dropped and not run on.
        if (call.method == "getVehicles")
            return SoapAnswer::value("<error id='down'>Service down</error>")
                .delayed(std::chrono::milliseconds(100));
        return SoapAnswer::value("");
    });
    manager->Request("veh_com");
    manager->Request("orders");
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(alerts.calls.size(), 1u);
    EXPECT_EQ(requests(), std::vector<std::string>{"getVehicles:com0-10"});
    EXPECT_EQ(linksOf(manager->FindBranch(1)), std::vector<std::string>{"veh_com"});
    EXPECT_EQ(linksOf(manager->FindBranch(4)), std::vector<std::string>{"orders"});
    answerAll("");
    manager->Request("orders");
    // A new request is accepted after the failure, and it counts in the queue even with nothing
    // ahead of it.
    EXPECT_EQ(manager->queue.size(), 1u);
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(requests().back(), "getOrders:");
}

TEST_F(ManagerTest, AFailedTaskDownloadGivesTheTaskPageBack) {
    startWithOrders();
    tree.setCurrentItem(manager->FindOrderNode("K1"));
    alerts.answers = {answerYes};
    answer([](const SoapCall& call) {
        return call.method == "getRes" ? SoapAnswer::value("<error id='gone'>Gone</error>")
                                       : SoapAnswer::value("");
    });
    manager->Request("tsk");
    // The page is marked as loading before the download has an answer, so a failure has to undo
    // that: no task gets restored.
    EXPECT_TRUE(form.taskPageLoading);
    ASSERT_TRUE(waitIdle());
    EXPECT_FALSE(form.taskPageLoading);
    // One is the question answered with Yes, the other reports the failed download.
    EXPECT_EQ(alerts.calls.size(), 2u);
    EXPECT_TRUE(form.restored.empty());
}

TEST_F(ManagerTest, TaskAndResultLinksOfAnOrder) {
    startWithOrders();
    // Declined, or nothing selected: nothing happens.
    tree.setCurrentItem(manager->FindOrderNode("K1"));
    alerts.answers = {answerNo};
    manager->Request("tsk");
    EXPECT_TRUE(manager->queue.empty());
    EXPECT_EQ(form.taskPageChanges, 0);
    ASSERT_EQ(alerts.calls.size(), 1u);
    EXPECT_EQ(alerts.calls[0].key, "load_remote_task");
    EXPECT_EQ(alerts.calls[0].buttons, alertYesNo);

    manager->Request("res");
    EXPECT_EQ(form.resultPages, (std::vector<std::pair<std::string, std::string>>{{"K1", "first"}}));
    // A cancelled order refuses its result; an empty name gives the key as caption.
    tree.setCurrentItem(manager->FindOrderNode("K2"));
    manager->Request("res");
    EXPECT_EQ(alerts.calls.back().key, "cant_load_remote_result");
    // An error that stops the command: shown every time, without "don't show again".
    EXPECT_EQ(alerts.calls.back().buttons, alertOk | alertErrorIcon);
    EXPECT_EQ(form.resultPages.size(), 1u);
    // The status is changed in the manager's own list without a fetch, and the next `Request`
    // judges the order by it. K2's empty name then makes the key the caption.
    manager->orders[1].status = 50;
    manager->Request("res");
    EXPECT_EQ(form.resultPages.back(), (std::pair<std::string, std::string>{"K2", "K2"}));

    // The selected node is a branch and no order, so both links do nothing and the count of pages
    // stays at two.
    tree.setCurrentItem(manager->FindBranch(4));
    manager->Request("res");
    manager->Request("tsk");
    EXPECT_EQ(form.resultPages.size(), 2u);
    EXPECT_TRUE(manager->queue.empty());
}

TEST_F(ManagerTest, IncompleteParametersAskForTheConnection) {
    manager->Init();
    ASSERT_TRUE(waitIdle());
    // The user name is now empty. As this is written after `Init`, `Request` has to read the
    // parameters when it is called.
    WriteRemouteSolutionPrm(RemouteSolutionPrm("", "", serviceUrl()));
    const std::string before = caption(manager->FindBranch(4));
    form.connectionAnswer = 2;
    manager->Request("orders");
    EXPECT_EQ(form.connectionDialogs, 1);
    EXPECT_TRUE(manager->queue.empty());
    EXPECT_EQ(caption(manager->FindBranch(4)), before);

    form.connectionAnswer = 1;
    // Stands for the user filling in the dialog. After answer 1 `Request` goes on with the
    // parameters written here, although the password is still empty; answer 2 above ended it with
    // nothing queued.
    form.onConnectionDialog = [this] {
        WriteRemouteSolutionPrm(RemouteSolutionPrm("ivanov", "", serviceUrl()));
    };
    manager->Request("orders");
    EXPECT_EQ(form.connectionDialogs, 2);
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(server.calls().back().value("user"), "ivanov");
}

TEST_F(ManagerTest, LanguageChangeRetextsEveryBranch) {
    std::filesystem::create_directories(data.file("user"));
    // `Init` loads these files, which gives the common and the own list one vehicle each, whose
    // language is compared at the end.
    TempDir::write(data.file("user/veh_com.xml"), vehicleFileText(makeList({{0, "c"}})));
    TempDir::write(data.file("user/veh_own.xml"), vehicleFileText(makeList({{0, "o"}})));
    LangText german;
    german.folder = "de";
    german.others["db"]["veh_com"].name = "Gemeinsame";
    german.others["db"]["orders"].name = "Auftraege";
    form.languages.langs.push_back(german);
    manager->Init();
    ASSERT_TRUE(waitIdle());
    form.languages.current = 1;
    manager->LanguageChanged();
    EXPECT_EQ(branchKinds(), (std::vector<uint64_t>{1, 2, 4, 5}));
    EXPECT_NE(caption(manager->FindBranch(1)).find("<b>Gemeinsame</b> [1]"), std::string::npos);
    EXPECT_NE(caption(manager->FindBranch(4)).find("<b>Auftraege</b>"), std::string::npos);
    auto languageOf = [](const ZEFA::Ptr<ZEFA::KBX::VehicleList>& list) {
        return dynamic_cast<ZEFA::KBX::IVehInfo*>(list->front().get())->language();
    };
    // The change of language reaches the common vehicles, while the user's own keep the language
    // they had.
    EXPECT_EQ(languageOf(manager->commonVehicles), "de");
    EXPECT_EQ(languageOf(manager->ownVehicles), "en");
}

} // namespace

namespace {

// The per-user data folder is a path, kept as the file system's bytes: a folder whose name windows-1251
// cannot hold ("Jürgen") is not taken as text, which would make it "J?rgen", a folder that does not exist.
TEST(DataFolderTest, AFolderNameIsKeptAsTheFileSystemsBytes) {
    testsupport::TempDir home;
    const std::string folder = home.file("J\xC3\xBCrgen");
    // qgetenv gives an empty array for an unset variable as well, so whether it was set is kept
    // apart to restore the right state.
    const bool wasSet = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    const QByteArray kept = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(folder));
    const std::string dataDir = TDBManager::defaultDataDir();
    if (wasSet)
        qputenv("XDG_DATA_HOME", kept);
    else
        qunsetenv("XDG_DATA_HOME");
    // Searching backwards from position 0 can match at the start alone, so this asks whether the
    // path begins with the folder.
    EXPECT_EQ(dataDir.rfind(folder + "/", 0), 0u) << dataDir;
}

} // namespace
