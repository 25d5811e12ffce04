// The report page's pictures, their answers to the viewer, printing and the HTML export; and a whole
// build by the real worker.
#include "engine/reports/ReportPictures.h"
#include "engine/view3d/GLBoxFrames.h"
#include "engine/view3d/HeadlessGLSurface.h"
#include "engine/view3d/PictureThread.h"
#include "framework/util/WholeFile.h"
#include "support/TempDir.h"
#include "support/ui/ReportPageFixtures.h"
#include "support/ui/UiTest.h"
#include "ui/platform/Views.h"
#include "ui/thr_frame/FrameThr.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>
#include <QUrl>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <numeric>
#include <sstream>

using namespace testsupport;
using ZEFA::KBX::GLSurface;
using ZEFA::KBX::KBXPict;
using ZEFA::KBX::Report;
using ZEFA::KBX::StepStyle;

namespace {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A frame after a build with a view, and pictures put into its cache by hand.
class FrameRepPictures : public ::testing::Test {
protected:
    void SetUp() override {
        frame = page.make();
        frame->Start();
        page.finish(psFinished);
        // The final pass of a render records its size and fails.
        frame->surfaceFactory = [this](int width, int height) -> std::unique_ptr<GLSurface> {
            if (width == 100 && height == 100 && !probed) {
                probed = true;
                return ZEFA::KBX::makeHeadlessSurface(width, height);
            }
            sides.push_back(std::max(width, height));
            return nullptr;
        };
    }
    void put(const std::string& source, const std::string& bytes) {
        KBXPict& picture = frame->pictureCache[makeReportImageName(source, frame->report->stepStyle(), 0, 0)];
        picture = KBXPict();
        if (bytes.empty())
            return;
        picture.data = new uint8_t[bytes.size() + 1];
        std::copy(bytes.begin(), bytes.end(), picture.data);
        picture.size = static_cast<int32_t>(bytes.size());
        // The size the renderer writes beside its stream.
        const QImage decoded = QImage::fromData(picture.data, picture.size, "JPEG");
        picture.width = static_cast<uint32_t>(decoded.width());
        picture.height = static_cast<uint32_t>(decoded.height());
    }
    ReportPage page;
    TFrameRep* frame = nullptr;
    bool probed = false;
    std::vector<int> sides;
};

TEST_F(FrameRepPictures, TheSideFollowsTheRequestWithinBounds) {
    struct Case {
        int width, height;
        double scale;
        int side;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {{800, 600, 1, 800},   {900, 200, 0.5, 450},  {300, 200, 1.5, 750},
                          {50000, 10, 1, 4096}, {800, 800, 100, 4096}, {0, 0, nan, 500},
                          {0, 0, -2, 500}};
    int n = 0;
    for (const Case& c : cases) {
        sides.clear();
        probed = false;
        frame->Picture("kbx:view=" + std::to_string(n++), c.width, c.height, StepStyle{0, 0}, c.scale);
        ASSERT_FALSE(sides.empty()) << c.width;
        EXPECT_EQ(sides.back(), c.side) << c.width << "x" << c.height << " at " << c.scale;
    }
    // Each key renders once; a failed render keeps an empty entry; another style is another key.
    const size_t entries = frame->pictureCache.size();
    sides.clear();
    frame->Picture("kbx:view=0", 10, 10, StepStyle{0, 0}, 1);
    EXPECT_TRUE(sides.empty());
    EXPECT_EQ(frame->pictureCache.size(), entries);
    frame->Picture("kbx:view=0", 10, 10, StepStyle{2, 1}, 1);
    EXPECT_EQ(frame->pictureCache.size(), entries + 1);
    frame->Picture("plan.jpg", 10, 10, StepStyle{0, 0}, 1);
    EXPECT_EQ(frame->pictureCache.size(), entries + 1);
}

TEST_F(FrameRepPictures, TheViewerGetsCachedPicturesByTheirRawSource) {
    QImage jpeg(4, 4, QImage::Format_RGB32);
    jpeg.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    jpeg.save(&buffer, "JPEG");
    const std::string source = "kbx:veh=1 step=2 \xCF\xEB\xE0\xED"; // spaces, "=", Cyrillic
    put(source, bytes.toStdString());
    put("plan.jpg", bytes.toStdString());
    frame->report->result_text = "<p><img src=\"" + source + "\"><img src=\"plan.jpg\"></p>";
    int asked = 0;
    std::string seen;
    auto previous = frame->htmlReport->OnImageRequest;
    frame->htmlReport->OnImageRequest = [&](const std::string& name, QImage& image) {
        ++asked;
        if (name.compare(0, 4, "kbx:") == 0)
            seen = name;
        return previous(name, image);
    };
    frame->ShowReport();
    frame->htmlReport->resize(400, 300);
    frame->htmlReport->document()->size();
    QImage found;
    EXPECT_TRUE(frame->htmlReportImageRequest(source, found));
    EXPECT_EQ(found.width(), 4);
    EXPECT_FALSE(frame->htmlReportImageRequest("plan.jpg", found));
    frame->htmlReport->grab();
    EXPECT_GT(asked, 0);
    EXPECT_EQ(seen, source);
}

// A picture keeps the ratio of its scene: its tag's size is fitted to it, so that nothing shows it
// stretched to the square the template asks for.
TEST_F(FrameRepPictures, EachDrawnPictureIsShownAtItsOwnRatioWithinItsTag) {
    const auto jpeg = [](int width, int height) {
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        picture.save(&buffer, "JPEG");
        return bytes.toStdString();
    };
    put("kbx:view=dia1", jpeg(500, 144));
    put("kbx:view=x", jpeg(458, 500));
    put("plan.jpg", jpeg(500, 144));
    frame->report->result_text =
        "<p><img src='kbx:view=dia1' alt='a' width='500' height='500'/>"
        "<IMG height=\"300\" src=\"kbx:view=x\" width=\"800\">"
        "<img src='kbx:view=dia1' width='250'/><img src='kbx:none' width='500' height='500'/>"
        "<img src='plan.jpg' width='500' height='500'/></p>";
    frame->ShowReport();
    EXPECT_EQ(frame->loadedHtml,
              "<p><img src='kbx:view=dia1' alt='a' width='500' height='144'/>"
              "<IMG height=\"300\" src=\"kbx:view=x\" width=\"275\">"
              "<img src='kbx:view=dia1' width='250'/><img src='kbx:none' width='500' height='500'/>"
              "<img src='plan.jpg' width='500' height='500'/></p>");
    // The export writes the fitted tags.
    TempDir dir;
    ASSERT_TRUE(frame->SaveHtml(dir.path() + "/rep.htm"));
    EXPECT_NE(readFile(dir.path() + "/rep.htm").find("width='500' height='144'"), std::string::npos);
}

TEST_F(FrameRepPictures, AFailedPictureShowsItsReasonAndLogsIt) {
    static std::vector<std::string> logged;
    logged.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
            logged.push_back(text.toStdString());
        });
    frame->Picture("kbx:view=x", 10, 10, StepStyle{0, 0}, 1);
    qInstallMessageHandler(previous);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("kbx:view=x"), std::string::npos) << logged[0];
    EXPECT_NE(logged[0].find("ERROR OpenGL: no surface was made"), std::string::npos) << logged[0];
    // The viewer gets a picture of the short text in place of the missing one.
    QImage image;
    ASSERT_TRUE(frame->htmlReportImageRequest("kbx:view=x", image));
    ASSERT_FALSE(image.isNull());
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 100;
    EXPECT_GT(dark, 100);
}

