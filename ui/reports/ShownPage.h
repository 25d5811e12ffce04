#pragma once
// The report page as the viewer lays it out. A run of letters without a blank is broken where it grows
// long, since the viewer's line breaking takes time by the square of a word's length (a template that
// writes a name a million times over would never be shown), and a page longer than the viewer can hold
// is cut (the viewer takes about a hundred bytes of memory for each byte of a page of tables). The page
// says so where it does either; the export writes the page as built, and printing prints it whole in
// parts no longer than the viewer holds.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The longest run of letters the viewer is given without a place to break it.
inline constexpr size_t longestShownRun = 100;
// The most of a page the viewer is given, in bytes: a report of 2,000 steps takes 3 MB.
inline constexpr size_t longestShownPage = 4u << 20;

struct ShownPage {
    std::string html;
    // How many breaks were put in; whether the page was cut.
    size_t breaks = 0;
    bool cut = false;
};

// The windows-1251 page with a zero-width space ("&#8203;") after every `longestRun` letters of a run
// without white space (a run goes on over tags, and an entity counts as one letter), up to the first tag
// or letter that would end past `longestPage` bytes of the page. Tags, comments and the content of
// scripts and styles stay as they are.
ShownPage shownPageOf(std::string_view page, size_t longestRun, size_t longestPage);

// The page to show: `shownPageOf` at `longestShownRun` and `longestShownPage`, with a note at the start
// of the body where it broke a run, and one at the start and at the end where it cut the page.
std::string shownReportPage(const std::string& page);

// The parts a page is printed in, one after the other, so that printing holds no more of a page than
// the viewer does. Each part is a page of its own: the page's head (up to its body's content), the
// elements still open where the part begins opened again, and the next run of the body, the whole at
// most `longestPart` bytes before its runs of letters are broken as the shown page's (more only for one
// tag or letter that is longer, or beside a head of more than half the bound). Together the parts hold the
// whole page. A run ends after a closing tag, a tag without content or a blank, while every open element is
// one a part can open again (a table between its rows, a list, a block, a font); else before the tag or
// letter that would pass the bound.
class PrintedParts {
public:
    PrintedParts(const std::string& page, size_t longestPart);

    // The next part; false once the page is done. An empty page is one part.
    bool next(std::string& part);

private:
    // An element open at the place reached: its name in small letters, and its tag as written.
    struct Open {
        std::string name;
        std::string_view tag;
    };

    // The open elements after the tag of [at, end); whether it left none open (a closing tag, a tag
    // without content, a comment).
    bool follow(size_t at, size_t end, std::vector<Open>& open) const;

    const std::string& page_;
    size_t longestPart_;
    size_t headEnd_;
    size_t at_;
    std::vector<Open> open_;
    bool started_ = false;
};
