#pragma once
// Lets a class declare, in its own header, the function that binds its fields in data:
//   static void bindFields(engine::FieldBinder<Mixer>& fields);
// defined in the class's source with engine/assets/field_list.h.

namespace engine {

template <class T>
class FieldBinder;

}  // namespace engine
