#pragma once
// The database pane's drag object: the dragged vehicle information and a serial of its own. The drag
// data names the serial and the process, never an address, so a drop can be matched to the object.

#include "framework/object/Ptr.h"
#include "framework/object/Root.h"

#include <QObject>
#include <cstdint>

class QMimeData;

class TDragForGridObject : public QObject {
public:
    explicit TDragForGridObject(ZEFA::Ptr<ZEFA::Root> root);

    static constexpr const char* mimeType = "application/x-quobel-drag-object";

    // New drag data naming this object in this process.
    QMimeData* dragData() const;
    // Whether the data names this object in this process.
    bool isNamedBy(const QMimeData* data) const;

    ZEFA::Ptr<ZEFA::Root> Root;
    const uint32_t serial;
};
