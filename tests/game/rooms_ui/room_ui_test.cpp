// The room interface on rooms built in code: the strip, the unlock and can't-unlock buttons,
// the upgrade panel with its rows and the next-room pop-up, made from the shipped templates and
// driven through the frame loop, its events and taps routed by the UI's event system.

#include "tests/game/rooms/room_fixture.h"

#include "engine/render/screen.h"
#include "engine/scene_files/templates.h"
#include "engine/frame_hooks/tween_frame_hook.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_types.h"
#include "game/resources/resource_manager.h"
#include "game/resources/resource_so.h"
#include "game/presentation/floating_text_ui.h"
#include "game/presentation/floating_texts_so.h"
#include "game/presentation/presentation_types.h"
#include "game/rooms_scene/room.h"
#include "game/rooms_scene/room_change_gate.h"
#include "game/rooms_scene/room_so_finder.h"
#include "game/rooms_scene/rooms_manager.h"
#include "game/rooms_scene/swipe.h"
#include "game/rooms_ui/next_room_available_pop_up.h"
#include "game/rooms_ui/purchase_feedback.h"
#include "game/rooms_ui/room_button.h"
#include "game/rooms_ui/room_buttons_manager.h"
#include "game/rooms_ui/room_cant_unlock_button.h"
#include "game/rooms_ui/room_rewarded_video.h"
#include "game/rooms_ui/room_ui_types.h"
#include "game/rooms_ui/room_unlock_button.h"
#include "game/rooms_ui/room_upgrade_button.h"
#include "game/rooms_ui/room_upgrade_panel.h"
#include "game/rooms_ui/room_upgrade_row.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace game::test {
namespace {

using engine::GameObject;
using engine::Vec2;

// The unnamed namespace keeps this type private to its file, so it can share its name with a
// differently built one elsewhere.
struct TutorialStandIn : engine::Component {
    bool allow = true;
    bool CanChangeIndex() { return allow; }
};

// Clears the process-wide state the interface keeps, after everything else has gone.
struct ResetUiState {
    // The templates loaded for buttons and rows are cleared along with the room state, so the next
    // test loads its own and does not inherit this one's.
    ~ResetUiState() {
        RoomChangeGate::reset();
        RoomRewardedVideo::reset();
        RoomSO_Finder::reset();
        FloatingTextsSO::Reset();
        engine::Templates::instance().clear();
    }
};

// The strip and the panel are given these paths as template references, so their children come
// from template files and not from objects built in code.
const char* const kRoomButton = "templates/ui/RoomButton.template.json";
const char* const kUpgradeRow = "templates/ui/RoomUpgradeRow.template.json";

// Tests add rooms and interface pieces to a scene that is not live, then call start(). Taps go
// through the same input queue and event system a player's finger would use, so layout, raycasts
// and button state take part in the result.
class RoomUi : public ::testing::Test {
protected:
    RoomUi() {
        // The types have to be registered before a template or record that names them is read.
        engine::registerUiTypes();
        registerResourceRecords();
        registerPresentationTypes();
        registerRoomUiTypes();
        // 540 x 960 is half the canvas reference of 1080 x 1920 on both axes. The scale is
        // therefore 0.5 whatever weight matchWidthOrHeight gives to width or height.
        engine::Screen::setSize(540, 960);
        engine::attachToFrameLoop(level.loop, tweens);
        // Runs in the input phase of each frame, so a press or release queued before frame() is
        // routed to the interface during that same call.
        level.loop.addSystem(engine::FramePhase::Input, "ui events", [this] { events.process(level.input); });
        scene = &level.world.createScene("rooms", -1, engine::World::Live::No);
        roomsObject = &level.world.createObjectIn(*scene, "Rooms");
        rooms = &roomsObject->addComponent<RoomsManager>();
        roomsObject->addComponent<SwipeDetector>();
        ui = &level.world.createObjectIn(*scene, "UI");
        auto& canvas = ui->addComponent<engine::Canvas>();
        canvas.referenceResolution = {1080, 1920};
        canvas.matchWidthOrHeight = 0.5f;
        engine::RectTransform::on(*ui);
    }

