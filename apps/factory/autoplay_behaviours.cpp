// The bot's behaviours, in the order they get their turn. One line per behaviour.

#include "autoplay.h"
#include "autoplay_managers.h"
#include "autoplay_rewarded.h"
#include "autoplay_rooms.h"
#include "autoplay_shop.h"
#include "autoplay_tutorial.h"

// Builds the bot's list of behaviours and hands it over to the caller; the handlers of the manager
// panels and of the upgrade panel stand ahead of the behaviours that open those panels.
std::vector<std::unique_ptr<AutoplayBehaviour>> makeAutoplayBehaviours() {
    std::vector<std::unique_ptr<AutoplayBehaviour>> list;
    list.push_back(std::make_unique<AutoplayTutorial>());
    list.push_back(std::make_unique<AutoplayChestScreen>());
    list.push_back(std::make_unique<AutoplayRemoveAdsPopUp>());
    list.push_back(std::make_unique<AutoplayRenovate>());
    list.push_back(std::make_unique<AutoplayShop>());
    list.push_back(std::make_unique<AutoplayManagerPanels>());
    list.push_back(std::make_unique<AutoplayUpgradePanel>());
    list.push_back(std::make_unique<AutoplayUnlock>());
    list.push_back(std::make_unique<AutoplaySell>());
    list.push_back(std::make_unique<AutoplayRewarded>());
    list.push_back(std::make_unique<AutoplayOpenPanel>());
    list.push_back(std::make_unique<AutoplayLevelChest>());
    list.push_back(std::make_unique<AutoplayManagerCards>());
    // Room choice comes last, so selling, unlocking and buying in the room on screen get their
    // turn before a move to another room.
    list.push_back(std::make_unique<AutoplayRoomChoice>());
    return list;
}
