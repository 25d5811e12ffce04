// Pictures of known size: laid out without decoding them, sized as the document's own handler sizes
// pictures on the screen and on a printer, decoded only where drawn and kept within their budget; other
// pictures stay with the document's handler.
#include "ui/platform/LazyPictures.h"
#include "ui/platform/Views.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>
#include <map>

namespace {

QImage filled(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Pictures "p:N" of 40 x 30 pixels, each decoded into its own colour; the decodes are counted.
struct Pictures {
    QSize size{40, 30};
    std::map<QString, int> decodes;

    LazyPictureHandler::SizeOf sizeOf() {
        return [this](const QString& name) { return name.startsWith("p:") ? size : QSize(); };
    }
    LazyPictureHandler::Decode decode() {
        return [this](const QString& name) {
            ++decodes[name];
            return filled(size, QColor::fromHsv(name.mid(2).toInt() * 7 % 360, 200, 200));
        };
    }
    int total() const {
        int sum = 0;
        for (const auto& [name, count] : decodes)
            sum += count;
        return sum;
    }
};

// The size of the first line's one picture, laid out for the device (none: the screen).
QSizeF laidOut(QTextDocument& document, const QString& html, QPaintDevice* device) {
    document.documentLayout()->setPaintDevice(device);
    document.setHtml(html);
    document.setTextWidth(10000);
    const QTextLine line = document.firstBlock().layout()->lineAt(0);
    return QSizeF(line.naturalTextWidth(), line.height());
}

} // namespace

TEST(LazyPicturesTest, SizesAreThoseOfTheDocumentsOwnHandler) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString tags[] = {"width=50 height=20", "width=80", "height=90", ""};
    Pictures pictures;
    for (QPaintDevice* device : {static_cast<QPaintDevice*>(nullptr), static_cast<QPaintDevice*>(&printer)})
        for (const QString& tag : tags) {
            // The document's handler with the picture at hand, against the size alone.
            QTextDocument own;
            own.addResource(QTextDocument::ImageResource, QUrl("p:1"), filled(pictures.size, Qt::red));
            const QString html = "<img src=\"p:1\" " + tag + ">";
            const QSizeF expected = laidOut(own, html, device);
            QTextDocument lazy;
            LazyPictureHandler handler(pictures.sizeOf(), pictures.decode());
            handler.install(&lazy);
            EXPECT_EQ(laidOut(lazy, html, device), expected)
                << tag.toStdString() << (device ? " printed" : "");
        }
    EXPECT_EQ(pictures.total(), 0);
}

TEST(LazyPicturesTest, PicturesAreDecodedWhereDrawnWithinTheBudget) {
    Pictures pictures;
    const size_t one = static_cast<size_t>(filled(pictures.size, Qt::red).sizeInBytes());
    LazyPictureHandler handler(pictures.sizeOf(), pictures.decode(), nullptr, 5 * one);
    QTextDocument document;
    handler.install(&document);
    handler.install(&document);
    QString html;
    for (int i = 0; i < 20; ++i)
        html += QString("<p><img src=\"p:%1\"></p>").arg(i);
    document.setHtml(html + "<p><img src=\"other\"></p>");
    document.setTextWidth(200);
    const QSizeF page = document.documentLayout()->documentSize();
    EXPECT_EQ(pictures.total(), 0);

    // All of it drawn, in order: each once, the last five kept.
    QImage sheet(page.toSize(), QImage::Format_RGB32);
    sheet.fill(Qt::white);
    {
        QPainter painter(&sheet);
        document.drawContents(&painter);
    }
    EXPECT_EQ(pictures.total(), 20);
    EXPECT_EQ(handler.decodedBytes(), 5 * one);
    // Each picture drawn whole in its own colour.
    int ofTheFirst = 0;
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x)
            ofTheFirst += sheet.pixel(x, y) == QColor::fromHsv(0, 200, 200).rgb();
    EXPECT_EQ(ofTheFirst, 40 * 30);
    const QRectF first = document.documentLayout()->blockBoundingRect(document.firstBlock());

    // Drawing only the top decodes the first pictures again; the last ones are still at hand.
    {
        QPainter painter(&sheet);
        document.drawContents(&painter, QRectF(0, 0, page.width(), first.bottom()));
    }
    EXPECT_EQ(pictures.decodes["p:0"], 2);
    EXPECT_EQ(pictures.decodes["p:19"], 1);
    EXPECT_LE(handler.decodedBytes(), 5 * one);
    handler.forget();
    EXPECT_EQ(handler.decodedBytes(), 0u);
}

TEST(LazyPicturesTest, TheViewerAsksOnlyForThePicturesItShowsAndItsPrintedPagesToo) {
    THTMLViewer viewer;
    Pictures pictures;
    std::map<std::string, int> asked;
    viewer.OnPictureSize = [&pictures](const std::string& source) {
        return pictures.sizeOf()(QString::fromStdString(source));
    };
    viewer.OnImageRequest = [&](const std::string& source, QImage& image) {
        ++asked[source];
        image = pictures.decode()(QString::fromStdString(source));
        return true;
    };
    QString html;
    for (int i = 0; i < 200; ++i)
        html += QString("<p><img src=\"p:%1\" width=40 height=30></p>").arg(i);
    viewer.resize(300, 200);
    viewer.show();
    viewer.LoadFromString(html);
    viewer.document()->documentLayout()->documentSize();
    EXPECT_TRUE(asked.empty());
    viewer.grab();
    EXPECT_FALSE(asked.empty());
    EXPECT_LT(asked.size(), 10u);
    EXPECT_EQ(asked.count("p:199"), 0u);
    viewer.verticalScrollBar()->setValue(viewer.verticalScrollBar()->maximum());
    viewer.grab();
    EXPECT_EQ(asked.count("p:199"), 1u);

    // A page laid out for a printer as the viewer lays out its own lays out without decoding too.
    asked.clear();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const std::unique_ptr<QTextDocument> copy = viewer.documentOf(html);
    copy->documentLayout()->setPaintDevice(&printer);
    copy->setPageSize(printer.pageRect(QPrinter::DevicePixel).size());
    EXPECT_GT(copy->pageCount(), 1);
    EXPECT_TRUE(asked.empty());
}
