/*
 * Picks a room by counting, over its sale sockets, how many hold a product. Rooms without a sell
 * button manager, and customers' rooms, are passed over.
 */
#include "autoplay_visit.h"

#include "engine/object/game_object.h"
#include "game/selling/sell_socket.h"
#include "game/selling/sell_socket_button_manager.h"
#include "game/rooms_scene/room.h"
#include "game/rooms_scene/rooms_manager.h"

using namespace game;

int RoomWithMostWaitingSales() {
    RoomsManager* rooms = RoomsManager::Ins();
    if (!rooms) return -1;
    int best = -1, most = 0;
    for (size_t i = 0; i < rooms->rooms().size(); ++i) {
        Room* room = rooms->rooms()[i].get();
        if (!room) continue;
        auto* sellers = room->gameObject().getComponentInChildren<SellSocketButtonManager>();
        if (!sellers || sellers->isCustomersRoom()) continue;
        int waiting = 0;
        for (auto* socket : room->gameObject().getComponentsInChildren<SellSocket>()) waiting += socket->HasProduct();
        // Strictly more, so a room with nothing waiting is never chosen and ties keep the lower
        // index: counts 0, 3, 3 give room 1.
        if (waiting > most) most = waiting, best = int(i);
    }
    return best;
}