// The cache keeps the JPEG streams: the page is laid out by the pictures' sizes, and only the pictures
// shown are decoded, within the viewer's budget, also while it prints.
TEST_F(FrameRepPictures, ThePageDecodesOnlyThePicturesItShowsOrPrints) {
    QImage drawn(500, 400, QImage::Format_RGB32);
    drawn.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    drawn.save(&buffer, "JPEG", 75);
    std::string html;
    for (int i = 0; i < 150; ++i) {
        const std::string source = "kbx:view=iso1 step=" + std::to_string(i);
        put(source, bytes.toStdString());
        html +=
            "<p>Step " + std::to_string(i) + "<br><img src='" + source + "' width='500' height='500'></p>";
    }
    frame->Picture("kbx:failed", 10, 10, StepStyle{0, 0}, 1);
    html += "<p><img src='kbx:failed' width='500' height='500'></p>";
    frame->report->result_text = html;
    std::map<std::string, int> decoded;
    const auto request = frame->htmlReport->OnImageRequest;
    frame->htmlReport->OnImageRequest = [&](const std::string& source, QImage& image) {
        ++decoded[source];
        return request(source, image);
    };
    QWidget* window = page.main.pager.window();
    window->resize(1000, 800);
    page.main.pager.setCurrentWidget(&page.page);
    window->show();
    frame->ShowReport();
    QScrollBar* bar = frame->htmlReport->verticalScrollBar();
    const double height = frame->htmlReport->document()->documentLayout()->documentSize().height();
    EXPECT_GT(height, 150 * 400);
    EXPECT_TRUE(decoded.empty());

    frame->htmlReport->viewport()->grab();
    EXPECT_GE(decoded.size(), 1u);
    EXPECT_LE(decoded.size(), 3u);
    for (int value = 0; value <= bar->maximum(); value += bar->pageStep()) {
        bar->setValue(value);
        frame->htmlReport->viewport()->grab();
        EXPECT_LE(frame->htmlReport->decodedPictureBytes(), LazyPictureHandler::defaultBudget);
    }
    bar->setValue(bar->maximum());
    frame->htmlReport->viewport()->grab();
    EXPECT_EQ(decoded.size(), 151u);
    EXPECT_EQ(decoded.count("kbx:failed"), 1u);

    decoded.clear();
    TempDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(dir.path() + "/all.pdf"));
    EXPECT_GT(frame->printPages(printer, 0, 999999), 30);
    EXPECT_EQ(decoded.size(), 151u);
    EXPECT_LE(frame->htmlReport->decodedPictureBytes(), LazyPictureHandler::defaultBudget);
}

