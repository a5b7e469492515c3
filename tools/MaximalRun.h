#pragma once

// The largest run the viewer shows, for the benchmarks: an MH703 file whose channels have the
// full 16383 points of 0.02 s, with two rollers, engine speed and air/fuel.

#include "RunSynth.h"

TSynthRun MaximalMH703Run();
