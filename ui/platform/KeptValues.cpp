#include "ui/platform/KeptValues.h"

#include <QObject>
#include <QPointer>
#include <map>

namespace {

// The widgets by value name; a widget that is gone reads as none.
std::map<std::string, QPointer<const QObject>>& lastChangers() {
    static std::map<std::string, QPointer<const QObject>> changers;
    return changers;
}

} // namespace

void KeptValues::changedBy(const std::string& name, const QObject* widget) {
    lastChangers()[name] = widget;
}

bool KeptValues::lastChangedBy(const std::string& name, const QObject* widget) {
    auto found = lastChangers().find(name);
    return widget && found != lastChangers().end() && found->second == widget;
}
