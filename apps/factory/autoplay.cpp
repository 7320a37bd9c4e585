#include "autoplay.h"

#include "engine/render/screen.h"
#include "game/resources/resource_save_table.h"
#include "game/selling/sales_counter.h"
#include "game/selling/sell_socket.h"
#include "game/selling/sell_socket_button_manager.h"
#include "game/rooms_scene/room.h"
#include "game/rooms/room_so.h"
#include "game/rooms_scene/rooms_manager.h"

#include <algorithm>

using namespace game;

namespace {
constexpr double kDecisionSeconds = 0.5;

double cash() {
    ResourceSaveRow* row = ResourceSaveTable::Ins().Get(ResourceSaveId::Cash);
    return row ? row->amount : 0;
}
}  // namespace

void Autoplay::update(const engine::Time& time) {
    if (_swipeHeld) {
        // Second half of a swipe: the finger travels 200 px and lifts.
        engine::Vec2 centre = engine::Screen::size() * 0.5f;
        _input.queuePointerMove(centre + engine::Vec2(_swipeDx, 0));
        _input.queuePointerButton(engine::PointerButton::Primary, false);
        _swipeHeld = false;
        return;
    }
    if (time.time < _nextDecision) return;
    _nextDecision = time.time + kDecisionSeconds;
    RoomsManager* rooms = RoomsManager::Ins();
    if (!rooms || rooms->rooms().empty()) return;

    sellOnScreen();
    std::vector<Purchase> options = affordablePurchases();
    if (options.empty()) return;
    // A new room is worth more than any level: open it as soon as it is affordable, and stop
    // spending on the rest once halfway to its price.
    auto unlock = std::find_if(options.begin(), options.end(), [](const Purchase& p) { return p.kind == 0; });
    double nextRoomCost = nextUnlockCost();
    auto cheapest = std::min_element(options.begin(), options.end(),
                                     [](const Purchase& a, const Purchase& b) { return a.cost < b.cost; });
    if (unlock != options.end()) {
        cheapest = unlock;
    } else if (nextRoomCost > 0 && cash() >= 0.5 * nextRoomCost && cheapest->cost > 0) {
        return;
    }
    if (cheapest->roomIndex != rooms->curRoomIndex()) {
        swipeTowards(cheapest->roomIndex);
        return;
    }
    buy(*cheapest);
}

bool Autoplay::sellOnScreen() {
    Room* room = RoomsManager::Ins()->curRoom();
    if (!room) return false;
    auto* sellers = room->gameObject().getComponentInChildren<SellSocketButtonManager>();
    if (!sellers || sellers->isCustomersRoom() || !sellers->FirstSellable()) return false;
    RoomSO* so = room->roomSO();
    if (!so) return false;
    // A player taps as long as a tap sells: the button serves one sale point at a time and
    // moves on only after the frame's updates.
    auto sold = [&] {
        auto it = SalesCounter::Totals().find(so->roomId);
        return it == SalesCounter::Totals().end() ? 0 : it->second.products;
    };
    int taps = 0;
    while (sellers->FirstSellable() && taps < 8) {
        int before = sold();
        sellers->BTN_Sell();
        ++taps;
        if (sold() == before) break;
    }
    _stats.sellTaps += taps;
    return taps > 0;
}

std::vector<Autoplay::Purchase> Autoplay::affordablePurchases() {
    std::vector<Purchase> out;
    RoomsManager& rooms = *RoomsManager::Ins();
    double money = cash();
    for (size_t i = 0; i < rooms.rooms().size(); ++i) {
        Room* room = rooms.rooms()[i].get();
        RoomSO* so = room ? room->roomSO() : nullptr;
        if (!so) continue;
        int index = int(i);
        if (!so->IsUnlocked()) {
            bool previousOpen = i == 0 || (rooms.rooms()[i - 1] && rooms.rooms()[i - 1]->roomSO() &&
                                           rooms.rooms()[i - 1]->roomSO()->IsUnlocked());
            if (previousOpen && so->unlockCost <= money) out.push_back({double(so->unlockCost), index, 0});
            continue;
        }
        if (!so->IsMax() && so->GetUpgradeCost() <= money) out.push_back({so->GetUpgradeCost(), index, 1});
        auto& upgrades = so->GetRoomUpgrades();
        for (size_t u = 0; u < upgrades.size(); ++u) {
            RoomUpgrade& upgrade = upgrades[u];
            if (upgrade.IsMax()) continue;
            const UpgradeData* step = upgrade.GetCurUpData();
            if (step && double(step->cost) <= money) out.push_back({double(step->cost), index, 2, int(u)});
        }
    }
    return out;
}

double Autoplay::nextUnlockCost() const {
    RoomsManager& rooms = *RoomsManager::Ins();
    for (size_t i = 0; i < rooms.rooms().size(); ++i) {
        RoomSO* so = rooms.rooms()[i] ? rooms.rooms()[i]->roomSO() : nullptr;
        if (so && !so->IsUnlocked()) return double(so->unlockCost);
    }
    return 0;
}

void Autoplay::buy(const Purchase& purchase) {
    Room* room = RoomsManager::Ins()->rooms()[size_t(purchase.roomIndex)].get();
    RoomSO* so = room ? room->roomSO() : nullptr;
    if (!so) return;
    bool bought = false;
    switch (purchase.kind) {
        case 0:
            bought = so->Unlock(true);
            if (bought) RoomsManager::Ins()->onRoomUnlock.invoke();
            break;
        case 1:
            bought = so->Upgrade(true);
            break;
        case 2:
            bought = so->GetRoomUpgrades()[size_t(purchase.upgradeIndex)].Upgrade(true);
            break;
    }
    if (bought) ++_stats.purchases;
}

void Autoplay::swipeTowards(int roomIndex) {
    // A swipe to the left shows the next room.
    _swipeDx = roomIndex > RoomsManager::Ins()->curRoomIndex() ? -200.f : 200.f;
    engine::Vec2 centre = engine::Screen::size() * 0.5f;
    _input.queuePointerMove(centre);
    _input.queuePointerButton(engine::PointerButton::Primary, true);
    _swipeHeld = true;
    ++_stats.swipes;
}
