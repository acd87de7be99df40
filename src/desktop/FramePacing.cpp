/*
 * Gives the unspent part of the frame period, or zero when the present already paced it.
 */
#include "desktop/FramePacing.h"

namespace desktop {

double restOfPeriod(double frameSeconds, double presentBlocked, double period) {
    if (period <= 0 || presentBlocked >= period * kPresentPacedShare) return 0;
    double rest = period - frameSeconds;
    return rest > 0 ? rest : 0;
}

}  // namespace desktop
