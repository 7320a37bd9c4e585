/*
 * Fills the panels for a single manager and carries out the purchase of its next level. An entry
 * point such as ShowManager stores the manager, calls the panel's Refresh and then opens the
 * canvas; Refresh draws the shared part through RefreshDisplay and, below the maximum level, the
 * prices through RefreshUpgradeCosts. TryUpgrade checks the balance, takes the payment, raises the
 * level and ends in the same virtual Refresh. Star and diamond events re-evaluate affordability in
 * between. The methods work on _managerSO and return early while it is null.
 */
#include "game/manager_panels/manager_upgrade_panels.h"

#include "engine/log/text_format.h"
#include "engine/object/single_instance.h"
#include "game/managers/manager_so.h"
#include "game/managers/manager_tier_so.h"
#include "game/presentation/floating_text_manager.h"
#include "game/presentation/floating_text_ui.h"
#include "game/resources/resource_format.h"
#include "game/resources/resource_manager.h"
#include "game/resources/resource_so.h"
#include "game/rooms/room_so.h"

#include <string>

namespace game {
namespace {

// The helpers in this group tolerate an unset handle, so a panel that lacks one of the widgets
// still fills in the rest.
void setText(const engine::Handle<engine::Text>& text, std::string value) {
    if (engine::Text* t = text.get()) t->setText(std::move(value));
}
void setTextColor(const engine::Handle<engine::Text>& text, bool enough) {
    if (engine::Text* t = text.get()) t->setColor(enough ? kCostEnough : kCostMissing);
}
void setShown(engine::GameObject* object, bool shown) {
    if (object) object->setActive(shown);
}
// Switches the whole game object and not just the component, so whatever sits beneath a button
// goes with it.
template <class C>
void setShown(const engine::Handle<C>& component, bool shown) {
    if (C* c = component.get()) c->gameObject().setActive(shown);
}
// Being a plain function, this overload wins over the template for GameObject handles, which have
// no component to ask for its object.
void setShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    setShown(object.get(), shown);
}
// An empty sprite path keeps the image the button already has. The image is looked up on the
// button's own object.
void setButtonSprite(const engine::Handle<engine::Button>& button, const engine::SpritePath& sprite) {
    engine::Button* b = button.get();
    if (!b || sprite.path.empty()) return;
    if (auto* image = b->getComponent<engine::Image>()) image->sprite = sprite.path;
}
void setIcon(const engine::Handle<engine::Image>& image, const engine::SpritePath& sprite) {
    if (engine::Image* i = image.get(); i && !sprite.path.empty()) i->sprite = sprite.path;
}
double held(ResourceSaveId id) {
    return ResourceManager::Ins()->GetAmount(id);
}
std::string heldOverCost(double heldAmount, double cost) {
    return ResourceFormat::Format(heldAmount) + "/" + ResourceFormat::Format(cost);
}

}  // namespace

// ---- Shared display and upgrades ------------------------------------------------------------

void ManagerDisplayPanel::onCreate() {
    CanvasController::onCreate();
    // Inactive children are searched too, so the effect is found even if its object is switched
    // off at this point.
    _upgradeParticle =
        gameObject().getComponentInChildren<engine::ParticleBurst>(engine::IncludeInactive::Yes);
    // Handlers bound to this panel's life.
    if (engine::Button* close = _closeButton.get()) close->onClick.add(this, [this] { Close(); });
    if (engine::Button* star = _starUpgradeButton.get())
        star->onClick.add(this, [this] { TryUpgrade(true); });
    if (engine::Button* gem = _gemUpgradeButton.get()) gem->onClick.add(this, [this] { TryUpgrade(false); });
    if (const ResourceSO* star = ResourceSO_Finder::GetResourceData(ResourceSaveId::Star))
        setIcon(_starCostIcon, star->icon);
    if (const ResourceSO* gem = ResourceSO_Finder::GetResourceData(ResourceSaveId::Diamond))
        setIcon(_gemCostIcon, gem->icon);
    // Both balances lead to the same handler because RefreshCanAffordUpgrade re-evaluates stars
    // and diamonds together. The handler can run before a manager has been chosen, which its null
    // check covers.
    ResourceManager::Ins()->AddResourceEvent(ResourceSaveId::Star, this, &ManagerDisplayPanel::onStars);
    ResourceManager::Ins()->AddResourceEvent(ResourceSaveId::Diamond, this, &ManagerDisplayPanel::onStars);
}

