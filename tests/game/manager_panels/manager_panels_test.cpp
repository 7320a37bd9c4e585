// The manager button's selling loop over a room with a sale point, and the assign, upgrade and
// managers panels built in code over records made by the test.

#include "tests/game/selling/selling_fixture.h"

#include "engine/ui/slider.h"
#include "game/manager_panels/manager_assign_button.h"
#include "game/manager_panels/manager_panel_types.h"
#include "game/manager_panels/manager_upgrade_panels.h"
#include "game/manager_panels/managers_panel.h"
#include "game/managers/manager_finders.h"
#include "game/managers/manager_so.h"
#include "game/managers/manager_tier_so.h"

using namespace game;
using namespace game::testing;

namespace {

// Installs tier and manager records in the finders for one test and takes them out again in the
// destructor, so a test starts without the records of the one before. There are tier records for
// Common and Rare alone; a lookup of another tier finds nothing here.
struct ManagerRecords {
    ManagerRecords() {
        RecordFinder<ManagerTierSO>::Records tiers;
        for (ManagerTier t : {ManagerTier::Common, ManagerTier::Rare}) {
            auto tier = std::make_unique<ManagerTierSO>();
            tier->tier = t;
            // The diamond price of one missing card. The diamond test relies on it: three missing
            // cards add 3 x 3 = 9.
            tier->gemEquivalent = 3;
            tiers.push_back(std::move(tier));
        }
        RecordFinder<ManagerTierSO>::setRecords(std::move(tiers));
        // Twelve managers, Rare from id 6 on; 5 levels each: 10 stars and 5 cards a level,
        // profit 1, 1.5, 2, 2.5, 3.
        RecordFinder<ManagerSO>::Records managers;
        for (int i = 0; i < 12; ++i) {
            auto m = std::make_unique<ManagerSO>();
            // Ids are the loop index cast to ManagerId, so the tests can name managers by the
            // plain numbers 0 to 11.
            m->id = ManagerId(i);
            m->tier = i < 6 ? ManagerTier::Common : ManagerTier::Rare;
            // Seconds between two ticks of the selling loop. The selling test steps its clock
            // around multiples of this value, so changing it moves those steps too.
            m->sellClickDelay = 2;
            for (int level = 0; level < 5; ++level)
                m->upgradeData.push_back({10, 5, 1 + 0.5f * float(level)});
            managers.push_back(std::move(m));
        }
        RecordFinder<ManagerSO>::setRecords(std::move(managers));
    }
    ~ManagerRecords() {
        RecordFinder<ManagerSO>::reset();
        RecordFinder<ManagerTierSO>::reset();
    }
};

// ManagerRecords stands before Selling in the base list, so the records exist before the selling
// fixture is built and are reset after it is torn down. Reversing the bases would let panels and
// rooms outlive the manager records they point to.
struct ManagerPanels : ManagerRecords, Selling {
    ManagerPanels() {
        // The card template names ManagerCard by its $type, so the panel types are registered
        // before a test builds anything from a template.
        registerManagerPanelTypes();
        RecordFinder<ResourceSO>::Records resources;
        for (ResourceSaveId id : {ResourceSaveId::Cash, ResourceSaveId::Star, ResourceSaveId::Diamond})
            resources.push_back(std::make_unique<ResourceSO>(ResourceSO{id, {}, 0}));
        RecordFinder<ResourceSO>::setRecords(std::move(resources));
        ResourceSO_Finder::DefaultAmount();
        // The room asks for a Common manager at level 3. The expected values of both assign panel
        // tests follow from these two lines.
        roomSO.reqManagerTier = ManagerTier::Common;
        roomSO.reqManagerLevel = 3;
    }

    // Dereferences the finder's result without a check, so the id must be one of the twelve made
    // above, 0 to 11.
    static ManagerSO& m(int id) { return *ManagerSO_Finder::GetManagerSO(ManagerId(id)); }
    // Changes the saved amount behind the panels' backs. A test that does this while a panel is
    // open calls Refresh, or causes a card change, before it reads what is displayed.
    void setHeld(ResourceSaveId id, double amount) {
        ResourceSaveTable::Ins()->GetOrDefault(id).amount = amount;
    }
    double heldOf(ResourceSaveId id) { return ResourceSaveTable::Ins()->GetOrDefault(id).amount; }

