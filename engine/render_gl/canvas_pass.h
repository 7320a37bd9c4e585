#pragma once
// Draws canvas draw lists over the frame through Dear ImGui's draw lists and its OpenGL 3
// backend, with DejaVu Sans from its font atlas. While one lives, the engine's text measure
// is this font's, so layouts match what is drawn. A text that names a font file of the assets
// folder is drawn in it: the file joins the atlas before the first frame that uses it (a
// missing or broken file draws in the default font, logged once). One at a time; needs a
// current GL context.

#include "engine/render/draw_list_2d.h"
#include "engine/render_gl/texture_cache.h"

#include <map>
#include <memory>
#include <string>

struct ImGuiContext;
struct ImDrawList;
struct ImFont;

namespace engine {

class Input;

class CanvasPass {
public:
    // Null, logged, when the ImGui backend cannot start.
    static std::unique_ptr<CanvasPass> create();
    ~CanvasPass();
    CanvasPass(const CanvasPass&) = delete;
    CanvasPass& operator=(const CanvasPass&) = delete;

    // The list, then the immediate-mode widgets of the registered clients (gui_widgets.h) on
    // top, fed with `guiInput` when given.
    void draw(const DrawList2D& list, TextureCache& textures, int width, int height,
              const Input* guiInput = nullptr);

private:
    CanvasPass() = default;
    void addTriangles(ImDrawList& out, const DrawList2D& list, const DrawCommand2D& cmd,
                      TextureCache& textures, float height);
    void addText(ImDrawList& out, const DrawCommand2D& cmd, float height);
    // Adds the fonts that texts of `list` name and the atlas lacks, rebuilding the atlas.
    void loadFonts(const DrawList2D& list);
    ImFont* fontFor(const std::string& font) const;

    ImGuiContext* _context = nullptr;
    std::map<std::string, ImFont*> _fonts;  // by asset path; null: drawn in the default font
};

}  // namespace engine
