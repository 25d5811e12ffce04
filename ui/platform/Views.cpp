#include "ui/platform/Views.h"

THTMLTreeview::THTMLTreeview(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
}

THTMLViewer::THTMLViewer(QWidget* parent) : QTextBrowser(parent) {}
