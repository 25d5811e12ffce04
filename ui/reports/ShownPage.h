#pragma once
// The report page as the viewer lays it out: a run of letters without a blank is broken where it grows
// long, since the viewer's line breaking takes time by the square of a word's length (a template that
// writes a name a million times over would never be shown). The export writes the page as built.

#include <cstddef>
#include <string>
#include <string_view>

// The longest run of letters the viewer is given without a place to break it.
inline constexpr size_t longestShownRun = 100;

// The windows-1251 page with a zero-width space ("&#8203;") after every `longest` letters of a run
// without white space; a run goes on over tags, and an entity counts as one letter. Tags, comments and
// the content of scripts and styles stay as they are. `breaks`, when given, receives how many were put
// in.
std::string withBreakableRuns(std::string_view page, size_t longest, size_t* breaks = nullptr);

// The page to show: `withBreakableRuns` at `longestShownRun`, and where it broke a run, a note at the
// start of the body that says so.
std::string shownReportPage(const std::string& page);
