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
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

void registerUiEnums() {
    registerEnum<Canvas::RenderMode>("RenderMode",
                                     {{"ScreenSpaceOverlay", Canvas::RenderMode::ScreenSpaceOverlay},
                                      {"WorldSpace", Canvas::RenderMode::WorldSpace}});
    registerEnum<FillMethod>("FillMethod", {{"Horizontal", FillMethod::Horizontal},
                                            {"Vertical", FillMethod::Vertical},
                                            {"Radial360", FillMethod::Radial360}});
    registerEnum<FillOrigin>("FillOrigin", {{"Bottom", FillOrigin::Bottom},
                                            {"Left", FillOrigin::Left},
                                            {"Top", FillOrigin::Top},
                                            {"Right", FillOrigin::Right}});
    registerEnum<TextAlign>("TextAlign", {{"UpperLeft", TextAlign::UpperLeft},
                                          {"UpperCenter", TextAlign::UpperCenter},
                                          {"UpperRight", TextAlign::UpperRight},
                                          {"MiddleLeft", TextAlign::MiddleLeft},
                                          {"MiddleCenter", TextAlign::MiddleCenter},
                                          {"MiddleRight", TextAlign::MiddleRight},
                                          {"LowerLeft", TextAlign::LowerLeft},
                                          {"LowerCenter", TextAlign::LowerCenter},
                                          {"LowerRight", TextAlign::LowerRight}});
    registerEnum<Slider::Direction>("SliderDirection", {{"LeftToRight", Slider::Direction::LeftToRight},
                                                        {"RightToLeft", Slider::Direction::RightToLeft},
                                                        {"BottomToTop", Slider::Direction::BottomToTop},
                                                        {"TopToBottom", Slider::Direction::TopToBottom}});
    registerEnum<ContentSizeFitter::Fit>("FitMode",
                                         {{"Unconstrained", ContentSizeFitter::Fit::Unconstrained},
                                          {"PreferredSize", ContentSizeFitter::Fit::PreferredSize}});
}

// The sprite is a plain string on the image; as a sprite path the data check finds missing files.
SpritePath spriteOf(const Image& image) {
    return {image.sprite};
}
void setSprite(Image& image, SpritePath path) {
    image.sprite = std::move(path.path);
}

template <class T>
FieldBinder<T> registerGraphic(std::string name) {
    return registerComponent<T>(std::move(name))
        .property("color", &Graphic::color, &Graphic::setColor)
        .field("raycastTarget", &Graphic::raycastTarget);
}

template <class T>
FieldBinder<T> registerSelectable(std::string name) {
    return registerComponent<T>(std::move(name))
        .property("interactable", &Selectable::interactable, &Selectable::setInteractable)
        .field("targetGraphic", &Selectable::targetGraphic)
        .field("normalColor", &Selectable::normalColor)
        .field("pressedColor", &Selectable::pressedColor)
        .field("disabledColor", &Selectable::disabledColor);
}

template <class T>
void registerLayoutGroup(std::string name) {
    registerComponent<T>(std::move(name))
        .field("padding", &LayoutGroup::padding)
        .field("spacing", &LayoutGroup::spacing)
        .field("childAlignment", &LayoutGroup::childAlignment)
        .field("controlChildWidth", &LayoutGroup::controlChildWidth)
        .field("controlChildHeight", &LayoutGroup::controlChildHeight)
        .field("childForceExpandWidth", &LayoutGroup::childForceExpandWidth)
        .field("childForceExpandHeight", &LayoutGroup::childForceExpandHeight);
}

}  // namespace

void registerUiTypes() {
    registerUiEnums();
    registerStruct<Padding>("Padding")
        .field("left", &Padding::left)
        .field("right", &Padding::right)
        .field("top", &Padding::top)
        .field("bottom", &Padding::bottom);

    registerComponent<RectTransform>("RectTransform")
        .field("anchorMin", &RectTransform::_anchorMin)
        .field("anchorMax", &RectTransform::_anchorMax)
        .field("pivot", &RectTransform::_pivot)
        .field("anchoredPosition", &RectTransform::_anchoredPosition)
        .field("sizeDelta", &RectTransform::_sizeDelta);
    registerComponent<Canvas>("Canvas")
        .field("renderMode", &Canvas::renderMode)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("scaleFactor", &Canvas::scaleFactor)
        .field("sortOrder", &Canvas::sortOrder);
    registerComponent<CanvasGroup>("CanvasGroup")
        .property("alpha", &CanvasGroup::alpha, &CanvasGroup::setAlpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);

    registerGraphic<Image>("Image")
        .property("sprite", &spriteOf, &setSprite)
        .field("spriteSize", &Image::spriteSize)
        .field("preserveAspect", &Image::preserveAspect)
        .field("fillMethod", &Image::fillMethod)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillClockwise", &Image::fillClockwise)
        .property("fillAmount", &Image::fillAmount, &Image::setFillAmount);
    registerGraphic<Text>("Text")
        .property("text", &Text::text, &Text::setText)
        .field("fontSize", &Text::fontSize)
        .field("font", &Text::font)
        .field("align", &Text::align);

    registerSelectable<Button>("Button");
    // The range comes before the value, so a clone clamps its value into its own range; the
    // fill rect comes last, so filling in a clone never moves the original's fill.
    registerSelectable<Slider>("Slider")
        .field("direction", &Slider::direction)
        .property("minValue", &Slider::minValue, [](Slider& s, float v) { s.setRange(v, s.maxValue()); })
        .property("maxValue", &Slider::maxValue, [](Slider& s, float v) { s.setRange(s.minValue(), v); })
        .property("wholeNumbers", &Slider::wholeNumbers, &Slider::setWholeNumbers)
        .property("value", &Slider::value, &Slider::setValueWithoutNotify)
        .field("fillRect", &Slider::fillRect);

    registerLayoutGroup<VerticalLayoutGroup>("VerticalLayoutGroup");
    registerLayoutGroup<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    registerComponent<ContentSizeFitter>("ContentSizeFitter")
        .field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .field("verticalFit", &ContentSizeFitter::verticalFit);
    registerUiAnimatedProperties();
}

void registerUiAnimatedProperties() {
    registerAnimatedProperty("CanvasGroup.alpha", [](GameObject& o, float v) {
        if (auto* group = o.getComponent<CanvasGroup>()) group->setAlpha(v);
    });
    registerAnimatedProperty("Image.fillAmount", [](GameObject& o, float v) {
        if (auto* image = o.getComponent<Image>()) image->setFillAmount(v);
    });
}

}  // namespace engine
