#pragma once
// The sale points of one room, in priority order, and the floating sell button that serves
// the first of them holding a product. A tap sells that product at the room's sell price;
// the room's manager sells through ManagerSell at its own profit factor. Rooms with a
// CustomerManager have no button: their customers buy from the same sale points.
//
// On its first frame the manager orders the sale points among its children by sibling index,
// highest first, and gives the first task of each the priority n - i, so workers fill the
// first sale point first. The button is placed after every frame's updates.

#include "engine/assets/field_binder.h"
#include "engine/event/event.h"
#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/scene_files/template_ref.h"
#include "game/ids/manager_types.h"

#include <string>
#include <vector>

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

class Room;
class SellSocket;
class SellSocketButton;

class SellSocketButtonManager : public engine::Component {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<SellSocketButtonManager>& fields);
    engine::Event<> onShowSellUI;  // the button moved to another sale point

    engine::Handle<Room> room;
    float followOffset = 0;                           // along world forward from the product
    engine::Handle<engine::GameObject> canvasHolder;  // screen canvas of the button and its texts
    engine::TemplateRef prefButton;
    engine::Handle<SellSocketButton> curButton;  // none in customer rooms

    const std::vector<engine::Handle<SellSocket>>& sellSockets() const { return _socketAr; }
    SellSocket* curSocket() const;
    bool isCustomersRoom() const { return _isCustomersRoom; }
    // The first sale point in priority order that can sell now, or null.
    SellSocket* FirstSellable() const;

    void BTN_Sell();
    // A sale by the room's manager: the price times `profitMultiplier`, its text in `managerFont`.
    void ManagerSell(float profitMultiplier, const std::string& managerFont);
    // Rewrites the button's price and icon.
    void RefreshCurrent();

    void onFirstFrame() override;
    void afterUpdate() override;
    void onDestroy() override;

private:
    void Sell(double amount, float textScale, const std::string& font);
    void OnManagerHired();
    void subscribeManager();
    void hideButton();

    std::vector<engine::Handle<SellSocket>> _socketAr;
    engine::Handle<engine::Camera> _mainCam;
    engine::Handle<SellSocket> _curSocket;
    bool _isCustomersRoom = false;
    ManagerId _subscribedManager = ManagerId::None;
};

}  // namespace game
