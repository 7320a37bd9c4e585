#pragma once
// Immediate-mode widgets. A component that implements ImmediateGuiClient and registers itself
// (addGuiClient, removed again with removeGuiClient) is asked every drawn frame to issue its
// widgets through an ImmediateGui: the window renderer draws them over the canvas and feeds
// them the pointer and the keys. Headless no pass runs, so nothing is drawn or clicked.
// Rectangles are in screen pixels from the top-left corner, y down, as such layouts are written.

#include "engine/math/math.h"

#include <string>

namespace engine {

struct GuiRect {
    float x = 0, y = 0, width = 0, height = 0;
};

class ImmediateGui {
public:
    virtual ~ImmediateGui() = default;

    // The screen the widgets are laid out on, in pixels.
    virtual Vec2 screenSize() const = 0;
    // The colour of the widgets issued after this call, in this pass.
    virtual void setBackgroundColor(const Color& color) = 0;
    // True in the pass in which the button was clicked.
    virtual bool button(const GuiRect& rect, const std::string& label, int fontSize) = 0;
    // Shows `text` and edits it in place; true when it changed.
    virtual bool textField(const GuiRect& rect, std::string& text, int fontSize) = 0;
};

class ImmediateGuiClient {
public:
    virtual void onGui(ImmediateGui& gui) = 0;

protected:
    ~ImmediateGuiClient() = default;
};

void addGuiClient(ImmediateGuiClient& client);
void removeGuiClient(ImmediateGuiClient& client);
bool hasGuiClients();
// Asks every registered client, in the order they registered. A client removed during the pass
// is not asked again; one added during it joins from the next pass.
void runGuiPass(ImmediateGui& gui);

}  // namespace engine
