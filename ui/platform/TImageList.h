#pragma once
// An image list: the pictures that actions, menus and texts refer to by index.

#include <QImage>
#include <QObject>
#include <vector>

class TImageList : public QObject {
    Q_OBJECT
public:
    explicit TImageList(QObject* parent = nullptr);

    int Count() const { return static_cast<int>(images_.size()); }
    void Add(const QImage& image) { images_.push_back(image); }
    // The picture at `index`; false when there is none.
    bool GetBitmap(int index, QImage& image) const;

private:
    std::vector<QImage> images_;
};
