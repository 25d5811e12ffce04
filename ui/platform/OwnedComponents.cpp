/*
 * Collects an owner's descendants depth first, a parent before its children; a null owner gives an
 * empty list.
 */
#include "ui/platform/OwnedComponents.h"

#include <QWidget>

namespace {

void collectOwned(QObject* parent, std::vector<QObject*>& out) {
    for (QObject* child : parent->children()) {
        if (child->isWidgetType() && static_cast<QWidget*>(child)->isWindow())
            continue;
        out.push_back(child);
        // Tested by class name, so a class derived from TFrame ends the descent too.
        if (!child->inherits("TFrame"))
            collectOwned(child, out);
    }
}

} // namespace

std::vector<QObject*> ownedComponents(QObject* owner) {
    std::vector<QObject*> out;
    if (owner)
        collectOwned(owner, out);
    return out;
}
