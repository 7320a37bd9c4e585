/*
 * Holds one process-wide set of crowd overrides, clamping negative values to zero, which readers
 * take as not set.
 */
#include "engine/nav/nav_run_crowd.h"

#include <algorithm>

namespace engine {

namespace {
NavRunCrowd gRun;
}  // namespace

void setNavRunCrowd(const NavRunCrowd& run) {
    gRun.step = std::max(0.f, run.step);
    gRun.queryRadii = std::max(0.f, run.queryRadii);
    gRun.avoidanceDepth = std::max(0, run.avoidanceDepth);
}

const NavRunCrowd& navRunCrowd() { return gRun; }

}  // namespace engine
