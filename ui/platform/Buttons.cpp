/*
 * Thin constructors over Qt's buttons, with a caption macro for each class that declares its own
 * caption methods; TBitBtn inherits those of TButton.
 */
#include "ui/platform/Buttons.h"

#include "ui/platform/QtText.h"

TSpeedButton::TSpeedButton(QWidget* parent) : QToolButton(parent) {}
QUOBEL_TEXT_CAPTION(TSpeedButton)

TAdvToolBarMenuButton::TAdvToolBarMenuButton(QWidget* parent) : QToolButton(parent) {
    // A click opens the menu at once.
    setPopupMode(QToolButton::InstantPopup);
}
QUOBEL_TEXT_CAPTION(TAdvToolBarMenuButton)

TButton::TButton(QWidget* parent) : QPushButton(parent) {}
QUOBEL_TEXT_CAPTION(TButton)

TBitBtn::TBitBtn(QWidget* parent) : TButton(parent) {}

TCheckBox::TCheckBox(QWidget* parent) : QCheckBox(parent) {}
QUOBEL_TEXT_CAPTION(TCheckBox)
