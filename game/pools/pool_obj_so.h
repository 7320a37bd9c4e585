#pragma once
// Asset record of one pooled template ("Tandemo/Pool"): a template is pooled exactly when a
// record names it, and the template's object name is the key of its pool.

#include "engine/assets/field_binder.h"
#include "engine/scene_files/template_ref.h"

#include <string_view>

namespace game {

class PoolObjSO {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<PoolObjSO>& fields);
    static constexpr std::string_view TypeName = "PoolObjSO";
    static constexpr std::string_view Folder = "Tandemo/Pool";

    engine::TemplateRef template_;  // "template" in data
    int poolDefaultCapacity = 10;   // room reserved in the free list at set-up
    int poolMaxSize = 1000;         // most free objects kept; a release beyond it destroys the object
    bool collectionCheck = true;    // releasing an object that is already free is logged as an error

    const engine::GameObject* templateObject() const { return template_.get(); }
};

// Binds the record's fields and the PoolObj component for authored data; call once at start-up.
void registerPoolTypes();

}  // namespace game
