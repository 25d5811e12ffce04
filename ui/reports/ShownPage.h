#pragma once
// The report page as the viewer lays it out. A run of letters without a blank is broken where it grows
// long, since the viewer's line breaking takes time by the square of a word's length (a template that
// writes a name a million times over would never be shown), and a page longer than the viewer can hold
// is cut (the viewer takes about a hundred bytes of memory for each byte of a page of tables). The page
// says so where it does either; the export writes the page as built.

#include <cstddef>
#include <string>
#include <string_view>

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
