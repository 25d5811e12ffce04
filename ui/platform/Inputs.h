#pragma once
// Input and list stand-ins: combo boxes (plain and HTML), one-line edit boxes, memos, list boxes (plain
// and with item hints) and the progress bar with its format text.

#include "ui/platform/TComponent.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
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

// A combo box whose items are HTML; it is no TComboBox.
class THTMLComboBox : public QComboBox, public TComponent {
    Q_OBJECT
public:
    explicit THTMLComboBox(QWidget* parent = nullptr);
};

class TEdit : public QLineEdit, public TComponent {
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent = nullptr);
};

class TMemo : public QPlainTextEdit, public TComponent {
    Q_OBJECT
public:
    explicit TMemo(QWidget* parent = nullptr);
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

class TAdvProgressBar : public QProgressBar, public TComponent {
    Q_OBJECT
public:
    explicit TAdvProgressBar(QWidget* parent = nullptr);
    using QProgressBar::setFormat;
    std::string Format() const;
    void setFormat(const std::string& format);
};
