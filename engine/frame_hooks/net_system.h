#pragma once
// Plugs an HTTP client into the frame loop: installs it as the current client and hands the
// replies that arrived to their handlers in the Update phase, after the components' onUpdate.
// The client must outlive the loop.

#include "engine/app/frame_loop.h"
#include "engine/net/http_client.h"

namespace engine {

void addNetSystem(FrameLoop& loop, HttpClient& client);

}  // namespace engine
