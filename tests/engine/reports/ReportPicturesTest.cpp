// Picture links: reading one image tag, the pass that puts answered sources into a text, and the cache
// names of picture sources.
#include "engine/reports/ReportPictures.h"
#include "support/CommaLocale.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

using namespace ZEFA::KBX;

namespace {

struct TagCase {
    const char* tag;
    const char* source;
    int width;
    int height;
    double scale;
};

TEST(ReportPicturesTest, TagAttributesFollowTheReadingRules) {
    const TagCase cases[] = {
        {" src='kbx: view=iso1 color.veh_border=#00FFFFFF' alt='all' width='800' height='800'/",
         "kbx: view=iso1 color.veh_border=#00FFFFFF", 800, 800, 1.0},
        {" src=\"kbx: view=dia2\" scale=\"2\" width=\"640\" height=\"480\"", "kbx: view=dia2", 640, 480, 2.0},
        // The first "scale=" is the one inside the source.
        {" src=\"kbx: view=iso1 scale='2'\" width=\"600\"", "kbx: view=iso1 scale='2'", 600, 0, 2.0},
        // Without quotes the first character is the delimiter: no second "k", no second "6".
        {" src=kbx:view=z90 width=6400 alt=x", "", 0, 0, 1.0},
        // A one-digit width in quotes at the end is too short; three digits are read.
        {" src='a' width='5'", "a", 0, 0, 1.0},
        {" src='a' width='500'", "a", 500, 0, 1.0},
        // Names in capitals, blanks before "=", a source without its closing delimiter.
        {" SRC='a' WIDTH='100' Height='5000'", "", 0, 0, 1.0},
        {" src ='a' width = '100'", "", 0, 0, 1.0},
        {" src=\"a.png width='300'", "", 300, 0, 1.0},
        // Integers: blanks, sign, digits up to the first other character; held at the int limits.
        {" width=' +12px' height='-7'", "", 12, -7, 1.0},
        {" width='99999999999' height='-99999999999'", "", INT_MAX, INT_MIN, 1.0},
        {" width='x1' height='2147483648'", "", 0, INT_MAX, 1.0},
        // Scales: 0 and unreadable give 1, a negative one passes, decimals and exponents read.
        {" scale='0.0'", "", 0, 0, 1.0},
        {" scale='abc'", "", 0, 0, 1.0},
        {" scale='-2'", "", 0, 0, -2.0},
        {" scale=' 1.5x'", "", 0, 0, 1.5},
        {" scale='2e1'", "", 0, 0, 20.0},
        {" scale='.25e'", "", 0, 0, 0.25},
        {" scale='1e999'", "", 0, 0, 1.7976931348623157e308},
        {" scale='1e-999'", "", 0, 0, 1.0},
        {"", "", 0, 0, 1.0},
    };
    for (const TagCase& c : cases) {
        const ImageTag t = readImageTag(c.tag);
        EXPECT_EQ(t.source, c.source) << c.tag;
        EXPECT_EQ(t.width, c.width) << c.tag;
        EXPECT_EQ(t.height, c.height) << c.tag;
        EXPECT_DOUBLE_EQ(t.scale, c.scale) << c.tag;
    }
}

TEST(ReportPicturesTest, NumbersDoNotFollowTheUserLocale) {
    testsupport::CommaLocale comma;
    ASSERT_TRUE(comma.active);
    EXPECT_DOUBLE_EQ(readImageTag(" scale='1.5'").scale, 1.5);
    EXPECT_DOUBLE_EQ(readTagNumber("2,5"), 2.0);
}

// Runs the pass with a request that answers from a list and records the tags and the progress.
struct PassRun {
    std::vector<std::string> answers;
    std::vector<std::string> tags;
    std::vector<double> progress;

