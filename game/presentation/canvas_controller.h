#pragma once
// The base of every full-screen panel. Open and Close fade the panel's canvas group in 0.1 s
// and hold interstitial ads back while it is open; both are guarded by isOpen, so opening an
// open panel or closing a closed one changes nothing. A closed panel's canvas is switched off
// so it does not render (a panel without a canvas opens and closes by its group alone).
// Subclasses that override onCreate or onEnable call the base version.

#include "engine/event/event.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/routine/routine.h"

namespace engine {
class Canvas;
class CanvasGroup;
}  // namespace engine

namespace game {

class CanvasController : public engine::Component {
public:
    engine::Event<> onOpen;
    engine::Event<> onClose;
    bool isOpen = false;

    void onCreate() override;
    void onEnable() override;
    virtual void Open();
    virtual void Close();

protected:
    engine::Handle<engine::Canvas> _canvas;
    engine::Handle<engine::CanvasGroup> _canvasGroup;

private:
    engine::Routine hideWhileClosed();

    bool _holdsInter = false;  // this panel's open took an interstitial pause
    bool _hideScheduled = false;
};

}  // namespace game
