/*
 * Turns a resource name into a file path, checks that the path lies inside the folder, and only
 * then reads it. Both sides of the check are canonical paths, so links and ".." are resolved
 * before they are compared. Each failure on the way ends in the same non-null refusal.
 */
#include "ui/platform/FolderResources.h"

#include "framework/util/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTextDocument>

FolderResources::FolderResources(const QString& folder) {
    setFolder(folder);
}

void FolderResources::setFolder(const QString& folder) {
    // The canonical path of a missing folder is empty, which later refuses every name.
    folder_ = folder.isEmpty() ? QString() : QFileInfo(folder).canonicalFilePath();
}

QString FolderResources::fileInside(const QString& folder, const QString& path) {
    const QString root = folder.isEmpty() ? QString() : QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty() || path.isEmpty())
        return {};
    const QString file = QFileInfo(QDir(root).absoluteFilePath(path)).canonicalFilePath();
    // The added slash keeps a sibling out: with the root "/data/page", the file
    // "/data/page2/a.png" does not match.
    if (file.isEmpty() || !file.startsWith(root + "/") || !QFileInfo(file).isFile())
        return {};
    return file;
}

QString FolderResources::fileOf(const QUrl& name, const QUrl& page) const {
    if (folder_.isEmpty() || !name.isValid())
        return {};
    QString path;
    if (name.isLocalFile())
        path = name.toLocalFile();
    else if (name.scheme().isEmpty() && name.host().isEmpty())
        path = name.path(QUrl::FullyDecoded);
    else
        return {};
    // A page in a subfolder finds its neighbours this way; the result must still pass the folder
    // check below.
    if (QDir::isRelativePath(path) && page.isLocalFile())
        path = QFileInfo(page.toLocalFile()).dir().absoluteFilePath(path);
    return fileInside(folder_, path);
}

QVariant FolderResources::load(int type, const QUrl& name, const QUrl& page) const {
    const QString path = fileOf(name, page);
    std::string read;
    if (path.isEmpty() || !ZEFA::readRegularFile(QFile::encodeName(path).toStdString(), read))
        return refused(type);
    const QByteArray bytes = QByteArray::fromStdString(read);
    if (type != QTextDocument::ImageResource)
        return bytes;
    QImage image;
    // Bytes that do not decode would leave a null image, so they are answered with the refusal's
    // pixel.
    if (!image.loadFromData(bytes))
        return refused(type);
    return image;
}

QVariant FolderResources::refused(int type) {
    if (type == QTextDocument::ImageResource) {
        QImage nothing(1, 1, QImage::Format_ARGB32);
        nothing.fill(Qt::transparent);
        return nothing;
    }
    return QString();
}