    // A room with `Worker` and `Tools` upgrades of three steps costing 10, 20 and 30.
    RoomSO& addRoom(int unlockCost, std::vector<int> platformLevels = {5, 10}) {
        auto so = std::make_unique<RoomSO>();
        // The number of rooms so far supplies id, name and position, so this must come before the
        // push below. The first room gets RoomId(0), "Room 1" and x = 0; the third gets RoomId(2),
        // "Room 3" and x = 28.
        so->roomId = RoomId(records.size());
        so->roomName = "Room " + std::to_string(records.size() + 1);
        so->unlockCost = unlockCost;
        so->useFormula = true;
        so->rollDigit = 0;
        so->_productionPlatformUnlockLevels = std::move(platformLevels);
        so->_roomUpgrades.push_back(upgrade(so->roomId, RoomUpgradeType::Worker, {{10, 1}, {20, 2}, {30, 3}}));
        // The Tools values fall while the costs rise. The panel shows the value as a production
        // time, so an upgrade takes it from 2.5s to 2s.
        so->_roomUpgrades.push_back(upgrade(so->roomId, RoomUpgradeType::Tools, {{10, 2.5f}, {20, 2}, {30, 1.5f}}));
        GameObject& object = roomsObject->createChild(so->roomName);
        object.transform().setPosition({14.f * float(records.size()), 0, 0});
        // The record is set while the scene is still inactive. Rooms are added as children in call
        // order, so their order here is their index in the manager.
        object.addComponent<Room>().setRoomSO(*so);
        records.push_back(std::move(so));
        return *records.back();
    }

    // Makes a tappable object under the shared canvas with T on it. Image and button go on first,
    // so they are already there when T is added.
    template <class T>
    T& uiPiece(const std::string& name, Vec2 position = {0, 0}, Vec2 size = {300, 120}) {
        engine::RectTransform& rect = engine::RectTransform::create(*ui, name);
        rect.setAnchoredPosition(position);
        rect.setSizeDelta(size);
        GameObject& object = rect.gameObject();
        object.addComponent<engine::Image>();
        object.addComponent<engine::Button>();
        return object.addComponent<T>();
    }

    RoomButtonsManager& strip() {
        engine::RectTransform& rect = engine::RectTransform::create(*ui, "Strip");
        rect.setAnchoredPosition({0, -700});
        rect.setSizeDelta({1000, 200});
        rect.gameObject().addComponent<engine::HorizontalLayoutGroup>();
        auto& s = rect.gameObject().addComponent<RoomButtonsManager>();
        // Three different sprite paths let a test tell from a button's background which position
        // the strip gave it.
        s._roomButton_PRF = engine::TemplateRef(kRoomButton);
        s._firstButtonBackground.path = "sprites/first.png";
        s._middleButtonBackground.path = "sprites/middle.png";
        s._lastButtonBackground.path = "sprites/last.png";
        return s;
    }

    RoomUnlockButton& unlockButton() {
        auto& b = uiPiece<RoomUnlockButton>("Unlock", {0, -300});
        // The group is what lets the button refuse taps without being hidden; a test reads its
        // blocksRaycasts flag.
        b.gameObject().addComponent<engine::CanvasGroup>();
        b._costText = &engine::RectTransform::create(b.gameObject(), "Cost").gameObject().addComponent<engine::Text>();
        return b;
    }

    // The panel with its texts, bar, buttons and rows parent, on a canvas of its own.
    RoomUpgradePanel& panel() {
        // A root object with its own canvas and not a child of `ui`, so opening and closing it
        // leaves the other pieces alone.
        GameObject& object = level.world.createObjectIn(*scene, "Panel");
        object.addComponent<engine::Canvas>().sortOrder = 5;
        engine::RectTransform::on(object);
        object.addComponent<engine::CanvasGroup>();
        auto& p = object.addComponent<RoomUpgradePanel>();
        auto text = [&](const char* name) {
            return &engine::RectTransform::create(object, name).gameObject().addComponent<engine::Text>();
        };
        auto button = [&](const char* name, Vec2 at) {
            engine::RectTransform& r = engine::RectTransform::create(object, name);
            r.setAnchoredPosition(at);
            r.setSizeDelta({200, 100});
            r.gameObject().addComponent<engine::Image>();
            return &r.gameObject().addComponent<engine::Button>();
        };
        p._roomTitleTxt = text("Title");
        p._productionPlatformTitleText = text("Platform");
        p._roomLevelText = text("Level");
        p._productionDurText = text("Time");
        p._productPriceText = text("Price");
        p._roomUpgradeCostText = text("Cost");
        p._maxLevText = &engine::RectTransform::create(object, "Max").gameObject();
        p._levelBarFill = &engine::RectTransform::create(object, "Bar").gameObject().addComponent<engine::Slider>();
        p._roomUpgradeButton = button("Level up", {-200, 0});
        p._roomRewardedUpgradeButton = button("Rewarded", {200, 0});
        p._closeButton = button("Close", {0, 400});
        p._affordableButtonBackground.path = "sprites/yes.png";
        p._unaffordableButtonBackground.path = "sprites/no.png";
        engine::RectTransform& rows = engine::RectTransform::create(object, "Rows");
        rows.setAnchoredPosition({0, -250});
        rows.setSizeDelta({1000, 400});
        auto& layout = rows.gameObject().addComponent<engine::VerticalLayoutGroup>();
        // With child control and expansion off, the layout places the rows one below the other and
        // leaves their size to the template.
        layout.controlChildWidth = layout.controlChildHeight = false;
        layout.childForceExpandWidth = layout.childForceExpandHeight = false;
        p._upgradeRowsParent = &rows.gameObject();
        p._upgradeRow_PRF = engine::TemplateRef(kUpgradeRow);
        return p;
    }

