#pragma once
// The class steps of the language walks: after the walk over a form's components, the first class of
// the table that the walked object belongs to runs its own step with the form's section. The table's
// order is fixed here; each class registers its steps from its own source (once, before its first
// walk, e.g. with a function-local static in its constructor).

#include "ui/lang/TextContainer.h"

#include <QObject>
#include <functional>

using ClassStep = std::function<void(QObject* walked, TextContainer& section)>;

// Registers the steps of a class of the table ("TFrameSol", "TFrameRep", "TMainForm", "TDlgReport",
// "TDlgTransl", "TFrameThr", and "TAboutBox" for applying only); an empty step leaves that walk without
// one. False for a class that the table does not hold for that walk.
bool registerClassSteps(const char* className, ClassStep apply, ClassStep collect);

// The same with the class's member functions.
template <class C>
bool registerClassSteps(const char* className, void (C::*apply)(TextContainer&),
                        void (C::*collect)(TextContainer&)) {
    ClassStep applyStep, collectStep;
    if (apply)
        applyStep = [apply](QObject* walked, TextContainer& section) {
            (static_cast<C*>(walked)->*apply)(section);
        };
    if (collect)
        collectStep = [collect](QObject* walked, TextContainer& section) {
            (static_cast<C*>(walked)->*collect)(section);
        };
    return registerClassSteps(className, std::move(applyStep), std::move(collectStep));
}

// Runs the step of the first class of the table that the object belongs to, if that class has one.
void runApplyStep(QObject* walked, TextContainer& section);
void runCollectStep(QObject* walked, TextContainer& section);
