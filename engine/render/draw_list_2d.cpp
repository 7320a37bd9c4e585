/*
 * Collects a frame's triangles and texts as commands that keep the drawing order. Shapes append to
 * shared vertex and index buffers, and each triangle command names a run of indices, which grows
 * while the following shapes use the same sprite. clear() moves old commands to a spare pile, from
 * which newCommand() takes them back with their string buffers. Text measuring sits beside this,
 * behind a replaceable function.
 */
#include "engine/render/draw_list_2d.h"

namespace engine {
namespace {
// Counts each character as 0.55 of the font size wide and each line as 1.2 high. "Ab\nc" at size
// 10 gives a width of 11 from its longer line and a height of 24. An empty text still has one
// line's height.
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
    // The last line has no newline after it, so its width is compared here.
    return {std::max(widest, width), float(lines) * fontSize * 1.2f};
}
TextMeasureFn gMeasure = &estimateText;
}  // namespace

Vec2 measureText(const std::string& text, float fontSize) {
    return gMeasure(text, fontSize);
}
void setTextMeasure(TextMeasureFn fn) {
    // Null brings the estimate back, so gMeasure can always be called.
    gMeasure = fn ? fn : &estimateText;
}

void DrawList2D::clear() {
    vertices.clear();
    indices.clear();
    for (auto& c : commands) _spare.push_back(std::move(c));
    commands.clear();
}

DrawCommand2D& DrawList2D::newCommand() {
    if (_spare.empty()) return commands.emplace_back();
    DrawCommand2D& cmd = commands.emplace_back(std::move(_spare.back()));
    _spare.pop_back();
    // A reused command still holds its former values, so they are reset here. The sprite is left
    // alone because both addFan() and addText() assign it.
    cmd.kind = DrawCommand2D::Kind::Triangles;
    cmd.firstIndex = cmd.indexCount = 0;
    cmd.text.clear();
    cmd.rectMin = cmd.rectMax = {0, 0};
    cmd.fontSize = 14;
    cmd.color = {};
    cmd.align = TextAlign::MiddleCenter;
    return cmd;
}

void DrawList2D::addQuad(const Vec2 corners[4], const Vec2 uvs[4], Color color, const std::string& sprite) {
    addFan(corners, uvs, 4, color, sprite);
}

void DrawList2D::addFan(const Vec2* points, const Vec2* uvs, int count, Color color,
                        const std::string& sprite) {
    // Fewer than three points make no triangle, so nothing is appended.
    if (count < 3) return;
    uint32_t base = uint32_t(vertices.size());
    for (int i = 0; i < count; ++i) vertices.push_back({points[i], uvs[i], color});
    uint32_t first = uint32_t(indices.size());
    // Four points starting at vertex 8 give the triangles 8, 9, 10 and 8, 10, 11.
    for (uint32_t i = 1; i + 1 < uint32_t(count); ++i) {
        indices.push_back(base);
        indices.push_back(base + i);
        indices.push_back(base + i + 1);
    }
    uint32_t added = uint32_t(indices.size()) - first;
    // Only the last command may grow: joining an earlier one would draw this shape before what
    // lies between. A text or another sprite in between therefore starts a new command.
    if (!commands.empty() && commands.back().kind == DrawCommand2D::Kind::Triangles &&
        commands.back().sprite == sprite &&
        commands.back().firstIndex + commands.back().indexCount == first) {
        commands.back().indexCount += added;
        return;
    }
    DrawCommand2D& cmd = newCommand();
    cmd.sprite.assign(sprite);
    cmd.firstIndex = first;
    cmd.indexCount = added;
}

void DrawList2D::addText(std::string_view text, Vec2 rectMin, Vec2 rectMax, float fontSize, Color color,
                         TextAlign align, std::string_view font) {
    // Text and font are copied into the command, so the views need to last only for this call.
    DrawCommand2D& cmd = newCommand();
    cmd.kind = DrawCommand2D::Kind::Text;
    cmd.sprite.clear();
    cmd.text.assign(text);
    cmd.rectMin = rectMin;
    cmd.rectMax = rectMax;
    cmd.fontSize = fontSize;
    cmd.color = color;
    cmd.align = align;
    cmd.font.assign(font);
}

}  // namespace engine