    void start() {
        level.world.activateScene(*scene);
        frame();
    }
    void frame() { level.loop.runFrame(); }
    // Cuts the product down and adds one frame, so a tween of the given length is past its end:
    // 0.2 runs 13 frames and 0.3 runs 19.
    void advance(float seconds) {
        for (int i = 0; i < int(seconds * 60) + 1; ++i) frame();
    }
    // A finger down on the button's centre for one frame, then up.
    void tap(const engine::Button& button) {
        Vec2 corners[4];
        // A failed ASSERT leaves this helper only. The calling test is marked as failed but
        // carries on with its next line.
        ASSERT_TRUE(button.getComponent<engine::RectTransform>()->worldCorners(corners));
        // Corners 0 and 2 lie opposite each other, so their average is the centre.
        Vec2 centre = (corners[0] + corners[2]) * 0.5f;
        level.input.queuePointerMove(centre);
        level.input.queuePointerButton(engine::PointerButton::Primary, true);
        frame();
        level.input.queuePointerButton(engine::PointerButton::Primary, false);
        frame();
    }
    // Adds to the balance through the resource manager, so that whatever listens for cash changes
    // refreshes as it does in play.
    void earn(double amount) { ResourceManager::Ins()->AddEarn(ResourceSaveId::Cash, amount, ResourceSource::ProductSell); }
    // Texts now rising under `button`.
    static std::vector<std::string> floatingTexts(const engine::Button& button) {
        std::vector<std::string> out;
        // Looks only below the given button, so a text raised by another button is not counted. An
        // entry without a label is skipped.
        for (FloatingTextUI* t : button.gameObject().getComponentsInChildren<FloatingTextUI>())
            if (auto* label = t->gameObject().getComponentInChildren<engine::Text>()) out.push_back(label->text());
        return out;
    }
    static bool shown(const engine::Component& c) { return c.gameObject().activeSelf(); }

