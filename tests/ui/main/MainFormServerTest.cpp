// Server mode and the two toolbars.
#include "MainFormFixture.h"

#include "ui/database/TDBManager.h"
#include "ui/platform/Labels.h"
#include "ui/platform/TAction.h"

#include <QToolBar>

namespace mainform {
namespace {

// ---- Server mode

TEST_F(MainFormTest, ServerModeRequestsTheOrdersOnlyWhileTheListsAreEmpty) {
    TMainForm& f = make();
    f.show();
    int asked = 0;
    // Each request first asks for the missing connection parameters; cancelling stops it.
    f.showSoapForm = [&] {
        ++asked;
        return 2;
    };
    EXPECT_FALSE(f.actViewOnlineTbar->isVisible());
    EXPECT_TRUE(f.tbarOnline->isHidden());
    f.actServer()->trigger();
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(f.actViewOnlineTbar->isVisible());
    EXPECT_FALSE(f.tbarOnline->isHidden());
    // Loaded lists are not asked for again.
    f.dbManager->orders.push_back(OrderObject());
    f.dbManager->adminOrders.push_back(OrderObject());
    f.actServer()->trigger();
    EXPECT_FALSE(f.actViewOnlineTbar->isVisible());
    EXPECT_TRUE(f.tbarOnline->isHidden());
    f.actServer()->trigger();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(f.dbManager->orders.size(), 1u);
}

TEST_F(MainFormTest, OnlineToolbarFollowsItsCommandAndItsCloseButton) {
    TMainForm& f = make();
    f.show();
    f.showSoapForm = [] { return 2; };
    // The user hid the bar in an earlier run.
    f.actViewOnlineTbar->setChecked(false);
    // Server mode shows the command, but not the bar.
    f.actServer()->trigger();
    EXPECT_TRUE(f.actViewOnlineTbar->isVisible());
    EXPECT_TRUE(f.tbarOnline->isHidden());
    f.actViewOnlineTbar->trigger();
    EXPECT_TRUE(f.actViewOnlineTbar->isChecked());
    EXPECT_FALSE(f.tbarOnline->isHidden());
    // The floating bar closed by its window unchecks its command; the command shows it again.
    f.tbarOnline->close();
    EXPECT_FALSE(f.actViewOnlineTbar->isChecked());
    f.actViewOnlineTbar->trigger();
    EXPECT_TRUE(f.actViewOnlineTbar->isChecked());
    EXPECT_FALSE(f.tbarOnline->isHidden());
    // Without build settings for their targets the links are plain captions.
    EXPECT_FALSE(f.htmQuickStart->text().contains("<a"));
    EXPECT_TRUE(f.htmContact->text().contains("Contact"));

    f.actViewToolBar->trigger();
    EXPECT_FALSE(f.actViewToolBar->isChecked());
    EXPECT_TRUE(f.tbarMain->isHidden());
    f.actViewToolBar->trigger();
    EXPECT_TRUE(f.actViewToolBar->isChecked());
    EXPECT_FALSE(f.tbarMain->isHidden());
}

} // namespace
} // namespace mainform