class FrameRepSave : public FrameRepPictures {
protected:
    void SetUp() override {
        FrameRepPictures::SetUp();
        put("kbx:a", "JPEG-A");
        put("kbx:b c", "JPEG-B");
        frame->loadedHtml = "kbx:a <img src='kbx:a'><img src=\"kbx:b c\"><img src='kbx:none'>"
                            "<img src=\"kbx:open";
    }
    static std::string fileOf(const std::string& source) {
        return "kbx-" + makeReportImageName(source, StepStyle{0, 0}, 0, 0) + ".jpg";
    }
    TempDir dir;
};

TEST_F(FrameRepSave, WritesThePicturesAndRewritesTheLinks) {
    const std::string file = dir.path() + "/rep.htm";
    ASSERT_TRUE(frame->SaveHtml(file));
    EXPECT_EQ(readFile(file), "<meta charset=\"utf-8\">kbx:a <img src='rep.files/" + fileOf("kbx:a") +
                                  "'><img src=\"rep.files/" + fileOf("kbx:b c") +
                                  "\"><img src='kbx:none'><img src=\"kbx:open");
    const std::string picture = dir.path() + "/rep.files/" + fileOf("kbx:a");
    EXPECT_EQ(readFile(picture), "JPEG-A");
    // A second save takes the folder again and replaces each picture whole: a link to the old file
    // still reads all of the old bytes, never a file cut short or rewritten in place.
    std::filesystem::create_hard_link(picture, dir.path() + "/old.jpg");
    put("kbx:a", "JPEG-A2, longer");
    ASSERT_TRUE(frame->SaveHtml(file));
    EXPECT_EQ(readFile(picture), "JPEG-A2, longer");
    EXPECT_EQ(readFile(dir.path() + "/old.jpg"), "JPEG-A");
}

TEST_F(FrameRepSave, AMissingPictureIsDrawnAgainOrTheSaveFailsNamingIt) {
    frame->Picture("kbx:failed", 10, 10, StepStyle{0, 0}, 1);
    frame->loadedHtml = "<img src='kbx:a'><img src=\"kbx:failed\">";
    const std::string file = dir.path() + "/rep.htm";
    std::ofstream(file) << "old page";
    // Still failing: no empty picture, the old page stays, and the message names the picture.
    probed = false;
    EXPECT_FALSE(frame->SaveHtml(file));
    EXPECT_EQ(readFile(file), "old page");
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/rep.files/" + fileOf("kbx:failed")));
    EXPECT_NE(frame->saveError.find("\"kbx:failed\""), std::string::npos) << frame->saveError;
    EXPECT_NE(frame->saveError.find("ERROR OpenGL: no surface was made"), std::string::npos)
        << frame->saveError;
    // Drawn again at the side it was asked for, the save is whole.
    frame->surfaceFactory = ZEFA::KBX::makeHeadlessSurface;
    ASSERT_TRUE(frame->SaveHtml(file));
    EXPECT_EQ(frame->saveError, "");
    const QImage saved(QString::fromStdString(dir.path() + "/rep.files/" + fileOf("kbx:failed")), "JPEG");
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(std::max(saved.width(), saved.height()), 500);
    QImage shown;
    EXPECT_TRUE(frame->htmlReportImageRequest("kbx:failed", shown));
    EXPECT_EQ(shown.size(), saved.size());
}

