/*
 * Keeps a room's line of customers filled, ordered and served. `_customers` is the shared state,
 * and an entry's index is its place in the line: `spawnLoop` appends at the back, `RefreshLine`
 * walks customers to the places their indexes give, and `afterUpdate` serves the front one. A
 * served customer calls `RemoveCustomer` from its `Leave`, which closes the gap and lets
 * `spawnLoop` go on.
 */
#include "game/selling/customer_manager.h"

#include "engine/assets/field_list.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/object/single_instance.h"
#include "engine/object/world.h"
#include "engine/tween/tweens.h"
#include "game/pools/pool_instantiate.h"
#include "game/selling/customer.h"
#include "game/production/product_obj.h"
#include "game/selling/sell_socket.h"
#include "game/selling/sell_socket_button_manager.h"
#include "game/rooms_scene/room.h"

#include <algorithm>

namespace game {
namespace {

constexpr float kFaceLineSeconds = 0.25f;
constexpr float kAtPlaceSquared = 1e-10f;

float distanceSquared(engine::Vec3 a, engine::Vec3 b) {
    const engine::Vec3 d = a - b;
    return glm::dot(d, d);
}

}  // namespace

CustomerManager* CustomerManager::Ins() {
    return engine::sceneInstance<CustomerManager>();
}

void CustomerManager::onFirstFrame() {
    room = gameObject().getComponentInParent<Room>(engine::IncludeInactive::Yes);
    if (room)
        _sellSocketsManager =
            room->gameObject().getComponentInChildren<SellSocketButtonManager>(engine::IncludeInactive::Yes);
    // This also catches a missing room. Spawning starts regardless, so customers queue but
    // `GetProduct` keeps returning null.
    if (!_sellSocketsManager)
        engine::log::error("CustomerManager finds no SellSocketButtonManager in its room; nothing is bought",
                           name());
    startRoutine(spawnLoop());
}

engine::Routine CustomerManager::spawnLoop() {
    // The spawn times keep their beat while the line has room: a wait that ended in the first
    // frame after its time does not push the next one back, and a long frame spawns every
    // customer that fell due in it.
    double due = world().time().time + _spawnDelay;
    while (true) {
        if (int(_customers.size()) >= _maxCustomerCount) {
            while (int(_customers.size()) >= _maxCustomerCount) co_await engine::nextFrame();
            // The beat restarts once a place frees up. With a delay of 3 and a place free at 40,
            // the next customer is due at 43; a stale time would already have passed and spawned
            // one at once.
            due = world().time().time + _spawnDelay;
        }
        // A wait of zero or less spawns in the same frame. With due 3, delay 3 and a frame at 7,
        // customers for 3 and 6 appear together and the next wait is 2 s, if the line has room.
        const double wait = due - world().time().time;
        if (wait > 0)
            co_await engine::seconds(float(wait));
        else if (_spawnDelay <= 0)
            co_await engine::nextFrame();  // no beat at all: one customer a frame
        SpawnCustomer();
        due += _spawnDelay;
    }
}

void CustomerManager::SpawnCustomer() {
    const engine::GameObject* prf = _customer_PRF.get();
    if (!prf) {
        engine::log::error("CustomerManager has no customer template", name());
        return;
    }
    engine::GameObject* spawn = _spawnPos.get();
    const engine::Vec3 pos = spawn ? spawn->transform().position() : transform().position();
    const engine::Quat rot = spawn ? spawn->transform().rotation() : transform().rotation();
    engine::GameObject& obj = PoolInstantiate(*prf, pos, rot, _customersParent.get());
    auto* customer = obj.getComponent<Customer>();
    if (!customer) {
        engine::log::error("The customer template has no Customer", name());
        PoolDestroy(obj);
        return;
    }
    customer->SetManager(*this);
    _customers.emplace_back(customer);
    RefreshLine();
}

SellSocketButtonManager* CustomerManager::sellSocketsManager() const {
    return _sellSocketsManager.get();
}

// With an offset of 1.5, index 0 is the line object's own position and index 2 lies 3 units along
// its right axis.
engine::Vec3 CustomerManager::GetLinePosAtIndex(int index) const {
    const engine::GameObject* line = _linePos.get();
    if (!line) return transform().position();
    return line->transform().position() + line->transform().right() * (_lineOffset * float(index));
}

void CustomerManager::RefreshLine() {
    // Dead handles go first, so the customers behind close up and the pointers below are not null.
    std::erase_if(_customers, [](const engine::Handle<Customer>& c) { return !c; });
    for (size_t i = 0; i < _customers.size(); ++i) {
        Customer* customer = _customers[i].get();
        const engine::Vec3 place = GetLinePosAtIndex(int(i));
        // Skipping customers already in place spares them a repeated turn, as `MoveToPos` would
        // call the handler of a waiting one at once.
        if (distanceSquared(customer->transform().position(), place) < kAtPlaceSquared) continue;
        customer->MoveToPos(place, [c = engine::Handle<Customer>(customer), line = _linePos] {
            engine::Tweens* tweens = engine::Tweens::current();
            if (!c || !line || !tweens) return;
            tweens->rotate(c->transform(), engine::lookRotation(line->transform().forward()),
                           kFaceLineSeconds);
        });
    }
}

void CustomerManager::RemoveCustomer(Customer& customer) {
    std::erase_if(_customers, [&](const engine::Handle<Customer>& c) { return c.get() == &customer; });
    RefreshLine();
}

ProductObj* CustomerManager::GetProduct() {
    SellSocketButtonManager* sockets = _sellSocketsManager.get();
    if (!sockets) return nullptr;
    SellSocket* socket = sockets->FirstSellable();
    return socket ? socket->RemoveProduct() : nullptr;
}

void CustomerManager::afterUpdate() {
    if (_customers.empty()) return;
    Customer* head = _customers.front().get();
    // The head must have arrived and have empty hands. These tests come before `GetProduct`
    // because that call takes the product out of its socket, and nothing here puts it back.
    if (!head || !head->isWaiting || !head->canTakeProduct()) return;
    if (ProductObj* product = GetProduct()) head->TakeProduct(*product);
}

void CustomerManager::bindFields(engine::FieldBinder<CustomerManager>& fields) {
    // `room` is not bound to data, because `onFirstFrame` overwrites it.
    fields.field("_customer_PRF", &CustomerManager::_customer_PRF)
        .field("_maxCustomerCount", &CustomerManager::_maxCustomerCount)
        .field("_spawnDelay", &CustomerManager::_spawnDelay)
        .field("_lineOffset", &CustomerManager::_lineOffset)
        .field("_customersParent", &CustomerManager::_customersParent)
        .field("_spawnPos", &CustomerManager::_spawnPos)
        .field("_linePos", &CustomerManager::_linePos)
        .field("_leavePos", &CustomerManager::_leavePos);
}

}  // namespace game
