#include "ui/platform/Buttons.h"

#include "ui/platform/QtText.h"

// The caption of every button class is the text of its Qt button.
#define QUOBEL_BUTTON_CAPTION(Class)                                                                         \
    std::string Class::Caption() const {                                                                     \
        return fromQString(text());                                                                          \
    }                                                                                                        \
    void Class::setCaption(const std::string& caption) {                                                     \
        setText(toQString(caption));                                                                         \
    }

TSpeedButton::TSpeedButton(QWidget* parent) : QToolButton(parent) {}
QUOBEL_BUTTON_CAPTION(TSpeedButton)

TAdvToolBarMenuButton::TAdvToolBarMenuButton(QWidget* parent) : QToolButton(parent) {
    setPopupMode(QToolButton::InstantPopup);
}
QUOBEL_BUTTON_CAPTION(TAdvToolBarMenuButton)

TButton::TButton(QWidget* parent) : QPushButton(parent) {}
QUOBEL_BUTTON_CAPTION(TButton)

TBitBtn::TBitBtn(QWidget* parent) : TButton(parent) {}

TCheckBox::TCheckBox(QWidget* parent) : QCheckBox(parent) {}
QUOBEL_BUTTON_CAPTION(TCheckBox)

#undef QUOBEL_BUTTON_CAPTION
