#include "services/ui/overlay.h"

#include "engine/object/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace services::overlay {
namespace {

engine::RectTransform& place(engine::GameObject& parent, const std::string& name, engine::Vec2 pos,
                             engine::Vec2 size) {
    engine::RectTransform& rect = engine::RectTransform::create(parent, name);
    // With both anchors and the pivot at the centre, `pos` is the offset from the parent's centre
    // to this one's, and the size delta is the full size.
    rect.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.setPivot({0.5f, 0.5f});
    rect.setAnchoredPosition(pos);
    rect.setSizeDelta(size);
    return rect;
}

}  // namespace

engine::Image& makeScreen(engine::GameObject& object, engine::Color backdrop) {
    engine::Canvas& canvas = object.addComponent<engine::Canvas>();
    canvas.referenceResolution = {1080, 1920};
    canvas.matchWidthOrHeight = 1;  // fits the height: the whole screen is seen in portrait and landscape
    canvas.sortOrder = 1000;
    // Made before any other content, so boxes added to the same object afterwards are drawn over
    // it.
    engine::RectTransform& rect = engine::RectTransform::create(object, "Backdrop");
    // Anchors in opposite corners with a zero size delta make the backdrop follow the canvas's
    // size.
    rect.setAnchors({0, 0}, {1, 1});
    rect.setSizeDelta({0, 0});
    engine::Image& image = rect.gameObject().addComponent<engine::Image>();
    image.setColor(backdrop);
    return image;
}

engine::Image& box(engine::GameObject& parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                   engine::Color color) {
    engine::Image& image = place(parent, name, pos, size).gameObject().addComponent<engine::Image>();
    image.setColor(color);
    return image;
}

engine::Text& text(engine::GameObject& parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                   const std::string& content, float fontSize, engine::Color color, engine::TextAlign align) {
    engine::Text& label = place(parent, name, pos, size).gameObject().addComponent<engine::Text>();
    label.setText(content);
    label.fontSize = fontSize;
    label.align = align;
    label.setColor(color);
    return label;
}

engine::Button& button(engine::GameObject& parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                       const std::string& label, engine::Color color, float fontSize) {
    engine::Image& image = box(parent, name, pos, size, color);
    engine::Button& pressable = image.gameObject().addComponent<engine::Button>();
    // The label's parent is the box, so {0, 0} centres it on the button, not on the screen.
    text(image.gameObject(), "Label", {0, 0}, size, label, fontSize, engine::Color::white());
    return pressable;
}

}  // namespace services::overlay
