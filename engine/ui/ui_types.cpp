/*
 * Gives the UI components the names that data files use for them, and registers two float
 * properties that animation clips can set by name. Both registrations fill shared registries, so
 * they have to run before anything looks those names up.
 */
#include "engine/ui/ui_types.h"

#include "engine/anim/animated_properties.h"
#include "engine/assets/asset_file_path.h"
#include "engine/assets/enum_names.h"
#include "engine/component_registry/handle_codec.h"
#include "engine/component_registry/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace engine {
void registerUiTypes() {
    registerStruct<Padding>("Padding");

    // These strings are the "$type" values in scene and template files, so renaming one breaks the
    // files that use it.
    registerComponent<RectTransform>("RectTransform");
    registerComponent<Canvas>("Canvas");
    registerComponent<CanvasGroup>("CanvasGroup");

    registerComponent<Image>("Image");
    registerComponent<Text>("Text");
    registerComponent<Button>("Button");
    registerComponent<Slider>("Slider");
    registerComponent<Dropdown>("Dropdown");
    registerComponent<VerticalLayoutGroup>("VerticalLayoutGroup");
    registerComponent<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    registerComponent<ContentSizeFitter>("ContentSizeFitter");
    registerUiAnimatedProperties();
}

void registerUiAnimatedProperties() {
    registerAnimatedProperty("CanvasGroup.alpha", [](GameObject& o, float v) {
        // The component is looked up on each write, so an object without one is left alone, and
        // the value goes through the setter rather than straight into the field.
        if (auto* group = o.getComponent<CanvasGroup>()) group->setAlpha(v);
    });
    registerAnimatedProperty("Image.fillAmount", [](GameObject& o, float v) {
        if (auto* image = o.getComponent<Image>()) image->setFillAmount(v);
    });
}

}  // namespace engine