    // First member, so destroyed last, after the world whose components use the static state.
    ResetUiState resets;
    std::vector<std::unique_ptr<RoomSO>> records;  // outlive the world, as records outlive scenes
    Level level{"room-ui"};
    engine::Tweens tweens;
    engine::EventSystem events;
    engine::Scene* scene = nullptr;
    GameObject* roomsObject = nullptr;
    GameObject* ui = nullptr;
    RoomsManager* rooms = nullptr;
};

// A lone button is first and last at once, and the first background takes precedence.
TEST_F(RoomUi, a_single_room_gets_the_first_background) {
    addRoom(0);
    RoomButtonsManager& s = strip();
    start();
    ASSERT_EQ(s.buttons().size(), 1u);
    EXPECT_EQ(s.buttons()[0]->_background->sprite, "sprites/first.png");
}

// A click on the strip goes straight to the manager and skips the tutorial check that holds back
// swipes and arrows. The test also follows the lock picture, the room name and the icon size.
TEST_F(RoomUi, the_strip_selects_the_current_room_and_a_click_moves_there_even_when_the_tutorial_forbids_it) {
    addRoom(0);
    addRoom(0);
    RoomSO& third = addRoom(50);
    RoomButtonsManager& s = strip();
    GameObject& tutorialObject = level.world.createObjectIn(*scene, "Tutorial");
    TutorialStandIn& tutorial = tutorialObject.addComponent<TutorialStandIn>();
    RoomChangeGate::setTutorial(tutorial);
    start();
    ASSERT_EQ(s.buttons().size(), 3u);
    std::vector<std::string> backgrounds;
    for (const auto& b : s.buttons()) backgrounds.push_back(b->_background->sprite);
    EXPECT_EQ(backgrounds, (std::vector<std::string>{"sprites/first.png", "sprites/middle.png", "sprites/last.png"}));
    EXPECT_EQ(s.buttons()[2]->_roomNameText->text(), third.roomName);
    EXPECT_TRUE(s.buttons()[2]->_lock->activeSelf());
    EXPECT_FALSE(s.buttons()[1]->_lock->activeSelf());

    // Set after the start, so the tap below happens while the tutorial refuses room changes.
    tutorial.allow = false;
    tap(*s.buttons()[1]->button());
    EXPECT_EQ(rooms->curRoomIndex(), 1);
    auto nameShown = [&](int i) { return s.buttons()[size_t(i)]->_roomNameText->gameObject().activeSelf(); };
    EXPECT_TRUE(nameShown(1));
    EXPECT_FALSE(nameShown(0));
    EXPECT_FALSE(nameShown(2));
    // The selected icon grows to 1.22 and the one that lost the selection returns to 1. Both are
    // tweened, so the check waits 19 frames.
    advance(0.3f);
    EXPECT_NEAR(s.buttons()[1]->_roomIcon->transform().localScale().x, 1.22f, 1e-3f);
    EXPECT_NEAR(s.buttons()[0]->_roomIcon->transform().localScale().x, 1.f, 1e-3f);

    // 100 covers the third room's cost of 50. No frame is run before the check, so the strip has
    // to react to the record's event directly.
    level.setCash(100);
    third.Unlock(true);
    EXPECT_FALSE(s.buttons()[2]->_lock->activeSelf()) << "the lock follows the record's unlock";
}

// At most one of the three pieces fits a room's state. A locked room with nothing locked before it
// offers its unlock, and one behind a locked room shows the marker instead.
TEST_F(RoomUi, unlock_button_and_marker_follow_the_room_before_the_current_one) {
    addRoom(30);  // a locked first room
    addRoom(40);
    RoomUnlockButton& unlock = unlockButton();
    RoomCantUnlockButton& marker = uiPiece<RoomCantUnlockButton>("Marker");
    RoomUpgradeButton& upgradeButton = uiPiece<RoomUpgradeButton>("Upgrade");
    start();
    EXPECT_TRUE(shown(unlock)) << "the first room, locked";
    EXPECT_FALSE(shown(marker));
    EXPECT_FALSE(shown(upgradeButton));
    EXPECT_EQ(unlock._costText->text(), "30");

    // The second room costs 40 and is locked too, but the first one still stands in its way.
    rooms->SetCurRoom(1);
    EXPECT_FALSE(shown(unlock)) << "the room before is locked";
    EXPECT_TRUE(shown(marker));
    EXPECT_FALSE(shown(upgradeButton));
}

// Tests both sides of the price. With 39 of 40 the button stays visible but passive, and with
// exactly 40 it works, takes the whole amount and raises the manager's unlock event once.
TEST_F(RoomUi, the_unlock_button_takes_taps_only_with_the_money_and_raises_the_room_unlock) {
    addRoom(0);
    RoomSO& second = addRoom(40);
    RoomUnlockButton& unlock = unlockButton();
    // Placed at y = 300 while the unlock button is at -300, so a tap on one cannot land on the
    // other.
    RoomCantUnlockButton& marker = uiPiece<RoomCantUnlockButton>("Marker", {0, 300});
    start();
    rooms->SetCurRoom(1);
    ASSERT_TRUE(shown(unlock));
    EXPECT_FALSE(shown(marker));
    int unlockEvents = 0;
    engine::ScopedConnection c = rooms->onRoomUnlock.connect([&] { ++unlockEvents; });

    earn(39);
    EXPECT_FALSE(unlock.button()->interactable());
    EXPECT_FALSE(unlock.getComponent<engine::CanvasGroup>()->blocksRaycasts);
    // The tap lands on the button's centre all the same, so it is the button's state that stops
    // the purchase and not a missed press.
    tap(*unlock.button());
    EXPECT_FALSE(second.IsUnlocked());

    earn(1);  // the cash event refreshes the button
    EXPECT_TRUE(unlock.button()->interactable());
    EXPECT_TRUE(unlock.getComponent<engine::CanvasGroup>()->blocksRaycasts);
    tap(*unlock.button());
    EXPECT_TRUE(second.IsUnlocked());
    EXPECT_EQ(level.cash(), 0);
    EXPECT_EQ(unlockEvents, 1);
    EXPECT_FALSE(shown(unlock));
}

TEST_F(RoomUi, the_level_bar_follows_the_platform_unlock_levels) {
    struct Case {
        std::vector<int> platformLevels;
        int level;
        float bar;
    };
    // (L - prev) / (cur - prev); 0 / 0 counts as 0; past the last platform the bar stays full.
    const Case cases[] = {{{5, 10}, 3, 0.5f}, {{5, 10}, 1, 0.f}, {{5, 10}, 7, 0.4f}, {{5, 10}, 10, 1.f},
                          {{1}, 1, 0.f}};
    // One room per case, added in order, so case i is room index i in the loop below.
    for (const Case& c : cases) addRoom(0, c.platformLevels);
    RoomUpgradePanel& p = panel();
    start();
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The level is set before the room is selected and the panel opened, so the opening has to
        // read it fresh and gets no event to help.
        records[i]->setCurRoomLevel(cases[i].level);
        rooms->SetCurRoom(int(i));
        p.Open();
        EXPECT_FLOAT_EQ(p._levelBarFill->value(), cases[i].bar) << "case " << i;
        EXPECT_EQ(p._roomLevelText->text(), "Level " + std::to_string(cases[i].level));
        p.Close();
    }
}

