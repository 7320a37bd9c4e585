/*
 * Sells, unlocks rooms, buys upgrades and picks the room to play in. The behaviours work together
 * through finger.notes: sell prices add up per room in earned, and the room choice divides them by
 * the time it counts in timeIn. The upgrade panel leaves its lowest price in cheapest, which
 * decides when the panel is opened again. The noted unlock price holds back larger purchases and
 * tells the room choice that the next locked room needs no visit. Rooms are keyed by the name on
 * their strip button, so these notes match only while every behaviour uses that text.
 */
#include "autoplay_rooms.h"

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/selling/sell_socket_button.h"
#include "game/rooms_ui/next_room_available_pop_up.h"
#include "game/rooms_ui/purchase_feedback.h"
#include "game/rooms_ui/room_button.h"
#include "game/rooms_ui/room_unlock_button.h"
#include "game/rooms_ui/room_upgrade_button.h"
#include "game/rooms_ui/room_upgrade_panel.h"
#include "game/rooms_ui/room_upgrade_row.h"

#include <limits>

namespace {
constexpr float kSwipePixels = 240;
constexpr double kPanelLookSeconds = 3;
constexpr int kRewardedEveryOpenings = 8;
constexpr double kFirstLookSeconds = 60;
constexpr double kRevisitSeconds = 90;
constexpr double kVisitSeconds = 15;

// The strip buttons in strip order, the selected one, and the newest one without a lock.
struct Strip {
    std::vector<game::RoomButton*> buttons;
    int selected = -1;
    int newestOpen = -1;
};

bool shown(const engine::Handle<engine::GameObject>& object) {
    return object && object->activeInHierarchy();
}

Strip readStrip(const AutoplayFinger& finger) {
    Strip strip;
    strip.buttons = finger.findAll<game::RoomButton>();
    for (size_t i = 0; i < strip.buttons.size(); ++i) {
        game::RoomButton* b = strip.buttons[i];
        // A visible name label is the only mark of the selected button. When no label shows,
        // selected stays -1 and selectedRoomName gives an empty name.
        if (b->_roomNameText && b->_roomNameText->gameObject().activeInHierarchy()) strip.selected = int(i);
        if (!shown(b->_lock)) strip.newestOpen = int(i);
    }
    return strip;
}

// The name under the selected strip button: the room on screen.
std::string selectedRoomName(const AutoplayFinger& finger) {
    Strip strip = readStrip(finger);
    if (strip.selected < 0) return {};
    game::RoomButton* b = strip.buttons[size_t(strip.selected)];
    return b->_roomNameText ? b->_roomNameText->text() : std::string();
}

// Once halfway to the next room's price, only small purchases are worth the delay (a greedy
// player never waits).
bool savingFor(const AutoplayFinger& finger, double cash, double cost) {
    if (finger.notes.strategy == AutoplayStrategy::Greedy) return false;
    const auto& price = finger.notes.nextUnlockPrice;
    // With a next price of 1000 and 600 in cash, a cost of 150 is held back, being over 100, while
    // 80 goes through. With 400 in cash, or with no price noted, nothing is held back.
    return price && cash >= 0.5 * *price && cost > 0.1 * *price;
}
// A "Not Enough Money" text is rising on screen.
bool refusalShown(const AutoplayFinger& finger) {
    for (engine::Text* text : finger.findAll<engine::Text>())
        if (text->text() == game::kNotEnoughMoney) return true;
    return false;
}
}  // namespace

bool AutoplaySell::act(AutoplayFinger& finger) {
    for (game::SellSocketButton* sell : finger.findAll<game::SellSocketButton>()) {
        engine::Button* button = sell->SellButton();
        if (!button || !finger.tapPoint(*button)) continue;
        if (auto price = AutoplayFinger::readAmount(sell->earnText.get()))
            finger.notes.earned[selectedRoomName(finger)] += *price;
        if (finger.tap(*button, "sell")) return true;
    }
    return false;
}

bool AutoplayUnlock::act(AutoplayFinger& finger) {
    if (auto* popUp = finger.find<game::NextRoomAvailablePopUp>())
        if (popUp->button() && finger.tap(*popUp->button(), "next room pop-up")) return true;
    auto* unlock = finger.find<game::RoomUnlockButton>();
    if (!unlock) return false;
    // Noted before the button is checked, so a room that cannot be unlocked yet still gives its
    // price. A label that cannot be read leaves the earlier price in place.
    if (auto price = AutoplayFinger::readAmount(unlock->_costText.get())) finger.notes.nextUnlockPrice = price;
    if (!unlock->button()) return false;
    // Read before the tap, so the unlock is logged under the room whose button was pressed.
    const std::string room = selectedRoomName(finger);
    if (!finger.tap(*unlock->button(), "unlock")) return false;
    finger.stats.unlocks.push_back({room, finger.now});
    finger.notes.nextUnlockPrice.reset();
    return true;
}

bool AutoplayOpenPanel::act(AutoplayFinger& finger) {
    auto* opener = finger.find<game::RoomUpgradeButton>();
    if (!opener || !opener->button() || finger.now < _nextOpen) return false;
    const double cash = finger.cash().value_or(0);
    auto known = finger.notes.cheapest.find(selectedRoomName(finger));
    // A room without a noted price is worth a look at once. Otherwise the cash must reach the
    // noted price and savingFor must let it pass, or the panel would open with nothing to buy and
    // be closed again.
    bool worthALook = known == finger.notes.cheapest.end() || cash >= known->second;
    if (!worthALook || (known != finger.notes.cheapest.end() && savingFor(finger, cash, known->second))) return false;
    if (!finger.tap(*opener->button(), "upgrade button")) return false;
    _nextOpen = finger.now + kPanelLookSeconds;
    ++finger.notes.panelOpenings;
    return true;
}

