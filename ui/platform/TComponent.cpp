/*
 * Reaches the Qt object that a component also is through a cast, and keeps the component in step
 * with a linked action. setAction makes two connections: a change of the action runs mirrorAction,
 * and a click or trigger of the component triggers the action. The action is not owned, and its
 * QPointer turns null when it is destroyed, after which mirrorAction does nothing.
 */
#include "ui/platform/TComponent.h"

#include "ui/platform/QtText.h"
#include "ui/platform/TAction.h"

#include <QAbstractButton>
#include <QWidget>

// The handler holds a raw this, and in a class such as TForm the QObject base outlives this part,
// so the links are cut here.
TComponent::~TComponent() {
    QObject::disconnect(actionChanged_);
    QObject::disconnect(componentTriggered_);
}

QObject* TComponent::object() {
    return dynamic_cast<QObject*>(this);
}

const QObject* TComponent::object() const {
    return dynamic_cast<const QObject*>(this);
}

std::string TComponent::Name() const {
    return object()->objectName().toStdString();
}

void TComponent::setName(const std::string& name) {
    object()->setObjectName(QString::fromStdString(name));
}

void TComponent::setHint(const std::string& hint) {
    hint_ = hint;
    showHint(hint);
}

void TComponent::showHint(const std::string& hint) {
    if (auto* widget = qobject_cast<QWidget*>(object()))
        widget->setToolTip(toQString(hint));
}

TAction* TComponent::Action() const {
    return action_.data();
}

void TComponent::setAction(TAction* action) {
    QObject::disconnect(actionChanged_);
    QObject::disconnect(componentTriggered_);
    action_ = action;
    // Unlinking leaves the caption, hint and states last mirrored in place.
    if (!action)
        return;
    QObject* self = object();
    actionChanged_ = QObject::connect(action, &QAction::changed, self, [this] { mirrorAction(); });
    if (auto* button = qobject_cast<QAbstractButton*>(self))
        componentTriggered_ = QObject::connect(button, &QAbstractButton::clicked, action, &QAction::trigger);
    else if (auto* item = qobject_cast<QAction*>(self))
        componentTriggered_ = QObject::connect(item, &QAction::triggered, action, &QAction::trigger);
    mirrorAction();
}

void TComponent::mirrorAction() {
    TAction* action = action_.data();
    if (!action)
        return;
    setCaption(action->Caption());
    setHint(action->Hint());
    QObject* self = object();
    if (auto* widget = qobject_cast<QWidget*>(self))
        widget->setEnabled(action->isEnabled());
    if (auto* button = qobject_cast<QAbstractButton*>(self)) {
        if (action->isCheckable()) {
            // Checkable comes first, since Qt ignores setChecked on a button that is not.
            // setChecked emits no clicked, so mirroring does not trigger the action again.
            button->setCheckable(true);
            button->setChecked(action->isChecked());
        }
    } else if (auto* item = qobject_cast<QAction*>(self)) {
        item->setEnabled(action->isEnabled());
        if (action->isCheckable()) {
            item->setCheckable(true);
            item->setChecked(action->isChecked());
        }
    }
}

TComponent* asComponent(QObject* object) {
    return dynamic_cast<TComponent*>(object);
}
