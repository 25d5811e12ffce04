#pragma once
// An image list: the pictures that actions, menus and texts refer to by index. The main window's list is
// the program's: cell and caption texts find their "idx:N" pictures there.

#include <QIcon>
#include <QImage>
#include <QObject>
#include <string>
#include <vector>

class TImageList : public QObject {
    Q_OBJECT
public:
    explicit TImageList(QObject* parent = nullptr);

    int Count() const { return static_cast<int>(images_.size()); }
    void Add(const QImage& image) { images_.push_back(image); }
    // Puts `image` at `index`, the list growing with empty places up to it.
    void setPicture(int index, const QImage& image);
    // Reads the pictures "NNNN.png" of `folder`, each at the index its name gives; answers how many.
    int loadFolder(const std::string& folder);
    // The picture at `index`; false when there is none.
    bool GetBitmap(int index, QImage& image) const;

    // The program's list (the main window's), or null before it is set.
    static const TImageList* mainList();
    static void setMainList(const TImageList* list);
    // The picture at `index` of `list` (the program's when null), or a neutral placeholder.
    static QImage pictureOf(const TImageList* list, int index);
    // The program's picture at `index` as an icon.
    static QIcon iconOf(int index);

private:
    std::vector<QImage> images_;
};
