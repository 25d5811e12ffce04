/*
 * Keeps an apply step and a collect step for each listed class and runs the one that fits the
 * walked object. registerClassSteps fills the slots that runApplyStep and runCollectStep later
 * read, all through the one static StepTables in steps().
 */
#include "ui/lang/ClassSteps.h"

#include "ui/platform/OwnedComponents.h"

#include <cstring>

namespace {

constexpr const char* applyOrder[] = {"TFrameSol",  "TFrameRep", "TMainForm", "TDlgReport",
                                      "TDlgTransl", "TFrameThr", "TAboutBox"};
constexpr const char* collectOrder[] = {"TFrameSol",  "TFrameRep",  "TMainForm",
                                        "TDlgReport", "TDlgTransl", "TFrameThr"};
constexpr size_t applyRows = std::size(applyOrder);
constexpr size_t collectRows = std::size(collectOrder);

struct StepTables {
    ClassStep apply[applyRows];
    ClassStep collect[collectRows];
};

// Built on the first call, so a class may register during static initialisation of another source.
StepTables& steps() {
    static StepTables tables;
    return tables;
}

template <size_t N> int rowOf(const char* const (&order)[N], const char* className) {
    for (size_t i = 0; i < N; ++i)
        if (std::strcmp(order[i], className) == 0)
            return static_cast<int>(i);
    return -1;
}

template <size_t N>
void runStep(const char* const (&order)[N], ClassStep (&table)[N], QObject* walked, TextContainer& section) {
    for (size_t i = 0; i < N; ++i) {
        if (!isOfClass(walked, order[i]))
            continue;
        if (table[i])
            table[i](walked, section);
        // The first matching class ends the search even when its slot is empty; later classes are
        // not tried.
        return;
    }
}

} // namespace

bool registerClassSteps(const char* className, ClassStep apply, ClassStep collect) {
    int applyRow = rowOf(applyOrder, className);
    int collectRow = rowOf(collectOrder, className);
    // Both steps are checked before either is stored. "TAboutBox" with a collect step gives false,
    // and its apply step is not stored either.
    if ((apply && applyRow < 0) || (collect && collectRow < 0))
        return false;
    if (apply)
        steps().apply[applyRow] = std::move(apply);
    if (collect)
        steps().collect[collectRow] = std::move(collect);
    return true;
}

void runApplyStep(QObject* walked, TextContainer& section) {
    runStep(applyOrder, steps().apply, walked, section);
}

void runCollectStep(QObject* walked, TextContainer& section) {
    runStep(collectOrder, steps().collect, walked, section);
}
