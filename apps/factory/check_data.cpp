/*
 * Declares the command line of the data check and runs it. The run sets up logging, the assets
 * root and the registered types, adds two scene checks, lets the engine check everything, then
 * adds this program's own damage counts. The sum of both decides the exit code.
 */
#include "check_data.h"

#include "data_damage.h"

#include "engine/assets/assets_root.h"
#include "engine/assets/record_types.h"
#include "engine/component_registry/component_registry.h"
#include "engine/log/log.h"
#include "engine/log/text_format.h"
#include "engine/object/game_object.h"
#include "engine/object/scene.h"
#include "game/spawners/base_pull_object.h"
#include "engine/scene_files/data_check.h"
#include "game_types.h"
#include "log_level_option.h"
#include "station_geometry.h"

#include <CLI/CLI.hpp>

#include <cstdio>

CLI::App* addCheckDataCommand(CLI::App& cli, CheckDataOptions& options) {
    CLI::App* command = cli.add_subcommand("check-data", "Check every asset record, template and scene");
    command->add_option("--assets", options.assetsDir, "Assets folder to check (default: the game's)");
    command->add_flag("--types", options.listTypes, "Also print the registered types with their fields");
    AddLogLevelOption(*command, options.logLevel);
    return command;
}

namespace {

// Reads the two registries as they stand, so it prints the game's types only after
// registerGameDataTypes has run.
void printTypes() {
    using namespace engine;
    for (const ComponentType* type : ComponentRegistry::instance().all())
        std::printf("component %s %s\n", type->name.c_str(), type->describe().dump().c_str());
    for (const RecordType* type : RecordTypes::instance().all())
        std::printf("record %s %s\n", type->name.c_str(), type->describe().dump().c_str());
}

// A pull with no distance to pull over completes the moment it starts: allowed, but worth a
// look, since the pull effects then never show.
void warnAboutPullDistances(const std::string& scenePath, engine::World&, engine::Scene& scene) {
    // Walks every root with inactive objects included, so a pull that starts switched off is
    // looked at too. A negative distance is warned about like zero.
    for (size_t r = 0; r < scene.rootCount(); ++r)
        for (auto* pull : scene.root(r).getComponentsInChildren<game::BasePullObject>(engine::IncludeInactive::Yes))
            if (pull->maxPullDistance <= 0.f)
                engine::log::warning(engine::formatText("{0}: {1} has maxPullDistance {2}; its pull completes at once",
                                                        scenePath, pull->gameObject().name(), pull->maxPullDistance));
}

}  // namespace

int runCheckData(const CheckDataOptions& options) {
    using namespace engine;
    // The log level comes first, so that it already holds for whatever the later steps log.
    ApplyLogLevel(options.logLevel, false);
    if (!options.assetsDir.empty()) setAssetsRoot(options.assetsDir);
    registerGameDataTypes();
    if (options.listTypes) printTypes();
    // Scene checks are registered before checkAllData, which takes no arguments and so can only
    // use what was added by then.
    addSceneCheck(CheckStationGeometry);
    addSceneCheck(warnAboutPullDistances);
    DataCheckResult result = checkAllData();
    // False keeps a file that does not parse from being counted twice, since checkAllData has its
    // own reader for it.
    result.problems += countStructuralDamage(false) + countUndecodableSprites() + countEmptyRoomTables();
    std::printf("check-data: %s: %d files, %lld problems\n", assetsRoot().generic_string().c_str(),
                result.files, static_cast<long long>(result.problems));
    return result.problems == 0 ? 0 : 1;
}
