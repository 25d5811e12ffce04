#include "ui/platform/TImageList.h"

TImageList::TImageList(QObject* parent) : QObject(parent) {}

bool TImageList::GetBitmap(int index, QImage& image) const {
    if (index < 0 || index >= Count() || images_[static_cast<size_t>(index)].isNull())
        return false;
    image = images_[static_cast<size_t>(index)];
    return true;
}
