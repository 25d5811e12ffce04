#include "ui/platform/Inputs.h"

#include "ui/platform/QtText.h"

TComboBox::TComboBox(QWidget* parent) : QComboBox(parent) {}

std::string TComboBox::ItemsText() const {
    std::vector<std::string> lines;
    for (int i = 0; i < count(); ++i)
        lines.push_back(fromQString(itemText(i)));
    return stringListText(lines);
}

void TComboBox::setItemsText(const std::string& text) {
    clear();
    for (const std::string& line : stringListLines(text))
        addItem(toQString(line));
}

THTMLComboBox::THTMLComboBox(QWidget* parent) : QComboBox(parent) {}

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {}

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {}

TListBox::TListBox(QWidget* parent) : QListWidget(parent) {}

THintList::THintList(QWidget* parent) : QListWidget(parent) {}

TAdvProgressBar::TAdvProgressBar(QWidget* parent) : QProgressBar(parent) {}

std::string TAdvProgressBar::Format() const {
    return fromQString(format());
}

void TAdvProgressBar::setFormat(const std::string& format) {
    QProgressBar::setFormat(toQString(format));
}
