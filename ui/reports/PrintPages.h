#pragma once
// The pages of a printed report. The page is laid out as one long page at the printed width and cut
// between what must stay whole: a line of text or a picture, a table row, and a caption with the
// picture below it. Only what is taller than a page is cut inside; a page break the page asks for
// (page-break-before or -after) starts a page. Words (and so numbers) are not broken, unless a word is
// too wide for the page.

#include <QRectF>
#include <vector>

class QTextDocument;

// Lays the document out at the width as one long page and answers its pages, top to bottom, in the
// document's coordinates; each is at most `height` high and the first starts at 0.
std::vector<QRectF> printedPages(QTextDocument& document, qreal width, qreal height);
