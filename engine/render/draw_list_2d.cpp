#include "engine/render/draw_list_2d.h"

namespace engine {
namespace {
Vec2 estimateText(const std::string& text, float fontSize) {
    float width = 0, widest = 0;
    int lines = 1;
    for (char c : text) {
        if (c == '\n') {
            widest = std::max(widest, width);
            width = 0;
            ++lines;
            continue;
        }
        // UTF-8 continuation bytes add nothing.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) width += fontSize * 0.55f;
    }
    return {std::max(widest, width), float(lines) * fontSize * 1.2f};
}
TextMeasureFn gMeasure = &estimateText;
}  // namespace

Vec2 measureText(const std::string& text, float fontSize) { return gMeasure(text, fontSize); }
void setTextMeasure(TextMeasureFn fn) { gMeasure = fn ? fn : &estimateText; }

void DrawList2D::addQuad(const Vec2 corners[4], const Vec2 uvs[4], Color color, const std::string& sprite) {
    uint32_t base = uint32_t(vertices.size());
    for (int i = 0; i < 4; ++i) vertices.push_back({corners[i], uvs[i], color});
    uint32_t first = uint32_t(indices.size());
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
    if (!commands.empty() && commands.back().kind == DrawCommand2D::Kind::Triangles &&
        commands.back().sprite == sprite && commands.back().firstIndex + commands.back().indexCount == first) {
        commands.back().indexCount += 6;
        return;
    }
    DrawCommand2D cmd;
    cmd.sprite = sprite;
    cmd.firstIndex = first;
    cmd.indexCount = 6;
    commands.push_back(std::move(cmd));
}

void DrawList2D::addText(std::string text, Vec2 rectMin, Vec2 rectMax, float fontSize, Color color,
                         TextAlign align) {
    DrawCommand2D cmd;
    cmd.kind = DrawCommand2D::Kind::Text;
    cmd.text = std::move(text);
    cmd.rectMin = rectMin;
    cmd.rectMax = rectMax;
    cmd.fontSize = fontSize;
    cmd.color = color;
    cmd.align = align;
    commands.push_back(std::move(cmd));
}

}  // namespace engine
