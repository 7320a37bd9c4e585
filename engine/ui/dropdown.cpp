/*
 * Keeps the options, the chosen index, the caption and the cloned rows in step. New options clamp
 * the value and refresh the caption, and after creation they also replace the rows. A click on a
 * row goes through setValue(), which raises the event only on a real change, and then closes the
 * list.
 */
#include "engine/ui/dropdown.h"

#include "engine/assets/field_list.h"
#include "engine/component_registry/handle_codec.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"

#include <algorithm>

namespace engine {

void Dropdown::onCreate() {
    Selectable::onCreate();
    _live = true;
    if (list) list->gameObject().setActive(false);
    // Options set before creation made no rows, so theirs are made here.
    rebuildRows();
    refreshCaption();
}

int Dropdown::clampValue(int value) const {
    // An empty list would give std::clamp an upper bound of -1, below its lower one. With 3
    // options, 7 becomes 2 and -1 becomes 0.
    if (_options.empty()) return 0;
    return std::clamp(value, 0, int(_options.size()) - 1);
}

void Dropdown::setOptions(std::vector<std::string> options) {
    _options = std::move(options);
    _value = clampValue(_value);
    if (_live) rebuildRows();
    refreshCaption();
}

void Dropdown::addOptions(const std::vector<std::string>& options) {
    // Appending to a copy also allows the dropdown's own options() to be passed in.
    std::vector<std::string> all = _options;
    all.insert(all.end(), options.begin(), options.end());
    setOptions(std::move(all));
}

void Dropdown::setValue(int value) {
    int before = _value;
    setValueWithoutNotify(value);
    if (_value != before) onValueChanged.invoke(_value);
}

void Dropdown::setValueWithoutNotify(int value) {
    // The options have to be in place first: a 2 set while there are none becomes 0 and stays 0
    // when they arrive.
    _value = clampValue(value);
    refreshCaption();
}

void Dropdown::refreshCaption() {
    if (captionText) captionText->setText(_options.empty() ? std::string() : _options[size_t(_value)]);
}

void Dropdown::show() {
    if (!list || _shown) return;
    list->gameObject().setActive(true);
    _shown = true;
}

void Dropdown::hide() {
    if (list) list->gameObject().setActive(false);
    // Reset even when the list object is gone, so the dropdown does not go on counting as open.
    _shown = false;
}

void Dropdown::onPointerClick(const PointerEvent&) {
    if (!isActiveAndEnabled() || !isInteractable()) return;
    if (_shown)
        hide();
    else
        show();
}

void Dropdown::rebuildRows() {
    for (const Handle<Button>& row : _rows)
        if (row) world().destroy(row->gameObject());
    _rows.clear();
    Button* templ = itemTemplate.get();
    if (!templ) return;
    GameObject& original = templ->gameObject();
    original.setActive(false);
    auto* templRect = original.getComponent<RectTransform>();
    // With a template 40 high, row 0 takes the template's place, row 1 lies 40 below it and row 2
    // lies 80 below.
    float step = templRect ? templRect->rect().size().y : 0.f;
    for (size_t i = 0; i < _options.size(); ++i) {
        GameObject& copy = world().instantiate(original, original.parent());
        copy.setName(original.name() + " " + std::to_string(i));
        if (auto* rect = copy.getComponent<RectTransform>())
            rect->setAnchoredPosition(templRect->anchoredPosition() - Vec2(0, step * float(i)));
        // The copy is switched on only at the end of this round, so the search has to take in
        // inactive objects.
        if (auto* label = copy.getComponentInChildren<Text>(IncludeInactive::Yes)) label->setText(_options[i]);
        auto* button = copy.getComponent<Button>();
        int index = int(i);
        button->onClick.add(this, [this, index] {
            setValue(index);
            hide();
        });
        copy.setActive(true);
        _rows.emplace_back(button);
    }
}

void Dropdown::bindFields(FieldBinder<Dropdown>& fields) {
    bindSelectableFields(fields);
    fields.field("captionText", &Dropdown::captionText)
        .field("list", &Dropdown::list)
        .field("itemTemplate", &Dropdown::itemTemplate)
        .property("options", &Dropdown::options, &Dropdown::setOptions)
        .property("value", &Dropdown::value, &Dropdown::setValueWithoutNotify);
}

}  // namespace engine
