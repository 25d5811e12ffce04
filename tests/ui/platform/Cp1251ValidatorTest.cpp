// The free-text rule: a text editor takes only what windows-1251 holds, so nothing typed is lost to "?"
// when it is stored; the grid's text cells get the rule, its number cells keep their own.
#include "ui/platform/Cp1251Validator.h"
#include "ui/platform/TAdvStringGrid.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

struct Case {
    const char* utf8;
    bool held;
};

// Letters of windows-1251 beside Cyrillic (its signs, the Belarusian and Ukrainian letters), and the
// Latin letters with marks it lacks, windows-1252's among them.
const Case cases[] = {
    {"", true},
    {"Crate 1200x800 #7 (top)", true},
    {"\xd0\xaf\xd1\x89\xd0\xb8\xd0\xba \xd0\x91", true},                             // Ящик Б
    {"\xd0\x81\xd0\xbb\xd0\xba\xd0\xb0 \xd2\x90\xd2\x91 \xd0\x8e\xd1\x9e", true},    // Ёлка Ґґ Ўў
    {"\xe2\x84\x96 5 \xc2\xab\xe2\x82\xac\xc2\xbb \xc2\xb0\xc2\xb1 \xc2\xa7", true}, // № 5 «€» °± §
    {"Fass \xc3\x98"
     "600 gr\xc3\xb6\xc3\x9f"
     "e",
     false},                // Fass Ø600 größe
    {"caf\xc3\xa9", false}, // é: windows-1252, not 1251
    {"\xc5\x81\xc3\xb3"
     "d\xc5\xba",
     false},                         // Łódź
    {"\xc3\xa4", false},             // ä
    {"box \xf0\x9f\x93\xa6", false}, // an emoji
};

TEST(Cp1251ValidatorTest, TextIsAcceptedExactlyWhenWindows1251HoldsEveryLetter) {
    Cp1251Validator validator;
    for (const Case& c : cases) {
        QString text = QString::fromUtf8(c.utf8);
        SCOPED_TRACE(text.toStdString());
        int pos = static_cast<int>(text.size());
        EXPECT_EQ(validator.validate(text, pos), c.held ? QValidator::Acceptable : QValidator::Invalid);
        EXPECT_EQ(fitsCp1251(text), c.held);
    }
}

TEST(Cp1251ValidatorTest, TheGridsTextEditorsRefuseWhatTheCellCannotHold) {
    TAdvStringGrid grid;
    grid.setColCount(2);
    grid.setRowCount(2);
    TEditorType kind = edNormal;
    grid.OnGetEditorType = [&](int, int, TEditorType& editor) { editor = kind; };
    QModelIndex cell = grid.model()->index(1, 1);
    for (TEditorType k : {edNormal, edCustom, edNumeric, edPositiveNumeric, edFloat}) {
        SCOPED_TRACE(static_cast<int>(k));
        kind = k;
        std::unique_ptr<QWidget> editor(grid.itemDelegate()->createEditor(grid.viewport(), {}, cell));
        auto* line = qobject_cast<QLineEdit*>(editor.get());
        ASSERT_NE(line, nullptr);
        ASSERT_NE(line->validator(), nullptr);
        QString digits = QStringLiteral("12");
        QString umlaut = QString::fromUtf8("gr\xc3\xb6\xc3\x9f"
                                           "e");
        int pos = 0;
        EXPECT_NE(line->validator()->validate(digits, pos), QValidator::Invalid);
        EXPECT_EQ(line->validator()->validate(umlaut, pos), QValidator::Invalid);
        if (k == edNormal || k == edCustom) {
            QString cyrillic = QString::fromUtf8("\xd0\xaf\xd1\x89\xd0\xb8\xd0\xba");
            EXPECT_EQ(line->validator()->validate(cyrillic, pos), QValidator::Acceptable);
        }
    }
}

// A name's cell (a plain-text column) holds one line: its editor refuses a tab or any line break, while
// another text cell's editor takes them.
TEST(Cp1251ValidatorTest, ANamesEditorAloneRefusesATabOrALineBreak) {
    TAdvStringGrid grid;
    grid.setColCount(3);
    grid.setRowCount(2);
    grid.setPlainTextColumn(1);
    grid.OnGetEditorType = [](int, int, TEditorType& editor) { editor = edNormal; };
    for (int col : {1, 2}) {
        SCOPED_TRACE(col);
        std::unique_ptr<QWidget> editor(
            grid.itemDelegate()->createEditor(grid.viewport(), {}, grid.model()->index(1, col)));
        auto* line = qobject_cast<QLineEdit*>(editor.get());
        ASSERT_NE(line, nullptr);
        for (const char* breaking : {"Box\tA", "Box\nA", "Box\rA", "Box\vA", "Box\fA", "\n"}) {
            QString text = QString::fromLatin1(breaking);
            int pos = 0;
            EXPECT_EQ(line->validator()->validate(text, pos),
                      col == 1 ? QValidator::Invalid : QValidator::Acceptable)
                << breaking;
        }
        QString blank = QStringLiteral(" Box  A ");
        int pos = 0;
        EXPECT_EQ(line->validator()->validate(blank, pos), QValidator::Acceptable);
    }
}

// One line break ending what a paste puts into a cell is no part of the value, and only one: a text cell
// that takes line breaks keeps the others. A paste refused whole leaves the next one its own break.
TEST(Cp1251ValidatorTest, APasteLosesOneLineBreakAtItsEndOnly) {
    TAdvStringGrid grid;
    grid.setColCount(3);
    grid.setRowCount(2);
    grid.setCells(1, 1, "x");
    TEditorType kind = edNormal;
    grid.OnGetEditorType = [&kind](int, int, TEditorType& editor) { editor = kind; };
    const struct {
        const char* pasted;
        const char* line;
    } pastes[] = {
        {"A\n", "xA"},         {"A\n\n", "xA\n"},     {"A\r\n\r\n", "xA\r\n"}, {"\n\n\n", "x\n\n"},
        {"A\n\nB", "xA\n\nB"}, {"\xc3\xa4\n\n", "x"}, // refused whole: windows-1251 lacks it
    };
    const QModelIndex cell = grid.model()->index(1, 1);
    const QModelIndex empty = grid.model()->index(1, 2);
    for (const auto& p : pastes) {
        SCOPED_TRACE(p.pasted);
        std::unique_ptr<QWidget> editor(grid.itemDelegate()->createEditor(grid.viewport(), {}, cell));
        auto* line = qobject_cast<QLineEdit*>(editor.get());
        ASSERT_NE(line, nullptr);
        grid.itemDelegate()->setEditorData(line, cell);
        line->end(false);
        line->insert(QString::fromUtf8(p.pasted)); // as Ctrl+V inserts
        EXPECT_EQ(line->text().toStdString(), p.line);
    }
    // A whole number's editor refuses "800\n\n" whole ("800\n" is no number), and then takes "800\n" as 800.
    kind = edPositiveNumeric;
    std::unique_ptr<QWidget> editor(grid.itemDelegate()->createEditor(grid.viewport(), {}, empty));
    auto* line = qobject_cast<QLineEdit*>(editor.get());
    ASSERT_NE(line, nullptr);
    grid.itemDelegate()->setEditorData(line, empty);
    line->insert(QStringLiteral("800\n\n"));
    EXPECT_EQ(line->text().toStdString(), "");
    line->insert(QStringLiteral("800\n"));
    EXPECT_EQ(line->text().toStdString(), "800");
}

} // namespace
