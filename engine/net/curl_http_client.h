#pragma once
// The HTTPS client on libcurl: one worker thread drives every transfer through a curl multi
// handle (TLS handshakes run there, never on the main thread), and finished transfers are
// handed to update() on the main thread.
//
// Safety that no request can switch off: https only, no redirects, the peer's certificate and
// host name always verified (against the request's CA file or the system store), the reply
// capped at the request's maxReplyBytes.

#include "engine/net/http_client.h"

#include <atomic>
#include <memory>
#include <thread>

namespace engine {

class CurlHttpClient final : public HttpClient {
public:
    CurlHttpClient();
    // Stops the worker; transfers still running are dropped and their handlers never run.
    ~CurlHttpClient() override;

protected:
    void start(std::uint64_t id, HttpRequest request) override;

private:
    struct Worker;
    void run();

    std::unique_ptr<Worker> _worker;
    std::atomic<bool> _stop{false};
    std::thread _thread;
};

}  // namespace engine
