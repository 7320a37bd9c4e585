/*
 * Drives an HTTP client from the frame loop through a reference the system captures.
 */
#include "engine/frame_hooks/net_system.h"

namespace engine {

void addNetSystem(FrameLoop& loop, HttpClient& client) {
    HttpClient::install(&client);
    loop.addSystem(FramePhase::Update, "net", [&client] { client.update(); });
}

}  // namespace engine
