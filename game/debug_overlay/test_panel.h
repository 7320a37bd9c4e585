#pragma once
// The testers' hidden overlay. A five-finger touch or the A key opens it (once per hold);
// its tab buttons show one sub-panel at a time and its close button hides it again. Lives in
// the start scene and survives scene loads.

#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

#include <vector>

namespace game {

class TestPanel : public engine::Component {
public:
    // The stored instance, else the first one in the loaded scenes; null when there is none.
    static TestPanel* Ins();

    engine::Handle<engine::CanvasGroup> mainCanvas;
    engine::Handle<engine::RectTransform> panelHolder;
    bool _down = false;
    std::vector<engine::Handle<engine::CanvasGroup>> _canvasGroups;  // collected on creation

    bool isOpen() const;
    void OpenTestPanel(bool active);
    // Hides every collected sub-panel and shows `canvas`.
    void BTN_OpenPanel(engine::CanvasGroup& canvas);
    void BTN_CloseTestPanel() { OpenTestPanel(false); }

    void onCreate() override;
    void onUpdate() override;
};

// A button of the overlay: shows its sub-panel, or closes the overlay when it names none.
class TestPanelButton : public engine::Component {
public:
    engine::Handle<engine::CanvasGroup> panel;

    void onCreate() override;

private:
    void clicked();
};

// Shows or hides a canvas group at once: alpha, interactivity and raycast blocking together.
void SetGroupShown(engine::CanvasGroup& group, bool shown);

}  // namespace game
