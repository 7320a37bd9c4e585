#pragma once
// The part of a unit square (u, v in 0..1) that an image's fill covers, as a polygon that is
// star-shaped around its first point: a quad for horizontal and vertical fills, a fan around the
// centre for radial fills.

#include "engine/enum_table/enum_table.h"
#include "engine/math/math.h"

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial360 };

constexpr auto enumTable(FillMethod) {
    return engine::makeEnumTable<FillMethod>(
        "FillMethod", {
        {"Horizontal", FillMethod::Horizontal},
        {"Vertical", FillMethod::Vertical},
        {"Radial360", FillMethod::Radial360}});
}
// The edge the fill starts from. Horizontal fills start at the left unless Right; vertical
// fills at the bottom unless Top; radial fills sweep from the middle of the given edge.
enum class FillOrigin { Bottom, Left, Top, Right };

constexpr auto enumTable(FillOrigin) {
    return engine::makeEnumTable<FillOrigin>(
        "FillOrigin", {
        {"Bottom", FillOrigin::Bottom},
        {"Left", FillOrigin::Left},
        {"Top", FillOrigin::Top},
        {"Right", FillOrigin::Right}});
}

inline constexpr int kMaxFillPoints = 7;

// Writes the polygon to `out` and returns its point count (0 when nothing is covered).
int fillPolygon(FillMethod method, FillOrigin origin, bool clockwise, float amount, Vec2 out[kMaxFillPoints]);

// Maps a unit-square point onto a quad given by its corners (counter-clockwise from bottom left).
inline Vec2 pointInQuad(const Vec2 corners[4], Vec2 uv) {
    Vec2 bottom = corners[0] + (corners[1] - corners[0]) * uv.x;
    Vec2 top = corners[3] + (corners[2] - corners[3]) * uv.x;
    return bottom + (top - bottom) * uv.y;
}

}  // namespace engine
