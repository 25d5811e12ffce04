// The language's text file and object texts in its folder.
#include "support/CyrillicText.h"
#include "support/TempDir.h"
#include "ui/lang/LangText.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <libxml/parser.h>

using testsupport::TempDir;

namespace {

const std::string declaration = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n";

// A language folder with the given text file.
std::string languageFolder(const TempDir& dir, const std::string& folder, const std::string& text) {
    std::string path = dir.file(folder);
    std::filesystem::create_directories(path);
    TempDir::write(path + "/text.xml", text);
    return path;
}

LangText loaded(const std::string& path, const std::string& folder, bool* ok = nullptr) {
    LangText language;
    // The folder name must be set before loading, because load derives the charset from it and not
    // from the path.
    language.folder = folder;
    bool result = language.load(path);
    // The result is optional; tests that look at the content alone pass no pointer.
    if (ok)
        *ok = result;
    return language;
}

// A language as the program writes it: Cyrillic texts, line breaks, markup characters, tabs, blanks.
LangText fixtureLanguage() {
    const std::string& cyr = testsupport::cyrCp1251;
    LangText language;
    language.folder = "rus";
    language.name = cyr;
    TextContainer& main = language.forms["MainForm"];
    main.name = "Main " + cyr;
    main.header = "<h1>Header</h1>\r\n";
    TextElement& ok = main["btnOk"];
    ok.check = true;
    ok.name = "&OK";
    // Quotes, a tab and trailing blanks are easily lost or trimmed in XML, so the description
    // carries all of them.
    ok.desc = cyr + " \"quoted\" > 'single'\ttab  ";
    ok.help = "line one\r\nline two\r\n";
    TextElement& label = main["lblA"];
    // No mark is set here, but the two limit texts are enough for the element to be written, with
    // check="false".
    label.img = -5;
    label.amin = "Min %d";
    label.amax = "Max %d";
    main["empty"].img = 12; // neither mark nor text: not written
    language.tables["itm"]["Quantity"].name = cyr;
    // Access alone creates the section. Unlike an empty element, an empty section is written, with
    // empty header, name and footer.
    language.others["alert"]; // a section without entries
    language.rep_hints["ReportTsk"]["name"].help = "<b>" + cyr + "</b> & more";
    return language;
}

TEST(TextFileTest, AProgramWrittenFileRoundTripsByteForByte) {
    TempDir dir;
    std::filesystem::create_directories(dir.file("a"));
    std::filesystem::create_directories(dir.file("b"));
    LangText language = fixtureLanguage();
    ASSERT_TRUE(language.save(dir.file("a")));
    std::string written = TempDir::read(dir.file("a/text.xml"));
    // Comparing from position 0 pins the declaration, the root with its name, the indentation and
    // the forms as the first group.
    EXPECT_EQ(
        written.rfind(declaration + "<kbx_text lang=\"" + testsupport::cyrCp1251 + "\">\n  <forms>\n", 0), 0u)
        << written;
    EXPECT_NE(written.find("<element id=\"lblA\" check=\"false\" img=\"-5\">"), std::string::npos);
    EXPECT_EQ(written.find("\"empty\""), std::string::npos);
    EXPECT_NE(written.find("<section id=\"alert\">\n      <header></header>\n      <name></name>\n      "
                           "<footer></footer>\n    </section>"),
              std::string::npos);

    bool ok = false;
    LangText back = loaded(dir.file("a"), "rus", &ok);
    ASSERT_TRUE(ok);
    // The folder "rus" gives 204, and the same value is handed down to the elements, as checked
    // further below.
    EXPECT_EQ(back.charset, 204);
    EXPECT_EQ(back.name, language.name);
    const TextElement& okBack = back.forms["MainForm"]["btnOk"];
    EXPECT_TRUE(okBack.check);
    EXPECT_EQ(okBack.desc, language.forms["MainForm"]["btnOk"].desc);
    // An XML parser turns a plain CR LF into LF, so getting the CR back shows that writing and
    // reading take care of it together.
    EXPECT_EQ(okBack.help, "line one\r\nline two\r\n");
    EXPECT_EQ(okBack.charset, 204);
    EXPECT_EQ(back.forms["MainForm"].header, "<h1>Header</h1>\r\n");
    EXPECT_EQ(back.forms["MainForm"]["lblA"].img, -5);
    EXPECT_EQ(back.rep_hints["ReportTsk"]["name"].help, language.rep_hints["ReportTsk"]["name"].help);
    ASSERT_TRUE(back.save(dir.file("b")));
    // Saving what was loaded must give the same bytes, which also covers fields that are not
    // compared one by one above.
    EXPECT_EQ(TempDir::read(dir.file("b/text.xml")), written);
}

TEST(TextFileTest, ReadingCases) {
    struct Case {
        const char* what;
        std::string body; // inside the root element
        std::function<void(LangText&)> check;
    };
    const Case cases[] = {
        {"a mark alone is written back",
         "<forms><section id=\"F\"><element id=\"e\" check=\"true\" img=\"0\"/></section></forms>",
         [](LangText& l) { EXPECT_TRUE(l.forms["F"]["e"].check); }},
        {"markup characters come back",
         "<others><section id=\"s\"><element id=\"e\"><name>a &amp; &lt;b&gt;</name>"
         "</element></section></others>",
         [](LangText& l) { EXPECT_EQ(l.others["s"]["e"].name, "a & <b>"); }},
        {"groups in any order and case",
         "<others><section id=\"o\"><name>O</name></section></others><Forms><section id=\"f\"><name>F</name>"
         "</section></Forms><bogus/>",
         [](LangText& l) {
             // Both groups are found although forms follow others and are spelt "Forms"; the
             // unknown group is passed over without failing the load.
             EXPECT_EQ(l.others["o"].name, "O");
             EXPECT_EQ(l.forms["f"].name, "F");
         }},
        {"check in any case, 1 and yes not",
         "<forms><section id=\"F\"><element id=\"a\" check=\"TrUe\"/><element id=\"b\" check=\"1\"/>"
         "<element id=\"c\" check=\"yes\"/></section></forms>",
         [](LangText& l) {
             // Just the word true counts, in any mix of upper and lower case; "1" and "yes" read
             // as not marked.
             EXPECT_TRUE(l.forms["F"]["a"].check);
             EXPECT_FALSE(l.forms["F"]["b"].check);
             EXPECT_FALSE(l.forms["F"]["c"].check);
         }},
        {"img as atol reads it",
         "<forms><section id=\"F\"><element id=\"a\" img=\"12abc\"/><element id=\"b\"/>"
         "<element id=\"c\" img=\" -3\"/></section></forms>",
         [](LangText& l) {
             // Leading blanks and a sign are accepted and reading stops at the first character
             // that is no digit: "12abc" gives 12, " -3" gives -3. A missing attribute gives 0.
             EXPECT_EQ(l.forms["F"]["a"].img, 12);
             EXPECT_EQ(l.forms["F"]["b"].img, 0);
             EXPECT_EQ(l.forms["F"]["c"].img, -3);
         }},
        {"an element without id is skipped",
         "<forms><section id=\"F\"><element><name>lost</name></element><section/></section>"
         "<section><name>no id</name></section></forms>",
         [](LangText& l) {
             // Neither the element without id nor the nested section leaves an entry, and the
             // section without id adds no second form.
             EXPECT_TRUE(l.forms["F"].empty());
             EXPECT_EQ(l.forms.size(), 1u);
         }},
        {"attributes and contents made of several pieces",
         "<forms><section id=\"F\"><element id=\"e\" check=\"tr&#117;e\" img=\"1&#50;\">"
         "<name>a<![CDATA[<b>]]>c</name><desc/></element></section></forms>",
         [](LangText& l) {
             // The parser may deliver a value in pieces around a character reference: &#117; is
             // "u", which completes "true", and &#50; is "2", which makes 12. Taking just the
             // first piece would give "tr" and 1.
             EXPECT_TRUE(l.forms["F"]["e"].check);
             EXPECT_EQ(l.forms["F"]["e"].img, 12);
             // Text, CDATA and text again are joined in order, and the markup inside the CDATA
             // stays plain text.
             EXPECT_EQ(l.forms["F"]["e"].name, "a<b>c");
             EXPECT_EQ(l.forms["F"]["e"].desc, "");
         }},
        {"a later occurrence overwrites what it gives",
         "<forms><section id=\"F\"><name>one</name><element id=\"e\" "
         "check=\"true\"><name>n</name><desc>d</desc>"
         "</element><element id=\"e\"><desc>d2</desc></element></section></forms>",
         [](LangText& l) {
             // The second element has no check attribute, which resets the mark to false, while
             // its missing name leaves the earlier one in place. Attributes are thus taken anew
             // with each occurrence, child texts just where they are given.
             EXPECT_EQ(l.forms["F"].name, "one");
             EXPECT_FALSE(l.forms["F"]["e"].check);
             EXPECT_EQ(l.forms["F"]["e"].name, "n");
             EXPECT_EQ(l.forms["F"]["e"].desc, "d2");
         }},
    };
    for (const Case& c : cases) {
        TempDir dir;
        std::string path =
            languageFolder(dir, "en", declaration + "<kbx_text lang=\"E\">" + c.body + "</kbx_text>");
        bool ok = false;
        LangText language = loaded(path, "en", &ok);
        // Stops here when loading fails, since the checks create missing entries on access and
        // would then report misleading differences.
        ASSERT_TRUE(ok) << c.what;
        EXPECT_EQ(language.name, "E");
        SCOPED_TRACE(c.what);
        c.check(language);
    }
}

// A file that is there but no language file, or one that declares an entity, is refused with its line
// and reason.
TEST(TextFileTest, WhatIsNoLanguageFileLoadsNothing) {
    struct Case {
        const char* text;
        bool loads;
        const char* reason; // of the refusal, in part
    };
    const char* const wrongRoot = "The first element is not \"kbx_text\".";
    // The root name is accepted in any case. A comment ahead of the root is enough for a refusal,
    // because the first node has to be the root itself.
    const Case cases[] = {
        {"<KBX_TEXT><forms><section id=\"F\"/></forms></KBX_TEXT>", true, ""},
        {"<other><forms><section id=\"F\"/></forms></other>", false, wrongRoot},
        {"<!-- note --><kbx_text><forms><section id=\"F\"/></forms></kbx_text>", false, wrongRoot},
        {"<kbx_text><forms>", false, "Premature end of data"},
        {"", false, "Start tag expected"},
        // An entity, even one used a few times, is refused at its declaration.
        {"<!DOCTYPE kbx_text [<!ENTITY a \"AAAA\">]><kbx_text><forms><section id=\"F\"><name>&a;&a;</name>"
         "</section></forms></kbx_text>",
         false, "entity declarations are not allowed"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        std::string path = languageFolder(dir, "en", declaration + c.text);
        // A valid object text beside the refused file shows that a refusal keeps the whole folder
        // from loading, not just text.xml.
        TempDir::write(path + "/ReportInfo.obj.xml", "x");
        // Starts as true so that a false result must come from load.
        bool ok = true;
        LangText language = loaded(path, "en", &ok);
        EXPECT_EQ(ok, c.loads) << c.text;
        EXPECT_EQ(language.forms.size(), c.loads ? 1u : 0u) << c.text;
        EXPECT_EQ(language.objTexts.size(), c.loads ? 1u : 0u) << c.text;
        // None of the texts gives a lang attribute, so the name stays empty even where loading
        // succeeds.
        EXPECT_EQ(language.name, "");
        ASSERT_EQ(language.refusedFiles.size(), c.loads ? 0u : 1u) << c.text;
        if (c.loads)
            continue;
        // Reached for the refused cases alone; the list is empty after a successful load, and
        // taking its first entry would be undefined.
        const RefusedLangFile& refused = language.refusedFiles[0];
        EXPECT_EQ(refused.code, 4);
        EXPECT_EQ(refused.report->source(), path + "/text.xml");
        ASSERT_FALSE(refused.report->entries().empty());
        const ZEFA::ReadReport::Entry& first = refused.report->entries().front();
        EXPECT_TRUE(first.error);
        EXPECT_EQ(first.place, "line 2") << c.text;
        EXPECT_NE(first.reason.find(c.reason), std::string::npos) << first.reason;
    }
    TempDir dir;
    std::filesystem::create_directories(dir.file("de"));
    TempDir::write(dir.file("de/ReportInfo.obj.xml"), "x");
    bool ok = true;
    // A missing text file also fails the load and leaves object texts unread, but unlike a broken
    // one it records no refusal.
    LangText missing = loaded(dir.file("de"), "de", &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(missing.charset, 1);
    EXPECT_TRUE(missing.objTexts.empty());
    EXPECT_TRUE(missing.refusedFiles.empty()); // no file: nothing to tell
}

TEST(TextFileTest, TheFolderNameGivesTheCharset) {
    struct Case {
        const char* folder;
        uint8_t charset;
    };
    // Four spellings give 204. The mixed "Ru" and the longer "ru_RU" do not match and get 1, so
    // this is neither a comparison without case nor one of the beginning.
    const Case cases[] = {{"ru", 204}, {"RU", 204}, {"rus", 204}, {"RUS", 204},
                          {"Ru", 1},   {"en", 1},   {"ru_RU", 1}};
    for (const Case& c : cases) {
        TempDir dir;
        // The path does not exist, so the load fails; the charset must be set even then.
        LangText language = loaded(dir.file("none"), c.folder);
        EXPECT_EQ(language.charset, c.charset) << c.folder;
    }
}

TEST(TextFileTest, SavingDropsUnknownChildrenAndEmptyEntries) {
    TempDir dir;
    std::string path = languageFolder(
        dir, "en",
        declaration + "<kbx_text><forms><section id=\"F\"><unknown>u</unknown><element id=\"e\" img=\"4\"/>"
                      "<element id=\"m\" check=\"true\"/></section></forms></kbx_text>");
    LangText language = loaded(path, "en");
    ASSERT_TRUE(language.save(path));
    std::string text = TempDir::read(path + "/text.xml");
    // Children that the reader does not know are not kept, so saving a loaded file removes them
    // for good.
    EXPECT_EQ(text.find("unknown"), std::string::npos);
    // A picture number alone does not count as content: this element has img 4 but neither mark
    // nor text and is dropped.
    EXPECT_EQ(text.find("\"e\""), std::string::npos);
    // The mark alone keeps the element. It has no children, so it is written as one closed tag,
    // with the missing picture number as 0.
    EXPECT_NE(text.find("<element id=\"m\" check=\"true\" img=\"0\"/>"), std::string::npos);
    // LangText does not put the folder name in place of a missing display name; the attribute is
    // written empty.
    EXPECT_NE(text.find("<kbx_text lang=\"\">"), std::string::npos);
    // A folder that does not exist takes nothing.
    EXPECT_FALSE(language.save(dir.file("missing")));
}

TEST(TextFileTest, ObjectTextsAreKeptAsTheirBytesWithCrLfReadAsLf) {
    TempDir dir;
    std::string path = languageFolder(dir, "en", declaration + "<kbx_text/>");
    // Each CR LF becomes LF, while a CR on its own stays. The Cyrillic bytes are kept in
    // windows-1251 and not converted.
    TempDir::write(path + "/ReportInfo.obj.xml", "<zefa>\r\n" + testsupport::cyrCp1251 + "\r\nlone\rcr\n");
    TempDir::write(path + "/ReportHint.obj.xml", "hint");
    TempDir::write(path + "/notes.xml", "other");
    // A directory with the right ending is no object text, and neither are notes.xml and text.xml,
    // so two entries remain.
    std::filesystem::create_directories(path + "/x.obj.xml");
    LangText language = loaded(path, "en");
    ASSERT_EQ(language.objTexts.size(), 2u);
    // The key is the file name without ".obj.xml".
    EXPECT_EQ(language.objTexts["ReportInfo"], "<zefa>\n" + testsupport::cyrCp1251 + "\nlone\rcr\n");
    EXPECT_EQ(language.objTexts["ReportHint"], "hint");
}

TEST(TextFileTest, ALongCyrillicHelpTextSurvivesWhole) {
    TempDir dir;
    std::filesystem::create_directories(dir.file("ru"));
    LangText language;
    language.folder = "ru";
    std::string help;
    // Adds whole lines until the text has at least 40000 bytes, so reading through a smaller fixed
    // buffer, or keeping just the last piece delivered, would show as a difference.
    while (help.size() < 40000)
        help += testsupport::cyrCp1251 + "\n";
    language.forms["F"]["e"].help = help;
    ASSERT_TRUE(language.save(dir.file("ru")));
    LangText back = loaded(dir.file("ru"), "ru");
    EXPECT_EQ(back.forms["F"]["e"].help, help);
}

// A global counter, because the test installs the handler without a context pointer.
int foreignErrors = 0;
void countForeignError(void*, const char*, ...) {
    ++foreignErrors;
}

TEST(TextFileTest, LibxmlErrorOutputIsOnlyBorrowed) {
    TempDir dir;
    std::string path = languageFolder(dir, "en", declaration + "<kbx_text><forms>");
    // The handler is global to the process, so it is remembered here and put back at the end;
    // otherwise later tests would report into this counter.
    xmlGenericErrorFunc before = xmlGenericError;
    xmlSetGenericErrorFunc(nullptr, &countForeignError);
    bool ok = true;
    loaded(path, "en", &ok);
    EXPECT_FALSE(ok);
    // The file ends in the middle of its elements and does cause parser errors, so a count of 0
    // means that load kept them from this handler.
    EXPECT_EQ(foreignErrors, 0); // the broken file's messages were dropped
    // Load may replace the handler while it reads but has to restore the one it found, even when
    // the file is refused.
    EXPECT_EQ(xmlGenericError, &countForeignError);
    // The options are 0, so libxml2 neither recovers from the missing end tag nor suppresses the
    // message: the result is null and the handler is called.
    xmlDoc* broken = xmlReadMemory("<a>", 3, "x", nullptr, 0);
    EXPECT_EQ(broken, nullptr);
    EXPECT_GT(foreignErrors, 0); // another user's messages reach its own handler
    xmlSetGenericErrorFunc(nullptr, before);
}

} // namespace
