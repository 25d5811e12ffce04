#pragma once
// What every component stand-in shares, whatever its Qt class: its name (`objectName`), caption, hint
// (the tool tip), the character set kept for its font, and the link to an action. Texts are
// windows-1251.

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <cstdint>
#include <string>

class TAction;

class TComponent {
public:
    virtual ~TComponent();

    QObject* object();
    const QObject* object() const;

    std::string Name() const;
    void setName(const std::string& name);
    // The control's text as the class shows it; classes without one read empty and ignore a new one.
    virtual std::string Caption() const { return {}; }
    virtual void setCaption(const std::string& caption) {}
    std::string Hint() const { return hint_; }
    void setHint(const std::string& hint);

    // The linked action: its caption, hint, enabled and checked state are mirrored onto the component,
    // and triggering the component triggers the action. Null unlinks.
    TAction* Action() const;
    void setAction(TAction* action);

    // The font character set that the language texts give (1 default, 204 Cyrillic). Qt fonts are
    // Unicode, so it is kept without visual effect.
    uint8_t fontCharset = 1;

protected:
    // Shows a new hint; the default sets the tool tip.
    virtual void showHint(const std::string& hint);

private:
    void mirrorAction();

    std::string hint_;
    QPointer<TAction> action_;
    QMetaObject::Connection actionChanged_;
    QMetaObject::Connection componentTriggered_;
};

// The component stand-in of a Qt object, or null for Qt's own widgets.
TComponent* asComponent(QObject* object);

// Defines Caption and setCaption of a stand-in whose caption is its Qt widget's `text`.
#define QUOBEL_TEXT_CAPTION(Class)                                                                           \
    std::string Class::Caption() const {                                                                     \
        return fromQString(text());                                                                          \
    }                                                                                                        \
    void Class::setCaption(const std::string& caption) {                                                     \
        setText(toQString(caption));                                                                         \
    }

// A new component of class T under `parent`, named.
template <class T, class Parent> T* makeComponent(Parent* parent, const char* name) {
    T* component = new T(parent);
    component->setObjectName(QString::fromLatin1(name));
    return component;
}
