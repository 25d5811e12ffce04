// The items table: the ten variables of one row, its catalogue and its escaped names.
#include "engine/reports/ReportTskItm.h"
#include "support/ReportFixtures.h"

#include <gtest/gtest.h>

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

using namespace testsupport;

namespace {

// Every test gets a new table already set to row 0 with a complete item, so changes made by one
// test do not reach the next.
class ItemsTableTest : public ::testing::Test {
protected:
    ItemsTableTest() : table(new ReportTskItm) {
        table->index = 0;
        table->item = reportItem("Crate", 1200, 800, 600, 10, 12.5, 0x0A0B0C);
    }
    // Replaces the row template and expands it. The template stays in the table afterwards, so a
    // test of the default row must call run() directly.
    std::string row(const std::string& text) {
        table->report = text;
        return table->run();
    }
    Ptr<ReportTskItm> table;
};

// Numeric variables accept a suffix and text variables must match exactly: "<%index %>" still
// gives 0, while "<%name %>" gives nothing. Names are case-sensitive, and unknown ones vanish from
// the output. Length is an integer, so 1200/1000 gives 1.
TEST_F(ItemsTableTest, VariablesOfTheRow) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"<%index%>|<%index+1%>", "0|1"},
        {"<%name%>", "Crate"},
        {"<%color%>", "#0A0B0C"},
        {"<%quantity%>", "10"},
        {"<%quantity+2%>", "12"},
        {"<%length%>x<%width%>x<%height%>", "1200x800x600"},
        {"<%length/1000%>", "1"},
        {"<%mass%>", "12.500000"},
        {"<%mass:.1f%>", "12.5"},
        {"<%index %>", "0"},
        {"<%Name%><%colour%><%names%><%name %><%color %><%else%>", ""},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(row(text), expected) << text;

    // Colour 0 is padded to six digits.
    table->item->setColor(0);
    EXPECT_EQ(row("<%color%>"), "#000000");
    table->index = 11;
    EXPECT_EQ(row("<%indexh%>"), "B");
    // A quantity set on the table takes the place of the item's own 10.
    table->quantity = 4;
    EXPECT_EQ(row("<%quantity%>"), "4");
}

TEST_F(ItemsTableTest, PackedAndRestQuantitiesNeedARestItem) {
    table->quantity = 4;
    // Without a rest item both variables are empty, not zero, and the other variables still work.
    EXPECT_EQ(row("<%pack_quantity%>|<%rest_quantity%>|<%name%>"), "||Crate");
    // The packed count is the item's quantity less the rest: 10 - 3 = 7, although the override of
    // 4 is in force.
    table->restItem = reportItem("Crate", 1200, 800, 600, 3);
    // The quantity override does not change what was packed.
    EXPECT_EQ(row("<%quantity%>|<%pack_quantity%>|<%rest_quantity%>|<%rest_quantity*2%>"), "4|7|3|6");
}

TEST_F(ItemsTableTest, WithoutARowEveryVariableIsEmpty) {
    // The index is still 0 here, yet it comes out empty too: the item decides whether there is a
    // row.
    table->item = nullptr;
    EXPECT_EQ(row("<%index%><%name%><%color%><%quantity%><%mass%>"), "");
    Ptr<ReportTskItm> fresh(new ReportTskItm);
    EXPECT_EQ(fresh->run(), "\t<tr bgcolor=''>\n\t\t<td></td>\n\t\t<td></td>\n\t\t<td></td>\n\t\t<td></td>\n"
                            "\t\t<td></td>\n\t\t<td></td>\n\t\t<td></td>\n\t</tr>\n");
    EXPECT_EQ(fresh->header, "<table width='100%'>\n");
    EXPECT_EQ(fresh->footer, "</table>\n");
    // The default of -1 leaves the item's own quantity in use.
    EXPECT_EQ(fresh->quantity, -1);
}

