#pragma once
// View stand-ins: the HTML tree view (QTreeWidget, items may carry check boxes), the HTML viewer
// (QTextBrowser) and the string grid (TAdvStringGrid.h).

#include "ui/platform/FolderResources.h"
#include "ui/platform/LazyPictures.h"
#include "ui/platform/TAdvStringGrid.h"
#include "ui/platform/TComponent.h"

#include <QImage>
#include <QTextBrowser>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <string>

class TImageList;

// Node captions without a check box are small HTML (<b>, <i>, <font color>, <a href>, pictures
// "idx:N" of `HTMLImages`, else of the program's list); a click on a link goes to `OnAnchorClick`.
class THTMLTreeview : public QTreeWidget, public TComponent {
    Q_OBJECT
public:
    explicit THTMLTreeview(QWidget* parent = nullptr);

    // A node's control, drawn before its caption as the style's check box or radio button (where the
    // designed tree showed state pictures). Radio buttons under one parent are one group.
    enum NodeControl { ncNone = 0, ncCheckBox = 1, ncRadio = 2 };
    static constexpr int ControlRole = Qt::UserRole + 1;
    static constexpr int CheckedRole = Qt::UserRole + 2;
    void setNodeControl(QTreeWidgetItem* node, NodeControl control, bool on);
    static NodeControl nodeControl(const QTreeWidgetItem* node);
    static bool nodeChecked(const QTreeWidgetItem* node);
    // Sets the state; a radio switched on turns the group's other radios off.
    void setNodeChecked(QTreeWidgetItem* node, bool on);
    // What a click on the node's control does: a check box flips, a radio goes on; then the handler.
    void clickNodeControl(QTreeWidgetItem* node);

    std::function<void(QTreeWidgetItem* node, bool state)> OnCheckBoxClick;
    std::function<void(QTreeWidgetItem* node)> OnRadioClick;

    // The target of the link under a point of the viewport; empty when none.
    std::string anchorAt(const QPoint& point) const;
    // The width that shows every shown node's caption whole: the widest with its indentation, the
    // frame and room for the vertical scroll bar.
    int captionsWidth() const;
    // Every row this high (pixels); 0 leaves the style's height.
    void setItemHeight(int height);
    int ItemHeight() const { return itemHeight_; }

    const TImageList* HTMLImages = nullptr;
    std::function<void(const std::string& anchor)> OnAnchorClick;
    // The data a drag of the items carries (null: no drag).
    std::function<QMimeData*(const QList<QTreeWidgetItem*>& items)> OnDragData;
    // The types `OnDragData` makes.
    QStringList DragTypes;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
    QStringList mimeTypes() const override;

private:
    int itemHeight_ = 0;
};

// A page viewer. A clicked link goes to `OnHotSpotClick` first; when that leaves it unhandled, the viewer
// follows an anchor or a page of its resource folder itself and ignores any other link. Pictures are
// asked of `OnImageRequest` and `OnBitmapRequest` first; files are read only from the resource folder
// (none by default).
class THTMLViewer : public QTextBrowser, public TComponent {
    Q_OBJECT
public:
    explicit THTMLViewer(QWidget* parent = nullptr);

    // Shows the page with an empty base reference, scrolled to the top.
    void LoadFromString(const QString& html);

    std::function<void(const QString& link, bool& handled)> OnHotSpotClick;
    // True with the picture of that name.
    std::function<bool(const QString& name, QImage& image)> OnBitmapRequest;
    // Asked first: the picture's source as the page wrote it (windows-1251).
    std::function<bool(const std::string& source, QImage& image)> OnImageRequest;
    // The size of a picture known before it is decoded (empty when not known): the viewer lays such a
    // picture out by it and asks `OnImageRequest` for it only to draw it, keeping the pictures drawn last
    // decoded within a budget (LazyPictureHandler), so that a page of many pictures holds about what it
    // shows; the documents it lays out for others (`documentOf`) do the same.
    std::function<QSize(const std::string& source)> OnPictureSize;

    // The folder whose files the page may show and link; empty: none.
    void setResourceFolder(const QString& folder) { resources_.setFolder(folder); }

    QVariant loadResource(int type, const QUrl& name) override;

    // A document of another page, laid out as this viewer lays out its own (font, style sheet, margin,
    // text options), whose pictures and files are asked of this viewer as the shown page's are. It is to
    // be deleted before the viewer.
    std::unique_ptr<QTextDocument> documentOf(const QString& html);

    // The bytes of the pictures kept decoded.
    size_t decodedPictureBytes() const;

private:
    void hotSpotClicked(const QUrl& link);

    FolderResources resources_;
    LazyPictureHandler* pictures_;
};