// Changes cash, an upgrade and the room level in turn and expects the matching part of the open
// panel to follow, then checks that closing ends this.
TEST_F(RoomUi, the_panel_shows_the_room_and_refreshes_from_its_events_while_open) {
    RoomSO& room = addRoom(0);
    room._initialProductSellPrice = 200;
    room._initialUpgradeCost = 1500;
    RoomUpgradePanel& p = panel();
    start();
    level.setCash(1000);
    p.Open();
    EXPECT_EQ(p._roomTitleTxt->text(), "Room 1 Room");
    EXPECT_EQ(p._productionDurText->text(), "2.5s");
    EXPECT_EQ(p._roomUpgradeCostText->text(), "1.5K");
    auto* levelUpImage = p._roomUpgradeButton->getComponent<engine::Image>();
    EXPECT_EQ(levelUpImage->sprite, "sprites/no.png");
    // 1000 + 500 equals the cost of 1500 exactly, so having just enough already counts as
    // affordable.
    earn(500);
    EXPECT_EQ(levelUpImage->sprite, "sprites/yes.png") << "the cash event refreshes the button";

    room.GetRoomUpgradeOfType(RoomUpgradeType::Tools)->Upgrade(false);
    EXPECT_EQ(p._productionDurText->text(), "2s") << "the Tools upgrade refreshes the time";

    tap(*p._roomUpgradeButton);
    EXPECT_EQ(room.curRoomLevel(), 2);
    // Level 2 gives (2 - 1) / (5 - 1) = 0.25. The value is tweened, so it is read after 7 frames.
    advance(0.1f);
    EXPECT_FLOAT_EQ(p._levelBarFill->value(), 0.25f) << "the level-up tweens the bar";

    p.Close();
    // The record goes on to level 3, while the text keeps the last value it got before closing.
    room.Upgrade(false);
    EXPECT_EQ(p._roomLevelText->text(), "Level 2") << "a closed panel no longer listens";
}

