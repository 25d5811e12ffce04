#pragma once
// The texts of the message boxes a test's commands show, each answered with OK as it appears.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

namespace mainform {

class MessageCapture {
public:
    MessageCapture() : texts_(std::make_shared<std::vector<std::string>>()), timer_(new QTimer) {
        auto texts = texts_;
        QObject::connect(timer_.get(), &QTimer::timeout, [texts] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                box && box->isVisible()) {
                texts->push_back(box->text().toStdString());
                box->button(QMessageBox::Ok)->click();
            }
        });
        timer_->start(5);
    }

    const std::vector<std::string>& texts() const { return *texts_; }
    void clear() { texts_->clear(); }

private:
    std::shared_ptr<std::vector<std::string>> texts_;
    std::unique_ptr<QTimer> timer_;
};

} // namespace mainform
