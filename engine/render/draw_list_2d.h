#pragma once
// What the canvas hands the renderer each frame: triangles and texts in screen pixels
// (origin bottom left), in drawing order. The canvas knows nothing of the backend and the
// backend nothing of the canvas.

#include "engine/enum_table/enum_table.h"
#include "engine/math/math.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Vertex2D {
    Vec2 position;
    Vec2 uv;
    Color color;
};

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

constexpr auto enumTable(TextAlign) {
    return engine::makeEnumTable<TextAlign>(
        "TextAlign", {
        {"UpperLeft", TextAlign::UpperLeft},
        {"UpperCenter", TextAlign::UpperCenter},
        {"UpperRight", TextAlign::UpperRight},
        {"MiddleLeft", TextAlign::MiddleLeft},
        {"MiddleCenter", TextAlign::MiddleCenter},
        {"MiddleRight", TextAlign::MiddleRight},
        {"LowerLeft", TextAlign::LowerLeft},
        {"LowerCenter", TextAlign::LowerCenter},
        {"LowerRight", TextAlign::LowerRight}});
}

struct DrawCommand2D {
    enum class Kind { Triangles, Text } kind = Kind::Triangles;
    std::string sprite;  // asset path of the texture, empty for a flat colour
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    // Text commands.
    std::string text;
    Vec2 rectMin{0, 0}, rectMax{0, 0};
    float fontSize = 14;
    std::string font;  // asset path of the font file, empty for the default font
    Color color;
    TextAlign align = TextAlign::MiddleCenter;
};

struct DrawList2D {
    std::vector<Vertex2D> vertices;
    std::vector<uint32_t> indices;
    std::vector<DrawCommand2D> commands;

    // Keeps every buffer, command strings included, so a list rebuilt each frame stops allocating.
    void clear();
    // Appends a quad with corners in counter-clockwise order starting bottom left.
    void addQuad(const Vec2 corners[4], const Vec2 uvs[4], Color color, const std::string& sprite);
    // Appends a polygon that every point sees from its first one, as a fan around that point.
    void addFan(const Vec2* points, const Vec2* uvs, int count, Color color, const std::string& sprite);
    void addText(std::string_view text, Vec2 rectMin, Vec2 rectMax, float fontSize, Color color,
                 TextAlign align, std::string_view font = {});

private:
    DrawCommand2D& newCommand();
    std::vector<DrawCommand2D> _spare;
};

// Text measurement for layout. The window renderer installs its font's measure; until then
// an estimate from the font size is used, so headless layouts stay stable.
using TextMeasureFn = Vec2 (*)(const std::string& text, float fontSize);
Vec2 measureText(const std::string& text, float fontSize);
void setTextMeasure(TextMeasureFn fn);

}  // namespace engine
