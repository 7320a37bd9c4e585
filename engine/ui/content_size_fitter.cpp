#include "engine/ui/content_size_fitter.h"

#include "engine/ui/rect_transform.h"

namespace engine {

void ContentSizeFitter::onEnable() {
    RectTransform::registerPart(&UiParts::fitter, *this, true);
}

void ContentSizeFitter::onDisable() {
    RectTransform::registerPart(&UiParts::fitter, *this, false);
}

}  // namespace engine
