/*
 * Serves the sale points of one room. onFirstFrame builds the ordered list, creates the button and
 * subscribes to what changes the price; afterUpdate then picks the first sellable point each
 * frame, places the button by it and remembers it in _curSocket. BTN_Sell and ManagerSell both end
 * in Sell, which uses that remembered point instead of searching again, so nothing can be sold
 * before afterUpdate has chosen one. In customer rooms only the list, the task priorities and the
 * camera are set up.
 */
#include "game/selling/sell_socket_button_manager.h"

#include "engine/assets/field_list.h"
#include "game/audio/buttons_haptic_manager.h"
#include "game/selling/sale_texts.h"
#include "game/selling/sales_counter.h"

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/projection.h"
#include "game/tasks/ai_task.h"
#include "game/pools/pool_instantiate.h"
#include "game/resources/resource_format.h"
#include "game/resources/resource_manager.h"
#include "game/resources/resource_so.h"
#include "game/managers/manager_finders.h"
#include "game/managers/manager_so.h"
#include "game/presentation/floating_text_manager.h"
#include "game/presentation/floating_text_ui.h"
#include "game/selling/customer_manager.h"
#include "game/production/product_obj.h"
#include "game/selling/sell_socket.h"
#include "game/selling/sell_socket_button.h"
#include "game/rooms/double_income_query.h"
#include "game/rooms_scene/room.h"
#include "game/rooms/room_so.h"
#include "game/rooms_scene/rooms_cam_manager.h"

#include <algorithm>

