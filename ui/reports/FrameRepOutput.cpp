// The report page's pictures (rendered once per key and build, answered to the viewer from the cache),
// printing and the export as an HTML page (UTF-8) with a folder of JPEG pictures.
#include "engine/reports/ReportPictures.h"
#include "framework/util/TextConverter.h"
#include "framework/util/WholeFile.h"
#include "ui/alert_form/ShowAlert.h"
#include "ui/platform/QtText.h"
#include "ui/platform/Views.h"
#include "ui/reports/FrameRep.h"
#include "ui/reports/HtmlPageEncoding.h"
#include "ui/reports/PrintPages.h"
#include "ui/reports/ShownPage.h"
#include "ui/sol_frame/FrameSol.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

using ZEFA::KBX::KBXPict;
using ZEFA::KBX::StepStyle;

namespace {

constexpr const char* kbxScheme = "kbx:";
constexpr int smallestSide = 500;
constexpr int largestSide = 4096;
constexpr size_t longestFileName = 255;

std::string toUtf8(const std::string& cp1251) {
    return ZEFA::cp1251ToUtf8(cp1251).text;
}

uint64_t fnv1a64(const std::string& text) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// A path as a link in an attribute: "%XX" for every byte outside ASCII, every control and each
// character that a URL or the quoted attribute would read otherwise ("#" a fragment, "?" a query, "%"
// an escape, a quote the attribute's end).
std::string linkPathOf(const std::string& utf8) {
    static const char digits[] = "0123456789ABCDEF";
    static constexpr std::string_view special = "%#? '\"<>&\\";
    std::string out;
    for (unsigned char c : utf8) {
        if (c > 0x20 && c < 0x7F && special.find(static_cast<char>(c)) == std::string_view::npos) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

// The picture's file name (UTF-8) for a key: "kbx-" key ".jpg", or, when that is too long for a file
// name, the key's first 200 bytes, "-" and its hash.
std::string pictureFileName(const std::string& key) {
    const std::string utf8 = toUtf8(key);
    std::string name = "kbx-" + utf8 + ".jpg";
    if (name.size() <= longestFileName)
        return name;
    size_t cut = std::min<size_t>(200, utf8.size());
    while (cut > 0 && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80)
        --cut;
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(fnv1a64(key)));
    return "kbx-" + utf8.substr(0, cut) + "-" + hash + ".jpg";
}

// The side of a picture asked for at width x height and scale: the larger side, at least 500, scaled;
// a scale that is not a finite positive number counts as 1; at most 4096.
int pictureSide(int32_t width, int32_t height, double scale) {
    long double side = std::max({width, height, smallestSide});
    if (!std::isfinite(scale) || scale <= 0)
        scale = 1;
    side = std::trunc(side * scale);
    return static_cast<int>(std::clamp<long double>(side, 1, largestSide));
}

bool hasBytes(const KBXPict& picture) {
    return picture.data && picture.size > 0;
}

// The size of a drawn picture, as the renderer wrote its JPEG stream.
QSize pictureSize(const KBXPict& picture) {
    return QSize(static_cast<int>(picture.width), static_cast<int>(picture.height));
}

constexpr QSize failedPictureSize(400, 300);

// What the viewer shows in place of a picture that could not be drawn: a short text and the reason.
QImage failedPictureImage(const std::string& reason) {
    QImage image(failedPictureSize, QImage::Format_RGB32);
    image.fill(QColor(0xF0, 0xF0, 0xF0));
    QPainter painter(&image);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
    QFont font = painter.font();
    font.setPixelSize(20);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(image.rect().adjusted(16, 16, -16, -16), Qt::AlignCenter | Qt::TextWordWrap,
                     QStringLiteral("No picture: ") + toQString(reason));
    return image;
}

// The printed pages of the document on the printer (its margins set), drawn at `scale`.
std::vector<QRectF> pagesOnPrinter(QTextDocument& document, QPrinter& printer, double scale) {
    document.documentLayout()->setPaintDevice(&printer);
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    return printedPages(document, page.width() / scale, page.height() / scale);
}

} // namespace

void TFrameRep::Picture(const std::string& source, int32_t width, int32_t height, StepStyle style,
                        double scale) {
    if (!view || !ownerFrame || !ZEFA::KBX::isReportPictureSource(source))
        return;
    view->setStepStyle(style);
    view->applyDescription(source.substr(4));
    const std::string key = makeReportImageName(source, style, 0, 0);
    if (pictureCache.count(key))
        return;
    // A failed render keeps its empty entry: the key is not tried again in this build.
    renderPicture(key, source, pictureSide(width, height, scale), style);
}

bool TFrameRep::renderPicture(const std::string& key, const std::string& source, int side, StepStyle style) {
    view->setStepStyle(style);
    view->applyDescription(source.substr(4));
    KBXPict& picture = pictureCache[key];
    std::string reason = ZEFA::KBX::renderViewToJpeg(view, side, side, &picture, 75, surfaceFactory);
    if (reason.empty() && hasBytes(picture)) {
        failedPictures.erase(key);
        return true;
    }
    if (reason.empty())
        reason = "the picture is empty";
    failedPictures[key] = FailedPicture{source, side, style, reason};
    qWarning("Report picture \"%s\": %s", toUtf8(source).c_str(), toUtf8(reason).c_str());
    return false;
}

std::string TFrameRep::fitPictureTags(const std::string& page) const {
    if (!report)
        return page;
    const StepStyle style = report->stepStyle();
    return ZEFA::KBX::fitPictureTags(page, [&](const std::string& source) {
        const auto found = pictureCache.find(makeReportImageName(source, style, 0, 0));
        if (found == pictureCache.end() || !hasBytes(found->second))
            return std::pair{0, 0};
        const QSize drawn = pictureSize(found->second);
        return std::pair{drawn.width(), drawn.height()};
    });
}

QSize TFrameRep::shownPictureSize(const std::string& source) const {
    if (!report || !ZEFA::KBX::isReportPictureSource(source))
        return QSize();
    const auto found = pictureCache.find(makeReportImageName(source, report->stepStyle(), 0, 0));
    if (found == pictureCache.end())
        return QSize();
    return hasBytes(found->second) ? pictureSize(found->second) : failedPictureSize;
}

bool TFrameRep::htmlReportImageRequest(const std::string& source, QImage& image) {
    if (!report || !ZEFA::KBX::isReportPictureSource(source))
        return false;
    const std::string key = makeReportImageName(source, report->stepStyle(), 0, 0);
    auto found = pictureCache.find(key);
    if (found == pictureCache.end())
        return false;
    if (!hasBytes(found->second)) {
        auto failed = failedPictures.find(key);
        image = failedPictureImage(failed == failedPictures.end() ? "the picture is empty"
                                                                  : failed->second.reason);
        return true;
    }
    image = QImage::fromData(found->second.data, found->second.size, "JPEG");
    return !image.isNull();
}

void TFrameRep::forEachPrintedPage(QPrinter& printer,
                                   const std::function<bool(QTextDocument&, const QRectF&)>& visit) {
    // Margins of `printMargin` cm, set before anything is drawn.
    const double margin = printMargin * 10;
    printer.setPageMargins(QMarginsF(margin, margin, margin, margin), QPageLayout::Millimeter);
    PrintedParts parts(loadedHtml, printedPartBytes);
    for (std::string part; parts.next(part);) {
        const std::unique_ptr<QTextDocument> document = htmlReport->documentOf(toQString(part));
        part = std::string(); // the part's text goes before its document is laid out
        for (const QRectF& page : pagesOnPrinter(*document, printer, printScale))
            if (!visit(*document, page))
                return;
    }
}

int TFrameRep::printerPageCount(QPrinter& printer) {
    int count = 0;
    forEachPrintedPage(printer, [&count](QTextDocument&, const QRectF&) { return ++count, true; });
    return count;
}

int TFrameRep::printPages(QPrinter& printer, int from, int to) {
    from = std::max(from, 1);
    if (from > to)
        return 0;
    QPainter painter;
    int number = 0;
    int printed = 0;
    bool failed = false;
    forEachPrintedPage(printer, [&](QTextDocument& document, const QRectF& body) {
        if (++number < from)
            return true;
        if (printed > 0) {
            failed = !printer.newPage();
        } else if (painter.begin(&printer)) {
            painter.scale(printScale, printScale);
        } else {
            failed = true;
        }
        if (failed)
            return false;
        painter.save();
        painter.translate(0, -body.top());
        document.drawContents(&painter, body);
        painter.restore();
        ++printed;
        return number < to;
    });
    // The output is complete only once the painter has ended (a file is written then).
    const bool ended = painter.isActive() && painter.end();
    return !failed && ended ? printed : 0;
}

void TFrameRep::Print() {
    QPrinter printer;
    // The items' colours are kept unless the user picks grayscale in the dialog.
    printer.setColorMode(QPrinter::Color);
    const int pages = std::max(printerPageCount(printer), 1);
    QPrintDialog dlgPrint(&printer, this);
    dlgPrint.setOption(QAbstractPrintDialog::PrintPageRange, true);
    // Printing into a PDF file, also where no printer is installed.
    dlgPrint.setOption(QAbstractPrintDialog::PrintToFile, true);
    dlgPrint.setMinMax(1, pages);
    dlgPrint.setFromTo(1, pages);
    if (dlgPrint.exec() != QDialog::Accepted)
        return;
    if (dlgPrint.printRange() == QAbstractPrintDialog::PageRange)
        printReported(printer, dlgPrint.fromPage(), dlgPrint.toPage());
    else
        printReported(printer, 0, 999999);
}

bool TFrameRep::printReported(QPrinter& printer, int from, int to) {
    if (printPages(printer, from, to) > 0)
        return true;
    const QString target =
        printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
    ShowProgramAlert("print_error", "The report could not be printed.", alertOk | alertErrorIcon,
                     fromQString(target));
    return false;
}

bool TFrameRep::SaveHtml(const std::string& fileName) {
    saveError.clear();
    saveFileError.clear();
    if (!report || loadedHtml.empty())
        return true;
    const std::string& page = loadedHtml;
    const size_t slash = fileName.find_last_of("/\\");
    const std::string folder = slash == std::string::npos ? std::string() : fileName.substr(0, slash + 1);
    std::string base = fileName.substr(folder.size());
    if (const size_t dot = base.rfind('.'); dot != std::string::npos)
        base.resize(dot);
    const std::filesystem::path pagePath(toUtf8(fileName));
    const std::filesystem::path pictureFolder(toUtf8(folder + base + ".files"));
    const StepStyle style = report->stepStyle();

    // The links to rewrite, every missing picture drawn again before anything is written.
    struct Link {
        size_t at;
        size_t end;
        const std::string* key;
    };
    std::vector<Link> links;
    for (size_t at = page.find(kbxScheme, 1); at != std::string::npos; at = page.find(kbxScheme, at + 1)) {
        const char quote = page[at - 1];
        const size_t end = page.find(quote, at);
        if (end == std::string::npos)
            continue;
        auto found = pictureCache.find(makeReportImageName(page.substr(at, end - at), style, 0, 0));
        if (found == pictureCache.end())
            continue;
        if (!hasBytes(found->second) && !renderAgain(found->first, page.substr(at, end - at)))
            return false;
        links.push_back({at, end, &found->first});
    }

    // Only now is the folder made (an existing one is taken again; anything else of that name fails).
    std::error_code error;
    const bool folderExisted = std::filesystem::exists(pictureFolder, error);
    if (folderExisted ? !std::filesystem::is_directory(pictureFolder, error)
                      : !std::filesystem::create_directories(pictureFolder, error)) {
        saveFileError = "cannot make the folder \"" + folder + base + ".files\"" + ": " +
                        (error ? error.message() : std::string("it is no folder"));
        return false;
    }
    // Every file goes to a temporary of its own; the old page and pictures are replaced only when all of
    // them are on the disk, and all together or none, so a failure leaves them as they were.
    std::vector<std::unique_ptr<ZEFA::WholeFileWriter>> files;
    const auto stage = [this, &files](const std::filesystem::path& path, std::string_view bytes) {
        auto file = std::make_unique<ZEFA::WholeFileWriter>(path.string());
        if (!file->open(&saveFileError))
            return false;
        file->stream().write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!file->finish(&saveFileError))
            return false;
        files.push_back(std::move(file));
        return true;
    };
    const std::string linkBase = linkPathOf(toUtf8(base)) + ".files/";
    std::string out;
    out.reserve(page.size());
    size_t done = 0;
    std::set<std::string> staged;
    bool complete = true;
    for (const Link& link : links) {
        const std::string name = pictureFileName(*link.key);
        const KBXPict& picture = pictureCache.at(*link.key);
        if (staged.insert(name).second &&
            !stage(pictureFolder / name, std::string_view(reinterpret_cast<const char*>(picture.data),
                                                          static_cast<size_t>(picture.size)))) {
            complete = false;
            break;
        }
        out.append(page, done, link.at - done);
        out += linkBase + linkPathOf(name);
        done = link.end;
    }
    out.append(page, done, std::string::npos);
    // The page as a browser reads it: UTF-8, declared so.
    if (!complete || !stage(pagePath, utf8HtmlPage(out))) {
        files.clear(); // the temporaries go
        if (!folderExisted)
            std::filesystem::remove(pictureFolder, error);
        return false;
    }
    // The page last: it links the pictures.
    std::vector<ZEFA::WholeFileWriter*> together;
    for (const auto& file : files)
        together.push_back(file.get());
    if (ZEFA::WholeFileWriter::commitAll(together, &saveFileError))
        return true;
    if (!folderExisted)
        std::filesystem::remove(pictureFolder, error);
    return false;
}

bool TFrameRep::renderAgain(const std::string& key, const std::string& source) {
    auto failed = failedPictures.find(key);
    const int side = failed == failedPictures.end() ? smallestSide : failed->second.side;
    if (view && renderPicture(key, source, side, report->stepStyle()))
        return true;
    failed = failedPictures.find(key);
    const std::string reason = failed == failedPictures.end() ? "no view to draw it" : failed->second.reason;
    saveError = "The picture \"" + source + "\" of the report cannot be drawn: " + reason;
    return false;
}
