// Help pages, pictures, project and contents generated from a language's texts.
#include "support/TempDir.h"
#include "ui/lang/HelpPages.h"
#include "ui/lang/LangMulti.h"
#include "ui/platform/TImageList.h"

#include <QImage>
#include <filesystem>
#include <gtest/gtest.h>

using testsupport::TempDir;

namespace {

// Generates help from small in-memory languages into a temporary folder and compares the written
// files with literal text. A test lays down templates with helpFolder, fills a LangText, assigns
// it to LangMulti::langs and calls generateHelp, then reads what appeared in the language's help
// folder and under its context folder. The assignment copies the language, so its texts have to be
// complete before that. Two tests stay off the disk: they check the fragment that one entry
// contributes to a page and the marker replacement.
bool exists(const std::string& path) {
    return std::filesystem::exists(path);
}

// The help folder of a language with the templates.
std::string helpFolder(const TempDir& dir, const std::string& folder, bool contents = true) {
    std::string p = dir.file("help/" + folder);
    std::filesystem::create_directories(p);
    // The second line is quite empty, the one before the footer holds two blanks, and the third
    // carries two markers. The page test relies on these differences: the empty line goes, the
    // blank one stays, and one marker of the pair is filled.
    TempDir::write(p + "/form.htm.templ",
                   "<h1><%name%></h1>\r\n\r\n<%header%> <%name%>\r\n<%body%>\r\n  \r\n<%footer%>");
    TempDir::write(p + "/actions.htm.templ", "ACTIONS <%body%>\n");
    TempDir::write(p + "/table.htm.templ", "TABLE <%name%>\n<%body%>\n");
    TempDir::write(p + "/Kubrix.hhp.templ", "[FILES]\n<%files%>\n[END]\n");
    // The tables marker stands twice on purpose: once behind the forms marker on the same line and
    // once on a line of its own.
    if (contents)
        TempDir::write(p + "/Content.hhc.templ", "<UL>\n<%forms%><%tables%>\n<%tables%>\n</UL>\n");
    return p;
}

TEST(HelpTest, AnEntrysFragment) {
    struct Case {
        const char* what;
        TextElement element;
        std::string expected;
    };
    auto fragment = [](const std::string& picture, const std::string& title, const std::string& text) {
        return "<a name=\"id\"/>\n<table width=\"100%\" botder=\"1\">\n\t<tr>\n\t\t<td><img src=\"./../bmp/" +
               picture + ".bmp\"/></td>\n\t\t<td bgcolor=\"#D3D3D3\" width=\"100%\"><b>" + title +
               "</b></td>\n\t</tr>\n\t<tr>\n\t\t<td></td>\n\t\t<td>" + text + "</td>\n\t</tr>\n</table>\n";
    };
    // The leading & of the title is an accelerator mark and does not reach the page. The third
    // argument is the picture number, padded to four digits in the file name, so 5 gives 0005.
    TextElement withHelp("&Save", "unused", 5);
    withHelp.help = "<p>help</p>";
    // A marker in the title overrides the element's own number: idx:12 beats 3 and gives 0012, and
    // cutting it out leaves both blanks around it. A marker that is not closed falls back to 0000,
    // not to the element's 3. An entry whose title and description are both empty once the marker
    // is removed yields no fragment at all.
    const Case cases[] = {
        {"help wins over the description", withHelp, fragment("0005", "Save", "<p>help</p>")},
        {"description lines", TextElement("Open", "one\ntwo", 0), fragment("0000", "Open", "one<br/>\ntwo")},
        {"an image marker in the title", TextElement("Go <img src=\"idx:12\"> on", "d", 3),
         fragment("0012", "Go  on", "d")},
        {"an image marker without >", TextElement("Go <img src=\"idx:", "d", 3),
         fragment("0000", "Go ", "d")},
        {"a marker without > takes one character more and no number",
         TextElement("<img src=\"idx:7 rest", "", 3), fragment("0000", " rest", "")},
        {"both texts empty", TextElement("", "", 9), ""},
        {"only a marker", TextElement("<img src=\"idx:4>", "", 0), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.element.helpHtml("id"), c.expected) << c.what;
}

TEST(HelpTest, ReplaceAllNeverSearchesWhatItInserted) {
    // The search goes on behind the inserted text, so three letters become six. Starting again at
    // the replacement would find a new "a" each time and not end.
    EXPECT_EQ(replaceAll("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(replaceAll("x<%a%>y<%a%>", "<%a%>", "<%a%>!"), "x<%a%>!y<%a%>!");
    // An empty search text matches at each position, so it has to return the input unchanged.
    EXPECT_EQ(replaceAll("abc", "", "z"), "abc");
}

TEST(HelpTest, PagesPicturesProjectAndContents) {
    TempDir dir;
    std::string p = helpFolder(dir, "en");
    LangMulti languages;
    LangText en;
    en.folder = "en";
    TextContainer& main = en.forms["MainForm"];
    main.name = "Main window";
    main.header = "H";
    main.footer = "F";
    main["btnOk"] = TextElement("OK", "Closes", 0);
    main["btnHidden"] = TextElement("Hidden", "", 0);
    // A help text beginning with a dash hides the entry, even though it has a title that would
    // otherwise give a fragment.
    main["btnHidden"].help = "-";
    en.forms["Actions"]["actRun"] = TextElement("Run", "", 1);
    TextContainer& hiddenForm = en.forms["Hidden"]; // pages of forms are written regardless of marks
    hiddenForm.name = "-";
    hiddenForm["x"].help = "-x";
    en.tables["itm"].name = "Items";
    en.tables["pal"].name = "-Pallets"; // no page, no contents entry, but listed
    // A dash in the header hides the table just as one in the name does, although the name itself
    // is fit to show.
    en.tables["veh"].header = "-";
    en.tables["veh"].name = "Vehicles";
    languages.langs = {en};
    TImageList images;
    for (int i = 0; i < 3; ++i) {
        QImage image(4, 4, QImage::Format_RGB32);
        // Red values of 0, 50 and 100 tell the pictures apart, so a file written under the wrong
        // number is noticed.
        image.fill(QColor(i * 50, 0, 0));
        images.Add(image);
    }
    images.Add(QImage()); // delivers nothing
    QImage transparent(4, 4, QImage::Format_ARGB32);
    transparent.fill(Qt::transparent);
    images.Add(transparent);
    // The set holds a pointer to the list, so the list must live until generateHelp returns.
    languages.helpImages = &images;
    languages.generateHelp(dir.file("help"), "");

    std::string page = TempDir::read(p + "/context/forms/MainForm.htm");
    // Searching backwards from position 0 tests the beginning of the page. On the line with two
    // markers the header is filled and the name marker stays as text.
    EXPECT_EQ(page.rfind("<h1>Main window</h1>\r\nH <%name%>\r\n<a name=\"btnOk\"/>\r\n<table", 0), 0u)
        << page;
    // The fragment's bare line feeds come out as CR LF, and the last line gains a line end that
    // the template lacks.
    EXPECT_NE(page.find("<td>Closes</td>\r\n\t</tr>\r\n</table>\r\n\r\n\r\n  \r\nF\r\n"), std::string::npos)
        << page;
    EXPECT_EQ(page.find("Hidden"), std::string::npos);
    // Lines emptied by filling in a marker stay as blank lines, while the line that was empty in
    // the template is dropped.
    EXPECT_EQ(TempDir::read(p + "/context/forms/Hidden.htm"), "<h1>-</h1>\r\n <%name%>\r\n\r\n  \r\n\r\n");
    // The section named Actions uses its own template, not the one for forms.
    EXPECT_EQ(TempDir::read(p + "/context/forms/Actions.htm").rfind("ACTIONS <a name=\"actRun\"/>", 0), 0u);
    EXPECT_TRUE(exists(p + "/context/tables/itm.htm"));
    EXPECT_FALSE(exists(p + "/context/tables/pal.htm"));
    EXPECT_FALSE(exists(p + "/context/tables/veh.htm"));
    for (int i = 0; i < 3; ++i) {
        QImage back(QString::fromStdString(p + "/context/bmp/000" + std::to_string(i) + ".bmp"));
        ASSERT_FALSE(back.isNull()) << i;
        EXPECT_EQ(back.pixelColor(0, 0).red(), i * 50);
    }
    // The empty image still uses up its number: the next picture is written as 0004, so file names
    // keep matching the picture numbers in the entries.
    EXPECT_FALSE(exists(p + "/context/bmp/0003.bmp"));
    // A bitmap file has no transparency: such pixels are written white.
    EXPECT_EQ(QImage(QString::fromStdString(p + "/context/bmp/0004.bmp")).pixelColor(1, 1),
              QColor(Qt::white));

    // Forms come before tables, each group in order of its ids. The form named "-" is left out
    // although its page exists, while both hidden tables are listed without having one.
    EXPECT_EQ(
        TempDir::read(p + "/Kubrix.hhp"),
        "[FILES]\r\n./context/forms/Actions.htm\r\n./context/forms/MainForm.htm\r\n"
        "./context/tables/itm.htm\r\n./context/tables/pal.htm\r\n./context/tables/veh.htm\r\n\r\n[END]\r\n");
    std::string item =
        "<LI> <OBJECT type=\"text/sitemap\">\r\n\t\t\t\t<param name=\"Name\" value=\"Main window\">\r\n"
        "\t\t\t\t<param name=\"Local\" value=\"./context/forms/MainForm.htm\">\r\n\t\t\t\t</OBJECT>";
    std::string table =
        "<LI> <OBJECT type=\"text/sitemap\">\r\n\t\t\t\t<param name=\"Name\" value=\"Items\">\r\n"
        "\t\t\t\t<param name=\"Local\" value=\"./context/tables/itm.htm\">\r\n\t\t\t\t</OBJECT>";
    // A line has one marker filled: behind the forms the tables marker remains as text, and the
    // table entry comes from the following line.
    EXPECT_EQ(TempDir::read(p + "/Content.hhc"),
              "<UL>\r\n" + item + "<%tables%>\r\n" + table + "\r\n</UL>\r\n");
}

TEST(HelpTest, MissingTemplatesAndFolders) {
    TempDir dir;
    std::string p = helpFolder(dir, "en", false);
    // The table template goes after the folder is set up, so forms can succeed while tables fail
    // in the same run.
    std::filesystem::remove(p + "/table.htm.templ");
    LangMulti languages;
    LangText en;
    en.folder = "en";
    en.forms["MainForm"]["a"].name = "A";
    en.tables["itm"]["c"].name = "C";
    LangText de = en;
    de.folder = "de"; // no help folder
    languages.langs = {en, de};
    languages.generateHelp(dir.file("help"), "");
    EXPECT_TRUE(exists(p + "/context/forms/MainForm.htm"));
    EXPECT_EQ(TempDir::read(p + "/context/tables/itm.htm"), ""); // made before the template failed
    EXPECT_TRUE(exists(p + "/Kubrix.hhp"));
    // Without its template the contents file is not created, and the project before it is still
    // written.
    EXPECT_FALSE(exists(p + "/Content.hhc"));
    EXPECT_FALSE(exists(dir.file("help/de")));
}

TEST(HelpTest, UnsafeSectionIdsWriteNothingOutsideTheFolder) {
    TempDir dir;
    std::string p = helpFolder(dir, "en");
    LangMulti languages;
    LangText en;
    en.folder = "en";
    for (const char* id : {"../evil", "..", ".", "", "a\\b", "../../../escape"}) {
        // The name has no leading dash, so the id alone can keep these sections out.
        en.forms[id].name = "x";
        en.tables[id].name = "x";
    }
    en.forms["Good"].name = "Good";
    languages.langs = {en};
    languages.generateHelp(dir.file("help"), "");
    // Taken from the forms folder, "../evil" would end up one level higher, in context.
    EXPECT_FALSE(exists(p + "/context/evil.htm"));
    EXPECT_FALSE(exists(p + "/context/forms/..htm"));
    EXPECT_FALSE(exists(p + "/context/forms/.htm"));
    EXPECT_FALSE(exists(dir.file("escape.htm")));
    std::vector<std::string> forms;
    // Listing the folder also catches a file under a name that the checks above did not foresee.
    for (const auto& entry : std::filesystem::directory_iterator(p + "/context/forms"))
        forms.push_back(entry.path().filename().string());
    EXPECT_EQ(forms, std::vector<std::string>{"Good.htm"});
    EXPECT_TRUE(std::filesystem::is_empty(p + "/context/tables"));
    EXPECT_EQ(TempDir::read(p + "/Kubrix.hhp"), "[FILES]\r\n./context/forms/Good.htm\r\n\r\n[END]\r\n");
    EXPECT_EQ(TempDir::read(p + "/Content.hhc").find("evil"), std::string::npos);
}

TEST(HelpTest, TheFilterNamesOneLanguage) {
    struct Case {
        const char* filter;
        bool en, ru;
    };
    // The filter is compared exactly, including case: "RU" selects nothing, just like the unknown
    // "fr", and an empty filter selects both languages.
    const Case cases[] = {{"", true, true}, {"ru", false, true}, {"fr", false, false}, {"RU", false, false}};
    for (const Case& c : cases) {
        // A new folder for each case keeps pages of the case before from counting as written.
        TempDir dir;
        helpFolder(dir, "en");
        helpFolder(dir, "ru");
        LangMulti languages;
        LangText en, ru;
        en.folder = "en";
        ru.folder = "ru";
        en.forms["F"].name = ru.forms["F"].name = "F";
        languages.langs = {en, ru};
        languages.generateHelp(dir.file("help"), c.filter);
        EXPECT_EQ(exists(dir.file("help/en/context/forms/F.htm")), c.en) << c.filter;
        EXPECT_EQ(exists(dir.file("help/ru/context/forms/F.htm")), c.ru) << c.filter;
    }
}

} // namespace