// A save that fails leaves the page and the pictures of the save before it whole: a picture that cannot
// be drawn fails it before anything is written, and a page that cannot be written fails it before any
// picture is replaced. A first save that fails leaves no folder.
TEST_F(FrameRepSave, AFailedSaveLeavesTheEarlierSaveWhole) {
    const std::string file = dir.path() + "/rep.htm";
    ASSERT_TRUE(frame->SaveHtml(file));
    const std::string folder = dir.path() + "/rep.files/";
    const auto folderEntries = [&] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::string page = readFile(file);
    const std::vector<std::string> pictures = folderEntries();
    ASSERT_EQ(pictures.size(), 2u);

    put("kbx:a", "JPEG-A, drawn again");
    put("kbx:b c", "JPEG-B, drawn again");
    frame->Picture("kbx:failed", 10, 10, StepStyle{0, 0}, 1);
    frame->loadedHtml += "<img src='kbx:failed'>";
    probed = false;
    EXPECT_FALSE(frame->SaveHtml(file));
    EXPECT_EQ(readFile(file), page);
    EXPECT_EQ(readFile(folder + fileOf("kbx:a")), "JPEG-A");
    EXPECT_EQ(readFile(folder + fileOf("kbx:b c")), "JPEG-B");
    EXPECT_EQ(folderEntries(), pictures);
    EXPECT_FALSE(frame->SaveHtml(dir.path() + "/new.htm"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/new.files"));

    // Drawn now, but the page's name is taken by a folder.
    frame->loadedHtml = "<img src='kbx:a'><img src=\"kbx:b c\">";
    std::filesystem::create_directory(dir.path() + "/taken.htm");
    EXPECT_FALSE(frame->SaveHtml(dir.path() + "/taken.htm"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/taken.files"));
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    EXPECT_FALSE(frame->SaveHtml(file));
    EXPECT_EQ(readFile(folder + fileOf("kbx:a")), "JPEG-A");
    EXPECT_EQ(folderEntries(), pictures);
}

// A save whose page or picture cannot replace its file once every file is written puts back the
// files it had replaced and removes the new ones: the earlier save stays whole, and a first save leaves
// nothing.
TEST_F(FrameRepSave, AFailurePartWayThroughTheReplaceLeavesTheEarlierSaveWhole) {
    const std::string file = dir.path() + "/rep.htm";
    ASSERT_TRUE(frame->SaveHtml(file));
    const std::string page = readFile(file);
    put("kbx:a", "JPEG-A, drawn again");
    put("kbx:new", "JPEG-NEW");
    frame->loadedHtml += "<img src='kbx:new'>";
    const auto renameFile = ZEFA::WholeFileWriter::renameFile;
    // Every rename after the first fails: the first picture is replaced, the rest are not.
    static int renames = 0;
    renames = 0;
    ZEFA::WholeFileWriter::renameFile = [](const char* from, const char* to) {
        if (++renames == 1)
            return std::rename(from, to);
        errno = EROFS;
        return renames == 2 ? -1 : std::rename(from, to);
    };
    EXPECT_FALSE(frame->SaveHtml(file));
    EXPECT_NE(frame->saveFileError.find("Read-only file system"), std::string::npos) << frame->saveFileError;
    EXPECT_EQ(readFile(file), page);
    const std::string folder = dir.path() + "/rep.files/";
    EXPECT_EQ(readFile(folder + fileOf("kbx:a")), "JPEG-A");
    EXPECT_EQ(readFile(folder + fileOf("kbx:b c")), "JPEG-B");
    EXPECT_FALSE(std::filesystem::exists(folder + fileOf("kbx:new")));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 2);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
    renames = 0;
    EXPECT_FALSE(frame->SaveHtml(dir.path() + "/first.htm"));
    ZEFA::WholeFileWriter::renameFile = renameFile;
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/first.htm"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/first.files"));
}

TEST_F(FrameRepSave, APictureThatCannotBeWrittenFailsAndKeepsTheOldPage) {
    const std::string file = dir.path() + "/rep.htm";
    std::ofstream(file) << "old page";
    std::filesystem::create_directories(dir.path() + "/rep.files/" + fileOf("kbx:a"));
    EXPECT_FALSE(frame->SaveHtml(file));
    EXPECT_EQ(readFile(file), "old page");
    // A file in the folder's place fails as well.
    std::ofstream(dir.path() + "/other.files") << "x";
    EXPECT_FALSE(frame->SaveHtml(dir.path() + "/other.htm"));
}

// Links are resolved as a browser resolves them against the page: "#" starts a fragment, "?" a query,
// "%" an escape, and a quote ends the attribute.
TEST_F(FrameRepSave, LinksResolveToThePictureFilesWhateverTheNames) {
    const std::string longSource = "kbx:" + std::string(300, 'k');
    put(longSource, "LONG");
    // A colour as the step report's own templates write it.
    const std::string colour = "kbx: view=iso1 color.veh_border=#00FFFFFF scale=50%";
    put(colour, "COLOUR");
    frame->loadedHtml = " <img src=\"" + longSource + "\"><img src=\"kbx:a\"><img src='" + colour + "'>";
    const std::string cyrillic = "\xCE\xF2\xF7\xE5\xF2"; // windows-1251
    for (const std::string& base :
         {cyrillic, std::string("Client's plan #2 100% done?"), std::string("a&b\"c")}) {
        SCOPED_TRACE(base);
        const std::string utf8Name = ZEFA::cp1251ToUtf8(base).text;
        ASSERT_TRUE(frame->SaveHtml(dir.path() + "/" + base + ".htm"));
        const std::string pageFile = dir.path() + "/" + utf8Name + ".htm";
        const std::string page = readFile(pageFile);
        // Every link, read from its attribute and resolved against the page, names a picture beside it.
        const QRegularExpression source("src=(['\"])(.*?)\\1");
        int links = 0;
        for (auto match = source.globalMatch(QString::fromStdString(page)); match.hasNext(); ++links) {
            const QString link = match.next().captured(2);
            const QUrl resolved = QUrl::fromLocalFile(QString::fromStdString(pageFile)).resolved(QUrl(link));
            EXPECT_TRUE(resolved.fragment().isEmpty() && resolved.query().isEmpty()) << link.toStdString();
            const std::string path = resolved.toLocalFile().toStdString();
            EXPECT_TRUE(std::filesystem::is_regular_file(path)) << link.toStdString();
            EXPECT_LE(std::filesystem::path(path).filename().string().size(), 255u);
        }
        EXPECT_EQ(links, 3);
    }
}

TEST_F(FrameRepPictures, PrintsTheChosenPages) {
    std::string html;
    for (int i = 0; i < 400; ++i)
        html += "<p>line " + std::to_string(i) + "</p>";
    frame->report->result_text = html;
    frame->ShowReport();
    TempDir dir;
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(dir.path() + "/probe.pdf"));
    const int pages = frame->printerPageCount(printer);
    ASSERT_GE(pages, 3);
    QPrinter part(QPrinter::ScreenResolution);
    part.setOutputFormat(QPrinter::PdfFormat);
    part.setOutputFileName(QString::fromStdString(dir.path() + "/part.pdf"));
    EXPECT_EQ(frame->printPages(part, 2, 3), 2);
    QPrinter all(QPrinter::ScreenResolution);
    all.setOutputFormat(QPrinter::PdfFormat);
    all.setOutputFileName(QString::fromStdString(dir.path() + "/all.pdf"));
    EXPECT_EQ(frame->printPages(all, 0, 999999), pages);
}

