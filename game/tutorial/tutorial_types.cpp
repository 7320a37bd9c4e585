/*
 * Registers the tutorial manager, the click overlay and the five stage kinds under string names,
 * together with the fields that data can set. Runtime state, such as the subscription flags and
 * the sales handle, is left unbound.
 */
#include "game/tutorial/tutorial_types.h"

#include "engine/component_registry/component_registry.h"
#include "engine/component_registry/handle_codec.h"
#include "game/tutorial/click_tutorial.h"
#include "game/tutorial/tutorial_maneger.h"
#include "game/tutorial/tutorial_stages.h"

namespace game {
namespace {

// The members belong to TutorialStage while the binder is typed by the concrete stage, hence the
// template; T has to derive from TutorialStage. The binder is returned so that a kind can chain
// its own fields.
template <class T>
engine::FieldBinder<T> stageFields(engine::FieldBinder<T> binder) {
    return binder.field("stageEventName", &TutorialStage::stageEventName)
        .field("canSwipeRoom", &TutorialStage::canSwipeRoom);
}

}  // namespace

void registerTutorialTypes() {
    engine::registerComponent<TutorialManeger>("TutorialManeger")
        .field("_baypassTutorial", &TutorialManeger::_baypassTutorial);
    engine::registerComponent<ClickTutorial>("ClickTutorial")
        .field("_mask", &ClickTutorial::_mask)
        .field("_hand", &ClickTutorial::_hand)
        .field("_dim", &ClickTutorial::_dim);
    stageFields(engine::registerComponent<SellProductStage>("SellProductStage"));
    stageFields(engine::registerComponent<AddWorkerStage>("AddWorkerStage"));
    stageFields(engine::registerComponent<HireManagerStage>("HireManagerStage"))
        .field("_starterCards", &HireManagerStage::_starterCards);
    stageFields(engine::registerComponent<OpenChestStage>("OpenChestStage")).field("_chest", &OpenChestStage::_chest);
    stageFields(engine::registerComponent<VisitNextRoom>("VisitNextRoom"))
        .field("nextRoomButton", &VisitNextRoom::nextRoomButton)
        .field("earnMoneyText", &VisitNextRoom::earnMoneyText);
}

}  // namespace game
