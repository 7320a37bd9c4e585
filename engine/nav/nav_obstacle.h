#pragma once
// Something agents walk around: a box or an upright cylinder on its object.
//
// Carving (the default) cuts the obstacle's footprint, widened by the agent radius, out of
// the surface's mesh: switching the obstacle on or off, or moving it more than
// `moveThreshold`, rebuilds the one to four tiles it touches at the surface's next after-update
// (about 0.3 ms each; a few microseconds when a tile comes back to a state it had before, as
// at an obstacle's earlier spot) and agents re-plan around it. Paths go around a carved obstacle
// for sure.
// Without carving the obstacle is a standing member of the surface's crowd: agents steer
// around it locally and push past it, at no rebuild cost; paths still lead through it.

#include "engine/enum_table/enum_table.h"
#include "engine/assets/field_binder.h"
#include "engine/math/math.h"
#include "engine/nav/nav_geometry.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace engine {

class NavSurface;

class NavObstacle : public Component {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<NavObstacle>& fields);
    enum class Shape { Box, Cylinder };

    Shape shape = Shape::Cylinder;
    Vec3 center{0, 0, 0};  // local; a cylinder's centre is at half its height
    Vec3 size{1, 1, 1};    // local; a cylinder's diameter is the larger of x and z
    bool carve = true;
    float moveThreshold = 0.1f;  // world units a carving obstacle moves before it carves again

    NavObstacle() = default;
    NavObstacle(const NavObstacle& other);  // settings only: a clone joins its own surface

    // The carved volume in world space, from the object's transform now.
    NavCarve carveVolume() const;
    // World-space centre of the bottom and radius of the circle around the footprint.
    Vec3 worldBase() const;
    float worldRadius() const;

    NavSurface* surface() const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class NavSurface;
    Handle<NavSurface> _surface;
};

constexpr auto enumTable(NavObstacle::Shape) {
    return engine::makeEnumTable<NavObstacle::Shape>(
        "NavObstacleShape", {
        {"Box", NavObstacle::Shape::Box},
        {"Cylinder", NavObstacle::Shape::Cylinder}});
}

}  // namespace engine
