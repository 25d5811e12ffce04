// The recommendation report: quantities, volumes, status texts by code and by suffix, the catalogue
// and the help texts.
#include "engine/model/items/ItemType.h"
#include "engine/task/ReportRecommend.h"

#include <gtest/gtest.h>

using namespace ZEFA::KBX;
using ZEFA::Ptr;

namespace {

// Sets the fields one by one with a fixed id, so the record stays free of any constructor's
// formatting. Without a type argument the item type is null, which the volume column has to cope
// with.
Solution::Recom recomOf(const std::string& name, int32_t quantity, const Ptr<IItemType>& type = nullptr) {
    Solution::Recom r;
    r.id = "0007";
    r.name = name;
    r.quantity = quantity;
    r.itemType = type;
    return r;
}

TEST(RecommendReportTest, QuantitiesAndVolumes) {
    // One box is 1000 * 500 * 400 = 200000000 cubic units, and the report shows it as 0.2: three
    // boxes give +0.6000 and two removed ones -0.4000.
    const Ptr<IItemType> type(new ItemType("Box", 1000, 500, 400, 1.0));
    const Ptr<ReportRecommend> r(new ReportRecommend);
    const std::vector<std::tuple<int32_t, Ptr<IItemType>, std::string, std::string>> cases = {
        {3, type, "+3", "+0.6000"},
        {0, type, "0", "0.0000"},
        {-2, type, "-2", "-0.4000"},
        {2, nullptr, "+2", "+0.0000"}};
    // The sign of the volume follows the quantity, not the volume itself: two pieces without a
    // type still show +0.0000, while a quantity of zero shows no sign in either column.
    for (const auto& [q, t, quant, volume] : cases) {
        r->recom = recomOf("Box", q, t);
        EXPECT_EQ(r->value("quant"), quant) << q;
        EXPECT_EQ(r->value("quantity"), quant) << q;
        EXPECT_EQ(r->value("volume"), volume) << q;
    }
    // The name goes into HTML, so its markup characters must come out as references under both
    // variable names.
    r->recom = recomOf("A<B&C", 1);
    EXPECT_EQ(r->value("item"), "A&lt;B&amp;C");
    EXPECT_EQ(r->value("items"), "A&lt;B&amp;C");
    EXPECT_EQ(r->value("idx"), "0007");
    EXPECT_EQ(r->value("other"), "");
}

TEST(RecommendReportTest, StatusTextsByCodeAndBySuffix) {
    const Ptr<ReportRecommend> r(new ReportRecommend);
    const std::string head =
        "<center><h3>%</h3><center><br/><table border='1'><tr><th width='50%'><b>item</b>"
        "</th><th>quantity</th></tr>";
    // Works on a fresh copy of the head for each call. The first percent sign is the placeholder
    // in the heading; the one in the column width comes later and stays.
    auto headWith = [&](const std::string& text) {
        std::string h = head;
        return h.replace(h.find('%'), 1, text);
    };
    // Codes without a text, among them a negative one and one that is too large, give an empty
    // heading instead of failing.
    const std::vector<std::pair<int32_t, std::string>> cases = {{4, "success, no recommendations"},
                                                                {6, "overload, recommend add items to task"},
                                                                {3, ""},
                                                                {11, ""},
                                                                {-1, ""}};
    for (const auto& [code, text] : cases) {
        r->status = code;
        EXPECT_EQ(r->expand(r->header), headWith(text)) << code;
    }
    // The suffix 5 picks the text of code 5 although the current code is 4. The suffixes 0, 9 and
    // x yield the same text as the current code.
    r->status = 4;
    EXPECT_EQ(r->value("status5"), "overload, recommend exclude items from task");
    EXPECT_EQ(r->value("status0"), "success, no recommendations");
    EXPECT_EQ(r->value("status9"), "success, no recommendations");
    EXPECT_EQ(r->value("statusx"), "success, no recommendations");
    r->status = 5;
    // The number after the plus sign is added to the code: 5 + 1 = 6.
    EXPECT_EQ(r->value("status_val+1"), "6");
    r->summ = -3;
    EXPECT_EQ(r->value("summ"), "-3");
    // The texts are split at the bars and counted from zero, so code 1 picks "b" and code 2 lies
    // past the end.
    r->statuses = "a|b";
    r->status = 1;
    EXPECT_EQ(r->value("status"), "b");
    r->status = 2;
    EXPECT_EQ(r->value("status"), "");
}

TEST(RecommendReportTest, CatalogueDefaultsAndHelp) {
    const Ptr<ReportRecommend> r(new ReportRecommend);
    EXPECT_EQ(r->typeId(), "ReportRecommend");
    // The valid indexes are 0 to 5. Both 6 and the largest uint32_t, made here from -1, must give
    // an empty name.
    EXPECT_EQ(r->variableCount(), 6u);
    EXPECT_EQ(r->variableName(3), "id");
    EXPECT_EQ(r->variableName(6), "");
    EXPECT_EQ(r->variableName(static_cast<uint32_t>(-1)), "");
    EXPECT_EQ(r->variableHelp(5), "Integer value of summ of recommendation.");
    EXPECT_EQ(r->attributeHelp("header"), "Header of table with recommandations.");
    EXPECT_EQ(r->attributeHelp("footer"), "Footer of table with recommandations.");
    EXPECT_EQ(r->attributeHelp("statuses"), "String with descriptions of statuses.");
    EXPECT_EQ(r->attributeHelp("report"), "Main template of this report.");
    // A stored switch without a help text answers with an empty string.
    EXPECT_EQ(r->attributeHelp("show"), "");
    EXPECT_EQ(r->footer, "</table>");
    EXPECT_EQ(r->report, "\t<tr>\n\t\t<td><%item%></td>\n\t\t<td><%quant%></td>\n\t</tr>\n");
    EXPECT_EQ(r->status, 0);
    EXPECT_EQ(r->recom.quantity, 0);
}

} // namespace
