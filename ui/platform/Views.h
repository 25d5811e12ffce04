#pragma once
// View stand-ins: the HTML tree view (QTreeWidget, items may carry check boxes), the HTML viewer
// (QTextBrowser) and the string grid (TAdvStringGrid.h).

#include "ui/platform/TAdvStringGrid.h"
#include "ui/platform/TComponent.h"

#include <QTextBrowser>
#include <QTreeWidget>

class THTMLTreeview : public QTreeWidget, public TComponent {
    Q_OBJECT
public:
    explicit THTMLTreeview(QWidget* parent = nullptr);
};

class THTMLViewer : public QTextBrowser, public TComponent {
    Q_OBJECT
public:
    explicit THTMLViewer(QWidget* parent = nullptr);
};
