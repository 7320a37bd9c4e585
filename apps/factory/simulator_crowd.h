#pragma once
// The simulator's own crowd settings: how a run that shows nothing (`play --skip-presentation`,
// which `factory simulate` passes) walks the crowd more cheaply than the game, with outcomes
// kept inside the seeds' spread at the game's own. Each is a service setting with a flag of its
// own (`--set KEY=VALUE` works too), 0 by default: the game's own way. `play` refuses any of
// them without --skip-presentation. `factory simulate` hands every run its values
// (simulatorCrowdSets()) ahead of the caller's own --set values, so `--set KEY=0` gives the
// game's own back.

#include "services/settings/service_settings.h"

#include <string>
#include <vector>

// The longest step the crowd walks at once (the game's own is 1/30 s).
extern const services::DeclaredSetting kCrowdStepSetting;
// How far an agent looks for walls and other agents, in radii (the game's own is 12).
extern const services::DeclaredSetting kCrowdQueryRadiiSetting;

// Refinement rounds of the avoidance's velocity sampling (the game's own is 2).
extern const services::DeclaredSetting kCrowdAvoidanceDepthSetting;

services::DeclaredSettings simulatorCrowdSettings();
// "KEY=VALUE" for each setting at the simulator's value, in order.
std::vector<std::string> simulatorCrowdSets();
// Sets the process's crowds from the run's settings; an error line when one is set on a run
// that shows itself (empty: done).
std::string applySimulatorCrowd(const services::ServiceSettings& settings, bool skipPresentation);
