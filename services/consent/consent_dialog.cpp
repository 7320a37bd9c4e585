/*
 * Builds the consent panel in code and edits a private copy of the choices. onCreate lays out one
 * row per record and wires the buttons; a switch changes only that copy and repaints its row. The
 * service hears nothing until one of the three lower buttons is pressed, and its answer then has
 * this dialog's object destroyed, so those handlers do nothing after the call.
 */
#include "services/consent/consent_dialog.h"

#include "services/consent/consent_stand_in.h"
#include "services/ui/overlay.h"

#include "engine/object/game_object.h"

namespace services {
namespace {

const engine::Color kPanel{0.98f, 0.97f, 0.95f, 1};
const engine::Color kInk{0.15f, 0.13f, 0.2f, 1};
const engine::Color kAccept{0.16f, 0.55f, 0.33f, 1};
const engine::Color kDeny{0.55f, 0.2f, 0.22f, 1};
const engine::Color kNeutral{0.33f, 0.33f, 0.42f, 1};
const engine::Color kOn{0.16f, 0.55f, 0.33f, 1};
const engine::Color kOff{0.62f, 0.62f, 0.66f, 1};

}  // namespace

void ConsentDialog::onCreate() {
    engine::GameObject& root = gameObject();
    overlay::makeScreen(root, {0, 0, 0, 0.6f});
    const float rowHeight = 96;
    // Offsets are taken from the panel's centre. Seven records give 700 + 672 = 1372, so top is
    // 686, the first row sits at 366, the last at -210 and Accept All at -476.
    const float panelHeight = 700 + rowHeight * float(_consents.size());
    engine::GameObject& panel = overlay::box(root, "Panel", {0, 0}, {960, panelHeight}, kPanel).gameObject();
    float top = panelHeight / 2;
    overlay::text(panel, "Title", {0, top - 80}, {880, 80}, "We value your privacy", 56, kInk);
    overlay::text(panel, "Notice", {0, top - 200}, {880, 140},
                  "We and our partners use data to show ads,\n"
                  "measure the game and improve it.\nChoose what you allow.",
                  30, kInk);
    float y = top - 320;
    for (size_t i = 0; i < _consents.size(); ++i) {
        const ConsentRecord& record = _consents[i];
        overlay::text(panel, "Service" + std::to_string(i), {-120, y}, {620, rowHeight},
                      record.dataProcessor + (record.isEssential ? "  (essential)" : ""), 34, kInk,
                      engine::TextAlign::MiddleLeft);
        engine::Button& toggle =
            overlay::button(panel, "Switch" + std::to_string(i), {330, y}, {180, 70}, "", kOff, 32);
        // The index stays valid as a capture because _consents keeps its size for the dialog's
        // whole life.
        toggle.onClick.add(this, [this, i] { BTN_Toggle(i); });
        toggle.setInteractable(!record.isEssential);
        Row row;
        row.switchImage = engine::Handle<engine::Image>(*toggle.getComponent<engine::Image>());
        // The label is looked up as the button's first child, so this depends on overlay::button
        // placing its text there.
        row.switchText = engine::Handle<engine::Text>(*toggle.gameObject().child(0).getComponent<engine::Text>());
        // refreshRow reads _rows[i], so the row has to be stored before the first paint.
        _rows.push_back(row);
        refreshRow(i);
        y -= rowHeight;
    }
    float buttonsY = -panelHeight / 2 + 210;
    overlay::button(panel, "AcceptAll", {0, buttonsY}, {840, 110}, "Accept All", kAccept)
        .onClick.add(this, &ConsentDialog::BTN_AcceptAll);
    overlay::button(panel, "DenyAll", {-215, buttonsY - 135}, {410, 100}, "Deny All", kDeny)
        .onClick.add(this, &ConsentDialog::BTN_DenyAll);
    overlay::button(panel, "SaveChoices", {215, buttonsY - 135}, {410, 100}, "Save Choices", kNeutral)
        .onClick.add(this, &ConsentDialog::BTN_SaveChoices);
}

void ConsentDialog::refreshRow(size_t index) {
    const Row& row = _rows[index];
    bool on = _consents[index].status;
    if (engine::Image* image = row.switchImage.get()) image->setColor(on ? kOn : kOff);
    if (engine::Text* text = row.switchText.get()) text->setText(on ? "On" : "Off");
}

void ConsentDialog::BTN_Toggle(size_t index) {
    // Essential records are refused here as well, since a direct call does not pass through the
    // disabled button.
    if (index >= _consents.size() || _consents[index].isEssential) return;
    _consents[index].status = !_consents[index].status;
    refreshRow(index);
}

void ConsentDialog::BTN_AcceptAll() { _service->answerAll(true); }
void ConsentDialog::BTN_DenyAll() { _service->answerAll(false); }
// Hands over the dialog's own list by reference; answer() copies it before destroying the dialog.
void ConsentDialog::BTN_SaveChoices() { _service->answer(_consents); }

}  // namespace services