    // Makes a named child holding one component and returns that component, ready to be put in a
    // panel's field.
    template <class C>
    C& child(GameObject& parent, const std::string& name) {
        return parent.createChild(name).addComponent<C>();
    }
    // Looks at the object's own active flag and not at its parents', so a button inside a hidden
    // upgrade area can still count as shown. A null component counts as hidden, which means a
    // false result alone does not prove that the object exists.
    static bool shown(const engine::Component* c) { return c && c->gameObject().activeSelf(); }
    template <class C>
    static bool shown(const engine::Handle<C>& c) {
        return shown(static_cast<const engine::Component*>(c.get()));
    }
    static bool shown(const engine::Handle<engine::GameObject>& o) { return o && o->activeSelf(); }

    // A panel of type P with every display and upgrade part; `more` adds the variant's parts.
    template <class P, class More>
    P& panel(More more) {
        GameObject& o = world.createObject("Panel");
        // The object stays inactive while its fields are filled, so the panel first becomes active
        // with its parts in place. `more` must therefore run before the final setActive(true).
        o.setActive(false);
        o.addComponent<engine::CanvasGroup>();
        P& p = o.addComponent<P>();
        p._closeButton = child<engine::Button>(o, "Close");
        p._levelText = child<engine::Text>(o, "Level");
        p._curProfitText = child<engine::Text>(o, "Profit");
        p._nextProfitText = child<engine::Text>(o, "NextProfit");
        // Both upgrade buttons and their cost texts sit under this one area. The assign panel can
        // hide them together through the parent, while the buttons keep flags of their own.
        GameObject& area = o.createChild("Upgrades");
        p._upgradeButtonsParent = area;
        p._starUpgradeButton = child<engine::Button>(area, "Star");
        p._cardCostText = child<engine::Text>(area, "Cards");
        p._starCostText = child<engine::Text>(area, "Stars");
        p._gemUpgradeButton = child<engine::Button>(area, "Gem");
        p._gemCostText = child<engine::Text>(area, "Gems");
        more(p, o);
        o.setActive(true);
        return p;
    }
    // Adds the requirement texts, their checkmarks and the automate button to the common parts.
    // The lambda captures this because child is a member of the fixture.
    ManagerAssignPanel& assignPanel() {
        return panel<ManagerAssignPanel>([this](ManagerAssignPanel& p, GameObject& o) {
            p._tierRequirementText = child<engine::Text>(o, "Tier");
            p._tierRequirementCheckmark = o.createChild("TierCheck");
            p._levelRequirementText = child<engine::Text>(o, "ReqLevel");
            p._levelRequirementCheckmark = o.createChild("LevelCheck");
            p._automateButton = child<engine::Button>(o, "Automate");
        });
    }
    // Adds the two objects that trade places at the last level: the profit arrow and the max text.
    ManagerUpgradePanel& upgradePanel() {
        return panel<ManagerUpgradePanel>([](ManagerUpgradePanel& p, GameObject& o) {
            p._profitArrow = o.createChild("Arrow");
            p._maxText = o.createChild("Max");
        });
    }
};

TEST_F(ManagerPanels, TheUpgradeAreaShowsBelowTheRequiredLevelAndTheAutomateButtonOnlyAtItWithTheRightTier) {
    ManagerAssignPanel& p = assignPanel();
    struct Case {
        int manager, level;
        bool upgradeArea, automate, tierCheck, levelCheck;
    };
    // Room: Common at level 3. Manager 0 is Common, manager 7 Rare.
    const Case cases[] = {{0, 1, true, false, true, false},  {0, 2, true, false, true, false},
                          {0, 3, false, true, true, true},   {0, 5, false, true, true, true},
                          {7, 2, true, false, false, false}, {7, 3, false, false, false, true}};
    // One panel serves all the rows, so each call must also undo what the previous row showed.
    // From row four to row five, for example, the upgrade area has to come back and the automate
    // button has to go.
    for (const Case& c : cases) {
        m(c.manager).setCurLevel(c.level);
        p.TryAssignManagerToRoom(roomSO, m(c.manager));
        SCOPED_TRACE("manager " + std::to_string(c.manager) + " at level " + std::to_string(c.level));
        EXPECT_EQ(shown(p._upgradeButtonsParent), c.upgradeArea);
        EXPECT_EQ(shown(p.automateButton()), c.automate);
        EXPECT_EQ(shown(p._tierRequirementCheckmark), c.tierCheck);
        EXPECT_EQ(shown(p._levelRequirementCheckmark), c.levelCheck);
        // The two requirement texts describe the room and stay the same in each row, whereas the
        // level text follows the manager.
        EXPECT_EQ(p._tierRequirementText->text(), "Common");
        EXPECT_EQ(p._levelRequirementText->text(), "Level 3");
        EXPECT_EQ(p._levelText->text(), "Level " + std::to_string(c.level));
    }
    EXPECT_TRUE(p.isOpen);
}

TEST_F(ManagerPanels, AWrongTierManagerIsUpgradedInTheAssignPanelOnlyUpToTheRequiredLevel) {
    ManagerAssignPanel& p = assignPanel();
    ManagerSO& rare = m(7);
    // 20 cards and 100 stars would pay for more than two upgrades at 5 cards and 10 stars each. It
    // is thus the required level, not a lack of means, that ends the upgrading at level 3.
    rare.AddCards(20);
    setHeld(ResourceSaveId::Star, 100);
    p.TryAssignManagerToRoom(roomSO, rare);
    EXPECT_EQ(p._curProfitText->text(), "x1");
    EXPECT_EQ(p._nextProfitText->text(), "x1.5");
    p._starUpgradeButton->onClick.invoke();
    EXPECT_EQ(rare.curLevel(), 2);
    EXPECT_TRUE(shown(p._upgradeButtonsParent));
    p._starUpgradeButton->onClick.invoke();
    EXPECT_EQ(rare.curLevel(), 3);
    // Two upgrades took 2 x 5 cards and 2 x 10 stars, leaving 10 of 20 and 80 of 100.
    EXPECT_EQ(rare.cardAmount(), 10);
    EXPECT_EQ(heldOf(ResourceSaveId::Star), 80);
    // At the required level the area is gone and, the tier being wrong, no automate either.
    EXPECT_FALSE(shown(p._upgradeButtonsParent));
    EXPECT_FALSE(shown(p.automateButton()));
    // shown also gives false for an empty handle. Reading the flag through the button makes sure
    // that it is there and switched off.
    EXPECT_EQ(p.automateButton()->gameObject().activeSelf(), false);
}

TEST_F(ManagerPanels, EnoughCardsAndStarsHideTheDiamondButtonAndADiamondUpgradeKeepsCardsAndStars) {
    ManagerUpgradePanel& p = upgradePanel();
    ManagerSO& common = m(0);
    // Exactly the cost of the first level, 5 cards and 10 stars: meeting the price counts as
    // enough, without a surplus.
    common.AddCards(5);
    setHeld(ResourceSaveId::Star, 10);
    p.ShowManager(common);
    EXPECT_FALSE(shown(p._gemUpgradeButton));
    EXPECT_EQ(p._cardCostText->text(), "5/5");
    EXPECT_EQ(p._starCostText->text(), "10/10");
    EXPECT_EQ(p._cardCostText->color(), kCostEnough);

    // 4 of 10 stars and 2 of 5 cards: 6 x 0.5 + 3 x 3 = 12 diamonds.
    common.AddCards(-3);
    setHeld(ResourceSaveId::Star, 4);
    setHeld(ResourceSaveId::Diamond, 11);
    // The held amounts were changed directly, so the panel is told to read them again before its
    // texts and colours are checked.
    p.Refresh();
    ASSERT_TRUE(shown(p._gemUpgradeButton));
    EXPECT_EQ(p._gemCostText->text(), "12");
    EXPECT_EQ(p._gemCostText->color(), kCostMissing);
    EXPECT_EQ(p._cardCostText->color(), kCostMissing);
    // The diamond button stays visible when the diamonds fall short. The click itself must refuse,
    // and must take nothing.
    p._gemUpgradeButton->onClick.invoke();
    EXPECT_EQ(common.curLevel(), 1) << "11 diamonds do not pay 12";
    EXPECT_EQ(heldOf(ResourceSaveId::Diamond), 11);

    setHeld(ResourceSaveId::Diamond, 15);
    p._gemUpgradeButton->onClick.invoke();
    EXPECT_EQ(common.curLevel(), 2);
    // 15 - 12 = 3. The diamonds stand in for the missing part of the price, and the 2 cards and 4
    // stars already held are not spent on top.
    EXPECT_EQ(heldOf(ResourceSaveId::Diamond), 3);
    EXPECT_EQ(common.cardAmount(), 2);
    EXPECT_EQ(heldOf(ResourceSaveId::Star), 4);
    EXPECT_EQ(p._levelText->text(), "Level 2");
}

TEST_F(ManagerPanels, AtTheLastLevelTheUpgradePanelShowsOnlyTheMaxText) {
    ManagerUpgradePanel& p = upgradePanel();
    // Records have five levels, so 5 is the last one and its profit is 1 + 0.5 x 4 = 3, shown as
    // "x3".
    m(3).setCurLevel(5);
    p.ShowManager(m(3));
    EXPECT_TRUE(shown(p._maxText));
    EXPECT_FALSE(shown(p._profitArrow));
    EXPECT_FALSE(shown(p._starUpgradeButton));
    EXPECT_FALSE(shown(p._gemUpgradeButton));
    EXPECT_EQ(p._curProfitText->text(), "x3");
    // Both buttons are hidden, so the upgrade is called directly to show that the limit is kept by
    // the method and not just by the missing buttons.
    p.TryUpgrade(true);
    EXPECT_EQ(m(3).curLevel(), 5);
}

TEST_F(ManagerPanels, TheSellingLoopSellsNothingWhileNoProductWaitsAndTheNextTickSellsAtTheProfitFactor) {
    buildRoom();
    SellSocket& socket = salePoint("Point", {0, 0, 0});
    start();
    GameObject& o = world.createObject("ManagerButton");
    o.addComponent<engine::Button>();
    auto& fill = o.createChild("Fill").addComponent<engine::Image>();
    auto& button = o.addComponent<ManagerAssignButton>();
    button._fill = fill;
    button.SetTargetRoom(*room);
    // Having a target room is not enough to sell; the loop begins when the room hires a manager.
    EXPECT_FALSE(button.IsSelling());

    m(0).setCurLevel(2);  // profit 1.5
    roomSO.HireManager(m(0));
    EXPECT_TRUE(button.IsSelling());
    advance(1.f);
    // One second of a two-second delay fills half the image. The tolerance leaves room for the
    // frame steps.
    EXPECT_NEAR(fill.fillAmount(), 0.5f, 0.02f);
    advance(1.05f);  // the first tick: nothing waits
    EXPECT_EQ(cash(), 0);
    // The product arrives just after the first tick. It has to wait for the next one, since an
    // empty tick does not leave a sale pending.
    put(socket);
    frame();
    // About 2.95 seconds since hiring, still short of the second tick at 4. The next step of 1.1
    // seconds carries the clock past it.
    advance(0.9f);
    EXPECT_EQ(cash(), 0);
    EXPECT_TRUE(socket.HasProduct());
    advance(1.1f);  // the second tick sells 10 x 1.5
    EXPECT_EQ(cash(), 15);
    EXPECT_FALSE(socket.HasProduct());
}

TEST_F(ManagerPanels, TheManagersPanelFindsThreeOfTwelveAndTheOpenButtonCountsUpgradableCards) {
    // A smaller card with the parts this test reads. A "#" value refers to the child with that id,
    // and the dot starts inactive.
    std::string cardPath = writeTemplate("card", R"({"name": "Card",
        "components": [{"$type": "ManagerCard", "_notificationDot": "#dot", "_levelText": "#level",
                        "_requiredCardsText": "#cards", "_button": "#button"}],
        "children": [{"id": "dot", "name": "Dot", "active": false},
                     {"id": "level", "name": "Level", "components": [{"$type": "Text"}]},
                     {"id": "cards", "name": "Cards", "components": [{"$type": "Text"}]},
                     {"id": "button", "name": "Button", "components": [{"$type": "Button"}]}]})");
    // The open button is active before any cards are added, so its count has to follow the later
    // changes by itself.
    GameObject& openObject = world.createObject("OpenButton");
    openObject.setActive(false);
    openObject.addComponent<engine::CanvasGroup>();
    openObject.addComponent<engine::Button>();
    auto& open = openObject.addComponent<ManagersPanelOpenButton>();
    open._notificationDot = openObject.createChild("Dot");
    openObject.setActive(true);

