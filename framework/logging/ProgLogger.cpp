/*
 * Turns the given part into overall progress, then redraws the figure on the console and flushes
 * it.
 */
#include "framework/logging/ProgLogger.h"

#include "framework/util/CLocale.h"

#include <cstdio>

namespace ZEFA {

void ProgLogger::setProgress(double part) {
    if (procs.size() > 5)
        return;
    progress = overallProgress(part);
    // At 42.5 percent the ten backspaces match the ten characters: blank, number, percent sign,
    // four blanks.
    std::string shown = "\b\b\b\b\b\b\b\b\b\b" + formatC("% 5.1f%%    ", progress * 100);
    std::fwrite(shown.data(), 1, shown.size(), stdout);
    std::fflush(stdout);
}

} // namespace ZEFA