// The pages of a PDF file: its page objects.
int pdfPages(const std::string& pdf) {
    int pages = 0;
    for (size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
        pages += pdf.compare(at, 12, "/Type /Pages") != 0;
    return pages;
}

TEST_F(FrameRepPictures, PrintsIntoAPdfFileChosenInTheDialogInColourAndAsManyPagesAsOffered) {
    std::string html = "<table><tr><td bgcolor='#C04040'>red crate</td></tr></table>";
    for (int i = 0; i < 400; ++i)
        html += "<p>line " + std::to_string(i) + "</p>";
    frame->report->result_text = html;
    frame->ShowReport();
    TempDir dir;
    const QString file = QString::fromStdString(dir.path() + "/report.pdf");
    int offered = 0;
    bool pdfOffered = false;
    QPrinter::ColorMode mode = QPrinter::GrayScale;
    // The user picks the PDF file in the printer list, names the file and prints.
    answerNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QPrintDialog*>(modal);
        if (!dialog)
            return;
        offered = dialog->maxPage();
        mode = dialog->printer()->colorMode();
        if (auto* printers = dialog->findChild<QComboBox*>("printers"))
            for (int i = 0; i < printers->count(); ++i)
                if (printers->itemText(i).contains("PDF")) {
                    printers->setCurrentIndex(i);
                    pdfOffered = true;
                }
        if (auto* name = dialog->findChild<QLineEdit*>("filename"))
            name->setText(file);
        dialog->accept();
    });
    frame->Print();
    EXPECT_TRUE(pdfOffered);
    EXPECT_EQ(mode, QPrinter::Color);
    const std::string pdf = readFile(file.toStdString());
    ASSERT_EQ(pdf.rfind("%PDF-", 0), 0u);
    EXPECT_GE(offered, 3);
    EXPECT_EQ(pdfPages(pdf), offered);
    EXPECT_TRUE(page.main.alerts.calls.empty());
}

