#pragma once
// The backend over HTTPS: the handler's routes behind a hardened TLS server that runs on
// its own threads until stopped.

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "services/backend/backend_handler.h"

namespace httplib {
class SSLServer;
}

namespace backend {

struct ServerSettings {
    std::string bind = "127.0.0.1";
    int port = 8443;  // 0: a free port the system picks
    std::string certFile;
    std::string keyFile;
    int threads = 128;  // request workers; each holds one kept-alive connection while it is open
    size_t maxBodyBytes = 64 * 1024;      // larger bodies answer 413
    std::chrono::seconds readTimeout{5};  // per read while a request arrives
    std::chrono::seconds writeTimeout{5};
    // An idle kept-alive connection closes after this; stop() waits for idle connections to close.
    std::chrono::seconds keepAliveIdle{5};
    size_t keepAliveRequests = 100000;       // requests on one connection before it closes
    std::chrono::seconds connectionDeadline{600};  // a connection closes after its first reply past this age
};

// Called before the handler; a reply it gives is sent instead. Only tests set one, to make
// the server fail in the ways a real network can.
using ReplyOverride = std::function<std::optional<Reply>(const std::string& route, const std::string& body)>;

class BackendServer {
public:
    BackendServer(BackendStore& store, ServerSettings settings);
    ~BackendServer();
    BackendServer(const BackendServer&) = delete;
    BackendServer& operator=(const BackendServer&) = delete;

    void setReplyOverride(ReplyOverride override) { _override = std::move(override); }

    // Binds and starts serving on a thread of its own; false with `error` set when it cannot.
    bool start(std::string& error);
    // Serves on the calling thread until stop() (from another thread or a signal watcher).
    bool run(std::string& error);
    void stop();
    int port() const { return _port; }

private:
    bool bind(std::string& error);
    void serve();

    BackendHandler _handler;
    ServerSettings _settings;
    ReplyOverride _override;
    std::unique_ptr<httplib::SSLServer> _server;
    std::thread _thread;
    int _port = 0;
};

}  // namespace backend
