#pragma once
// Checks a window's controls against its design: each found by name, of its stand-in class, with its
// size and caption where given.

#include "ui/platform/OwnedComponents.h"
#include "ui/platform/TComponent.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <initializer_list>

namespace testsupport {

struct ControlSpec {
    const char* name;
    const char* className;
    QSize size = {};               // not checked when empty
    const char* caption = nullptr; // windows-1251; not checked when null
};

inline void expectControls(QWidget& window, std::initializer_list<ControlSpec> controls) {
    for (const ControlSpec& spec : controls) {
        auto* control = window.findChild<QObject*>(QString::fromLatin1(spec.name));
        ASSERT_NE(control, nullptr) << spec.name;
        EXPECT_TRUE(isOfClass(control, spec.className)) << spec.name << " is no " << spec.className;
        if (!spec.size.isEmpty()) {
            auto* widget = qobject_cast<QWidget*>(control);
            ASSERT_NE(widget, nullptr) << spec.name;
            EXPECT_EQ(widget->size(), spec.size) << spec.name;
        }
        if (spec.caption) {
            TComponent* component = asComponent(control);
            ASSERT_NE(component, nullptr) << spec.name;
            EXPECT_EQ(component->Caption(), spec.caption) << spec.name;
        }
    }
}

} // namespace testsupport
