#include "ui/platform/Panels.h"

#include "ui/platform/QtText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

TPanel::TPanel(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::StyledPanel);
}

void TPanel::setCaption(const std::string& caption) {
    caption_ = caption;
    update();
}

void TPanel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (caption_.empty())
        return;
    QPainter painter(this);
    painter.drawText(contentsRect(), Qt::AlignCenter, toQString(caption_));
}

TAdvPanel::TAdvPanel(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    bar_ = new QWidget(this);
    bar_->setAutoFillBackground(true);
    bar_->setBackgroundRole(QPalette::Mid);
    auto* barLayout = new QHBoxLayout(bar_);
    barLayout->setContentsMargins(4, 2, 2, 2);
    barText_ = new QLabel(bar_);
    barText_->setTextFormat(Qt::PlainText);
    collapse_ = new QToolButton(bar_);
    collapse_->setAutoRaise(true);
    collapse_->setArrowType(Qt::UpArrow);
    barLayout->addWidget(barText_, 1);
    barLayout->addWidget(collapse_);
    content_ = new QWidget(this);
    layout->addWidget(bar_);
    layout->addWidget(content_, 1);
    connect(collapse_, &QToolButton::clicked, this, [this] { setCollapsed(!collapsed_); });
}

std::string TAdvPanel::CaptionText() const {
    return fromQString(barText_->text());
}

void TAdvPanel::setCaptionText(const std::string& text) {
    barText_->setText(toQString(text));
}

void TAdvPanel::setCollapsed(bool collapsed) {
    collapsed_ = collapsed;
    content_->setVisible(!collapsed);
    collapse_->setArrowType(collapsed ? Qt::DownArrow : Qt::UpArrow);
    if (collapsed)
        setMaximumHeight(bar_->sizeHint().height() + 2 * frameWidth());
    else
        setMaximumHeight(QWIDGETSIZE_MAX);
}

TGroupBox::TGroupBox(QWidget* parent) : QGroupBox(parent) {}

std::string TGroupBox::Caption() const {
    return fromQString(title());
}

void TGroupBox::setCaption(const std::string& caption) {
    setTitle(toQString(caption));
}

PagerPage::PagerPage(QWidget* parent) : QWidget(parent) {}

QTabWidget* PagerPage::pager(int& index) const {
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            index = tabs->indexOf(const_cast<PagerPage*>(this));
            return index >= 0 ? tabs : nullptr;
        }
    }
    return nullptr;
}

std::string PagerPage::Caption() const {
    int index = -1;
    if (QTabWidget* tabs = pager(index))
        return fromQString(tabs->tabText(index));
    return caption_;
}

void PagerPage::setCaption(const std::string& caption) {
    caption_ = caption;
    int index = -1;
    if (QTabWidget* tabs = pager(index))
        tabs->setTabText(index, toQString(caption));
}

void PagerPage::showHint(const std::string& hint) {
    TComponent::showHint(hint);
    int index = -1;
    if (QTabWidget* tabs = pager(index))
        tabs->setTabToolTip(index, toQString(hint));
}

TTabSheet::TTabSheet(QWidget* parent) : PagerPage(parent) {}

TAdvOfficePage::TAdvOfficePage(QWidget* parent) : PagerPage(parent) {}

TAdvOfficePager::TAdvOfficePager(QWidget* parent) : QTabWidget(parent) {}

int TAdvOfficePager::AddSheet(PagerPage* sheet) {
    int index = addTab(sheet, toQString(sheet->Caption()));
    setTabToolTip(index, toQString(sheet->Hint()));
    return index;
}

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent) {}

TFrame::TFrame(QWidget* parent) : QWidget(parent) {}
