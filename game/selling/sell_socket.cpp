/*
 * Holds one product in the object's ProductStack and keeps two worker tasks opposite to each
 * other: the get task is offered while a product is held, the put task while none is. SetProduct
 * and RemoveProduct change the stack and the tasks together, so a change made directly on the
 * stack leaves the tasks as they were until refreshTasks runs again.
 */
#include "game/selling/sell_socket.h"

#include "engine/assets/field_list.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "game/production/product_obj.h"
#include "game/production/product_stack.h"
#include "game/tasks/sell_socket_tasks.h"

namespace game {

SellSocket* SellSocketTask::sellSocket() const {
    // Looked up on first use and then kept; a lookup that found nothing is repeated on the next
    // call.
    if (!_sellSocket) _sellSocket = getComponent<SellSocket>();
    return _sellSocket.get();
}

ProductId SellSocketTask::GetProductId() const {
    const SellSocket* socket = sellSocket();
    return socket ? socket->productId() : ProductId::Non;
}

void SellSocket::onCreate() {
    _productStack = getComponent<ProductStack>();
    _deliverTask = getComponent<AI_PutConveyorTask>();
    _getTask = getComponent<AI_GetConveyorTask>();
    if (!_productStack || !_deliverTask || !_getTask)
        engine::log::error("SellSocket needs a ProductStack, an AI_PutConveyorTask and an AI_GetConveyorTask",
                           name());
    if (_getTask) _getTask->SetAvailable(false);
}

void SellSocket::onEnable() {
    if (_deliverTask) _deliverTask->OnAvailable<AI_PutConveyorTask>();
    if (_getTask) _getTask->OnAvailable<AI_GetConveyorTask>();
    // Comes last, so the stack's content decides which of the two tasks is offered.
    refreshTasks();
}

void SellSocket::refreshTasks() {
    const bool holding = HasProduct();
    if (_getTask) _getTask->SetAvailable(holding);
    if (_deliverTask) _deliverTask->SetAvailable(!holding);
}

ProductStack* SellSocket::productStack() const {
    return _productStack.get();
}

bool SellSocket::HasProduct() const {
    return _productStack && _productStack->HasProduct();
}

// Stricter than HasProduct: a busy get task means that a worker has claimed the product.
bool SellSocket::CanSell() const {
    return HasProduct() && !(_getTask && _getTask->isBusy);
}

engine::Vec3 SellSocket::ProductPos() const {
    // Without a stack or a stack parent the sale point's own position stands in.
    if (_productStack && _productStack->stackPosParent)
        return _productStack->stackPosParent->transform().position();
    return transform().position();
}

void SellSocket::SetProduct(ProductObj& product) {
    if (!_productStack) return;
    _productStack->SetProductObj(product);
    refreshTasks();
}

ProductObj* SellSocket::RemoveProduct() {
    // The tasks are switched by hand because the product leaves the stack only in the return
    // statement; refreshTasks called here would still see it held.
    if (_getTask) _getTask->SetAvailable(false);
    if (_deliverTask) _deliverTask->SetAvailable(true);
    return _productStack ? _productStack->RemoveProduct() : nullptr;
}

void SellSocket::bindFields(engine::FieldBinder<SellSocket>& fields) {
    fields.field("_productId", &SellSocket::_productId);
}

}  // namespace game
