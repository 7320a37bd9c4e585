#pragma once
// Draws one of the built-in meshes at its object's transform in a flat colour. Renderers are
// kept in a list while enabled, so a frame gathers them without walking the scene tree.
//
// Mesh sizes at scale 1: box 1×1×1, sphere 1 across, cylinder and capsule 1 across and 2 tall
// (along Y), plane 10×10 on XZ facing +Y. All are centred on the object.

#include "engine/enum_table/enum_table.h"
#include "engine/assets/field_binder.h"
#include "engine/math/math.h"
#include "engine/object/component.h"

#include <vector>

namespace engine {

enum class MeshKind { Box, Sphere, Cylinder, Capsule, Plane };

constexpr auto enumTable(MeshKind) {
    return engine::makeEnumTable<MeshKind>(
        "MeshKind", {
        {"Box", MeshKind::Box},
        {"Sphere", MeshKind::Sphere},
        {"Cylinder", MeshKind::Cylinder},
        {"Capsule", MeshKind::Capsule},
        {"Plane", MeshKind::Plane}});
}
inline constexpr int kMeshKindCount = 5;

// The radius of the sphere about the object's origin that holds the mesh at scale 1.
float meshBoundingRadius(MeshKind kind);

class MeshRenderer : public Component {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<MeshRenderer>& fields);
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& other);
    ~MeshRenderer() override;

    MeshKind mesh = MeshKind::Box;
    Color color = Color::white();
    bool visible = true;  // hides the mesh without disabling the component
    // Layers draw in ascending order, each over the ones before it whatever their depth
    // (highlights, carried items); within a layer depth decides.
    int layer = 0;

    // Every enabled renderer of every world, in no particular order.
    static const std::vector<MeshRenderer*>& enabledRenderers();

    void onEnable() override;
    void onDisable() override;

private:
    void leaveList();
    int _listIndex = -1;
};

}  // namespace engine
