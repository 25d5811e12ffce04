// Viewers read pictures and pages from their folder only: names that leave it (by "..", an absolute
// path, a file URL or a link) draw nothing, and a viewer or cell without a folder reads no file.
#include "ui/platform/FolderResources.h"
#include "support/TempDir.h"
#include "support/ui/PixelCount.h"
#include "ui/platform/HtmlText.h"
#include "ui/platform/Views.h"

#include <QImage>
#include <QPainter>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

using testsupport::pixelsOfColour;

// A folder "site" with a green picture, a page and a link to the red picture beside the folder.
class FolderResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = QString::fromStdString(dir.path());
        site = root + "/site";
        fs::create_directories((site + "/sub").toStdString());
        picture(Qt::green).save(site + "/inside.png");
        picture(Qt::red).save(root + "/outside.png");
        fs::create_symlink((root + "/outside.png").toStdString(), (site + "/link.png").toStdString());
        std::ofstream((site + "/page.htm").toStdString()) << "<p>inside page</p>";
        std::ofstream((root + "/outside.htm").toStdString()) << "<p>outside page</p>";
    }
    static QImage picture(QColor colour) {
        QImage image(30, 30, QImage::Format_RGB32);
        image.fill(colour);
        return image;
    }
    // The viewer's drawing of a page holding one picture.
    static QImage shown(THTMLViewer& viewer, const QString& source) {
        viewer.resize(200, 200);
        viewer.LoadFromString("<p><img src=\"" + source + "\"></p>");
        return viewer.grab().toImage();
    }

    testsupport::TempDir dir;
    QString root;
    QString site;
};

TEST_F(FolderResourcesTest, OnlyPicturesInsideTheFolderAreDrawn) {
    const struct {
        QString source;
        bool drawn;
    } cases[] = {
        {"inside.png", true},
        {"sub/../inside.png", true},
        {site + "/inside.png", true},
        {"../outside.png", false},
        {"sub/../../outside.png", false},
        {root + "/outside.png", false},
        {"file://" + root + "/outside.png", false},
        {"link.png", false},
        {"missing.png", false},
    };
    THTMLViewer viewer;
    viewer.setResourceFolder(site);
    for (const auto& c : cases) {
        const QImage image = shown(viewer, c.source);
        EXPECT_EQ(pixelsOfColour(image, Qt::green) > 0, c.drawn) << c.source.toStdString();
        EXPECT_EQ(pixelsOfColour(image, Qt::red), 0) << c.source.toStdString();
    }
}

TEST_F(FolderResourcesTest, WithoutAFolderNoFileIsRead) {
    THTMLViewer viewer;
    for (const QString& source : {site + "/inside.png", "file://" + root + "/outside.png"}) {
        const QImage image = shown(viewer, source);
        EXPECT_EQ(pixelsOfColour(image, Qt::green), 0) << source.toStdString();
        EXPECT_EQ(pixelsOfColour(image, Qt::red), 0) << source.toStdString();
    }
    // A cell's HTML takes its pictures from the image list only.
    HtmlTextDocument cell;
    cell.setCellHtml(("<img src=\"" + root + "/outside.png\">").toStdString());
    QImage drawn(100, 100, QImage::Format_RGB32);
    drawn.fill(Qt::white);
    QPainter painter(&drawn);
    cell.drawContents(&painter);
    painter.end();
    EXPECT_EQ(pixelsOfColour(drawn, Qt::red), 0);
}

TEST_F(FolderResourcesTest, LinksAreFollowedInsideTheFolderOnly) {
    THTMLViewer viewer;
    viewer.setResourceFolder(site);
    viewer.LoadFromString("<p>start</p>");
    emit viewer.anchorClicked(QUrl::fromLocalFile(root + "/outside.htm"));
    EXPECT_TRUE(viewer.source().isEmpty());
    EXPECT_FALSE(viewer.toPlainText().contains("outside"));
    emit viewer.anchorClicked(QUrl::fromLocalFile(site + "/page.htm"));
    EXPECT_TRUE(viewer.toPlainText().contains("inside page"));
    // From the shown page, a relative link out of the folder stays unfollowed.
    emit viewer.anchorClicked(QUrl("../outside.htm"));
    EXPECT_TRUE(viewer.toPlainText().contains("inside page"));
}

} // namespace