// The text a printed page shows of its document: from its first line to its last.
QString textOn(QTextDocument& document, const QRectF& page) {
    QAbstractTextDocumentLayout& layout = *document.documentLayout();
    QTextCursor cursor(&document);
    cursor.setPosition(layout.hitTest(page.topLeft() + QPointF(1, 1), Qt::FuzzyHit));
    cursor.setPosition(layout.hitTest(page.bottomRight() - QPointF(1, 1), Qt::FuzzyHit),
                       QTextCursor::KeepAnchor);
    return cursor.selectedText();
}

// Printing takes the page as built, not the viewer's (which notes its broken words and cuts what it
// cannot hold), part by part: with parts of 16 KB every row of a page of 200 KB comes once and in order,
// the last on the last page, no note of the viewer's is printed, and the pages are numbered through the
// parts.
TEST_F(FrameRepPictures, AReportPrintsWholeFromThePageAsBuiltPartByPart) {
    std::string html = "<p>" + std::string(2 * longestShownRun, 'x') + "</p>\n";
    int rows = 0;
    while (html.size() < (200u << 10))
        html += "<p>Row " + std::to_string(rows++) + " of the items table</p>\n";
    frame->report->result_text = html;
    frame->ShowReport();
    const QString note = "Words longer than";
    ASSERT_TRUE(frame->htmlReport->toPlainText().startsWith(note));
    frame->printedPartBytes = 16u << 10;
    TempDir dir;
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(dir.path() + "/report.pdf"));
    std::vector<int> printed;
    int pages = 0;
    std::set<const QTextDocument*> parts;
    QString last;
    const QRegularExpression row("Row (\\d+) of");
    frame->forEachPrintedPage(printer, [&](QTextDocument& document, const QRectF& page) {
        ++pages;
        parts.insert(&document);
        last = textOn(document, page);
        EXPECT_FALSE(last.contains(note));
        for (const auto& match : row.globalMatch(last))
            printed.push_back(match.captured(1).toInt());
        return true;
    });
    EXPECT_GT(parts.size(), 10u);
    std::vector<int> expected(static_cast<size_t>(rows));
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_TRUE(printed == expected) << printed.size() << " rows printed of " << rows;
    EXPECT_TRUE(last.contains("Row " + QString::number(rows - 1) + " of the items table"));
    EXPECT_EQ(frame->printerPageCount(printer), pages);
    EXPECT_EQ(frame->printPages(printer, pages - 1, pages + 5), 2);
    EXPECT_EQ(pdfPages(readFile(dir.path() + "/report.pdf")), 2);
}

// The pictures of a PDF file: its image objects, JPEG or deflated 8-bit RGB, decoded.
std::vector<QImage> pdfImages(const std::string& pdf) {
    std::vector<QImage> images;
    for (size_t at = pdf.find("/Subtype /Image"); at != std::string::npos;
         at = pdf.find("/Subtype /Image", at + 1)) {
        const size_t open = pdf.rfind("<<", at);
        const size_t stream = pdf.find("stream", at);
        const size_t end = pdf.find("endstream", stream);
        if (open == std::string::npos || stream == std::string::npos || end == std::string::npos)
            continue;
        const std::string head = pdf.substr(open, stream - open);
        const auto number = [&head](const std::string& key) {
            const size_t found = head.find(key + " ");
            return found == std::string::npos ? 0 : std::atoi(head.c_str() + found + key.size() + 1);
        };
        const int width = number("/Width"), height = number("/Height");
        size_t data = stream + 6;
        data += pdf[data] == '\r';
        data += pdf[data] == '\n';
        const QByteArray bytes = QByteArray::fromStdString(pdf.substr(data, end - data));
        QImage image;
        if (head.find("/DCTDecode") != std::string::npos) {
            image = QImage::fromData(bytes, "JPEG");
        } else if (head.find("/FlateDecode") != std::string::npos &&
                   head.find("/DeviceRGB") != std::string::npos) {
            const qsizetype size = qsizetype(width) * height * 3;
            QByteArray sized(4, 0);
            qToBigEndian(static_cast<quint32>(size), sized.data());
            const QByteArray raw = qUncompress(sized + bytes);
            if (raw.size() == size)
                image = QImage(reinterpret_cast<const uchar*>(raw.constData()), width, height, width * 3,
                               QImage::Format_RGB888)
                            .copy();
        }
        if (image.isNull())
            image = QImage(width, height, QImage::Format_Invalid);
        images.push_back(image);
    }
    return images;
}

QByteArray jpegOf(int width, int height, QColor colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    image.save(&buffer, "JPEG", 95);
    return bytes;
}

