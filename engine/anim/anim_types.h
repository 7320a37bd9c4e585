#pragma once
// Binds the Animator to the data layer. Its controller is the path of a controller file under
// the assets folder (engine/anim/animator_controller.h gives the format):
//   {"$type": "Animator", "controller": "animations/fader.controller.json", "speed": 1}
// Each file is read once per run and shared by every animator that names it. An animator whose
// controller was set in code, not from a file, is written and cloned without one.
// Call registerAnimTypes once at start-up, before the first scene or template is read.

#include "engine/anim/animator_controller.h"

#include <memory>
#include <string_view>

namespace engine {

void registerAnimTypes();

// The controller of a file under the assets folder, read on first use; null (logged on the
// first read) when the file is missing or malformed. Any thread.
std::shared_ptr<const AnimatorController> loadAnimatorControllerFile(std::string_view path);

}  // namespace engine
