// The vehicle files: reading them, the page-wise download and its safe write, directly and through the
// worker's actions.
#include "DatabaseFixtures.h"

#include "support/CyrillicText.h"
#include "support/FileSizeLimit.h"
#include "ui/database/VehicleFiles.h"
#include "ui/soapclient/SoapClient.h"

#include <filesystem>

using namespace testsupport;
using net::SoapAnswer;
using net::SoapCall;
using ZEFA::Ptr;
using ZEFA::KBX::VehicleList;

namespace {

class VehicleFilesTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // The user's copies and the shipped files get separate directories, so a test can tell
        // which of the two was read.
        std::filesystem::create_directories(data.file("user"));
        std::filesystem::create_directories(data.file("shipped"));
    }
    // Each call builds a new object, so a download and a later load share nothing but the files on
    // disk.
    VehicleFiles files() const { return VehicleFiles(data.file("user"), data.file("shipped")); }
    std::string userFile(const std::string& kind) const { return data.file("user/veh_" + kind + ".xml"); }
    // Page "<kind><first>-<first+10>" answered by the function of the first position.
    void answerPages(std::function<std::string(int first)> page) {
        // The handler is kept after this method returns, so it has to capture the function by
        // value; a reference to the parameter would dangle.
        answer([page](const SoapCall& call) {
            const std::string name = call.value("xmlFileOrUUID");
            // For own10-20 the first digit is at index 3, and stoi reads 10 from the rest and
            // stops at the dash. This relies on kinds without digits in their names.
            const size_t digits = name.find_first_of("0123456789");
            return SoapAnswer::value(page(std::stoi(name.substr(digits))));
        });
    }
    std::vector<std::string> names(const Ptr<VehicleList>& list) const {
        std::vector<std::string> all;
        for (const auto& v : *list)
            all.push_back(v->name());
        return all;
    }
};

TEST_F(VehicleFilesTest, ReadsOnlyItsTwoKinds) {
    TempDir::write(userFile("com"), vehicleFileText(makeList({{0, "a"}})));
    Ptr<VehicleList> list = makeList({{1, "kept"}});
    // An unknown kind returns false and leaves the list as it was. The comparison is
    // case-sensitive, so COM is unknown although a file for com exists.
    for (const char* kind : {"abc", "COM"}) {
        EXPECT_FALSE(files().load(kind, *list, "en"));
        EXPECT_EQ(names(list), std::vector<std::string>{"kept"});
    }
    // A missing file empties the list.
    EXPECT_TRUE(files().load("own", *list, "en"));
    // A true result therefore does not mean that a file was found; callers have to look at the
    // list.
    EXPECT_TRUE(list->empty());
    // The user's copy, else the shipped one.
    TempDir::write(data.file("shipped/veh_own.xml"), vehicleFileText(makeList({{2, "shipped"}})));
    EXPECT_TRUE(files().load("own", *list, "en"));
    EXPECT_EQ(names(list), std::vector<std::string>{"shipped"});
    list->clear();
    EXPECT_TRUE(files().load("com", *list, "en"));
    EXPECT_EQ(names(list), std::vector<std::string>{"a"});
}

TEST_F(VehicleFilesTest, DownloadsPagesUntilTheFirstEmptyOne) {
    answerPages([](int first) {
        // Positions 0 and 10 give full pages and 20 gives an empty one. That makes three requests
        // and 20 vehicles, and the empty page is requested too, since nothing else marks the end.
        if (first >= 20)
            return std::string();
        std::vector<std::pair<int, std::string>> page;
        // Starting the names at 100 keeps three digits throughout, and the remainder spreads each
        // page over the kinds 0 to 4.
        for (int i = first; i < first + 10; ++i)
            page.emplace_back(i % 5, "v" + std::to_string(100 + i));
        return vehicleElements(makeList(page));
    });
    SoapClient client("");
    files().download("own", client);
    EXPECT_EQ(requests(), (std::vector<std::string>{"getVehicles:own0-10", "getVehicles:own10-20",
                                                    "getVehicles:own20-30"}));
    Ptr<VehicleList> list(new VehicleList);
    ASSERT_TRUE(files().load("own", *list, "en"));
    ASSERT_EQ(list->size(), 20u);
    EXPECT_EQ(list->front()->name(), "v100");
    EXPECT_EQ(list->back()->name(), "v119");
}

TEST_F(VehicleFilesTest, FetchesAtMostTwoHundredPagesAndKeepsBlankReplies) {
    // Neither reply is empty: a single space or a comment holds no vehicle but still counts as a
    // page, so only the page limit ends this download.
    answerPages([](int first) { return first == 0 ? std::string(" ") : std::string("<!-- page -->"); });
    SoapClient client("");
    files().download("com", client);
    const std::vector<std::string> sent = requests();
    // With 200 pages of ten positions, the last one begins at 199 * 10 = 1990.
    ASSERT_EQ(sent.size(), 200u);
    EXPECT_EQ(sent.back(), "getVehicles:com1990-2000");
    const std::string text = TempDir::read(userFile("com"));
    // Each page is written as received and followed by a line break, so the first page appears as
    // a line with one space.
    const std::string start =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<zefa>\n\t<vehicles>\n \n<!-- page -->\n";
    EXPECT_EQ(text.substr(0, start.size()), start);
    // The closing part has 21 characters: 13 for the tabbed vehicles tag with its line break and 8
    // for the zefa tag with its own.
    EXPECT_EQ(text.substr(text.size() - 21), "\t</vehicles>\n</zefa>\n");
}