namespace game {
namespace {

constexpr float kTextRise = 50;
constexpr float kTextDuration = 1;
constexpr float kTapTextScale = 0.75f;
constexpr float kManagerTextScale = 0.95f;

// Null both for an empty room handle and for a room without a RoomSO, so callers have one pointer
// to check.
RoomSO* roomSOOf(const engine::Handle<Room>& room) {
    return room ? room->roomSO() : nullptr;
}

}  // namespace

void SellSocketButtonManager::onFirstFrame() {
    if (!room) {
        engine::log::error("SellSocketButtonManager has no room; its sale points are not served", name());
        return;
    }
    // Inactive children count too, so a room whose CustomerManager is switched off at this moment
    // is still a customer room.
    _isCustomersRoom =
        room->gameObject().getComponentInChildren<CustomerManager>(engine::IncludeInactive::Yes) != nullptr;

    std::vector<SellSocket*> sockets =
        gameObject().getComponentsInChildren<SellSocket>(engine::IncludeInactive::Yes);
    // The sort is stable, so points with equal sibling indices, possible under different parents,
    // keep the order in which they were found.
    std::stable_sort(sockets.begin(), sockets.end(), [](const SellSocket* a, const SellSocket* b) {
        return a->gameObject().siblingIndex() > b->gameObject().siblingIndex();
    });
    _socketAr.assign(sockets.begin(), sockets.end());
    const int n = int(sockets.size());
    // Three points get the priorities 3, 2 and 1 in list order, the same order in which
    // FirstSellable searches them.
    for (int i = 0; i < n; ++i)
        if (auto* task = sockets[size_t(i)]->getComponent<AI_Task>()) task->priority = n - i;

    if (RoomsCamManager* cams = RoomsCamManager::Ins()) _mainCam = cams->Camera();
    // Customer rooms stop here: the list is ready for sellSockets and FirstSellable, but curButton
    // stays empty and no event is subscribed.
    if (_isCustomersRoom) return;

    const engine::GameObject* prf = prefButton.get();
    if (!prf || !canvasHolder) {
        engine::log::error("SellSocketButtonManager needs a button template and a canvas holder", name());
        return;
    }
    engine::GameObject& buttonObj = world().instantiate(*prf, canvasHolder.get());
    buttonObj.setAsFirstSibling();
    curButton = buttonObj.getComponent<SellSocketButton>();
    // An instance without the component can't be driven from here, so it is destroyed instead of
    // being left on the canvas.
    if (!curButton) {
        engine::log::error("The sell button template has no SellSocketButton", name());
        world().destroy(buttonObj);
        return;
    }
    if (engine::Button* button = curButton->SellButton()) {
        button->onClick.add(this, &SellSocketButtonManager::BTN_Sell);
        ButtonsHapticManagerr::Register(*button);
    }
    if (RoomSO* roomSO = roomSOOf(room)) {
        roomSO->onUpgrade.add(this, &SellSocketButtonManager::RefreshCurrent);
        roomSO->onManagerHired.add(this, &SellSocketButtonManager::OnManagerHired);
    }
    // Covers a manager hired before this frame; later hires arrive through onManagerHired.
    subscribeManager();
    // The price shown doubles when a double income starts.
    DoubleIncomeQuery::activated().add(this, &SellSocketButtonManager::RefreshCurrent);
    // The button stays hidden until afterUpdate finds a sellable point, but its price and icon are
    // filled in already.
    hideButton();
    RefreshCurrent();
}

void SellSocketButtonManager::onDestroy() {
    DoubleIncomeQuery::activated().remove(this, &SellSocketButtonManager::RefreshCurrent);
    if (RoomSO* roomSO = roomSOOf(room)) {
        roomSO->onUpgrade.remove(this, &SellSocketButtonManager::RefreshCurrent);
        roomSO->onManagerHired.remove(this, &SellSocketButtonManager::OnManagerHired);
    }
    // The manager is found by the recorded id and not by asking the room, so the handler is
    // removed from the manager it was added to.
    if (_subscribedManager != ManagerId::None)
        if (ManagerSO* manager = ManagerSO_Finder::GetManagerSO(_subscribedManager))
            manager->onUpgrade.remove(this, &SellSocketButtonManager::RefreshCurrent);
}

// Moves the onUpgrade subscription to the manager hired now. _subscribedManager records whose
// event holds it, or None. An unchanged id returns early, which keeps RefreshCurrent from being
// added twice to the same event.
void SellSocketButtonManager::subscribeManager() {
    RoomSO* roomSO = roomSOOf(room);
    ManagerSO* hired = roomSO ? roomSO->hiredManagerSO() : nullptr;
    const ManagerId hiredId = hired ? hired->id : ManagerId::None;
    if (hiredId == _subscribedManager) return;
    if (_subscribedManager != ManagerId::None)
        if (ManagerSO* old = ManagerSO_Finder::GetManagerSO(_subscribedManager))
            old->onUpgrade.remove(this, &SellSocketButtonManager::RefreshCurrent);
    if (hired) hired->onUpgrade.add(this, &SellSocketButtonManager::RefreshCurrent);
    _subscribedManager = hiredId;
}

void SellSocketButtonManager::OnManagerHired() {
    // The subscription moves first, then the text is rewritten, since the hire itself may have
    // changed the price.
    subscribeManager();
    RefreshCurrent();
}

void SellSocketButtonManager::RefreshCurrent() {
    if (!curButton) return;
    if (RoomSO* roomSO = roomSOOf(room))
        curButton->EarnText(ResourceFormat::Format(roomSO->GetCurSellPrice()));
    if (const ResourceSO* cash = ResourceSO_Finder::GetResourceData(ResourceSaveId::Cash))
        curButton->CostIcon(cash->icon.path);
}

// Empty handles are skipped. If the first point is empty and the second and third can sell, the
// second is returned.
SellSocket* SellSocketButtonManager::FirstSellable() const {
    for (const auto& socket : _socketAr)
        if (socket && socket->CanSell()) return socket.get();
    return nullptr;
}

// Leaves _curSocket as it was, so a button that reappears at the same point does not raise
// onShowSellUI again.
void SellSocketButtonManager::hideButton() {
    if (curButton) curButton->gameObject().setActive(false);
}

void SellSocketButtonManager::afterUpdate() {
    if (_isCustomersRoom || !curButton) return;
    SellSocket* socket = FirstSellable();
    if (!socket) {
        hideButton();
        return;
    }
    // With a followOffset of 0 the button sits right on the product's position.
    const engine::Vec3 anchor = socket->ProductPos() + followOffset * engine::forwardAxis();
    std::optional<engine::Vec2> screen = engine::worldToScreen(anchor, _mainCam.get());
    // A point without a screen position does not become the current one; the button stays hidden
    // until it has one.
    if (!screen) {
        hideButton();
        return;
    }
    engine::GameObject& buttonObj = curButton->gameObject();
    buttonObj.setActive(true);
    buttonObj.transform().setPosition({screen->x, screen->y, 0});
    // Only a change of sale point refreshes the price here, because upgrades, hires and a starting
    // double income call RefreshCurrent themselves. _curSocket is set before the event is raised,
    // so a listener that asks curSocket gets the new point.
    if (socket != _curSocket.get()) {
        RefreshCurrent();
        _curSocket = socket;
        onShowSellUI.invoke();
        buttonObj.setAsFirstSibling();
    }
}

void SellSocketButtonManager::BTN_Sell() {
    RoomSO* roomSO = roomSOOf(room);
    // The price is read at the moment of the sale, not taken from the text on the button.
    if (roomSO) Sell(roomSO->GetCurSellPrice(), kTapTextScale, {});
}

void SellSocketButtonManager::ManagerSell(float profitMultiplier, const std::string& managerFont) {
    RoomSO* roomSO = roomSOOf(room);
    // At a price of 200 and a multiplier of 1.5 the sale brings 300. Its text is drawn at scale
    // 0.95, against 0.75 for a tap.
    if (roomSO) Sell(roomSO->GetCurSellPrice() * double(profitMultiplier), kManagerTextScale, managerFont);
}

void SellSocketButtonManager::Sell(double amount, float textScale, const std::string& font) {
    // The point was chosen in the last afterUpdate and may have changed since, so it is checked
    // again. A second tap before the next update finds it empty and earns nothing.
    SellSocket* socket = _curSocket.get();
    // A product a worker is already coming for is not sold under its feet.
    if (!socket || !socket->CanSell()) return;
    // Taken at the product itself, without followOffset. If it has no screen position, the
    // earnings and the text start at 0, 0 and the sale still goes through.
    const engine::Vec2 screen =
        engine::worldToScreen(socket->ProductPos(), _mainCam.get()).value_or(engine::Vec2(0, 0));
    engine::GameObject* holder = canvasHolder.get();
    ResourceManager::Ins()->AddEarnUISpawn(ResourceSaveId::Cash, amount, screen, ResourceSource::ProductSell,
                                          holder);
    if (auto* text = FloatingTextManager::Ins()->SpawnTextAtPos<FloatingTextUI>(
            "+" + ResourceFormat::Format(amount), {screen.x, screen.y, 0}, kTextRise, kTextDuration,
            kGainGreen, textScale, holder)) {
        text->SetBackgroundColor({0, 0, 0, 0});
        text->SetFont(font);
    }
    // RemoveProduct also makes the put task available, so workers can refill the point. It returns
    // the product detached from the stack, which is why the object has to be disposed of here.
    if (ProductObj* product = socket->RemoveProduct()) PoolDestroy(product->gameObject());
    // Counts the same amount that was passed to ResourceManager, so a manager's multiplier is
    // already included.
    if (Room* r = room.get(); r && r->roomSO()) SalesCounter::Add(r->roomSO()->roomId, amount);
}

SellSocket* SellSocketButtonManager::curSocket() const { return _curSocket.get(); }

void SellSocketButtonManager::bindFields(engine::FieldBinder<SellSocketButtonManager>& fields) {
    fields.field("room", &SellSocketButtonManager::room)
        .field("followOffset", &SellSocketButtonManager::followOffset)
        .field("canvasHolder", &SellSocketButtonManager::canvasHolder)
        .field("prefButton", &SellSocketButtonManager::prefButton);
}

}  // namespace game