// The printed pages show the pictures the preview shows: those of the picture store, at their size
// (which also decides the page count), and no file the preview does not show.
TEST_F(FrameRepPictures, PrintsThePicturesThePreviewShows) {
    TempDir dir;
    const QColor ochre(200, 140, 20);
    put("kbx:tall", jpegOf(100, 200, ochre).toStdString());
    QImage outside(30, 70, QImage::Format_RGB32);
    outside.fill(Qt::blue);
    const std::string outsideFile = dir.path() + "/outside.png";
    ASSERT_TRUE(outside.save(QString::fromStdString(outsideFile)));
    std::string html = "<p><img src=\"" + outsideFile + "\"></p>";
    // Each picture is 600 pixels high at this width: two do not fit on one page.
    for (int i = 0; i < 5; ++i)
        html += "<p><img src=\"kbx:tall\" width=\"300\"></p>";
    frame->report->result_text = html;
    frame->ShowReport();
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(dir.path() + "/report.pdf"));
    EXPECT_EQ(frame->printerPageCount(printer), 5);
    EXPECT_EQ(frame->printPages(printer, 0, 999999), 5);
    const std::string pdf = readFile(dir.path() + "/report.pdf");
    EXPECT_EQ(pdfPages(pdf), 5);
    int pictures = 0;
    for (const QImage& image : pdfImages(pdf)) {
        EXPECT_FALSE(image.width() == 30 && image.height() == 70) << "a file the preview does not show";
        if (image.width() != 100 || image.height() != 200)
            continue;
        ASSERT_FALSE(image.isNull());
        const QColor centre = image.pixelColor(50, 100);
        EXPECT_NEAR(centre.red(), ochre.red(), 8);
        EXPECT_NEAR(centre.green(), ochre.green(), 8);
        EXPECT_NEAR(centre.blue(), ochre.blue(), 8);
        ++pictures;
    }
    EXPECT_GE(pictures, 1);
}

TEST_F(FrameRepPictures, AFailedPrintIsReportedWithItsFile) {
    frame->report->result_text = "<p>plan</p>";
    frame->ShowReport();
    TempDir dir;
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setColorMode(QPrinter::Color);
    const std::string file = dir.path() + "/missing/report.pdf";
    printer.setOutputFileName(QString::fromStdString(file));
    EXPECT_FALSE(frame->printReported(printer, 0, 999999));
    ASSERT_EQ(page.main.alerts.calls.size(), 1u);
    EXPECT_EQ(page.main.alerts.calls[0].key, "print_error");
    EXPECT_EQ(page.main.alerts.calls[0].details, file);
    EXPECT_EQ(page.main.alerts.calls[0].buttons & 0xF0, alertErrorIcon);

    // A print that goes through says nothing, and leaves the printer's colours alone.
    printer.setOutputFileName(QString::fromStdString(dir.path() + "/report.pdf"));
    EXPECT_TRUE(frame->printReported(printer, 0, 999999));
    EXPECT_EQ(printer.colorMode(), QPrinter::Color);
    EXPECT_EQ(page.main.alerts.calls.size(), 1u);
}

// Printing and saving take the page as the report's parts are now: a page changed since it was shown is
// built again first, with the parts as ticked, and the output follows that build once; a stopped build
// or a closed page drops it; where no build can start, the page shown goes out.
TEST(FrameRepOutputCurrent, AChangedPageIsBuiltAgainBeforeItGoesOut) {
    ReportPage page;
    TFrameRep* frame = page.make();
    frame->Start();
    page.finish(psFinished, "<p>first</p>");
    std::vector<std::string> outputs;
    const auto output = [&] { outputs.push_back(frame->loadedHtml); };
    const auto starts = [&] { return page.progress->of("Start").size(); };
    frame->OutputCurrent(output);
    EXPECT_EQ(outputs, std::vector<std::string>{"<p>first</p>"});
    EXPECT_EQ(starts(), 1u);

    frame->treeReport->clickNodeControl(frame->NodeByID(tniInfo));
    frame->OutputCurrent(output);
    EXPECT_EQ(outputs.size(), 1u);
    ASSERT_EQ(starts(), 2u);
    ASSERT_TRUE(page.progress->report);
    EXPECT_FALSE(page.progress->report->inf->show);
    page.finish(psFinished, "<p>second</p>");
    ASSERT_TRUE(waitUntil([&] { return outputs.size() == 2; }));
    EXPECT_EQ(outputs.back(), "<p>second</p>");
    EXPECT_FALSE(frame->reportModified);
    QCoreApplication::processEvents();
    EXPECT_EQ(outputs.size(), 2u);

    // Stopped: nothing goes out, neither then nor after the next build.
    frame->MarkModified();
    frame->OutputCurrent(output);
    page.finish(psTerminated);
    frame->Start();
    page.finish(psFinished, "<p>third</p>");
    // Closed while building: the same.
    frame->MarkModified();
    frame->OutputCurrent(output);
    EXPECT_EQ(starts(), 5u);
    frame->Close();
    page.finish(psFinished, "<p>fourth</p>");
    QCoreApplication::processEvents();
    EXPECT_EQ(outputs.size(), 2u);

    // The result page runs again: no build can start, the page shown goes out.
    frame->MarkModified();
    page.solFrame->SetState(psRunning);
    frame->OutputCurrent(output);
    EXPECT_EQ(outputs.back(), "<p>fourth</p>");
    EXPECT_EQ(starts(), 5u);
}

