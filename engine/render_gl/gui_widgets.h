#pragma once
// The immediate-mode widgets (engine/render/immediate_gui.h) drawn with Dear ImGui, inside the
// frame the canvas pass has begun: one borderless window over the whole screen, each widget at
// its own rectangle, fed with the engine's pointer and keys.

struct ImFont;

namespace engine {

class Input;

// Before ImGui::NewFrame: the pointer, its primary button, and the characters typed this frame.
void feedGuiInput(const Input& input, float screenHeight);
// Between ImGui::NewFrame and ImGui::Render: asks every registered client for its widgets.
void drawGuiWidgets(float width, float height, ImFont* font);

}  // namespace engine