    std::string over(const std::string& text) {
        return replaceImageSources(
            text,
            [this](const std::string& tag) {
                const size_t n = tags.size();
                tags.push_back(tag);
                return n < answers.size() ? answers[n] : std::string();
            },
            [this](double p) { progress.push_back(p); });
    }
};

TEST(ReportPicturesTest, AnsweredSourcesReplaceTheOldOnesInTextOrder) {
    PassRun run;
    run.answers = {"K1", "", "K3"};
    const std::string text =
        "<p><IMG src='one.png' width='9'>a<img alt=x src=\"two\">b<img src=\"three\"/></p>";
    EXPECT_EQ(run.over(text), "<p><IMG src='K1' width='9'>a<img alt=x src=\"two\">b<img src=\"K3\"/></p>");
    EXPECT_EQ(run.tags, (std::vector<std::string>{" src='one.png' width='9'", " alt=x src=\"two\"",
                                                  " src=\"three\"/"}));
    ASSERT_EQ(run.progress.size(), 4u);
    EXPECT_DOUBLE_EQ(run.progress[0], 0.1);
    EXPECT_DOUBLE_EQ(run.progress[1], 0.4);
    EXPECT_DOUBLE_EQ(run.progress[2], 0.7);
    EXPECT_DOUBLE_EQ(run.progress[3], 1.0);

    // A mixed-case name is no tag; an "<img" without a later ">" ends the search for that form.
    PassRun other;
    other.answers = {"X", "Y"};
    EXPECT_EQ(other.over("<Img src='a'><img src='b'> <img src='c'"),
              "<Img src='a'><img src='X'> <img src='c'");
    EXPECT_EQ(other.tags.size(), 1u);
}

TEST(ReportPicturesTest, TextsWithoutAnswersOrTagsComeOutUnchanged) {
    PassRun none;
    EXPECT_EQ(none.over("<p>no pictures</p>"), "<p>no pictures</p>");
    EXPECT_TRUE(none.tags.empty());
    EXPECT_EQ(none.progress, std::vector<double>{0.1});

    PassRun empty;
    const std::string text = "<img src='a'><IMG SRC='b'><img>";
    EXPECT_EQ(empty.over(text), text);
    EXPECT_EQ(empty.tags.size(), 3u);

    // An answer for a tag without a readable source changes nothing.
    PassRun unread;
    unread.answers = {"X", "X", "X"};
    const std::string unreadable = "<IMG SRC='b'><img><img src=\"a>";
    EXPECT_EQ(unread.over(unreadable), unreadable);
    EXPECT_EQ(unread.tags.size(), 3u);
}

TEST(ReportPicturesTest, AnUnclosedSourceNeverReachesIntoTheNextTag) {
    PassRun run;
    run.answers = {"NEW", "NEW"};
    EXPECT_EQ(run.over("<img src=\"a.png><p>x</p><img src=\"b.png\"> end"),
              "<img src=\"a.png><p>x</p><img src=\"NEW\"> end");
    EXPECT_EQ(run.tags.size(), 2u);

    // The delimiter itself must lie inside the tag.
    PassRun bare;
    bare.answers = {"NEW", "NEW"};
    EXPECT_EQ(bare.over("<img src=><img src='b'>"), "<img src=><img src='NEW'>");
}

TEST(ReportPicturesTest, AnImgInsideATagIsCopiedOnce) {
    PassRun before;
    before.answers = {"B", "C"};
    EXPECT_EQ(before.over("<img alt=\"<IMG\" src='a.png'> tail"), "<img alt=\"<IMG\" src='B'> tail");
    EXPECT_EQ(before.tags.size(), 1u);
    EXPECT_DOUBLE_EQ(before.progress.back(), 1.0);

    PassRun after;
    after.answers = {"B", "C"};
    EXPECT_EQ(after.over("<img src='a.png' alt=\"<IMG\"> tail"), "<img src='B' alt=\"<IMG\"> tail");
    EXPECT_EQ(after.tags.size(), 2u);

    PassRun nested;
    nested.answers = {"B", "C"};
    // The first "src=" of the outer tag is the one inside its attribute.
    EXPECT_EQ(nested.over("<img alt='<IMG src=\"x\"' src='y'>"), "<img alt='<IMG src=\"B\"' src='y'>");
    EXPECT_EQ(nested.tags.size(), 1u);
}

struct NameCase {
    const char* source;
    StepStyle style;
    int width;
    int height;
    const char* name;
};

TEST(ReportPicturesTest, CacheNames) {
    const NameCase cases[] = {
        {"kbx: step=3 vehicle=1 view=dia1",
         {2, 1},
         0,
         0,
         "[step=3][vehicle=1][view=dia1][sstyle.lev=2][sstyle.dir=1]"},
        {"kbx: step=3 vehicle=1 view=dia1",
         {2, 1},
         0,
         600,
         "[step=3][vehicle=1][view=dia1][sstyle.lev=2][sstyle.dir=1][width=0][height=600]"},
        {"kbx:\t view=iso1 \n\n color.veh_border=#00FFFFFF \t",
         {-1, 65535},
         0,
         0,
         "[view=iso1][color.veh_border=#00FFFFFF][sstyle.lev=-1][sstyle.dir=65535]"},
        {"kbx: a=*?\"<>| b='x':y", {0, 0}, 0, 0, "[a=______][b=_x__y][sstyle.lev=0][sstyle.dir=0]"},
        {"kbx: file=../../x", {0, 0}, 0, 0, "[file=.._.._x][sstyle.lev=0][sstyle.dir=0]"},
        {"kbx:", {0, 0}, 0, 0, "[sstyle.lev=0][sstyle.dir=0]"},
        {"KBX: view=x", {0, 0}, 0, 0, "KBX_ view=x sstyle.lev=0 sstyle.dir=0"},
        {"pics/logo.png", {3, 2}, -5, 0, "pics_logo.png sstyle.lev=3 sstyle.dir=2 width=-5 height=0"},
        {"", {0, 0}, 0, 0, " sstyle.lev=0 sstyle.dir=0"},
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(makeReportImageName(c.source, c.style, c.width, c.height), c.name) << c.source;

    // No source, picture link or not, gives a name that reaches another folder.
    for (const char* source : {"kbx: file=..\\..\\etc/passwd", "kbx:/abs/x", "kbx: view=c:\\x", "kbx:..//..",
                               "../../etc/passwd", "/abs/x", "..\\..\\x", "http://host/a.png"}) {
        const std::string name = makeReportImageName(source, StepStyle{0, 0}, 0, 0);
        EXPECT_EQ(name.find_first_of("/\\"), std::string::npos) << name;
    }
}

} // namespace
