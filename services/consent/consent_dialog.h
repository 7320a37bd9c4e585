#pragma once
// The consent stand-in's first-layer dialog, drawn above the game: a short notice, one row per
// data processor with a switch (essential ones stay on), and "Accept All", "Deny All" and
// "Save Choices". Any of the three answers the stand-in, which then takes the dialog down.

#include "services/consent/consent_service.h"

#include "engine/object/component.h"
#include "engine/object/handle.h"

#include <vector>

namespace engine {
class Button;
class Text;
class Image;
}  // namespace engine

namespace services {

class ConsentStandIn;

class ConsentDialog : public engine::Component {
public:
    ConsentDialog(ConsentStandIn& service, std::vector<ConsentRecord> consents)
        : _service(&service), _consents(std::move(consents)) {}

    void onCreate() override;

    // What the buttons do; public so a test or a bot can press them.
    void BTN_AcceptAll();
    void BTN_DenyAll();
    void BTN_SaveChoices();
    void BTN_Toggle(size_t index);

    const std::vector<ConsentRecord>& choices() const { return _consents; }

private:
    struct Row {
        engine::Handle<engine::Image> switchImage;
        engine::Handle<engine::Text> switchText;
    };
    void refreshRow(size_t index);

    ConsentStandIn* _service;
    std::vector<ConsentRecord> _consents;
    std::vector<Row> _rows;
};

}  // namespace services
