#pragma once
// Container stand-ins: panels with a caption, the panel with a caption bar that collapses, group boxes,
// the office pager (QTabWidget) with its tab sheets and office pages, paint boxes and frames.

#include "ui/platform/TComponent.h"

#include <QFrame>
#include <QGroupBox>
#include <QTabWidget>
#include <functional>

class QSplitter;
class QToolButton;

// A frame that shows its caption in the middle.
class TPanel : public QFrame, public TComponent {
    Q_OBJECT
public:
    explicit TPanel(QWidget* parent = nullptr);
    std::string Caption() const override { return caption_; }
    void setCaption(const std::string& caption) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string caption_;
};

// A frame with a caption bar on top that collapses the panel to the bar. The caption is small HTML
// whose links reach `OnAnchorClick` and `OnAnchorHint`; the close button, when shown, hides the panel.
// Controls go into `content()`, or straight onto the panel below `CaptionHeight()` (the task grids).
// Only its arrow (or `setCollapsed`) collapses it: expanded, it is never lower than its caption bar and
// its content's least height. As a pane of a vertical splitter it gives its height to the other panes
// when it collapses and takes back the height it had when it expands.
class TAdvPanel : public QFrame, public TComponent {
    Q_OBJECT
public:
    explicit TAdvPanel(QWidget* parent = nullptr);

    // The caption bar's text (`Caption.Text`).
    std::string CaptionText() const;
    void setCaptionText(const std::string& text);
    int CaptionHeight() const;
    bool Collapsed() const { return collapsed_; }
    void setCollapsed(bool collapsed);
    // The panel's height when collapsed: its caption bar.
    int CollapsedHeight() const;
    // The least height of the panel expanded: the caption bar and the content's least height (the
    // caption's height unless set).
    int ExpandedMinHeight() const;
    void setContentMinHeight(int height);
    // The height that expanding gives back: the panel's height when it was last collapsed (0: none),
    // or the one kept from an earlier start.
    int ExpandedHeight() const { return expandedHeight_; }
    void setExpandedHeight(int height) { expandedHeight_ = height > 0 ? height : 0; }
    bool CloseButton() const;
    void setCloseButton(bool shown);
    QWidget* content() const { return content_; }

    // The character set kept for the caption bar's font.
    uint8_t captionFontCharset = 1;

    std::function<void(const std::string& anchor)> OnAnchorClick;
    std::function<void(std::string& anchor)> OnAnchorHint;
    std::function<void()> OnClose;

private:
    QWidget* bar_;
    class PanelCaption* barText_;
    QToolButton* collapse_;
    QToolButton* close_;
    QWidget* content_;
    bool collapsed_ = false;
    int contentMinHeight_ = -1;
    int expandedHeight_ = 0;

    // The vertical splitter the panel is a pane of; null when none.
    QSplitter* paneOf() const;
    void applyHeightLimits();
};

class TGroupBox : public QGroupBox, public TComponent {
    Q_OBJECT
public:
    explicit TGroupBox(QWidget* parent = nullptr);
    std::string Caption() const override;
    void setCaption(const std::string& caption) override;
};

// A page of a pager; its caption is its tab's text and its hint the tab's tool tip.
class PagerPage : public QWidget, public TComponent {
    Q_OBJECT
public:
    explicit PagerPage(QWidget* parent = nullptr);
    std::string Caption() const override;
    void setCaption(const std::string& caption) override;

protected:
    void showHint(const std::string& hint) override;

private:
    // The pager that shows the page as a tab, and its index there.
    QTabWidget* pager(int& index) const;

    std::string caption_;
};

class TTabSheet : public PagerPage {
    Q_OBJECT
public:
    explicit TTabSheet(QWidget* parent = nullptr);
};

// The office pager's own page; it is no TTabSheet.
class TAdvOfficePage : public PagerPage {
    Q_OBJECT
public:
    explicit TAdvOfficePage(QWidget* parent = nullptr);
};

class TAdvOfficePager : public QTabWidget, public TComponent {
    Q_OBJECT
public:
    explicit TAdvOfficePager(QWidget* parent = nullptr);
    // Adds the page as the last tab, with its caption and hint.
    int AddSheet(PagerPage* sheet);
};

class TPaintBox : public QWidget, public TComponent {
    Q_OBJECT
public:
    explicit TPaintBox(QWidget* parent = nullptr);
};

// A part of a form with its own texts: the owner walk of a form stops at a frame.
class TFrame : public QWidget, public TComponent {
    Q_OBJECT
public:
    explicit TFrame(QWidget* parent = nullptr);
};
