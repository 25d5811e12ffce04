/*
 * Sets and remembers the pane sizes of a splitter, including sizes asked for before it is shown.
 * Such sizes wait in a map; the event filter applies them when the splitter is shown or resized
 * with room to share, and a queued call then drops them. Until that call runs, a further resize
 * applies them again from the values first asked for. New sizes are fitted to the panes' limits
 * and the shared length before they reach the splitter. A drag by the user discards what waits,
 * and its end is signalled from the mouse release on a handle.
 */
#include "ui/platform/SplitterLayout.h"

#include <QEvent>
#include <QSplitter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

int along(const QSplitter& splitter, const QSize& size) {
    return splitter.orientation() == Qt::Vertical ? size.height() : size.width();
}

// The length the splitter's shown panes share: its contents less the handles between them.
int sharedLength(const QSplitter& splitter) {
    // Hidden panes take no handle: a length of 300 with three shown panes and handles of 5 leaves
    // 290.
    int length = along(splitter, splitter.contentsRect().size());
    bool first = true;
    for (int i = 0; i < splitter.count(); ++i) {
        if (splitter.widget(i)->isHidden())
            continue;
        if (!first)
            length -= splitter.handleWidth();
        first = false;
    }
    return std::max(length, 0);
}

int stretchOf(const QSplitter& splitter, int index) {
    const QSizePolicy policy = splitter.widget(index)->sizePolicy();
    return splitter.orientation() == Qt::Vertical ? policy.verticalStretch() : policy.horizontalStretch();
}

} // namespace

// The splitter is the parent, so it deletes this object with itself.
SplitterLayout::SplitterLayout(QSplitter* splitter) : QObject(splitter), splitter_(splitter) {
    setObjectName(QStringLiteral("splitterLayout"));
    splitter->installEventFilter(this);
    watchHandles();
    // The user's drag replaces what waits.
    connect(splitter, &QSplitter::splitterMoved, this, [this] {
        // Marks a real move, so that a mere click on a handle signals nothing on release.
        dragging_ = true;
        waiting_.clear();
    });
}

// Looks among the splitter's direct children first, so repeated calls share one object and its
// waiting sizes.
SplitterLayout& SplitterLayout::of(QSplitter* splitter) {
    if (auto* layout = splitter->findChild<SplitterLayout*>(QString(), Qt::FindDirectChildrenOnly))
        return *layout;
    return *new SplitterLayout(splitter);
}

// The mouse release of a drag goes to the handle, not to the splitter. Qt keeps one entry per
// filter object, so calling this again for handles already watched does not double the events.
void SplitterLayout::watchHandles() {
    for (int i = 0; i < splitter_->count(); ++i)
        splitter_->handle(i)->installEventFilter(this);
}

bool SplitterLayout::laidOut() const {
    return splitter_->isVisible() && sharedLength(*splitter_) > 0;
}

// While sizes wait unapplied, this is the length they were taken at, so that saving both before
// the first showing keeps the pair matched.
int SplitterLayout::length() const {
    if (!waiting_.empty() && !applied_)
        return takenAt_;
    return everLaidOut_ ? sharedLength(*splitter_) : 0;
}

int SplitterLayout::paneSize(int index) const {
    if (!applied_)
        if (auto found = waiting_.find(index); found != waiting_.end())
            return found->second.size;
    return splitter_->sizes().value(index);
}

// A taken length of 0 means it is not known, and then the size is checked against the general
// bounds alone.
bool SplitterLayout::soundSize(int size, int takenAt) {
    return size >= 0 && size <= QWIDGETSIZE_MAX && takenAt >= 0 && takenAt <= QWIDGETSIZE_MAX &&
           (takenAt == 0 || size <= takenAt);
}

void SplitterLayout::restore(const std::map<int, int>& sizes, int takenAt) {
    bool taken = false;
    for (const auto& [index, size] : sizes)
        if (soundSize(size, takenAt)) {
            // Sizes with a known length are scaled later as a share of it; the others are taken as
            // pixels.
            waiting_[index] = Wanted{size, takenAt > 0};
            taken = true;
        }
    // With no sound size at all, what waited before stays untouched.
    if (!taken)
        return;
    takenAt_ = takenAt;
    applied_ = false;
    if (laidOut()) {
        applyWaiting();
        settleLater();
    }
}

void SplitterLayout::setPaneSize(int index, int size) {
    // While others wait, the new size joins them; set directly, it would be lost when they are
    // applied again.
    if (!waiting_.empty() || !laidOut()) {
        waiting_[index] = Wanted{size, false};
        if (laidOut())
            applyWaiting();
        else
            applied_ = false;
        return;
    }
    std::map<int, int> wanted;
    const QList<int> sizes = splitter_->sizes();
    for (int i = 0; i < splitter_->count(); ++i)
        wanted[i] = sizes.value(i);
    // The other panes start from their present sizes, and this one is marked as fixed, so that
    // they are asked to make up the difference before it.
    wanted[index] = size;
    setSizes(fitted(*splitter_, wanted, {{index, size}}, sharedLength(*splitter_)));
}