// Removes exactly the pairs of resource and method added in onCreate. A further subscription there
// needs its counterpart here, or the resource manager would keep a callback to a destroyed panel.
void ManagerDisplayPanel::onDestroy() {
    ResourceManager::Ins()->RemoveResourceEvent(ResourceSaveId::Star, this, &ManagerDisplayPanel::onStars);
    ResourceManager::Ins()->RemoveResourceEvent(ResourceSaveId::Diamond, this, &ManagerDisplayPanel::onStars);
}

void ManagerDisplayPanel::RefreshDisplay() {
    ManagerSO* m = _managerSO;
    if (!m) return;
    if (const ManagerTierSO* tier = m->tierSO()) setIcon(_cardBackground, tier->background);
    setIcon(_managerIcon, m->icon);
    setText(_levelText, engine::formatText("Level {0}", m->curLevel()));
    setText(_managerNameText, m->managerName);
    setText(_managerDescriptionText, m->description);
    const ManagerUpgradeData* cur = m->curUpData();
    // Without data for the current level the factor falls back to 1, so the text reads as a plain
    // multiplier that changes nothing.
    setText(_curProfitText, engine::formatText("x{0}", cur ? cur->profitFactor : 1.f));
}

void ManagerDisplayPanel::RefreshUpgradeCosts() {
    ManagerSO* m = _managerSO;
    if (!m || m->IsMax()) return;
    const ManagerUpgradeData* cur = m->curUpData();
    const ManagerUpgradeData* next = m->nextUpData();
    // The two rows play different parts: the current one holds the cards and stars needed to leave
    // this level, the next one supplies only the profit factor shown as the gain.
    if (!cur || !next) return;
    setText(_nextProfitText, engine::formatText("x{0}", next->profitFactor));
    setText(_cardCostText, heldOverCost(m->cardAmount(), cur->cardCost));
    setText(_starCostText, heldOverCost(held(ResourceSaveId::Star), cur->starCost));
    const int price = m->GetCurGemUpCost();
    // Overrides the visibility the panel's Refresh has just given the diamond button, so this
    // method has to run after that step. A price of 0 hides the button.
    setShown(_gemUpgradeButton, price > 0);
    setText(_gemCostText, std::to_string(price));
    RefreshCanAffordUpgrade();
}

void ManagerDisplayPanel::RefreshCanAffordUpgrade() {
    ManagerSO* m = _managerSO;
    if (!m || m->IsMax()) return;
    const ManagerUpgradeData* cur = m->curUpData();
    if (!cur) return;
    // Holding exactly the cost is enough: 5 cards against a cost of 5 pass, and TryUpgrade refuses
    // only below it.
    const bool cards = m->cardAmount() >= cur->cardCost;
    const bool stars = held(ResourceSaveId::Star) >= cur->starCost;
    const bool gems = held(ResourceSaveId::Diamond) >= m->GetCurGemUpCost();
    setTextColor(_cardCostText, cards);
    setTextColor(_starCostText, stars);
    setTextColor(_gemCostText, gems);
    // The star button needs both currencies. With 10 of 10 cards and 49 of 50 stars, the card text
    // turns white, the star text red, and the button takes the unaffordable sprite. It stays
    // clickable, and TryUpgrade answers the click with the floating text.
    setButtonSprite(_starUpgradeButton,
                    cards && stars ? _affordableButtonBackground : _unaffordableButtonBackground);
    setButtonSprite(_gemUpgradeButton, gems ? _affordableButtonBackground : _unaffordableButtonBackground);
}

// Checks the balance again at the click instead of relying on the button's sprite. Both checks of
// the star path come before the first deduction, so a refusal takes neither cards nor stars.
void ManagerDisplayPanel::TryUpgrade(bool withStar) {
    ManagerSO* m = _managerSO;
    if (!m || m->IsMax()) return;
    const ManagerUpgradeData* cur = m->curUpData();
    if (!cur) return;
    if (withStar) {
        if (m->cardAmount() < cur->cardCost || held(ResourceSaveId::Star) < cur->starCost) {
            notEnough(_starUpgradeButton.get());
            return;
        }
        // The costs are copied before anything is deducted, so the star payment does not depend on
        // what AddCards sets off. Spending is a negative amount: a cost of 5 cards becomes
        // AddCards(-5).
        const int cards = cur->cardCost, stars = cur->starCost;
        m->AddCards(-cards);
        ResourceManager::Ins()->AddEarn(ResourceSaveId::Star, -stars, ResourceSource::ManagerUpgrade);
    } else {
        const int price = m->GetCurGemUpCost();
        if (held(ResourceSaveId::Diamond) < price) {
            notEnough(_gemUpgradeButton.get());
            return;
        }
        ResourceManager::Ins()->AddEarn(ResourceSaveId::Diamond, -price, ResourceSource::ManagerUpgrade);
    }
    // Reached only once one of the two payments has been made. Refresh comes last because level,
    // profit and prices all have to be read again for the new level, and as a virtual call it
    // redraws whichever panel is open.
    m->Upgrade();
    if (engine::ParticleBurst* burst = _upgradeParticle.get()) burst->play();
    Refresh();
}

