#pragma once
// The pictures of a page whose sizes are known before they are decoded (a report's drawn pictures, kept
// compressed): laid out by their size and decoded only to be drawn, the pictures drawn last kept decoded
// within a budget of bytes, so a page of thousands of pictures holds about what it shows. Any other
// picture goes to the document's own handler, as before.

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QTextObjectInterface>
#include <cstddef>
#include <functional>
#include <list>
#include <unordered_map>

class QAbstractTextDocumentLayout;

class LazyPictureHandler : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    // The size of a picture of the name, in pixels; an empty size leaves the picture to the document.
    using SizeOf = std::function<QSize(const QString& name)>;
    // The picture decoded; a null image draws nothing.
    using Decode = std::function<QImage(const QString& name)>;

    static constexpr size_t defaultBudget = 64u << 20;

    LazyPictureHandler(SizeOf sizeOf, Decode decode, QObject* parent = nullptr,
                       size_t budget = defaultBudget);

    // Takes the pictures of the document over (again after its layout changed; a second call is none).
    void install(QTextDocument* document);
    // Forgets the decoded pictures: the names may stand for other pictures now.
    void forget();
    // The bytes of the pictures kept decoded.
    size_t decodedBytes() const { return decodedBytes_; }

    QSizeF intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int position,
                    const QTextFormat& format) override;

private:
    // The document layout's handler that this one stands in front of.
    QTextObjectInterface* before(QTextDocument* document) const;
    // The decoded picture, made the newest; older ones go past the budget.
    QImage decoded(const QString& name);

    SizeOf sizeOf_;
    Decode decode_;
    size_t budget_;
    // Per document layout, the handler it had.
    std::unordered_map<const QAbstractTextDocumentLayout*, QPointer<QObject>> before_;
    // Decoded pictures, newest first, and where each name stands.
    struct Decoded {
        QString name;
        QImage image;
    };
    std::list<Decoded> decodedList_;
    std::unordered_map<QString, std::list<Decoded>::iterator> decodedAt_;
    size_t decodedBytes_ = 0;
};