    GameObject& o = world.createObject("ManagersPanel");
    o.setActive(false);
    o.addComponent<engine::CanvasGroup>();
    auto& panel = o.addComponent<ManagersPanel>();
    panel._foundCardsText = child<engine::Text>(o, "Header");
    panel._foundCardsParent = o.createChild("Found");
    panel._toBeFoundCardsParent = o.createChild("ToBeFound");
    panel._managerCard_PRF = engine::TemplateRef(cardPath);
    // Cards are given while the panel is still inactive, so it finds three unlocked managers when
    // it is switched on and sorts the twelve cards 3 to 9.
    for (int i : {2, 5, 9}) m(i).AddCards(1);
    o.setActive(true);

    EXPECT_EQ(panel.cards().size(), 12u);
    EXPECT_EQ(panel._foundCardsText->text(), "FOUND 3/12");
    EXPECT_EQ(panel._foundCardsParent->childCount(), 3u);
    EXPECT_EQ(panel._toBeFoundCardsParent->childCount(), 9u);
    // Found is not the same as upgradable: one card of the five needed does not count.
    EXPECT_EQ(open._notificationCount, 0);
    EXPECT_FALSE(open._notificationDot->activeSelf());

    // Stars are set before the cards because the card changes are what the test expects to bring
    // the count up to date. Managers 2 and 9 then hold 1 + 4 = 5 cards, while manager 5 still has
    // one.
    setHeld(ResourceSaveId::Star, 30);
    m(2).AddCards(4);
    m(9).AddCards(4);
    EXPECT_EQ(open._notificationCount, 2);
    EXPECT_TRUE(open._notificationDot->activeSelf());
    const ManagerCard* card2 = nullptr;
    for (const auto& c : panel.cards())
        if (c->managerSO() == &m(2)) card2 = c.get();
    ASSERT_NE(card2, nullptr);
    // The card's text is read after Open, which brings the amounts on the cards up to date.
    panel.Open();
    EXPECT_EQ(card2->_requiredCardsText->text(), "5/5");

    ManagerUpgradePanel& upgrades = upgradePanel();
    upgrades.ShowManager(m(2));
    // Manager 2 spends its five cards and drops out of the count. Manager 9 keeps its five, and 20
    // stars are left for it, so the count is 1 and the dot stays on.
    upgrades._starUpgradeButton->onClick.invoke();
    EXPECT_EQ(m(2).curLevel(), 2);
    EXPECT_EQ(open._notificationCount, 1);
    EXPECT_TRUE(open._notificationDot->activeSelf());
    // The card shows the new level without another Open, unlike the card amounts and the header,
    // which are read after one.
    EXPECT_EQ(card2->_levelText->text(), "Level 2");

    m(4).AddCards(1);
    panel.Open();
    EXPECT_EQ(panel._foundCardsText->text(), "FOUND 4/12");
}

}  // namespace
