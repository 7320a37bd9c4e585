#pragma once
// What the rooms sold this run: products and cash per room, whoever sold them (a tap, a
// manager or a customer). For the end-of-run summary and the debug panels; not saved.

#include "game/ids/room_types.h"

#include <map>

namespace game {

struct RoomSales {
    int products = 0;
    double cash = 0;
};

class SalesCounter {
public:
    static void Add(RoomId room, double cash);
    static const std::map<RoomId, RoomSales>& Totals();
    static void Reset();
};

}  // namespace game