void ManagerDisplayPanel::notEnough(const engine::Button* pressed) {
    // Falls back to the panel's own position when the button handle is empty.
    const engine::Vec3 at = pressed ? pressed->transform().position() : transform().position();
    FloatingTextManager::Ins()->SpawnTextAtPos<FloatingTextUI>(std::string(kNotEnough), at, 100, 1,
                                                              kCostMissing, 1, &gameObject());
}

// ---- Assign panel --------------------------------------------------------------------------

ManagerAssignPanel* ManagerAssignPanel::Ins() {
    return engine::sceneInstance<ManagerAssignPanel>();
}

void ManagerAssignPanel::onCreate() {
    ManagerDisplayPanel::onCreate();
    if (engine::Button* automate = _automateButton.get())
        automate->onClick.add(this, &ManagerAssignPanel::Automate);
}

// Both pointers are set before Refresh, which does nothing unless it has a room and a manager.
// Opening last means the panel appears with its new content.
void ManagerAssignPanel::TryAssignManagerToRoom(RoomSO& room, ManagerSO& manager) {
    _roomSO = &room;
    _managerSO = &manager;
    Refresh();
    Open();
}

void ManagerAssignPanel::Refresh() {
    ManagerSO* m = _managerSO;
    RoomSO* room = _roomSO;
    if (!m || !room) return;
    RefreshDisplay();
    const bool atMax = m->IsMax();
    setShown(_nextProfitText, !atMax);
    setShown(_starUpgradeButton, !atMax);
    setShown(_gemUpgradeButton, !atMax);

    // The tier has to be equal, so a manager of any other tier fails, while the level is a
    // minimum.
    const bool tierMatches = m->tier == room->reqManagerTier;
    const bool levelReached = m->curLevel() >= room->reqManagerLevel;
    setText(_tierRequirementText, std::string(managerTierName(room->reqManagerTier)));
    setShown(_tierRequirementCheckmark, tierMatches);
    setText(_levelRequirementText, engine::formatText("Level {0}", room->reqManagerLevel));
    setShown(_levelRequirementCheckmark, levelReached);

    // Take a required level of 3. At level 2 the upgrade area shows and the automate button stays
    // hidden; at level 3 with the right tier it is the other way round; at level 3 with another
    // tier both are hidden and only the checkmarks tell why.
    const bool upgradeArea = !levelReached;
    setShown(_upgradeButtonsParent, upgradeArea);
    setShown(_automateButton, levelReached && tierMatches);
    if (!upgradeArea || atMax) return;
    RefreshUpgradeCosts();
}

void ManagerAssignPanel::Automate() {
    if (_roomSO && _managerSO) _roomSO->HireManager(*_managerSO);
    Close();
}

// ---- Upgrade panel -------------------------------------------------------------------------

ManagerUpgradePanel* ManagerUpgradePanel::Ins() {
    return engine::sceneInstance<ManagerUpgradePanel>();
}

void ManagerUpgradePanel::ShowManager(ManagerSO& manager) {
    _managerSO = &manager;
    Refresh();
    Open();
}

// Visibility is set in both directions on each call, since the same panel is reused for different
// managers and may last have shown one at its maximum. The costs follow at the end so that a
// diamond price of 0 can hide its button again.
void ManagerUpgradePanel::Refresh() {
    ManagerSO* m = _managerSO;
    if (!m) return;
    RefreshDisplay();
    const bool atMax = m->IsMax();
    setShown(_profitArrow, !atMax);
    setShown(_nextProfitText, !atMax);
    setShown(_starUpgradeButton, !atMax);
    setShown(_gemUpgradeButton, !atMax);
    setShown(_maxText, atMax);
    if (atMax) return;
    RefreshUpgradeCosts();
}

// ---- Not-found panel -----------------------------------------------------------------------

ManagerNotFoundPanel* ManagerNotFoundPanel::Ins() {
    return engine::sceneInstance<ManagerNotFoundPanel>();
}

void ManagerNotFoundPanel::onCreate() {
    CanvasController::onCreate();
    // Takes the first button found, active or not, so the order of the children decides which one
    // closes the panel if there are several.
    if (auto* button = gameObject().getComponentInChildren<engine::Button>(engine::IncludeInactive::Yes))
        button->onClick.add(this, [this] { Close(); });
}

}  // namespace game
