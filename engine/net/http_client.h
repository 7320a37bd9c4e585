#pragma once
// The HTTPS client: requests go out from the main thread and every reply comes back to it,
// in update(), which the frame loop calls once a frame (engine/frame_hooks/net_system.h). A handler runs exactly
// once, unless the client is destroyed first; handlers that outlive their owner must check it
// (capture a Handle, not a pointer).
//
// Implementations: NullHttpClient (no network: every request fails), ScriptedHttpClient
// (tests answer each request), CurlHttpClient (libcurl on a worker thread). One client is
// current; without one installed the null client is. The installer keeps ownership and must
// uninstall it before it goes.

#include "engine/net/http_request.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

using HttpReplyHandler = std::function<void(const HttpReply&)>;

class HttpClient {
public:
    HttpClient() = default;
    virtual ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    static HttpClient& current();
    // Null restores the built-in null client.
    static void install(HttpClient* client);

    // Starts a request; `onReply` (may be empty) gets the reply in a later update().
    void send(HttpRequest request, HttpReplyHandler onReply);
    // Runs the handlers of the replies that arrived since the last call, in arrival order.
    void update();
    // Requests sent whose handlers have not run yet.
    std::size_t pending() const;

    // The CA file for requests to `host` (a name or an address, no port) that name none.
    void setHostCaFile(const std::string& host, std::filesystem::path caFile);

    // The host part of an URL ("a.b" of "https://a.b:8443/x"); empty when there is none.
    static std::string hostOf(const std::string& url);

protected:
    // Begins the transfer; the implementation calls finish(id, ...) once, from any thread.
    virtual void start(std::uint64_t id, HttpRequest request) = 0;
    void finish(std::uint64_t id, HttpReply reply);

private:
    mutable std::mutex _mutex;  // guards _done against worker threads
    std::vector<std::pair<std::uint64_t, HttpReply>> _done;
    std::map<std::uint64_t, HttpReplyHandler> _handlers;  // main thread only
    std::map<std::string, std::filesystem::path> _hostCaFiles;
    std::uint64_t _nextId = 1;
};

// No network: every request fails with "No network".
class NullHttpClient final : public HttpClient {
protected:
    void start(std::uint64_t id, HttpRequest request) override;
};

}  // namespace engine
