#pragma once
// The one rule for viewers that serve a page's resources (pictures, style sheets, linked pages) from a
// folder: a resource is read only when it names a file inside the folder, after links and ".." are
// resolved; any other name is refused. A viewer without a folder reads no file at all. A refusal
// answers a value of the resource's kind, since the text document reads a file itself after a null
// answer, and loads a picture by its name after a null image.

#include <QString>
#include <QUrl>
#include <QVariant>

class FolderResources {
public:
    explicit FolderResources(const QString& folder = QString());
    // The folder is taken as its canonical path; a missing one reads nothing.
    void setFolder(const QString& folder);
    const QString& folder() const { return folder_; }

    // The canonical path of `path` (relative ones count from the folder) when it is a file inside the
    // folder; empty otherwise.
    static QString fileInside(const QString& folder, const QString& path);
    // The file a resource name stands for inside the folder, empty when none. Relative names count from
    // the shown page when it is a local file, else from the folder; only plain paths and file URLs
    // name files.
    QString fileOf(const QUrl& name, const QUrl& page = QUrl()) const;
    // The resource read from its file inside the folder (a picture decoded), else the refusal.
    QVariant load(int type, const QUrl& name, const QUrl& page = QUrl()) const;
    // An answer that reads nothing: a transparent picture of one pixel for a picture, an empty text
    // for anything else.
    static QVariant refused(int type);

private:
    QString folder_;
};