// Tries the three kinds of purchase with no cash and no video. Each must raise its text under the
// button that was tapped and leave the levels as they were.
TEST_F(RoomUi, failed_purchases_show_their_floating_text_and_change_nothing) {
    RoomSO& room = addRoom(0);
    RoomUpgradePanel& p = panel();
    start();
    p.Open();
    frame();  // the rows are laid out
    // Unlike the unlock button, which goes passive, this one has to accept the tap so that it can
    // explain the refusal.
    ASSERT_TRUE(p._roomUpgradeButton->interactable()) << "pressable without the money";
    tap(*p._roomUpgradeButton);
    EXPECT_EQ(room.curRoomLevel(), 1);
    EXPECT_EQ(floatingTexts(*p._roomUpgradeButton), (std::vector<std::string>{std::string(kNotEnoughMoney)}));

    tap(*p._roomRewardedUpgradeButton);  // no ad manager yet: not available
    EXPECT_EQ(room.curRoomLevel(), 1);
    EXPECT_EQ(floatingTexts(*p._roomRewardedUpgradeButton),
              (std::vector<std::string>{"Something Went Wrong\nTry Again Later"}));

    RoomUpgradeRow* row = p.GetUpRowOfType(RoomUpgradeType::Worker);
    ASSERT_NE(row, nullptr);
    tap(*row->upgradeButton());
    // The row's first step costs 10 and the balance is 0, so the upgrade stays at its first level.
    EXPECT_EQ(room.GetRoomUpgradeOfType(RoomUpgradeType::Worker)->_curLevel(), 1);
    EXPECT_EQ(floatingTexts(*row->upgradeButton()), (std::vector<std::string>{std::string(kNotEnoughMoney)}));
}

TEST_F(RoomUi, a_watched_video_gives_a_free_level) {
    RoomSO& room = addRoom(0);
    RoomUpgradePanel& p = panel();
    start();
    // The given function reports a watched video at once, so the reward is handed out during the
    // tap itself. The cash check shows that the level is not paid for.
    RoomRewardedVideo::setShow([](RoomRewardedVideo::Done done) { done(true); });
    p.Open();
    tap(*p._roomRewardedUpgradeButton);
    EXPECT_EQ(room.curRoomLevel(), 2);
    EXPECT_EQ(level.cash(), 0);
    EXPECT_EQ(p._roomLevelText->text(), "Level 2");
}

TEST_F(RoomUi, at_the_maximum_level_the_panel_hides_both_buttons_and_keeps_the_cost_text) {
    // With a single platform unlock at level 2, that level is also the highest, so one upgrade
    // from level 1 reaches the end.
    RoomSO& room = addRoom(0, {2});
    RoomUpgradePanel& p = panel();
    start();
    p.Open();
    ASSERT_FALSE(p._maxLevText->activeSelf());
    // Read before the last upgrade, because the panel is expected to leave this text as it is and
    // not to clear it or work out a next cost.
    const std::string cost = p._roomUpgradeCostText->text();
    room.Upgrade(false);
    EXPECT_TRUE(p._maxLevText->activeSelf());
    EXPECT_FALSE(p._roomUpgradeButton->gameObject().activeSelf());
    EXPECT_FALSE(p._roomRewardedUpgradeButton->gameObject().activeSelf());
    EXPECT_EQ(p._roomUpgradeCostText->text(), cost);
}

// Follows the Tools row through both of its purchases and then reopens the panel. Three steps
// allow two purchases, 10 and 20, which takes the cash from 1000 to 970; the 30 of the last step
// is not charged.
TEST_F(RoomUi, rows_are_rebuilt_at_every_opening_and_a_row_at_its_last_step_shows_max) {
    RoomSO& room = addRoom(0);
    RoomUpgradePanel& p = panel();
    start();
    level.setCash(1000);
    p.Open();
    frame();  // the rows are laid out
    ASSERT_EQ(p._upgradeRowsParent->childCount(), 2u);
    RoomUpgradeRow* tools = p.GetUpRowOfType(RoomUpgradeType::Tools);
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(tools->_upgradeCostText->text(), "10");
    tap(*tools->upgradeButton());
    EXPECT_EQ(tools->_upgradeCostText->text(), "20") << "the row follows its upgrade";
    tap(*tools->upgradeButton());
    EXPECT_TRUE(tools->_maxLevelText->activeSelf()) << "the last step";
    EXPECT_FALSE(tools->upgradeButton()->gameObject().activeSelf());
    EXPECT_EQ(level.cash(), 970);

    p.Close();
    p.Open();
    // Still two rows, so the old ones were removed rather than added to. `tools` belongs to the
    // earlier opening and is only compared here, not followed.
    EXPECT_EQ(p._upgradeRowsParent->childCount(), 2u);
    EXPECT_NE(p.GetUpRowOfType(RoomUpgradeType::Tools), tools) << "new rows";
    EXPECT_TRUE(p.GetUpRowOfType(RoomUpgradeType::Tools)->_maxLevelText->activeSelf());
    (void)room;
}

