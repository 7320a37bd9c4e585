#pragma once
// The strip of room buttons: on its first frame one clone of `_roomButton_PRF` per room of
// the rooms manager, in room order, under this object. The first button gets the first
// background (also when it is the only one), the last the last one, the others the middle one.

#include "engine/assets/asset_file_path.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/scene_files/template_ref.h"

#include <vector>

namespace game {

class RoomButton;

class RoomButtonsManager : public engine::Component {
public:
    // The strip of the loaded scenes, found on first use; null when there is none.
    static RoomButtonsManager* Ins();

    engine::TemplateRef _roomButton_PRF;
    engine::SpritePath _firstButtonBackground;
    engine::SpritePath _middleButtonBackground;
    engine::SpritePath _lastButtonBackground;

    const std::vector<engine::Handle<RoomButton>>& buttons() const { return _buttons; }

    void onFirstFrame() override;

private:
    std::vector<engine::Handle<RoomButton>> _buttons;
};

}  // namespace game
