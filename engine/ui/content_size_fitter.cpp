/*
 * Registers the fitter as a part of its object's UI while it is enabled, withdraws it when it is
 * disabled, and binds the two fit modes, one for each axis, to their names in data.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/assets/field_list.h"
#include "engine/assets/asset_file_path.h"
#include "engine/assets/enum_names.h"
#include "engine/component_registry/handle_codec.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void ContentSizeFitter::onEnable() {
    RectTransform::registerPart(&UiParts::fitter, *this, true);
}

void ContentSizeFitter::onDisable() {
    RectTransform::registerPart(&UiParts::fitter, *this, false);
}

void ContentSizeFitter::bindFields(engine::FieldBinder<ContentSizeFitter>& fields) {
    fields.field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .field("verticalFit", &ContentSizeFitter::verticalFit);
}

}  // namespace engine