bool AutoplayUpgradePanel::act(AutoplayFinger& finger) {
    auto* panel = finger.openPanel<game::RoomUpgradePanel>();
    if (!panel) return false;
    const double cash = finger.cash().value_or(0);

    // Every price on the panel, the cheapest the cash covers first.
    const engine::Button* best = nullptr;
    const char* bestKind = "";
    double bestCost = std::numeric_limits<double>::infinity();
    double cheapest = std::numeric_limits<double>::infinity();
    // cheapest also counts prices above the cash, since it is the sum AutoplayOpenPanel waits for,
    // while best takes only what the cash covers. Prices of 50 and 80 with 40 in cash give a
    // cheapest of 50 and no best.
    auto consider = [&](const engine::Button* button, const engine::Text* costText, const char* kind) {
        if (!button || !finger.tapPoint(*button)) return;
        auto cost = AutoplayFinger::readAmount(costText);
        if (!cost) return;
        cheapest = std::min(cheapest, *cost);
        if (*cost <= cash && *cost < bestCost && !savingFor(finger, cash, *cost)) {
            best = button;
            bestKind = kind;
            bestCost = *cost;
        }
    };
    consider(panel->_roomUpgradeButton.get(), panel->_roomUpgradeCostText.get(), "level up");
    for (game::RoomUpgradeRow* row : finger.findAll<game::RoomUpgradeRow>())
        consider(row->upgradeButton(), row->_upgradeCostText.get(), "upgrade row");
    const std::string room = selectedRoomName(finger);
    finger.notes.cheapest[room] = cheapest;

    // The cash label can lag behind a purchase; a refusal on screen means the money is not there.
    if (best && !refusalShown(finger)) return finger.tap(*best, bestKind);
    // True at openings 1, 9, 17 and so on. _rewardedOpening allows one such tap per opening, so
    // that later calls can get past this step and close the panel.
    if (finger.notes.panelOpenings % kRewardedEveryOpenings == 1 && _rewardedOpening != finger.notes.panelOpenings)
        if (engine::Button* rewarded = panel->_roomRewardedUpgradeButton.get();
            rewarded && finger.tap(*rewarded, "rewarded level")) {
            _rewardedOpening = finger.notes.panelOpenings;
            return true;
        }
    engine::Button* close = panel->_closeButton.get();
    return close && finger.tap(*close, "close panel");
}

bool AutoplayRoomChoice::act(AutoplayFinger& finger) {
    Strip strip = readStrip(finger);
    if (strip.selected < 0 || strip.newestOpen < 0) return false;
    const std::string here = selectedRoomName(finger);
    // Time counts only between two looks in the same room; the interval in which the room changed
    // is credited to neither.
    if (here == _room) finger.notes.timeIn[here] += finger.now - _lastLook;
    _room = here;
    _lastLook = finger.now;

    // The open room with the best income; one not played for long enough comes first.
    int target = -1;
    double best = -1;
    for (int i = 0; i <= strip.newestOpen; ++i) {
        game::RoomButton* b = strip.buttons[size_t(i)];
        if (shown(b->_lock)) continue;
        // The text is read from hidden labels too, because only the selected button shows its
        // name.
        std::string name = b->_roomNameText ? b->_roomNameText->text() : std::string();
        double time = finger.notes.timeIn[name];
        // 1200 earned in 100 s rates 12 per second. Under 60 s the rate is infinite, which also
        // keeps a time of zero out of the division. The comparison below is strict, so among equal
        // rooms the first in the strip wins.
        double rate = time < kFirstLookSeconds ? std::numeric_limits<double>::infinity()
                                               : finger.notes.earned[name] / time;
        if (rate > best) {
            best = rate;
            target = i;
        }
    }

    // A short visit to an open room not seen for a while.
    _lastSeen[here] = finger.now;
    // A _visitUntil of 0 means the bot is still on its way. The 15 s begin on arrival, so a visit
    // reached at 200 s ends at 215 s.
    if (!_visit.empty() && here == _visit) {
        if (_visitUntil == 0) _visitUntil = finger.now + kVisitSeconds;
        if (finger.now >= _visitUntil) _visit.clear();
    }
    if (_visit.empty())
        for (int i = 0; i <= strip.newestOpen; ++i) {
            game::RoomButton* b = strip.buttons[size_t(i)];
            std::string name = b->_roomNameText ? b->_roomNameText->text() : std::string();
            // Rooms never seen are skipped here, as their infinite rate above already draws the
            // bot to them.
            if (shown(b->_lock) || name == here || !_lastSeen.count(name)) continue;
            if (finger.now - _lastSeen[name] < kRevisitSeconds) continue;
            _visit = name;
            _visitUntil = 0;
            break;
        }
    if (!_visit.empty())
        for (int i = 0; i <= strip.newestOpen; ++i)
            if (game::RoomButton* b = strip.buttons[size_t(i)]; b->_roomNameText && b->_roomNameText->text() == _visit)
                target = i;

    const bool lockedRoomAhead = strip.newestOpen + 1 < int(strip.buttons.size());
    // Overrides both the best room and a visit. With five buttons and index 2 as the newest open
    // room, the target is 3 until AutoplayUnlock has noted a price there.
    if (lockedRoomAhead && !finger.notes.nextUnlockPrice) target = strip.newestOpen + 1;
    if (target < 0) return false;
    if (target == strip.selected) return false;
    if (std::abs(target - strip.selected) == 1)
        // A swipe to the left shows the next room.
        return finger.swipe(target > strip.selected ? -kSwipePixels : kSwipePixels);
    engine::Button* button = strip.buttons[size_t(target)]->button();
    return button && finger.tap(*button, "room strip");
}
