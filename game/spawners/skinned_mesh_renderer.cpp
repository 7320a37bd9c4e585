/*
 * Stores blend-shape weights by index and one texture offset. Writes grow the weight list as
 * needed, while reads leave it alone and give 0 past its end. Data supplies the weights and the
 * property name, not the offset.
 */
#include "game/spawners/skinned_mesh_renderer.h"
#include "engine/assets/field_list.h"
#include "engine/component_registry/handle_codec.h"
#include "engine/scene_files/template_ref.h"

namespace game {

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0) return;
    // Writing index 3 to an empty list makes four entries, the first three at 0.
    if (size_t(index) >= blendShapeWeights.size()) blendShapeWeights.resize(size_t(index) + 1, 0.f);
    blendShapeWeights[size_t(index)] = weight;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    return index >= 0 && size_t(index) < blendShapeWeights.size() ? blendShapeWeights[size_t(index)] : 0.f;
}

void SkinnedMeshRenderer::SetTextureOffset(std::string_view property, engine::Vec2 offset) {
    if (property == textureProperty) textureOffset = offset;
}

void SkinnedMeshRenderer::bindFields(engine::FieldBinder<SkinnedMeshRenderer>& fields) {
    fields.field("blendShapeWeights", &SkinnedMeshRenderer::blendShapeWeights)
        .field("textureProperty", &SkinnedMeshRenderer::textureProperty);
}

}  // namespace game
