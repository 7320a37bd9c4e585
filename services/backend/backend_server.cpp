/*
 * Puts the request handler behind an HTTPS server from cpp-httplib. Binding loads the certificate,
 * sets the limits, registers the routes and opens the port; after that the accept loop runs either
 * on an own thread through start() or on the caller's thread through run(). Worker threads enter
 * the handler at the same time, and they share the table of connection ages, which guards itself
 * with a mutex. Stopping ends the loop and joins the thread if there is one.
 */
#include "services/backend/backend_server.h"

#include <map>
#include <mutex>

#include <httplib.h>

#include "engine/log/log.h"
#include "services/backend/backend_routes.h"

namespace backend {
namespace {

// Remembers when each connection sent its first request, so that a connection kept alive
// past the deadline is closed after its next reply.
class ConnectionAges {
public:
    explicit ConnectionAges(std::chrono::seconds deadline) : _deadline(deadline) {}

    // The first call for a peer stores the current time and so sees an age of zero. With a
    // deadline of 600 seconds, a reply at 599 returns false and one at 600 returns true. The entry
    // is then erased, so a new connection from the same address and port starts afresh.
    bool pastDeadline(const std::string& peer) {
        // The steady clock keeps ages right when the system's wall time is changed.
        const auto now = std::chrono::steady_clock::now();
        std::lock_guard lock(_mutex);
        auto [it, fresh] = _firstSeen.try_emplace(peer, now);
        if (now - it->second < _deadline) return false;
        _firstSeen.erase(it);
        // Connections that closed on their own leave entries behind: sweep them now and then.
        if (++_sinceSweep > 4096) {
            _sinceSweep = 0;
            // Twice the deadline leaves alone entries that are just past it and may still be
            // waiting for their closing reply: with 600 seconds, entries older than 1200 go.
            std::erase_if(_firstSeen, [&](const auto& entry) { return now - entry.second > 2 * _deadline; });
        }
        return true;
    }

private:
    std::chrono::seconds _deadline;
    std::mutex _mutex;
    std::map<std::string, std::chrono::steady_clock::time_point> _firstSeen;
    int _sinceSweep = 0;
};

void send(httplib::Response& response, const Reply& reply) {
    response.status = reply.status;
    response.set_content(reply.body, "application/json");
}

}  // namespace

BackendServer::BackendServer(BackendStore& store, ServerSettings settings)
    : _handler(store), _settings(std::move(settings)) {}

// A std::thread destroyed while still joinable ends the program, so the destructor has to stop and
// join it.
BackendServer::~BackendServer() { stop(); }

bool BackendServer::bind(std::string& error) {
    _server = std::make_unique<httplib::SSLServer>(_settings.certFile.c_str(), _settings.keyFile.c_str());
    if (!_server->is_valid()) {
        error = "cannot load the certificate " + _settings.certFile + " and key " + _settings.keyFile;
        return false;
    }
    httplib::SSLServer& server = *_server;
    // A setting of zero or less still gives one worker; with none, accepted connections would
    // never be served.
    const int threads = std::max(1, _settings.threads);
    // The library takes ownership of the pool returned here and deletes it when the accept loop
    // ends.
    server.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    server.set_payload_max_length(_settings.maxBodyBytes);
    server.set_read_timeout(_settings.readTimeout);
    server.set_write_timeout(_settings.writeTimeout);
    server.set_keep_alive_timeout(_settings.keepAliveIdle.count());
    server.set_keep_alive_max_count(_settings.keepAliveRequests);
    // Sends small replies at once, without holding them back to be merged with later data.
    server.set_tcp_nodelay(true);

    // Shared, because the handler is stored as a copyable function and the mutex makes
    // ConnectionAges impossible to copy. The table lives as long as the handler that captures it.
    auto ages = std::make_shared<ConnectionAges>(_settings.connectionDeadline);
    server.set_post_routing_handler([ages](const httplib::Request& request, httplib::Response& response) {
        // The port is part of the key, so two connections from one address are aged separately.
        if (ages->pastDeadline(request.remote_addr + ":" + std::to_string(request.remote_port)))
            response.set_header("Connection", "close");
    });
    auto routed = [this](const httplib::Request& request, httplib::Response& response) {
        if (_override)
            if (std::optional<Reply> replaced = _override(request.path, request.body)) return send(response, *replaced);
        send(response, _handler.post(request.path, request.body));
    };
    // These routes have to agree with the ones BackendHandler::post matches. A route added there
    // but not here never reaches the handler; one added here alone is answered by post with 404.
    for (const char* route : {kRouteNewSession, kRouteHandleRemoteConfig, kRouteHandleAttribution, kRouteCustomEvent})
        server.Post(route, routed);
    server.Get(kRouteWorldTime, [this](const httplib::Request& request, httplib::Response& response) {
        if (_override)
            if (std::optional<Reply> replaced = _override(request.path, request.body)) return send(response, *replaced);
        send(response, _handler.worldTime());
    });
    // Unknown routes and the library's own refusals (413 and the like) answer with an error field.
    server.set_error_handler([](const httplib::Request&, httplib::Response& response) {
        // The library also calls this for error statuses set by the handlers, such as a 400 with
        // its reason. Without this return the reason would be replaced by the general text below.
        if (!response.body.empty()) return;  // the handler's own refusal already says why
        const char* text = response.status == 404   ? "no such route"
                           : response.status == 413 ? "request body too large"
                           : response.status == 405 ? "method not allowed"
                                                    : "request refused";
        response.set_content(BackendHandler::error(response.status, text).body, "application/json");
    });
    server.set_exception_handler([](const httplib::Request& request, httplib::Response& response, std::exception_ptr) {
        engine::log::error("backend: a request to " + request.path + " failed inside the server");
        send(response, BackendHandler::error(500, "internal error"));
    });

    // With port 0 the number is known only after binding, which is why port() reports _port and
    // not the setting. The library gives a negative number on failure, caught by the shared test
    // below.
    if (_settings.port == 0) {
        _port = server.bind_to_any_port(_settings.bind);
    } else if (server.bind_to_port(_settings.bind, _settings.port)) {
        _port = _settings.port;
    } else {
        _port = -1;
    }
    if (_port <= 0) {
        error = "cannot listen on " + _settings.bind + ":" + std::to_string(_settings.port);
        return false;
    }
    return true;
}

bool BackendServer::start(std::string& error) {
    if (!bind(error)) return false;
    // The socket already listens: connections made from now on wait until the thread accepts.
    _thread = std::thread([this] { _server->listen_after_bind(); });
    engine::log::info("backend: listening on https://" + _settings.bind + ":" + std::to_string(_port));
    return true;
}

bool BackendServer::run(std::string& error) {
    if (!bind(error)) return false;
    engine::log::info("backend: listening on https://" + _settings.bind + ":" + std::to_string(_port));
    _server->listen_after_bind();
    return true;
}

// After start() it waits for the accept loop, at most 5000 sleeps of one millisecond, before
// stopping and joining. After run() there is no thread to join, so the loop is just told to end. A
// second call takes that branch too, because a joined thread is no longer joinable; before any
// bind there is no server and nothing happens.
void BackendServer::stop() {
    if (_thread.joinable()) {
        // The library's stop() does nothing until its accept loop runs: a server stopped right
        // after start() would otherwise serve on, and the join below would never return.
        for (int i = 0; i < 5000 && !_server->is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        _server->stop();
        _thread.join();
    } else if (_server) {
        _server->stop();
    }
}

}  // namespace backend
