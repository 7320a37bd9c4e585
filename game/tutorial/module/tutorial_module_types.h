#pragma once
// Binds the tutorial module's components to the data layer. Call once at start-up, before the
// first load.

namespace game::TutorialModule {

void registerTutorialModuleTypes();

}  // namespace game::TutorialModule
