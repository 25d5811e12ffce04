#pragma once
// Actions and menu items (QAction): an action carries a command's caption, hint and image for every
// control linked to it; a menu item is one entry of a menu, linked to an action or standing alone.

#include "ui/platform/TComponent.h"

#include <QAction>

class TAction : public QAction, public TComponent {
    Q_OBJECT
public:
    explicit TAction(QObject* parent = nullptr);

    std::string Caption() const override;
    void setCaption(const std::string& caption) override;

    std::string Category;
    // Index into the main window's image list; -1 for none.
    int32_t ImageIndex = -1;

protected:
    void showHint(const std::string& hint) override;
};

// Menu items take the form (or a frame) as parent, never a QMenu: a menu is a window of its own and the
// owner walk leaves windows out.
class TMenuItem : public QAction, public TComponent {
    Q_OBJECT
public:
    explicit TMenuItem(QObject* parent = nullptr);

    std::string Caption() const override;
    void setCaption(const std::string& caption) override;

    // Index into the main window's image list; -1 for none.
    int32_t ImageIndex = -1;

protected:
    void showHint(const std::string& hint) override;
};
