#pragma once
// View stand-ins: the HTML tree view (QTreeWidget, items may carry check boxes), the HTML viewer
// (QTextBrowser) and the string grid (TAdvStringGrid.h).

#include "ui/platform/TAdvStringGrid.h"
#include "ui/platform/TComponent.h"

#include <QImage>
#include <QTextBrowser>
#include <QTreeWidget>
#include <functional>

class THTMLTreeview : public QTreeWidget, public TComponent {
    Q_OBJECT
public:
    explicit THTMLTreeview(QWidget* parent = nullptr);
};

// A page viewer. A clicked link goes to `OnHotSpotClick` first; when that leaves it unhandled, the viewer
// follows an anchor or a local page itself and ignores any other link. Pictures are asked of
// `OnBitmapRequest` by name before the viewer looks for them.
class THTMLViewer : public QTextBrowser, public TComponent {
    Q_OBJECT
public:
    explicit THTMLViewer(QWidget* parent = nullptr);

    // Shows the page with an empty base reference, scrolled to the top.
    void LoadFromString(const QString& html);

    std::function<void(const QString& link, bool& handled)> OnHotSpotClick;
    // True with the picture of that name.
    std::function<bool(const QString& name, QImage& image)> OnBitmapRequest;

    QVariant loadResource(int type, const QUrl& name) override;

private:
    void hotSpotClicked(const QUrl& link);
};
