/*
 * Keeps one process-wide list of GUI clients as raw pointers, so a client must remove itself
 * before it is destroyed.
 */
#include "engine/render/immediate_gui.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

std::vector<ImmediateGuiClient*>& clients() {
    static std::vector<ImmediateGuiClient*> list;
    return list;
}

}  // namespace

void addGuiClient(ImmediateGuiClient& client) {
    if (std::find(clients().begin(), clients().end(), &client) == clients().end()) clients().push_back(&client);
}

void removeGuiClient(ImmediateGuiClient& client) { std::erase(clients(), &client); }

bool hasGuiClients() { return !clients().empty(); }

void runGuiPass(ImmediateGui& gui) {
    // Walks a copy because onGui may add or remove clients; the lookup in the live list skips
    // those removed meanwhile.
    const std::vector<ImmediateGuiClient*> pass = clients();
    for (ImmediateGuiClient* client : pass)
        if (std::find(clients().begin(), clients().end(), client) != clients().end()) client->onGui(gui);
}

}  // namespace engine
