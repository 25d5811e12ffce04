#pragma once
// The components that a form or frame owns, as the language walks see them.

#include <QObject>
#include <vector>

// The owner's descendants in child order (each object before what it holds). A nested TFrame is
// included but not what it holds (the frame walks its own); a descendant window, such as a dialog
// parented to a form or a menu's popup, is left out with all it holds. Walks go from last to first.
std::vector<QObject*> ownedComponents(QObject* owner);

// Whether the object is of the stand-in class `className` or derives from it. Qt's own classes never
// answer to a stand-in's name.
inline bool isOfClass(const QObject* object, const char* className) {
    return object && object->inherits(className);
}
