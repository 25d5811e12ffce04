// The HTML tree view's node controls: drawn as the style's check box and radio button before the
// caption, never as pictures of the program's image list, and taking their room in the node's width.
#include "support/ui/Pixels.h"
#include "ui/platform/TImageList.h"
#include "ui/platform/Views.h"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>

namespace {

using testsupport::redPixels;

TEST(HtmlTreeviewTest, NodeControlsAreTheStylesNotPicturesOfTheImageList) {
    // The program's pictures 1 to 4 plainly red: a control drawn from them would show red.
    TImageList pictures;
    QImage red(16, 16, QImage::Format_RGB32);
    red.fill(Qt::red);
    for (int i = 0; i <= 4; ++i)
        pictures.setPicture(i, i == 0 ? QImage() : red);
    TImageList::setMainList(&pictures);

    THTMLTreeview tree;
    tree.resize(240, 120);
    auto* plain = new QTreeWidgetItem(&tree, {"<b>Check</b>"}); // as the check box node, without control
    auto* check = new QTreeWidgetItem(&tree, {"<b>Check</b>"});
    auto* radio = new QTreeWidgetItem(&tree, {"<b>Radio</b>"});
    tree.setNodeControl(check, THTMLTreeview::ncCheckBox, true);
    tree.setNodeControl(radio, THTMLTreeview::ncRadio, false);
    tree.show();
    const QImage image = tree.grab().toImage();
    TImageList::setMainList(nullptr);

    EXPECT_EQ(redPixels(image), 0);
    // The control's room comes before the caption and counts in the node's width.
    const int plainWidth = tree.itemDelegate()->sizeHint({}, tree.indexFromItem(plain)).width();
    const int checkWidth = tree.itemDelegate()->sizeHint({}, tree.indexFromItem(check)).width();
    EXPECT_EQ(checkWidth, plainWidth + 18);
    // A click in that room switches the check box.
    const QPointF inRoom = tree.visualItemRect(check).topLeft() + QPoint(8, 8);
    QMouseEvent press(QEvent::MouseButtonPress, inRoom, tree.viewport()->mapToGlobal(inRoom), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tree.viewport(), &press);
    EXPECT_FALSE(THTMLTreeview::nodeChecked(check));
}

} // namespace
