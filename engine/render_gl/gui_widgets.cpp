/*
 * Carries out the engine's immediate-mode GUI calls with Dear ImGui widgets. feedGuiInput() copies
 * the pointer and keys into ImGui's input state; drawGuiWidgets() then opens one full-screen
 * window and hands an ImGuiWidgets object to runGuiPass(). What lasts between frames, such as
 * which field is being edited, is kept by ImGui under ids that number the widget calls, so a
 * widget keeps its state only while its place in the call order stays the same.
 */
#include "engine/render_gl/gui_widgets.h"

#include "engine/input/input.h"
#include "engine/render/immediate_gui.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

namespace engine {
namespace {

// Longest text a field holds.
constexpr size_t kFieldCapacity = 256;

ImVec4 toImGui(const Color& c) { return ImVec4(c.r, c.g, c.b, c.a); }

// Factors above 1 lighten up to the limit of 1, so a white background stays white on hover; alpha
// is unchanged.
ImVec4 scaled(const Color& c, float factor) {
    return ImVec4(std::min(1.f, c.r * factor), std::min(1.f, c.g * factor), std::min(1.f, c.b * factor), c.a);
}

class ImGuiWidgets final : public ImmediateGui {
public:
    ImGuiWidgets(float width, float height, ImFont* font) : _size{width, height}, _font(font) {}

    Vec2 screenSize() const override { return _size; }
    void setBackgroundColor(const Color& color) override { _background = color; }

    bool button(const GuiRect& rect, const std::string& label, int fontSize) override {
        begin(rect, fontSize);
        ImGui::PushStyleColor(ImGuiCol_Button, toImGui(_background));
        ImGui::PushStyleColor(ImGuiCol_ButtonHovered, scaled(_background, 1.25f));
        ImGui::PushStyleColor(ImGuiCol_ButtonActive, scaled(_background, 0.7f));
        const bool clicked = ImGui::Button(label.c_str(), ImVec2(rect.width, rect.height));
        ImGui::PopStyleColor(3);
        end();
        return clicked;
    }

    bool textField(const GuiRect& rect, std::string& text, int fontSize) override {
        begin(rect, fontSize);
        const float textHeight = float(fontSize);
        // The vertical padding makes the field fill its rectangle with the text centred: height 40
        // and font size 20 give 10 above and below.
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                            ImVec2(textHeight * 0.25f, std::max(0.f, (rect.height - textHeight) * 0.5f)));
        ImGui::PushStyleColor(ImGuiCol_FrameBg, scaled(_background, 0.6f));
        std::array<char, kFieldCapacity> buffer{};
        // At most 255 bytes go into the zeroed buffer, leaving the terminator that InputText
        // needs. The caller's string is written back only after an edit.
        std::memcpy(buffer.data(), text.data(), std::min(text.size(), buffer.size() - 1));
        ImGui::SetNextItemWidth(rect.width);
        const bool changed = ImGui::InputText("##field", buffer.data(), buffer.size());
        if (changed) text = buffer.data();
        ImGui::PopStyleColor();
        ImGui::PopStyleVar();
        end();
        return changed;
    }

private:
    // Each widget has an id of its own, whatever its label.
    void begin(const GuiRect& rect, int fontSize) {
        ImGui::PushID(_next++);
        ImGui::SetCursorScreenPos(ImVec2(rect.x, rect.y));
        // Scales the font from its atlas size to the requested one: 16 with a 32-pixel font gives
        // 0.5. Sizes below 1 count as 1.
        ImGui::SetWindowFontScale(_font && _font->FontSize > 0 ? float(std::max(fontSize, 1)) / _font->FontSize : 1.f);
    }
    void end() { ImGui::PopID(); }

    Vec2 _size;
    ImFont* _font;
    Color _background{1, 1, 1, 1};
    int _next = 0;
};

}  // namespace

void feedGuiInput(const Input& input, float screenHeight) {
    ImGuiIO& io = ImGui::GetIO();
    const Vec2 pointer = input.pointerPosition();
    // Flips y to ImGui's top-down rows: at height 720, pointer y 0 becomes row 719.
    io.MousePos = ImVec2(pointer.x, screenHeight - 1.f - pointer.y);
    io.MouseDown[0] = input.pointerHeld(PointerButton::Primary) || input.pointerDown(PointerButton::Primary);
    // KeyMap tells ImGui which KeysDown slot stands for which of its keys; the slots here are the
    // engine's own key codes.
    io.KeyMap[ImGuiKey_Backspace] = int(Key::Backspace);
    io.KeyMap[ImGuiKey_Enter] = int(Key::Return);
    io.KeysDown[int(Key::Backspace)] = input.keyHeld(Key::Backspace);
    io.KeysDown[int(Key::Return)] = input.keyHeld(Key::Return);
    const bool shift = input.keyHeld(Key::Shift);
    // Relies on printable keys having their ASCII codes: key 97, 'a', goes in as 'A' while Shift
    // is held.
    for (int c = ' '; c <= '~'; ++c) {
        if (!input.keyDown(Key(c))) continue;
        io.AddInputCharacter(shift && std::islower(c) ? unsigned(std::toupper(c)) : unsigned(c));
    }
}

void drawGuiWidgets(float width, float height, ImFont* font) {
    if (!hasGuiClients()) return;
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(width, height));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.f);
    constexpr ImGuiWindowFlags kFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                        ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove |
                                        ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoScrollWithMouse;
    if (ImGui::Begin("##immediate-gui", nullptr, kFlags)) {
        // A new object each frame restarts the widget ids at 0 and the background at white.
        ImGuiWidgets widgets(width, height, font);
        runGuiPass(widgets);
    }
    // ImGui requires End even when Begin returned false.
    ImGui::End();
    ImGui::PopStyleVar(2);
}

}  // namespace engine
