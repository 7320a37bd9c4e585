#pragma once
// The floating sell button of a room: the price text, the currency icon and the button that
// sells the product under it.

#include "engine/assets/field_binder.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"

#include <string>

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class SellSocketButton : public engine::Component {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<SellSocketButton>& fields);
    engine::Handle<engine::Image> costIcon;
    engine::Handle<engine::Text> earnText;
    engine::Handle<engine::Button> sellButton;

    void EarnText(std::string text);
    void CostIcon(std::string sprite);
    engine::Button* SellButton() const;
};

}  // namespace game
