#include "simulator_crowd.h"

#include "number_text.h"

#include "engine/nav/nav_run_crowd.h"

namespace {

struct SimulatorValue {
    const services::DeclaredSetting& setting;
    double value;
};

// One crowd step a 0.1 s frame: over seeds 1-16 every room's median unlock time and sales stay
// inside the default step's spread.
constexpr double kSimulateCrowdStep = 0.1;
// Walls and agents looked for within 6 radii rather than 12, and the avoidance's velocities
// refined once rather than twice: a fifth fewer instructions for a run (seed 1, half an hour),
// with every room's median unlock time and sales inside the default step's spread over seeds
// 1-8 (half an hour) and 1-15 (six hours, both levels). Shorter ranges cost more again
// (4 radii: the walls are gathered again twice as often).
constexpr double kSimulateQueryRadii = 6;
constexpr double kSimulateAvoidanceDepth = 1;

}  // namespace

const services::DeclaredSetting kCrowdStepSetting{
    .key = "simulation.crowdStep", .kind = services::SettingKind::Number, .defaultValue = "0", .min = 0, .max = 0.25,
    .flag = "--crowd-step",
    .help = "With --skip-presentation: the longest step in seconds the crowd walks at once (0: the game's 1/30)"};

const services::DeclaredSetting kCrowdQueryRadiiSetting{
    .key = "simulation.crowdQueryRadii", .kind = services::SettingKind::Number, .defaultValue = "0", .min = 0,
    .max = 12, .flag = "--crowd-query-radii",
    .help = "With --skip-presentation: how far, in agent radii, agents look for walls and other agents (0: the "
            "game's 12)"};

const services::DeclaredSetting kCrowdAvoidanceDepthSetting{
    .key = "simulation.crowdAvoidanceDepth", .kind = services::SettingKind::Whole, .defaultValue = "0", .min = 0,
    .max = 5, .flag = "--crowd-avoidance-depth",
    .help = "With --skip-presentation: refinement rounds of the crowd's velocity sampling (0: the game's 2)"};

namespace {
const SimulatorValue kSimulatorValues[] = {{kCrowdStepSetting, kSimulateCrowdStep},
                                           {kCrowdQueryRadiiSetting, kSimulateQueryRadii},
                                           {kCrowdAvoidanceDepthSetting, kSimulateAvoidanceDepth}};
}  // namespace

services::DeclaredSettings simulatorCrowdSettings() {
    services::DeclaredSettings all;
    for (const SimulatorValue& v : kSimulatorValues) all.push_back(v.setting);
    return all;
}

std::vector<std::string> simulatorCrowdSets() {
    std::vector<std::string> sets;
    for (const SimulatorValue& v : kSimulatorValues) sets.push_back(v.setting.key + "=" + numberText(v.value));
    return sets;
}

std::string applySimulatorCrowd(const services::ServiceSettings& settings, bool skipPresentation) {
    engine::NavRunCrowd run{.step = float(settings.number(kCrowdStepSetting)),
                            .queryRadii = float(settings.number(kCrowdQueryRadiiSetting)),
                            .avoidanceDepth = settings.whole(kCrowdAvoidanceDepthSetting)};
    if (!skipPresentation)
        for (const SimulatorValue& v : kSimulatorValues) {
            const bool set = v.setting.kind == services::SettingKind::Whole ? settings.whole(v.setting) > 0
                                                                            : settings.number(v.setting) > 0;
            if (set) return v.setting.key + " (" + v.setting.flag + ") needs --skip-presentation";
        }
    engine::setNavRunCrowd(run);
    return {};
}
