/*
 * Stands in for a document layout's image handler, so that pictures of known size are laid out
 * without being decoded. Layout asks intrinsicSize, which needs only the size callback; painting
 * asks drawObject, which decodes through a cache ordered by last use. Pictures with an empty known
 * size go to the handler that was there before, so install must run before layout and painting can
 * use this one.
 */
#include "ui/platform/LazyPictures.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTextDocument>
#include <QTextFormat>

namespace {

// The resolution pictures are made for, as the document's own handler takes it: 96 where the
// application asks for it, else the primary screen's.
qreal picturesScreenDpi() {
    if (QCoreApplication::testAttribute(Qt::AA_Use96Dpi))
        return 96;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchY()) : 100;
}

size_t decodedBytesOf(const QImage& image) {
    return static_cast<size_t>(image.sizeInBytes());
}

} // namespace

LazyPictureHandler::LazyPictureHandler(SizeOf sizeOf, Decode decode, QObject* parent, size_t budget)
    : QObject(parent), sizeOf_(std::move(sizeOf)), decode_(std::move(decode)), budget_(budget) {}

void LazyPictureHandler::install(QTextDocument* document) {
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    QTextObjectInterface* current = layout->handlerForObject(QTextFormat::ImageObject);
    // Recording itself as the earlier handler would make the calls passed on to it recurse without
    // end.
    if (current == this)
        return;
    before_[layout] = dynamic_cast<QObject*>(current);
    layout->registerHandler(QTextFormat::ImageObject, this);
    // The key is a bare pointer, so the entry must go with its layout: a later layout could get
    // the same address.
    connect(layout, &QObject::destroyed, this, [this, layout] { before_.erase(layout); });
}

void LazyPictureHandler::forget() {
    // The list, the map of iterators into it and the byte count describe the same pictures and
    // must be reset together.
    decodedList_.clear();
    decodedAt_.clear();
    decodedBytes_ = 0;
}

QTextObjectInterface* LazyPictureHandler::before(QTextDocument* document) const {
    const auto found = before_.find(document->documentLayout());
    return found == before_.end() ? nullptr : qobject_cast<QTextObjectInterface*>(found->second.data());
}

QSizeF LazyPictureHandler::intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) {
    const QTextImageFormat picture = format.toImageFormat();
    const QSize known = sizeOf_(picture.name());
    if (known.isEmpty()) {
        QTextObjectInterface* other = before(document);
        return other ? other->intrinsicSize(document, position, format) : QSizeF();
    }
    // As the document's own handler sizes a picture: the tag's width and height, a missing one after the
    // picture's ratio, scaled from the screen's resolution to that of the device laid out for.
    const bool hasWidth = picture.hasProperty(QTextFormat::ImageWidth);
    const bool hasHeight = picture.hasProperty(QTextFormat::ImageHeight);
    QSize size(qRound(picture.width()), qRound(picture.height()));
    // For a picture of 200 by 100, a tag with only width 50 gives height 25; a tag with neither
    // gives 200 by 100.
    if (!hasWidth)
        size.setWidth(hasHeight ? qRound(size.height() * (known.width() / qreal(known.height())))
                                : known.width());
    if (!hasHeight)
        size.setHeight(hasWidth ? qRound(size.width() * (known.height() / qreal(known.width())))
                                : known.height());
    if (const QPaintDevice* device = document->documentLayout()->paintDevice())
        size *= device->logicalDpiY() / picturesScreenDpi();
    return size;
}

void LazyPictureHandler::drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document,
                                    int position, const QTextFormat& format) {
    const QString name = format.toImageFormat().name();
    // The same test as in intrinsicSize, so one handler both sizes and draws a picture.
    if (sizeOf_(name).isEmpty()) {
        if (QTextObjectInterface* other = before(document))
            other->drawObject(painter, rect, document, position, format);
        return;
    }
    const QImage image = decoded(name);
    if (!image.isNull())
        painter->drawPixmap(rect, QPixmap::fromImage(image), QRectF(image.rect()));
}

QImage LazyPictureHandler::decoded(const QString& name) {
    if (const auto found = decodedAt_.find(name); found != decodedAt_.end()) {
        // Splicing moves the entry to the front without invalidating iterators, so the map stays
        // right.
        decodedList_.splice(decodedList_.begin(), decodedList_, found->second);
        return found->second->image;
    }
    QImage image = decode_(name);
    // A failed decode is not kept, so the next draw tries again.
    if (image.isNull())
        return image;
    decodedList_.push_front({name, image});
    decodedAt_[name] = decodedList_.begin();
    decodedBytes_ += decodedBytesOf(image);
    // The newest stays, even alone past the budget: it is being drawn.
    while (decodedBytes_ > budget_ && decodedList_.size() > 1) {
        // The bytes and the map entry are read from the last element, so both go before it is
        // popped. With a budget of 64 MB, adding 30 to an older 40 drops the 40.
        decodedBytes_ -= decodedBytesOf(decodedList_.back().image);
        decodedAt_.erase(decodedList_.back().name);
        decodedList_.pop_back();
    }
    return image;
}
