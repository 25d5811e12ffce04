/*
 * Holds pictures by index, fills them from a folder and looks them up with a fallback. loadFolder
 * stores through setPicture, which can leave null places; GetBitmap treats these like an index out
 * of range, and pictureOf then gives the placeholder. One static pointer names the list used when
 * none is given.
 */
#include "ui/platform/TImageList.h"

#include "framework/util/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>

namespace {

// Not owned: the list must outlive its use here, or null be set before it goes.
const TImageList* programList = nullptr;

// A light frame of the list's picture size, for an index without a picture.
QImage placeholderPicture() {
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(QColor(0x9a, 0x9a, 0x9a));
    painter.setBrush(QColor(0xe8, 0xe8, 0xe8));
    // The one-pixel outline covers 2 to 13, leaving two of the 16 pixels free on each side.
    painter.drawRect(2, 2, 11, 11);
    return image;
}

} // namespace

TImageList::TImageList(QObject* parent) : QObject(parent) {}

bool TImageList::GetBitmap(int index, QImage& image) const {
    if (index < 0 || index >= Count() || images_[static_cast<size_t>(index)].isNull())
        return false;
    image = images_[static_cast<size_t>(index)];
    return true;
}

void TImageList::setPicture(int index, const QImage& image) {
    if (index < 0)
        return;
    // Index 5 in an empty list grows it to 6, with places 0 to 4 null.
    if (index >= Count())
        images_.resize(static_cast<size_t>(index) + 1);
    images_[static_cast<size_t>(index)] = image;
}

int TImageList::loadFolder(const std::string& folder) {
    static const QRegularExpression pictureName("^([0-9]{4})\\.png$");
    const QDir dir(QFile::decodeName(QByteArray::fromStdString(folder)));
    int loaded = 0;
    for (const QString& file : dir.entryList({"*.png"}, QDir::Files, QDir::Name)) {
        const QRegularExpressionMatch match = pictureName.match(file);
        QImage image;
        std::string bytes;
        // The name is tested before the file is read: "0012.png" goes to index 12, "12.png" is
        // skipped.
        if (!match.hasMatch() ||
            !ZEFA::readRegularFile(QFile::encodeName(dir.filePath(file)).toStdString(), bytes) ||
            !image.loadFromData(QByteArray::fromStdString(bytes), "PNG"))
            continue;
        setPicture(match.captured(1).toInt(), image);
        ++loaded;
    }
    return loaded;
}

const TImageList* TImageList::mainList() {
    return programList;
}

void TImageList::setMainList(const TImageList* list) {
    programList = list;
}

QImage TImageList::pictureOf(const TImageList* list, int index) {
    if (!list)
        list = programList;
    QImage image;
    // A given list that lacks the picture does not fall back to the program's.
    if (list && list->GetBitmap(index, image))
        return image;
    static const QImage placeholder = placeholderPicture();
    return placeholder;
}

QIcon TImageList::iconOf(int index) {
    return QIcon(QPixmap::fromImage(pictureOf(nullptr, index)));
}
