#pragma once
// A drop-down list: a control showing the chosen option's text in its caption; a click opens
// the list of options (one row cloned from the item template per option, stacked downwards
// from the template's place), a click on a row chooses it and closes the list, and a click on
// the control while the list is open closes it again.

#include "engine/assets/field_binder.h"
#include "engine/event/event.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

#include <string>
#include <vector>

namespace engine {

class Dropdown : public Selectable, public PointerClickHandler {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<Dropdown>& fields);

    Handle<Text> captionText;
    Handle<RectTransform> list;       // shown while open; holds the rows
    Handle<Button> itemTemplate;      // an inactive row under `list` with a Text among its children
    Event<int> onValueChanged;

    const std::vector<std::string>& options() const { return _options; }
    // Replaces the options; the value is clamped into them (without an event).
    void setOptions(std::vector<std::string> options);
    void addOptions(const std::vector<std::string>& options);
    void clearOptions() { setOptions({}); }

    // The chosen option's index; 0 with no options.
    int value() const { return _value; }
    // Clamped into the options; raises onValueChanged when the value changes.
    void setValue(int value);
    void setValueWithoutNotify(int value);

    bool isShown() const { return _shown; }
    void show();
    void hide();
    // The rows made for the options, in order, while they exist.
    const std::vector<Handle<Button>>& rows() const { return _rows; }

    void onCreate() override;
    void onPointerClick(const PointerEvent& event) override;

private:
    void rebuildRows();
    void refreshCaption();
    int clampValue(int value) const;

    std::vector<std::string> _options;
    std::vector<Handle<Button>> _rows;
    int _value = 0;
    bool _shown = false;
    bool _live = false;  // created: rows are made from here on
};

}  // namespace engine