TEST_F(ItemsTableTest, TheDefaultRowAndTheCatalogue) {
    // The default template shows index+1, so row 0 is numbered 1.
    EXPECT_EQ(table->run(), "\t<tr bgcolor='#0A0B0C'>\n\t\t<td>1</td>\n\t\t<td>Crate</td>\n\t\t<td>10</td>\n"
                            "\t\t<td>1200</td>\n\t\t<td>800</td>\n\t\t<td>600</td>\n\t\t<td>12.500000</td>\n"
                            "\t</tr>\n");
    EXPECT_EQ(table->variableCount(), 10u);
    const std::vector<std::string> names = {"index", "name",   "color", "quantity",      "length",
                                            "width", "height", "mass",  "pack_quantity", "rest_quantity"};
    // Position matters, as names and help texts are looked up by the same number.
    for (uint32_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(table->variableName(i), names[i]);
    EXPECT_EQ(table->variableHelp(3), "Quantity of item avalible for packing.");
    EXPECT_EQ(table->variableHelp(9), "Quantity of not packed item of this type.");
    // The first number past the end gives empty texts.
    EXPECT_EQ(table->variableName(10), "");
    EXPECT_EQ(table->variableHelp(10), "");
}

// The text of the n-th cell of the first row of an HTML fragment, as an HTML parser reads it.
std::string cellText(const std::string& html, int n) {
    // The encoding is passed in because the fragment declares none.
    htmlDocPtr doc = htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, "windows-1251",
                                    HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
    std::string text = "(no cell)";
    // Nodes still to visit, used as a stack in place of recursion. The root may be null, which the
    // loop skips.
    std::vector<xmlNodePtr> pending{xmlDocGetRootElement(doc)};
    int seen = 0;
    while (!pending.empty()) {
        xmlNodePtr node = pending.back();
        pending.pop_back();
        if (!node)
            continue;
        // The counter moves only when the node is a td, since && stops earlier for other nodes; n
        // therefore counts cells from 0.
        if (node->type == XML_ELEMENT_NODE && xmlStrEqual(node->name, BAD_CAST "td") && seen++ == n) {
            // The content is an allocated copy: it is taken into the string first and then
            // released with xmlFree.
            xmlChar* content = xmlNodeGetContent(node);
            text = reinterpret_cast<const char*>(content);
            xmlFree(content);
            break;
        }
        // The sibling is pushed before the child, so the child is popped first and cells are met
        // in document order.
        if (node->next)
            pending.push_back(node->next);
        if (node->children)
            pending.push_back(node->children);
    }
    // Frees the whole tree; the loop leaves by break rather than return so that this is reached.
    xmlFreeDoc(doc);
    return text;
}

TEST_F(ItemsTableTest, NamesAreEscapedSoTheRowParses) {
    // Unescaped, the "</td><td>" in this name would open another cell and push the quantity from
    // cell 2 to cell 3.
    const std::string name = "Box <A> & \"Co\" 'x' </td><td>";
    table->item->setName(name);
    EXPECT_EQ(row("<%name%>"), "Box &lt;A&gt; &amp; &quot;Co&quot; &#39;x&#39; &lt;/td&gt;&lt;td&gt;");
    table->report = "<tr><td><%index%></td><td><%name%></td><td><%quantity%></td></tr>";
    const std::string html = "<table>" + table->run() + "</table>";
    EXPECT_EQ(cellText(html, 1), name);
    EXPECT_EQ(cellText(html, 2), "10");
    // A condition compares the escaped text.
    table->item->setName("A&B");
    // The value in the condition is therefore written with &amp; although the item's name holds a
    // plain &.
    EXPECT_EQ(row("<%if:[name]=A&amp;B%>escaped<%fi%>"), "escaped");
    // Windows-1251 letters pass unchanged; a header is copied by the driver, never expanded here.
    table->item->setName("\xCF\xF0\xE8");
    EXPECT_EQ(row("<%name%>"), "\xCF\xF0\xE8");
}

} // namespace
