#pragma once
// The customers of a customer room: they appear one at a time while fewer than
// `_maxCustomerCount` are in the room, queue along the line, and the one at the head takes the
// product of the first sale point that can sell, pays and walks out; everyone behind moves up.

#include "engine/assets/field_binder.h"
#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/routine/routine.h"
#include "engine/scene_files/template_ref.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class Customer;
class ProductObj;
class Room;
class SellSocketButtonManager;

class CustomerManager : public engine::Component {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<CustomerManager>& fields);
    // The customer manager of the loaded scenes, found on first use; null when there is none.
    static CustomerManager* Ins();

    engine::TemplateRef _customer_PRF;
    int _maxCustomerCount = 3;
    float _spawnDelay = 3;     // seconds before each new customer
    float _lineOffset = 1.5f;  // between two places of the line
    engine::Handle<engine::GameObject> _customersParent;
    engine::Handle<engine::GameObject> _spawnPos;
    engine::Handle<engine::GameObject> _linePos;  // head of the line; it runs along its right axis
    engine::Handle<engine::GameObject> _leavePos;
    engine::Handle<Room> room;  // found among the parents on the first frame

    engine::GameObject* leavePos() const { return _leavePos.get(); }
    const std::vector<engine::Handle<Customer>>& customers() const { return _customers; }
    SellSocketButtonManager* sellSocketsManager() const;

    // Takes the customer out of the line; the ones behind it move up.
    void RemoveCustomer(Customer& customer);
    // The product of the first sale point that can sell, taken from it; null when none can.
    ProductObj* GetProduct();
    engine::Vec3 GetLinePosAtIndex(int index) const;

    void onFirstFrame() override;
    void afterUpdate() override;

private:
    engine::Routine spawnLoop();
    void SpawnCustomer();
    void RefreshLine();

    engine::Handle<SellSocketButtonManager> _sellSocketsManager;
    std::vector<engine::Handle<Customer>> _customers;  // head of the line first
};

}  // namespace game