void SplitterLayout::applyWaiting() {
    const int length = sharedLength(*splitter_);
    std::map<int, int> wanted;
    const QList<int> sizes = splitter_->sizes();
    for (int i = 0; i < splitter_->count(); ++i)
        wanted[i] = sizes.value(i);
    std::map<int, int> fixed;
    for (const auto& [index, want] : waiting_) {
        double size = want.size;
        // A share keeps its proportion: 200 taken at a length of 800 becomes 150 at 600.
        if (want.share && takenAt_ > 0 && takenAt_ != length)
            size = size * length / takenAt_;
        // A kept size is at most the whole length (a damaged one is taken at that bound).
        wanted[index] = fixed[index] = static_cast<int>(std::lround(std::clamp(size, 0.0, double(length))));
    }
    setSizes(fitted(*splitter_, wanted, fixed, length));
    // From here on sizes are read from the splitter, though the map is kept until the queued call
    // clears it.
    applied_ = true;
}

void SplitterLayout::settleLater() {
    // One posted call is enough however many resizes arrive before it runs.
    if (settlePosted_)
        return;
    settlePosted_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            settlePosted_ = false;
            // If the splitter has been hidden meanwhile, the sizes go on waiting for the next
            // showing.
            if (laidOut())
                waiting_.clear();
        },
        Qt::QueuedConnection);
}

void SplitterLayout::setSizes(const std::map<int, int>& sizes) {
    QList<int> list;
    for (int i = 0; i < splitter_->count(); ++i) {
        auto found = sizes.find(i);
        // A size of 0 would collapse a pane that may collapse.
        list.append(std::max(found != sizes.end() ? found->second : 0, 1));
    }
    splitter_->setSizes(list);
}

bool SplitterLayout::eventFilter(QObject* watched, QEvent* event) {
    if (watched == splitter_) {
        if ((event->type() == QEvent::Show || event->type() == QEvent::Resize) && laidOut()) {
            everLaidOut_ = true;
            // Panes added since the last time have brought new handles.
            watchHandles();
            if (!waiting_.empty()) {
                applyWaiting();
                settleLater();
            }
        }
    } else if (event->type() == QEvent::MouseButtonRelease && dragging_) {
        dragging_ = false;
        emit userResized();
    }
    // The events are only observed here and go on to their receiver.
    return QObject::eventFilter(watched, event);
}

int SplitterLayout::minimumOf(const QSplitter& splitter, int index) {
    // As the splitter reckons it: a minimum size set wins over the size policy's hints.
    const QWidget* widget = splitter.widget(index);
    const int set = along(splitter, widget->minimumSize());
    if (set > 0)
        return set;
    const QSizePolicy policy = widget->sizePolicy();
    const QSizePolicy::Policy kind =
        splitter.orientation() == Qt::Vertical ? policy.verticalPolicy() : policy.horizontalPolicy();
    // An ignored policy disregards the hints, so the pane may shrink to nothing.
    if (kind == QSizePolicy::Ignored)
        return 0;
    int hint = along(splitter, widget->minimumSizeHint());
    // A policy that does not allow shrinking makes the size hint a floor as well.
    if (!(kind & QSizePolicy::ShrinkFlag))
        hint = std::max(hint, along(splitter, widget->sizeHint()));
    return std::clamp(hint, 0, maximumOf(splitter, index));
}

int SplitterLayout::maximumOf(const QSplitter& splitter, int index) {
    return along(splitter, splitter.widget(index)->maximumSize());
}

// Clamps each shown pane to its limits, then spreads what is missing or left over. With no
// stretching pane, a length of 500 and wanted sizes of 100 (fixed), 150 and 200, the 50 left over
// go to the last pane, making it 250 if its maximum allows.
std::map<int, int> SplitterLayout::fitted(const QSplitter& splitter, std::map<int, int> wanted,
                                          const std::map<int, int>& fixed, int length) {
    std::vector<int> shown;
    for (int i = 0; i < splitter.count(); ++i)
        if (!splitter.widget(i)->isHidden())
            shown.push_back(i);
    std::map<int, int> sizes;
    // Ends up above 0 when length is left to give out and below 0 when the panes want too much.
    int difference = length;
    for (int i : shown) {
        sizes[i] = std::clamp(wanted[i], minimumOf(splitter, i), maximumOf(splitter, i));
        difference -= sizes[i];
    }
    // Who gives or takes: the stretching panes, the others from the last one up, the fixed ones last.
    std::vector<int> order;
    for (int i : shown)
        if (stretchOf(splitter, i) > 0)
            order.push_back(i);
    // The first pass adds the panes that are not fixed, the second the fixed ones; a pane already
    // listed for its stretch is not added twice.
    for (bool fixedOnes : {false, true})
        for (auto it = shown.rbegin(); it != shown.rend(); ++it)
            if (fixed.count(*it) == static_cast<size_t>(fixedOnes) &&
                std::find(order.begin(), order.end(), *it) == order.end())
                order.push_back(*it);
    for (int i : order) {
        if (difference == 0)
            break;
        const int room =
            difference > 0 ? maximumOf(splitter, i) - sizes[i] : minimumOf(splitter, i) - sizes[i];
        // When shrinking, both values are negative or 0, so max picks the smaller step: with 50
        // too much and 30 to spare, the pane gives 30 and the next is asked for 20. If the limits
        // leave no more room, the rest stays unspread.
        const int change = difference > 0 ? std::min(room, difference) : std::max(room, difference);
        sizes[i] += change;
        difference -= change;
    }
    // Hidden panes get an entry too, so that the result covers every index of the splitter.
    for (int i = 0; i < splitter.count(); ++i)
        if (!sizes.count(i))
            sizes[i] = 0;
    return sizes;
}
