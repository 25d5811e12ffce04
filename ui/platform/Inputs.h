#pragma once
// Input and list stand-ins: combo boxes (plain and HTML), one-line edit boxes, memos, list boxes (plain
// and with item hints) and the progress bar with its format text.

#include "ui/platform/TColor.h"
#include "ui/platform/TComponent.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <functional>
#include <vector>

// A drop-down list; its items read and take one text, every item followed by CR LF.
class TComboBox : public QComboBox, public TComponent {
    Q_OBJECT
public:
    explicit TComboBox(QWidget* parent = nullptr);
    std::string ItemsText() const;
    // Replaces the items by the text's lines (split at CR, LF or CR LF).
    void setItemsText(const std::string& text);
};

// A combo box whose items are HTML, drawn rendered in the list and in the closed box; it is no TComboBox.
class THTMLComboBox : public QComboBox, public TComponent {
    Q_OBJECT
public:
    explicit THTMLComboBox(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class TEdit : public QLineEdit, public TComponent {
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent = nullptr);
};

// A memo takes only text that windows-1251 holds: a key, a paste, a drop or an input method's text
// holding a character that code page lacks is not taken, and `OnRefusedText` (when set) is told of it
// once control is back in the event loop.
class TMemo : public QPlainTextEdit, public TComponent {
    Q_OBJECT
public:
    explicit TMemo(QWidget* parent = nullptr);

    std::function<void(const QString& refused)> OnRefusedText;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // True when the text may go in; otherwise tells of the refusal.
    bool takes(const QString& text);
};

// A list of texts.
class TListBox : public QListWidget, public TComponent {
    Q_OBJECT
public:
    explicit TListBox(QWidget* parent = nullptr);
};

class THintList : public QListWidget, public TComponent {
    Q_OBJECT
public:
    explicit THintList(QWidget* parent = nullptr);
};

// A progress bar whose chunk takes the colours of its level: level 0 below `Level1Perc` percent of the
// range, 1 below `Level2Perc`, 2 below the maximum, 3 at the maximum. Each level has a colour and the
// colour it runs to (VCL colours).
class TAdvProgressBar : public QProgressBar, public TComponent {
    Q_OBJECT
public:
    explicit TAdvProgressBar(QWidget* parent = nullptr);
    using QProgressBar::setFormat;
    std::string Format() const;
    void setFormat(const std::string& format);

    struct LevelColors {
        TColor color;
        TColor colorTo;
    };
    void setLevel(int level, LevelColors colors);
    LevelColors levelColors(int level) const { return levels_[level]; }
    void setLevelPercents(int level1, int level2);
    // The level of the present position.
    int Level() const;

private:
    void restyle();

    LevelColors levels_[4] = {
        {clLime, 0xE1FFE1}, {clYellow, 0xCAFFFF}, {0x0080FF, 0xA8D3FF}, {clRed, 0xCACAFF}};
    int level1Perc_ = 70;
    int level2Perc_ = 90;
    int styledLevel_ = -1;
};
