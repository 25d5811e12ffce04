#pragma once
// What the top of a loaded pallet may carry as its load allows. The vehicle stage sees the pallet's top
// as one flat face, so whatever stands there may come over any column of the load: a piece anywhere
// in it that carries nothing (fragility 1 along the side it stands upright on) leaves the top carrying
// nothing, and each piece with a load limit passes on only the pressure it can still take beside what
// the load above it already presses (its mass taken straight down over the area it covers). Read with
// the pieces' stored values; the algorithm's switches are applied by the asker.

#include "engine/model/results/PackResultElement.h"

namespace ZEFA::KBX {

struct LoadTop {
    bool carriesNothing = false;
    // Pressure the top may still take, kg per mm²; -1.0 without a limit.
    double pressure = -1.0;

    static LoadTop of(const PackResultElement& element);
};

} // namespace ZEFA::KBX
