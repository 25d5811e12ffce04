#pragma once
// The sizes of a splitter's panes as the user leaves them. A size given before the splitter has its
// real length (it is hidden, or its window not laid out yet) waits and is applied at the first show or
// resize, as a share of that length when it was taken at another one; it is applied again at each
// resize until the event loop has run once, so a layout that settles in steps ends with it. Every
// size set here keeps the other panes within their minimum and maximum: the stretching pane gives or
// takes the difference first, then the others from the last one up. The end of a drag of a handle is
// told by `userResized`; the code's own sizes are not.

#include <QObject>
#include <map>

class QSplitter;

class SplitterLayout : public QObject {
    Q_OBJECT
public:
    // The layout of the splitter, made on first use as a child of it.
    static SplitterLayout& of(QSplitter* splitter);

    // Whether the splitter is shown with a length above 0.
    bool laidOut() const;
    // The length the panes share (the splitter's, less the handles between shown panes); while sizes
    // wait, the length they were taken at when one was given.
    int length() const;
    // The pane's size: the waiting one while it waits, else the real one.
    int paneSize(int index) const;
    // Sizes of panes (index to size) taken when the panes shared `takenAt` (0: unknown, applied as they
    // are); the panes not named keep theirs, and so does a pane whose size is not sound.
    void restore(const std::map<int, int>& sizes, int takenAt = 0);
    // Whether a kept size could have been taken at the length (0: unknown): neither is below 0 or past
    // the largest a widget takes, and the size is at most the length.
    static bool soundSize(int size, int takenAt);
    // Gives the pane the size now, or when the splitter is laid out.
    void setPaneSize(int index, int size);

    // Sizes for every pane that sum to `length`: the wanted ones within each pane's minimum and
    // maximum, the difference given to or taken from the stretching pane, then the panes not in
    // `fixed` from the last one up, then the fixed ones.
    static std::map<int, int> fitted(const QSplitter& splitter, std::map<int, int> wanted,
                                     const std::map<int, int>& fixed, int length);
    // The smallest size the splitter lets the pane take.
    static int minimumOf(const QSplitter& splitter, int index);
    static int maximumOf(const QSplitter& splitter, int index);

signals:
    // A drag of one of the splitter's handles ended.
    void userResized();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit SplitterLayout(QSplitter* splitter);
    void watchHandles();
    // Applies the waiting sizes at the splitter's length now.
    void applyWaiting();
    void settleLater();
    void setSizes(const std::map<int, int>& sizes);

    struct Wanted {
        int size = 0;
        // A share of `takenAt_` rather than a size in pixels.
        bool share = false;
    };

    QSplitter* splitter_;
    std::map<int, Wanted> waiting_;
    int takenAt_ = 0;
    // The waiting sizes were applied once (they may still be applied again until settled).
    bool applied_ = false;
    bool everLaidOut_ = false;
    bool settlePosted_ = false;
    bool dragging_ = false;
};
