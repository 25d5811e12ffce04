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

TAdvProgressBar::TAdvProgressBar(QWidget* parent) : QProgressBar(parent) {
    connect(this, &QProgressBar::valueChanged, this, [this] { restyle(); });
    restyle();
}

void TAdvProgressBar::setLevel(int level, LevelColors colors) {
    if (level < 0 || level > 3)
        return;
    levels_[level] = colors;
    styledLevel_ = -1;
    restyle();
}

void TAdvProgressBar::setLevelPercents(int level1, int level2) {
    level1Perc_ = level1;
    level2Perc_ = level2;
    restyle();
}

int TAdvProgressBar::Level() const {
    const int range = maximum() - minimum();
    const int percent = range > 0 ? (value() - minimum()) * 100 / range : 0;
    if (percent >= 100)
        return 3;
    if (percent >= level2Perc_)
        return 2;
    return percent >= level1Perc_ ? 1 : 0;
}

void TAdvProgressBar::restyle() {
    const int level = Level();
    if (level == styledLevel_)
        return;
    styledLevel_ = level;
    setStyleSheet(QString("QProgressBar { border: 1px solid #808080; text-align: center; }"
                          "QProgressBar::chunk { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                          "stop:0 %1, stop:1 %2); }")
                      .arg(qColorOf(levels_[level].colorTo).name(), qColorOf(levels_[level].color).name()));
}

std::string TAdvProgressBar::Format() const {
    return fromQString(format());
}

void TAdvProgressBar::setFormat(const std::string& format) {
    QProgressBar::setFormat(toQString(format));
}
