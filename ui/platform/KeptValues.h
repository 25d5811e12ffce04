#pragma once
// Values that several widgets keep in the settings under one name (the pane sizes and column widths of
// every result page): the one whose user changed the value last writes it, so a widget that goes
// later never overwrites what the user left with what it was given.

#include <string>

class QObject;

namespace KeptValues {

// The user changed the value in the widget.
void changedBy(const std::string& name, const QObject* widget);
// Whether the widget is the one whose user changed the value last (false once it is gone).
bool lastChangedBy(const std::string& name, const QObject* widget);

} // namespace KeptValues
