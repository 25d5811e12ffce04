/*
 * Numbers the drag objects of a process and writes the process id and that number into the drag
 * data as text, so a drop is matched by parsing both numbers back and comparing them.
 */
#include "ui/main/TDragForGridObject.h"

#include <QCoreApplication>
#include <QMimeData>

namespace {

uint32_t nextSerial() {
    static uint32_t serials = 0;
    return ++serials;
}

} // namespace

TDragForGridObject::TDragForGridObject(ZEFA::Ptr<ZEFA::Root> root)
    : Root(std::move(root)), serial(nextSerial()) {}

QMimeData* TDragForGridObject::dragData() const {
    auto* data = new QMimeData;
    data->setData(mimeType,
                  QByteArray::number(QCoreApplication::applicationPid()) + ':' + QByteArray::number(serial));
    return data;
}

bool TDragForGridObject::isNamedBy(const QMimeData* data) const {
    if (!data || !data->hasFormat(mimeType))
        return false;
    const QList<QByteArray> parts = data->data(mimeType).split(':');
    // Text such as "812:3" gives two parts; a different count, or a part that is no number, is
    // refused.
    if (parts.size() != 2)
        return false;
    bool pidOk = false;
    bool serialOk = false;
    const qint64 pid = parts[0].toLongLong(&pidOk);
    const uint32_t named = parts[1].toUInt(&serialOk);
    return pidOk && serialOk && pid == QCoreApplication::applicationPid() && named == serial;
}
