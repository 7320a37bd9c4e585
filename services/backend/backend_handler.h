#pragma once
// The backend's request handling, apart from any transport: a route and a body in, a status
// and a JSON body out. A reply is made only after the store has committed what it stores.

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "services/backend_store/backend_store.h"

namespace backend {

struct Reply {
    int status = 200;
    std::string body;  // JSON
};

class BackendHandler {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    explicit BackendHandler(BackendStore& store, Clock clock = [] { return std::chrono::system_clock::now(); });

    // POST routes; an unknown route answers 404.
    Reply post(std::string_view route, std::string_view body);
    // "/api/ip": the current date and time (UTC).
    Reply worldTime() const;
    static Reply notFound();
    static Reply error(int status, std::string_view text);

private:
    Reply newSession(std::string_view body);
    Reply remoteConfig(std::string_view body);
    Reply attribution(std::string_view body);
    Reply customEvent(std::string_view body);
    std::int64_t nowSeconds() const;

    BackendStore& _store;
    Clock _clock;
};

// Reads a JSON file of key -> value into the remote configuration; answers an error text, or
// nothing when every key was stored. With `keepHeld`, a key the table already holds keeps its
// value (an operator's edit outlives the seed).
StoreError seedRemoteConfig(BackendStore& store, const std::string& path, bool keepHeld = false);

}  // namespace backend
