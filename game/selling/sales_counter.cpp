/*
 * Keeps one running tally per room in a function-local static map, which Add fills, Totals exposes
 * by reference and Reset empties.
 */
#include "game/selling/sales_counter.h"

namespace game {
namespace {
std::map<RoomId, RoomSales>& totals() {
    static std::map<RoomId, RoomSales> t;
    return t;
}
}  // namespace

void SalesCounter::Add(RoomId room, double cash) {
    // A room's first sale creates its entry, starting from zero products and zero cash.
    RoomSales& sales = totals()[room];
    ++sales.products;
    sales.cash += cash;
}

const std::map<RoomId, RoomSales>& SalesCounter::Totals() {
    return totals();
}

void SalesCounter::Reset() {
    totals().clear();
}

}  // namespace game
