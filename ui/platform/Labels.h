#pragma once
// Label stand-ins (QLabel): plain labels and static texts show their caption, an image shows a
// picture, and an HTML label shows rich text kept as a list of lines.

#include "ui/platform/TComponent.h"

#include <QLabel>
#include <vector>

// The caption is the label's text.
class TLabel : public QLabel, public TComponent {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent = nullptr);
    std::string Caption() const override;
    void setCaption(const std::string& caption) override;
};

class TStaticText : public QLabel, public TComponent {
    Q_OBJECT
public:
    explicit TStaticText(QWidget* parent = nullptr);
    std::string Caption() const override;
    void setCaption(const std::string& caption) override;
};

// A picture; it has no caption.
class TImage : public QLabel, public TComponent {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr);
};

// Rich text from the lines of `HTMLText`, shown joined. A clicked link opens in the user's own program
// when it is a web or mail link (OpenLink); any other is ignored.
class THTMLabel : public QLabel, public TComponent {
    Q_OBJECT
public:
    explicit THTMLabel(QWidget* parent = nullptr);
    const std::vector<std::string>& HTMLText() const { return lines_; }
    void setHTMLText(const std::vector<std::string>& lines);

private:
    std::vector<std::string> lines_;
};