TEST(FrameRepEndToEnd, TheWorkerBuildsAReportWithItsPictures) {
    ReportPage page(solvedLorryTask(), true);
    Ptr<Report> report(new Report);
    report->report = "<p>plan</p><img src=\"kbx:\" width=\"100\"><img src=\"kbx:proj=iso2\" width=\"100\">";
    TFrameRep* frame = page.make(report);
    frame->Start();
    ASSERT_TRUE(page.waitForBuild(60000));
    ASSERT_TRUE(frame->report);
    EXPECT_EQ(frame->pictureCache.size(), 2u);
    int shown = 0;
    for (const std::string& source : {std::string("kbx:"), std::string("kbx:proj=iso2")}) {
        QImage image;
        shown += frame->htmlReportImageRequest(source, image) && !image.isNull();
    }
    EXPECT_EQ(shown, 2);
    EXPECT_FALSE(frame->isHidden());
}

// The page draws its solution's steps while the worker builds the report; the report reads as one built
// over the solution itself.
TEST(FrameRepEndToEnd, ThePageReadsItsStepsWhileTheWorkerBuildsTheReport) {
    const auto tableReport = [] {
        Ptr<Report> report(new Report);
        report->stp->show = false;
        report->tab->show = true;
        report->steps_level = 2;
        return report;
    };
    ReportPage page(containerOf1000Boxes(), true);
    const Ptr<Solution> shown = page.solFrame->solution;
    TFrameRep* frame = page.make(tableReport());
    frame->Start();
    QElapsedTimer timer;
    timer.start();
    size_t read = 0;
    for (uint16_t dir = 0;
         frame->runState != psFinished && frame->runState != psTerminated && timer.elapsed() < 120000;
         ++dir) {
        for (const Ptr<PackResultElement>& element : *shown)
            for (const int8_t level : {-1, 0, 1, 2})
                read += element->steps(level, dir % 8).size();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    ASSERT_EQ(frame->runState, psFinished);
    EXPECT_GT(read, 0u);
    ASSERT_TRUE(frame->report);
    EXPECT_EQ(frame->report->sol.get(), shown.get());
    const Ptr<Report> direct = tableReport();
    direct->sol = shown;
    EXPECT_EQ(frame->report->result_text, direct->run());
}

// A build draws its pictures on frames the picture thread keeps for it; a build that ends before its last
// picture, cancelled or with its page gone, lets them go as a finished one does.
TEST(FrameRepEndToEnd, ABuildEndedEarlyLetsGoOfItsKeptFrames) {
    const auto keptFrames = [] {
        size_t frames = 0;
        ZEFA::KBX::PictureThread::run(
            [&frames] { frames = ZEFA::KBX::HeadlessGLContext::kept().boxFrames().size(); });
        return frames;
    };
    // Forty pictures of the container, from its 300th box on.
    const auto pictures = [] {
        Ptr<Report> report(new Report);
        report->stp->show = false;
        for (int i = 0; i < 40; ++i)
            report->report += "<img src=\"kbx:view=dia1 vehicle=0 step=" + std::to_string(300 + 10 * i) +
                              "\" width=300 height=300>";
        return report;
    };
    for (const bool pageGoes : {false, true}) {
        SCOPED_TRACE(pageGoes ? "the page goes" : "cancelled");
        auto page = std::make_unique<ReportPage>(containerOf1000Boxes(), true);
        TFrameRep* frame = page->make(pictures());
        frame->Start();
        ASSERT_TRUE(waitUntil([&] { return frame->pictureCache.size() >= 2; }, 60000));
        EXPECT_GT(keptFrames(), 0u);
        if (pageGoes) {
            page.reset();
        } else {
            auto* progress = dynamic_cast<TFrameThr*>(frame->progressWidget);
            ASSERT_TRUE(progress);
            progress->btnCancel->click();
            ASSERT_FALSE(page->waitForBuild(60000));
            EXPECT_EQ(frame->runState, psTerminated);
            EXPECT_LT(frame->pictureCache.size(), 40u);
        }
        EXPECT_EQ(keptFrames(), 0u);
    }
}

} // namespace
