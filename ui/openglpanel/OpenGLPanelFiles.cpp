// The panel's files and printing: BMP textures in, the panel's picture out to a BMP file or a printer.
#include "framework/util/RegularFile.h"
#include "framework/util/WholeFile.h"
#include "ui/openglpanel/OpenGLPanel.h"

#include <GL/gl.h>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <cstring>

// The caller owns the returned texture; null means that the file could not be read or decoded.
BMPTexture* TOpenGLPanel::LoadBMPTexture(const std::string& fileName, bool alpha) {
    std::string bytes;
    if (!ZEFA::readRegularFile(fileName, bytes))
        return nullptr;
    QImage picture = QImage::fromData(QByteArray::fromStdString(bytes));
    if (picture.isNull())
        return nullptr;
    // Fixes the byte order in memory as R, G, B and, with alpha, A, to match the GL format set
    // below.
    picture = picture.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    auto* texture = new BMPTexture;
    texture->components = alpha ? 4 : 3;
    texture->width = picture.width();
    texture->height = picture.height();
    texture->format = alpha ? GL_RGBA : GL_RGB;
    texture->type = GL_UNSIGNED_BYTE;
    // Rows are packed without padding. An RGB picture 3 pixels wide has 9 bytes a row here but 12
    // in the QImage, so rows are copied one by one, and an upload of such widths needs
    // GL_UNPACK_ALIGNMENT 1.
    const size_t rowBytes = static_cast<size_t>(texture->width) * texture->components;
    texture->pixels.resize(rowBytes * texture->height);
    for (int r = 0; r < texture->height; ++r)
        std::memcpy(texture->pixels.data() + r * rowBytes, picture.constScanLine(texture->height - 1 - r),
                    rowBytes);
    return texture;
}

bool TOpenGLPanel::SaveOpenGLPanelToFile(const std::string& fileName) {
    const QImage picture = grabPicture();
    if (picture.isNull())
        return false;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The picture is encoded in memory first, so a failed encoding never touches the file. RGB888
    // drops the alpha channel.
    if (!picture.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP"))
        return false;
    return ZEFA::writeWholeFile(fileName,
                                std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

void TOpenGLPanel::PrintOpenGLPanel() {
    QPrinter printer(QPrinter::HighResolution);
    PrintOpenGLPanel(printer);
}

void TOpenGLPanel::PrintOpenGLPanel(QPrinter& printer) {
    raise();
    const QImage picture = grabPicture();
    if (picture.isNull()) {
        reportOpenGLPanelFailure("Print: Malloc Error");
        return;
    }
    // With the full page the origin is the paper's corner, so printRectangle's margin counts from
    // the paper edge. It must be set before the page size is read.
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    // PixelsPerInch goes in by reference, so a value below 1 is stored as 96 in the panel when
    // scaling is proportional.
    const QRect target = printRectangle(PrintScale, picture.size(), PixelsPerInch,
                                        QSize(printer.logicalDpiX(), printer.logicalDpiY()),
                                        QSize(printer.width(), printer.height()));
    painter.drawImage(target, picture);
    painter.end();
}