TEST_F(RoomUi, swipes_wait_while_the_panel_is_open) {
    addRoom(0);
    addRoom(0);
    RoomUpgradePanel& p = panel();
    start();
    p.Open();
    // Calls the manager's handler directly, so no pointer or detector is involved. The test never
    // hands the panel to the gate, so opening it has to be enough to hold the room.
    rooms->CheckSwipe(SwipeDirection::Left);
    EXPECT_EQ(rooms->curRoomIndex(), 0);
    p.Close();
    rooms->CheckSwipe(SwipeDirection::Left);
    EXPECT_EQ(rooms->curRoomIndex(), 1);
}

// The argument is a step relative to the current room. It is limited at the last room and ignored
// while the tutorial refuses.
TEST_F(RoomUi, the_arrows_move_between_rooms_while_the_tutorial_allows_it) {
    addRoom(0);
    addRoom(0);
    RoomUpgradeButton& upgradeButton = uiPiece<RoomUpgradeButton>("Upgrade");
    GameObject& tutorialObject = level.world.createObjectIn(*scene, "Tutorial");
    TutorialStandIn& tutorial = tutorialObject.addComponent<TutorialStandIn>();
    RoomChangeGate::setTutorial(tutorial);
    start();
    upgradeButton.BTN_ChangeRoom(1);
    EXPECT_EQ(rooms->curRoomIndex(), 1);
    upgradeButton.BTN_ChangeRoom(1);
    EXPECT_EQ(rooms->curRoomIndex(), 1) << "no room beyond the last";
    tutorial.allow = false;
    // Room 0 exists, so the step back would be possible; only the tutorial keeps the index at 1.
    upgradeButton.BTN_ChangeRoom(-1);
    EXPECT_EQ(rooms->curRoomIndex(), 1);
}

// Takes three rooms through their unlocks. The pop-up needs an unlocked current room and enough
// cash for the next one, and it removes itself once no room is left to unlock.
TEST_F(RoomUi, the_pop_up_opens_only_in_an_unlocked_room_and_goes_after_the_last_unlock) {
    addRoom(0);
    RoomSO& second = addRoom(40);
    RoomSO& third = addRoom(60);
    NextRoomAvailablePopUp& popUp = uiPiece<NextRoomAvailablePopUp>("PopUp", {0, 0}, {300, 150});
    auto* rect = popUp.getComponent<engine::RectTransform>();
    // Anchored to the middle of the right edge. The piece is 300 wide, so x = 150 puts it just
    // outside the screen and x = -150 just inside.
    rect->setAnchors({1, 0.5f}, {1, 0.5f});
    rect->setAnchoredPosition({150, 0});
    start();
    EXPECT_FALSE(popUp.isOpen());
    // 40 is exactly the second room's cost, and the current first room is open, so both conditions
    // are met.
    earn(40);
    EXPECT_TRUE(popUp.isOpen());
    advance(0.2f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, -150) << "slid in by half its width";

    // The cash has not changed. The pop-up closes because the current room is itself locked, and
    // it opens again on return to room 0.
    rooms->SetCurRoom(1);  // a locked room
    EXPECT_FALSE(popUp.isOpen());
    rooms->SetCurRoom(0);
    EXPECT_TRUE(popUp.isOpen());
    // Lets the slide finish, so that the tap aims at a button that is fully on the screen.
    advance(0.2f);
    tap(*popUp.button());
    EXPECT_EQ(rooms->curRoomIndex(), 1) << "a tap goes to the next room";

    // The tap moved to this room, so the pop-up now looks at the third one. The 40 earned so far
    // cannot reach its cost of 60.
    second.Unlock(true);
    rooms->onRoomUnlock.invoke();
    EXPECT_FALSE(popUp.isOpen()) << "40 left, the third costs 60";
    earn(100);
    EXPECT_TRUE(popUp.isOpen());
    advance(0.2f);
    // A handle turns empty when its object is destroyed, whereas the `popUp` reference would
    // dangle. The end of the test has to ask the handle.
    engine::Handle<GameObject> popUpObject(popUp.gameObject());
    third.Unlock(true);
    rooms->onRoomUnlock.invoke();
    // The closed state is set at once, while the object stays alive for the slide. It is destroyed
    // within the 13 frames that follow.
    EXPECT_FALSE(popUp.isOpen());
    EXPECT_TRUE(popUpObject) << "it slides out first";
    advance(0.2f);
    EXPECT_FALSE(popUpObject) << "then it is gone";
}

}  // namespace
}  // namespace game::test
