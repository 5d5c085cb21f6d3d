#pragma once

namespace tessivar_core::jitter {

// A uniform draw from [0, 1) of a fast generator with one state per thread,
// seeded from the system's entropy on the thread's first draw. Not for secrets.
double uniform();

// 0.75 + 0.5 × a fresh draw: the factor, in [0.75, 1.25), that spreads retry
// delays and pauses so that clients do not come back in step.
inline double factor() {
    return 0.75 + 0.5 * uniform();
}

}  // namespace tessivar_core::jitter
