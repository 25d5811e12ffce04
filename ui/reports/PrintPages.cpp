#include "ui/reports/PrintPages.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <algorithm>
#include <limits>
#include <utility>

namespace {

// Less than this apart counts as touching.
constexpr qreal slack = 0.5;

// A stretch of the page that a cut may not cross; `picture` when it shows one.
struct Span {
    qreal top = 0;
    qreal bottom = 0;
    bool picture = false;
};

// Gathers what must stay whole on pages `height` high.
class SpanWalk {
public:
    SpanWalk(QTextDocument& document, qreal height) : layout_(*document.documentLayout()), height_(height) {}

    // The spans of a flow (a frame's or a cell's contents) in their order, each also kept in `whole`
    // with every caption (a text span right above a picture) joined to its picture where both fit on a
    // page.
    std::vector<Span> flow(QTextFrame::iterator at);

    std::vector<Span> whole;
    // Where the page asks for a new page (page-break-before or -after).
    std::vector<qreal> breaks;

private:
    // Each line of the block.
    void block(const QTextBlock& block, std::vector<Span>& spans);
    void keepBreaks(QTextFormat::PageBreakFlags policy, const QRectF& place);
    // Each row that fits on a page; the spans inside a taller row are kept only in `whole`.
    void table(const QTextTable& table, std::vector<Span>& spans);

    QAbstractTextDocumentLayout& layout_;
    qreal height_;
};

std::vector<Span> SpanWalk::flow(QTextFrame::iterator at) {
    std::vector<Span> spans;
    for (; !at.atEnd(); ++at) {
        if (QTextFrame* frame = at.currentFrame()) {
            keepBreaks(frame->frameFormat().pageBreakPolicy(), layout_.frameBoundingRect(frame));
            if (const auto* rows = qobject_cast<QTextTable*>(frame)) {
                table(*rows, spans);
            } else {
                const std::vector<Span> inner = flow(frame->begin());
                spans.insert(spans.end(), inner.begin(), inner.end());
            }
        } else {
            block(at.currentBlock(), spans);
        }
    }
    for (size_t i = 1; i < spans.size(); ++i)
        if (spans[i].picture && !spans[i - 1].picture && spans[i].bottom - spans[i - 1].top <= height_)
            whole.push_back({spans[i - 1].top, spans[i].bottom, true});
    whole.insert(whole.end(), spans.begin(), spans.end());
    return spans;
}

void SpanWalk::keepBreaks(QTextFormat::PageBreakFlags policy, const QRectF& place) {
    if (policy & QTextFormat::PageBreak_AlwaysBefore)
        breaks.push_back(place.top());
    if (policy & QTextFormat::PageBreak_AlwaysAfter)
        breaks.push_back(place.bottom());
}

void SpanWalk::block(const QTextBlock& block, std::vector<Span>& spans) {
    const QTextLayout* text = block.layout();
    if (!block.isValid() || !block.isVisible() || !text)
        return;
    keepBreaks(block.blockFormat().pageBreakPolicy(), layout_.blockBoundingRect(block));
    // The pictures' characters, counted from the block's start.
    std::vector<std::pair<int, int>> pictures;
    for (QTextBlock::iterator part = block.begin(); !part.atEnd(); ++part)
        if (const QTextFragment fragment = part.fragment(); fragment.charFormat().isImageFormat())
            pictures.emplace_back(fragment.position() - block.position(),
                                  fragment.position() - block.position() + fragment.length());
    const qreal top = layout_.blockBoundingRect(block).top();
    for (int i = 0; i < text->lineCount(); ++i) {
        const QTextLine line = text->lineAt(i);
        const int from = line.textStart();
        const int to = from + line.textLength();
        const bool picture = std::any_of(pictures.begin(), pictures.end(), [&](const auto& shown) {
            return shown.first < to && from < shown.second;
        });
        spans.push_back({top + line.y(), top + line.y() + line.height(), picture});
    }
}

void SpanWalk::table(const QTextTable& table, std::vector<Span>& spans) {
    for (int row = 0; row < table.rows(); ++row) {
        Span whole{std::numeric_limits<qreal>::max(), std::numeric_limits<qreal>::lowest(), false};
        for (int column = 0; column < table.columns(); ++column) {
            const QTextTableCell cell = table.cellAt(row, column);
            // A cell spanning several rows or columns belongs to its first.
            if (!cell.isValid() || cell.row() != row || cell.column() != column)
                continue;
            for (const Span& span : flow(cell.begin())) {
                whole.top = std::min(whole.top, span.top);
                whole.bottom = std::max(whole.bottom, span.bottom);
                whole.picture = whole.picture || span.picture;
            }
        }
        if (whole.top <= whole.bottom && whole.bottom - whole.top <= height_)
            spans.push_back(whole);
    }
}

// The stretches no cut may cross, in order and apart: spans that overlap are one.
std::vector<std::pair<qreal, qreal>> uncuttable(std::vector<Span> spans) {
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.top < b.top; });
    std::vector<std::pair<qreal, qreal>> stretches;
    for (const Span& span : spans) {
        if (!stretches.empty() && span.top < stretches.back().second - slack)
            stretches.back().second = std::max(stretches.back().second, span.bottom);
        else
            stretches.emplace_back(span.top, span.bottom);
    }
    return stretches;
}

// Words are not broken where the page is as wide for every one as for the viewer's breaks.
void layOutWithWholeWords(QTextDocument& document, qreal width) {
    document.setTextWidth(width);
    const qreal shown = document.documentLayout()->documentSize().width();
    QTextOption option = document.defaultTextOption();
    const QTextOption::WrapMode shownMode = option.wrapMode();
    option.setWrapMode(QTextOption::WordWrap);
    document.setDefaultTextOption(option);
    if (document.documentLayout()->documentSize().width() <= shown + slack)
        return;
    option.setWrapMode(shownMode);
    document.setDefaultTextOption(option);
}

} // namespace

std::vector<QRectF> printedPages(QTextDocument& document, qreal width, qreal height) {
    layOutWithWholeWords(document, width);
    SpanWalk walk(document, height);
    walk.flow(document.rootFrame()->begin());
    const std::vector<std::pair<qreal, qreal>> stretches = uncuttable(std::move(walk.whole));
    std::sort(walk.breaks.begin(), walk.breaks.end());
    const qreal end = document.documentLayout()->documentSize().height();
    std::vector<QRectF> pages;
    qreal top = 0;
    do {
        qreal cut = std::min(top + height, end);
        if (const auto forced = std::upper_bound(walk.breaks.begin(), walk.breaks.end(), top + slack);
            forced != walk.breaks.end() && *forced < cut)
            cut = *forced;
        // The first stretch that goes on past the cut.
        const auto crossed =
            std::upper_bound(stretches.begin(), stretches.end(), cut,
                             [](qreal at, const auto& stretch) { return at < stretch.second; });
        // A stretch the page end would cut starts the next page; one taller than a page is cut where
        // the page ends.
        if (cut < end && crossed != stretches.end() && crossed->first < cut && crossed->first > top + slack &&
            crossed->second - crossed->first <= height)
            cut = crossed->first;
        pages.emplace_back(0, top, width, cut - top);
        top = cut;
    } while (top < end - slack);
    return pages;
}
