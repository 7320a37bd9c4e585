#include "check_data.h"

#include "engine/assets/assets_root.h"
#include "engine/assets/record_types.h"
#include "engine/component_registry/component_registry.h"
#include "engine/scene_files/data_check.h"
#include "game_types.h"

#include <CLI/CLI.hpp>

#include <cstdio>

CLI::App* addCheckDataCommand(CLI::App& cli, CheckDataOptions& options) {
    CLI::App* command = cli.add_subcommand("check-data", "Check every asset record, template and scene");
    command->add_option("--assets", options.assetsDir, "Assets folder to check (default: the game's)");
    command->add_flag("--types", options.listTypes, "Also print the registered types with their fields");
    return command;
}

namespace {

void printTypes() {
    using namespace engine;
    for (const ComponentType* type : ComponentRegistry::instance().all())
        std::printf("component %s %s\n", type->name.c_str(), type->describe().dump().c_str());
    for (const RecordType* type : RecordTypes::instance().all())
        std::printf("record %s %s\n", type->name.c_str(), type->describe().dump().c_str());
}

}  // namespace

int runCheckData(const CheckDataOptions& options) {
    using namespace engine;
    if (!options.assetsDir.empty()) setAssetsRoot(options.assetsDir);
    registerGameDataTypes();
    if (options.listTypes) printTypes();
    DataCheckResult result = checkAllData();
    std::printf("check-data: %s: %d files, %lld problems\n", assetsRoot().generic_string().c_str(),
                result.files, static_cast<long long>(result.problems));
    return result.problems == 0 ? 0 : 1;
}
