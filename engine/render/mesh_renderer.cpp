/*
 * Tracks enabled renderers in one shared vector, with each renderer remembering its own slot in
 * _listIndex, where -1 means unlisted. onEnable appends, while onDisable and the destructor both
 * go through leaveList, so the vector and the indices change together. The bounding radii serve
 * culling.
 */
#include "engine/render/mesh_renderer.h"
#include "engine/assets/field_list.h"
#include "engine/assets/enum_names.h"

namespace engine {
namespace {
std::vector<MeshRenderer*>& enabledList() {
    static std::vector<MeshRenderer*> list;
    return list;
}
}  // namespace

float meshBoundingRadius(MeshKind kind) {
    switch (kind) {
        case MeshKind::Box: return 0.8661f;  // half the diagonal of a unit cube
        case MeshKind::Sphere: return 0.5f;
        case MeshKind::Cylinder: return 1.1181f;  // the rim: radius 0.5, half height 1
        case MeshKind::Capsule: return 1;  // the poles
        case MeshKind::Plane: return 7.0711f;  // half the diagonal of 10 x 10
    }
    return 0;
}

// _listIndex is left out and stays -1: the slot belongs to the original, and the copy joins the
// list through its own onEnable.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Component(other), mesh(other.mesh), color(other.color), visible(other.visible), layer(other.layer) {}

MeshRenderer::~MeshRenderer() {
    leaveList();
}

const std::vector<MeshRenderer*>& MeshRenderer::enabledRenderers() {
    return enabledList();
}

void MeshRenderer::onEnable() {
    if (_listIndex >= 0) return;
    _listIndex = int(enabledList().size());
    enabledList().push_back(this);
}

void MeshRenderer::onDisable() {
    leaveList();
}

void MeshRenderer::leaveList() {
    if (_listIndex < 0) return;
    auto& list = enabledList();
    MeshRenderer* last = list.back();
    // The last entry fills the gap, so removal needs no search or shifting: taking A out of A, B,
    // C leaves C, B.
    list[size_t(_listIndex)] = last;
    last->_listIndex = _listIndex;
    list.pop_back();
    _listIndex = -1;
}

void MeshRenderer::bindFields(engine::FieldBinder<MeshRenderer>& fields) {
    fields.field("mesh", &MeshRenderer::mesh)
        .field("color", &MeshRenderer::color)
        .field("visible", &MeshRenderer::visible)
        .field("layer", &MeshRenderer::layer);
}

}  // namespace engine
