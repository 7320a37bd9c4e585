/*
 * Turns a canvas draw list into Dear ImGui draw data and renders it through ImGui's OpenGL 3
 * backend. create() sets up an ImGui context and the default font, which the engine's text measure
 * shares through gFont. Each draw() makes that context current, loads newly named fonts, opens an
 * ImGui frame, copies the commands into the background draw list in order, lets the widgets draw
 * and renders the result. The canvas has y pointing up and ImGui has it pointing down, so
 * positions are flipped by the frame height on the way.
 */
#include "engine/render_gl/canvas_pass.h"

#include "engine/assets/assets_root.h"
#include "engine/log/log.h"
#include "engine/log/text_format.h"
#include "engine/render/immediate_gui.h"
#include "engine/render_gl/gui_widgets.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <filesystem>
#include <string_view>

namespace engine {
namespace {
constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Glyphs are rasterised once at this size and scaled to each text's size.
constexpr float kAtlasFontSize = 32.f;
// Vertices per ImGui primitive batch, well inside its 16-bit indices.
constexpr uint32_t kMaxChunkVertices = 30000;

// Set by create() once nothing can fail any more and cleared by the destructor; create() also
// reads it as the mark of a running pass.
ImFont* gFont = nullptr;

// FLT_MAX and 0 switch off the width limit and wrapping, so only newlines in the text start a new
// line. Needs gFont, so it is registered after gFont is set and removed before it is cleared.
Vec2 measureWithFont(const std::string& text, float fontSize) {
    ImVec2 size = gFont->CalcTextSizeA(fontSize, FLT_MAX, 0.f, text.data(), text.data() + text.size());
    return {size.x, size.y};
}

ImU32 packColor(const Color& c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

ImTextureID textureId(GLuint id) {
    return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(id));
}
}  // namespace

std::unique_ptr<CanvasPass> CanvasPass::create() {
    if (gFont) {
        log::error("A canvas pass is already running");
        return nullptr;
    }
    IMGUI_CHECKVERSION();
    // Kept so that a failed start can make the caller's context current again; after a successful
    // start the new context stays current.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGuiContext* context = ImGui::CreateContext();
    ImGui::SetCurrentContext(context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImFontConfig config;
    config.OversampleH = 2;
    ImFont* font = nullptr;
    std::error_code ec;
    // Tested first because ImGui asserts on a font file it cannot open; the error_code overload
    // turns a failed lookup into false instead of an exception.
    if (std::filesystem::is_regular_file(kFontFile, ec))
        font = io.Fonts->AddFontFromFileTTF(kFontFile, kAtlasFontSize, &config,
                                            io.Fonts->GetGlyphRangesDefault());
    if (!font) {
        log::warning(formatText("Font \"{0}\" not found; texts use the built-in font", kFontFile));
        font = io.Fonts->AddFontDefault();
    }
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
        log::error("The canvas renderer could not start");
        ImGui::DestroyContext(context);
        ImGui::SetCurrentContext(previous);
        return nullptr;
    }
    std::unique_ptr<CanvasPass> pass(new CanvasPass);
    pass->_context = context;
    gFont = font;
    // The atlas is built here, so measuring works before the first frame.
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    setTextMeasure(&measureWithFont);
    return pass;
}

// The measure is withdrawn first, as the font it uses is freed with the context's atlas. The
// backend shuts down whichever context is current, so ours is selected before that and destroyed
// after it.
CanvasPass::~CanvasPass() {
    setTextMeasure(nullptr);
    gFont = nullptr;
    ImGui::SetCurrentContext(_context);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(_context);
}

void CanvasPass::draw(const DrawList2D& list, TextureCache& textures, int width, int height,
                      const Input* guiInput) {
    if ((list.commands.empty() && !hasGuiClients()) || width <= 0 || height <= 0) return;
    ImGui::SetCurrentContext(_context);
    // Has to precede NewFrame, which locks the font atlas against changes until the frame ends.
    loadFonts(list);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(float(width), float(height));
    // ImGui wants a positive time step; with this fixed one its own timings count frames rather
    // than real seconds.
    io.DeltaTime = 1.f / 60.f;
    if (guiInput) feedGuiInput(*guiInput, float(height));
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    // The canvas goes under the immediate-mode widgets' window.
    ImDrawList& out = *ImGui::GetBackgroundDrawList();
    for (const DrawCommand2D& cmd : list.commands) {
        if (cmd.kind == DrawCommand2D::Kind::Text)
            addText(out, cmd, float(height));
        else
            addTriangles(out, list, cmd, textures, float(height));
    }
    drawGuiWidgets(float(width), float(height), gFont);
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void CanvasPass::loadFonts(const DrawList2D& list) {
    bool added = false;
    for (const DrawCommand2D& cmd : list.commands) {
        if (cmd.kind != DrawCommand2D::Kind::Text || cmd.font.empty() || _fonts.count(cmd.font)) continue;
        ImFont* font = nullptr;
        std::error_code ec;
        if (auto file = assetFile(cmd.font); file && std::filesystem::is_regular_file(*file, ec)) {
            ImFontConfig config;
            config.OversampleH = 2;
            font = ImGui::GetIO().Fonts->AddFontFromFileTTF(file->string().c_str(), kAtlasFontSize, &config,
                                                            ImGui::GetIO().Fonts->GetGlyphRangesDefault());
        }
        if (!font) log::warning(formatText("Font \"{0}\" not found; its texts use the default font", cmd.font));
        // Stored even when null, so a file that failed is not looked up again on later frames.
        _fonts[cmd.font] = font;
        added = added || font;
    }
    // One rebuild serves all the fonts added in this call. It changes the atlas pixels and glyph
    // positions, so the GL copy of the atlas is replaced as well.
    if (!added) return;
    ImGui::GetIO().Fonts->Build();
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
}

ImFont* CanvasPass::fontFor(const std::string& font) const {
    if (font.empty()) return gFont;
    auto it = _fonts.find(font);
    return it != _fonts.end() && it->second ? it->second : gFont;
}

void CanvasPass::addTriangles(ImDrawList& out, const DrawList2D& list, const DrawCommand2D& cmd,
                              TextureCache& textures, float height) {
    // Clamps the range to the index list and then to whole triangles: firstIndex 6 and indexCount
    // 8 give end 14, and (14 - 6) % 3 = 2 brings it to 12. The inner min keeps the subtraction
    // from wrapping when firstIndex lies past the list.
    uint32_t end = std::min<uint32_t>(cmd.firstIndex + cmd.indexCount, uint32_t(list.indices.size()));
    end -= (end - std::min(cmd.firstIndex, end)) % 3;
    if (cmd.firstIndex >= end) return;
    const Texture* texture = cmd.sprite.empty() ? nullptr : &textures.get(cmd.sprite);
    bool textured = texture && texture->id;
    // A missing sprite draws as its flat colour, through the atlas's white pixel.
    ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
    if (textured) out.PushTextureID(textureId(texture->id));

    uint32_t chunkStart = cmd.firstIndex;
    while (chunkStart < end) {
        // Consecutive triangles whose vertices span few enough indices for one batch.
        uint32_t lo = UINT32_MAX, hi = 0, chunkEnd = chunkStart;
        while (chunkEnd < end) {
            uint32_t tlo = lo, thi = hi;
            bool valid = true;
            for (int k = 0; k < 3; ++k) {
                uint32_t v = list.indices[chunkEnd + uint32_t(k)];
                valid = valid && v < list.vertices.size();
                tlo = std::min(tlo, v), thi = std::max(thi, v);
            }
            if (!valid) break;
            // Vertices 0 to 29999 still fit one chunk; a triangle that reaches 30000 starts the
            // next. The first triangle is accepted whatever its span, so the outer loop advances.
            if (chunkEnd > chunkStart && thi - tlo >= kMaxChunkVertices) break;
            lo = tlo, hi = thi;
            chunkEnd += 3;
        }
        if (chunkEnd == chunkStart) break;  // an index past the vertices: the rest is skipped
        int vertexCount = int(hi - lo + 1), indexCount = int(chunkEnd - chunkStart);
        out.PrimReserve(indexCount, vertexCount);
        // Read after PrimReserve, which may open a new vertex offset and set the running index
        // back to 0.
        ImDrawIdx base = ImDrawIdx(out._VtxCurrentIdx);
        // Copies the whole range lo to hi, used or not, so that an index needs only a shift: with
        // lo 100 and base 40, index 103 becomes 43.
        for (uint32_t v = lo; v <= hi; ++v) {
            const Vertex2D& src = list.vertices[v];
            ImVec2 uv = textured ? ImVec2(src.uv.x, 1.f - src.uv.y) : white;
            out.PrimWriteVtx(ImVec2(src.position.x, height - src.position.y), uv, packColor(src.color));
        }
        for (uint32_t i = chunkStart; i < chunkEnd; ++i)
            out.PrimWriteIdx(ImDrawIdx(base + (list.indices[i] - lo)));
        chunkStart = chunkEnd;
    }
    if (textured) out.PopTextureID();
}

void CanvasPass::addText(ImDrawList& out, const DrawCommand2D& cmd, float height) {
    if (cmd.text.empty() || cmd.fontSize <= 0 || cmd.color.a <= 0) return;
    float size = cmd.fontSize;
    float left = cmd.rectMin.x, right = cmd.rectMax.x;
    // At height 720, a rectangle from y 100 to 160 gets top 560 and bottom 620.
    float top = height - cmd.rectMax.y, bottom = height - cmd.rectMin.y;
    std::string_view text = cmd.text;
    int lines = int(std::count(text.begin(), text.end(), '\n')) + 1;
    float blockHeight = float(lines) * size;
    // The alignment values are read as a 3 by 3 grid, row by row: 5 gives row 1 and column 2,
    // which is middle height, right-aligned.
    int row = int(cmd.align) / 3, column = int(cmd.align) % 3;
    float y = row == 0 ? top : row == 1 ? (top + bottom - blockHeight) * 0.5f : bottom - blockHeight;
    ImU32 color = packColor(cmd.color);
    ImFont* font = fontFor(cmd.font);
    size_t start = 0;
    // Equality is let in so that a text ending in a newline still runs its empty last line,
    // matching the line count above. The last stop is text.size(), so start then passes the end.
    while (start <= text.size()) {
        size_t stop = std::min(text.find('\n', start), text.size());
        const char* b = text.data() + start;
        const char* e = text.data() + stop;
        float w = font->CalcTextSizeA(size, FLT_MAX, 0.f, b, e).x;
        float x = column == 0 ? left : column == 1 ? (left + right - w) * 0.5f : right - w;
        // Whole pixel positions keep the glyphs from blurring between pixels.
        out.AddText(font, size, ImVec2(std::floor(x), std::floor(y)), color, b, e);
        y += size;
        start = stop + 1;
    }
}

}  // namespace engine
