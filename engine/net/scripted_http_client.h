#pragma once
// An HTTP client for tests and offline runs: it records every request and answers through
// `responder` at once, or holds the request until the test answers it. Replies still arrive
// in update(), as a real client's do.

#include "engine/net/http_client.h"

#include <functional>
#include <optional>

namespace engine {

class ScriptedHttpClient final : public HttpClient {
public:
    struct Sent {
        std::uint64_t id;
        HttpRequest request;
        bool answered;
    };
    // Returns the reply to give now, or nothing to hold the request for answer().
    std::function<std::optional<HttpReply>(const HttpRequest&)> responder;

    const std::vector<Sent>& sent() const { return _sent; }
    // Answers the oldest held request; false when none is held.
    bool answerNext(HttpReply reply);

protected:
    void start(std::uint64_t id, HttpRequest request) override;

private:
    std::vector<Sent> _sent;
};

}  // namespace engine
