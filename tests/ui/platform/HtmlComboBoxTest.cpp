// The HTML combo box draws its items rendered, in the list and in the closed box, and sizes them by the
// rendered text.
#include "support/ui/Pixels.h"
#include "ui/platform/Inputs.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <gtest/gtest.h>

namespace {

using testsupport::redPixels;

const QString redItem = "<font color='#ff0000'>XXXXXXXX</font> <b>Name</b>";

QStyleOptionViewItem itemOption(THTMLComboBox& combo, const QRect& rect) {
    QStyleOptionViewItem option;
    option.initFrom(combo.view());
    option.widget = combo.view();
    option.rect = rect;
    option.font = combo.font();
    option.fontMetrics = QFontMetrics(combo.font());
    return option;
}

TEST(HtmlComboBoxTest, ListItemsAreSizedAndDrawnAsRenderedHtml) {
    THTMLComboBox combo;
    combo.addItem("<b>report</b> - <i>The main template of the report</i>", "report");
    combo.addItem(redItem);
    QAbstractItemDelegate* delegate = combo.itemDelegate();
    const QStyleOptionViewItem option = itemOption(combo, QRect(0, 0, 400, 24));
    const QFontMetrics metrics(combo.font());

    // The hint fits the rendered words, not the markup.
    const QSize hint = delegate->sizeHint(option, combo.model()->index(0, 0));
    EXPECT_LT(hint.width(), metrics.horizontalAdvance(combo.itemText(0)));
    EXPECT_GE(hint.width(), metrics.horizontalAdvance("report - The main template of the report"));
    EXPECT_GE(hint.height(), metrics.height());

    QImage image(400, 24, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        delegate->paint(&painter, option, combo.model()->index(1, 0));
    }
    EXPECT_GT(redPixels(image), 10);
}

TEST(HtmlComboBoxTest, TheClosedBoxShowsTheCurrentItemRendered) {
    THTMLComboBox combo;
    combo.addItem("<b>plain</b>");
    combo.addItem(redItem);
    combo.resize(300, 30);
    EXPECT_EQ(redPixels(combo.grab().toImage()), 0);
    combo.setCurrentIndex(1);
    EXPECT_GT(redPixels(combo.grab().toImage()), 10);
    // The members a combo box's users read stay the item's own HTML.
    EXPECT_EQ(combo.currentText(), redItem);
}

} // namespace
