#pragma once
// Button stand-ins: speed and tool-bar menu buttons (QToolButton), push buttons with a bitmap variant
// (QPushButton) and check boxes. The caption is the button's text.

#include "ui/platform/TComponent.h"

#include <QCheckBox>
#include <QPushButton>
#include <QToolButton>

class TSpeedButton : public QToolButton, public TComponent {
    Q_OBJECT
public:
    explicit TSpeedButton(QWidget* parent = nullptr);
    std::string Caption() const override;
    void setCaption(const std::string& caption) override;
};

class TAdvToolBarMenuButton : public QToolButton, public TComponent {
    Q_OBJECT
public:
    explicit TAdvToolBarMenuButton(QWidget* parent = nullptr);
    std::string Caption() const override;
    void setCaption(const std::string& caption) override;
};

class TButton : public QPushButton, public TComponent {
    Q_OBJECT
public:
    explicit TButton(QWidget* parent = nullptr);
    std::string Caption() const override;
    void setCaption(const std::string& caption) override;
};

// A button with a glyph; it is a TButton.
class TBitBtn : public TButton {
    Q_OBJECT
public:
    explicit TBitBtn(QWidget* parent = nullptr);
};

class TCheckBox : public QCheckBox, public TComponent {
    Q_OBJECT
public:
    explicit TCheckBox(QWidget* parent = nullptr);
    std::string Caption() const override;
    void setCaption(const std::string& caption) override;
};
