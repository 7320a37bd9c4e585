#pragma once
// The mediation stand-in's full-screen ad: a dark screen with the network's name, a countdown
// and a close button. A rewarded ad says when the reward is earned; closing it before then
// forfeits the reward. The countdown is the stand-in's; the panel only shows it.

#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace engine {
class Text;
}

namespace services {

class MediationStandIn;

class AdPanel : public engine::Component {
public:
    explicit AdPanel(MediationStandIn& service) : _service(&service) {}

    void onCreate() override;
    void onUpdate() override;
    void BTN_Close();

private:
    MediationStandIn* _service;
    engine::Handle<engine::Text> _countdown;
    engine::Handle<engine::Text> _closeLabel;
};

}  // namespace services
