/*
 * Keeps requests in sending order and finishes them either during start or later, oldest first.
 */
#include "engine/net/scripted_http_client.h"

#include <utility>

namespace engine {

bool ScriptedHttpClient::answerNext(HttpReply reply) {
    for (Sent& sent : _sent) {
        if (sent.answered) continue;
        sent.answered = true;
        finish(sent.id, std::move(reply));
        return true;
    }
    return false;
}

void ScriptedHttpClient::start(std::uint64_t id, HttpRequest request) {
    std::optional<HttpReply> reply = responder ? responder(request) : std::nullopt;
    // Stored after the responder has read the request, which is moved away here; answerNext skips
    // entries marked answered.
    _sent.push_back({id, std::move(request), reply.has_value()});
    if (reply) finish(id, std::move(*reply));
}

}  // namespace engine