TEST_F(VehicleFilesTest, FailedWriteOrBrokenPagesKeepTheOldFile) {
    // The old content is kept as text, so the check below compares the file byte for byte.
    const std::string old = vehicleFileText(makeList({{0, "old"}}));
    TempDir::write(userFile("com"), old);
    struct Case {
        const char* what;
        std::string page;
        bool diskFull;
        const char* message;
    };
    const Case cases[] = {
        {"no write access", vehicleElements(makeList({{0, "new"}})), true, "Can't write vehicle file "},
        {"broken markup", "<vehicle", false, "Vehicle pages are not well-formed XML."},
        {"entity", "&secret;", false, "Vehicle pages are not well-formed XML."},
        {"pages beyond the bound", std::string(VehicleFiles::textLimit, ' '), false,
         "Vehicle pages exceed 16 MiB at com0-10; "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string page = c.page;
        // Only the first page carries the faulty text. The empty second page ends the download, so
        // a fault that is not found while fetching comes up when the pages are checked or written.
        answerPages([page](int first) { return first == 0 ? page : std::string(); });
        alerts.calls.clear();
        form.setServerMode(true);
        manager->Init();
        ASSERT_TRUE(waitIdle());
        {
            // The limit has to last until the worker is idle, because the write happens on the
            // worker and not inside Request. It ends with this block, before the next case starts.
            std::unique_ptr<FileSizeLimit> full(c.diskFull ? new FileSizeLimit(200) : nullptr);
            manager->Request("veh_com");
            ASSERT_TRUE(waitIdle());
        }
        EXPECT_EQ(TempDir::read(userFile("com")), old);
        // Nothing is left beside it.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data.file("user")),
                                std::filesystem::directory_iterator()),
                  1);
        EXPECT_EQ(manager->error.code, "runtime_error");
        // Only the beginning is compared, since the rest of a message can hold details such as the
        // path. A page of exactly textLimit characters is already refused, at the first range
        // com0-10.
        EXPECT_EQ(manager->error.message.rfind(c.message, 0), 0u) << manager->error.message;
        ASSERT_EQ(alerts.calls.size(), 1u);
        // Request drops the vehicles in memory, so finding the old one here shows that the list
        // was read again from the kept file after the failure.
        ASSERT_EQ(manager->commonVehicles->size(), 1u);
        EXPECT_EQ(manager->commonVehicles->front()->name(), "old");
    }
}

TEST_F(VehicleFilesTest, AFileWithAnExternalEntityReadsNoLocalFile) {
    TempDir::write(data.file("secret.txt"), "TOPSECRET");
    std::string text = vehicleFileText(makeList({{0, "NAMEHERE"}}));
    // A document type declaration has to stand before the root element, so it goes in exactly
    // where the root begins.
    const size_t root = text.find("<zefa");
    text.insert(root,
                "<!DOCTYPE zefa [<!ENTITY secret SYSTEM \"file://" + data.file("secret.txt") + "\">]>\n");
    // The name is searched for only now, because the insertion above has moved everything after
    // it.
    const size_t name = text.find("NAMEHERE");
    ASSERT_NE(name, std::string::npos);
    text.replace(name, 8, "&secret;");
    TempDir::write(userFile("com"), text);
    Ptr<VehicleList> list(new VehicleList);
    // The result is left unchecked: refusing the file and reading it with an empty name are both
    // accepted. What must not happen is that the other file's text shows up in a name.
    files().load("com", *list, "en");
    for (const auto& v : *list)
        EXPECT_EQ(v->name().find("TOPSECRET"), std::string::npos);
}

TEST_F(VehicleFilesTest, CyrillicNamesArriveInWindows1251) {
    // The service sends the name in UTF-8 as it stands.
    std::string page = vehicleElements(makeList({{1, "NAMEHERE"}}));
    // The eight ASCII characters are replaced after the elements are built, so the UTF-8 bytes
    // reach the page without passing through the writer's own conversion.
    page.replace(page.find("NAMEHERE"), 8, cyrUtf8);
    answerPages([page](int first) { return first == 0 ? page : std::string(); });
    SoapClient client("");
    files().download("com", client);
    Ptr<VehicleList> list(new VehicleList);
    files().load("com", *list, "en");
    ASSERT_EQ(list->size(), 1u);
    // The download keeps UTF-8, as the file header declares, and the name is in Windows-1251 once
    // it is loaded.
    EXPECT_EQ(list->front()->name(), cyrCp1251);
}

} // namespace
