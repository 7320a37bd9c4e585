#pragma once
// A local HTTPS server for the net client's tests: 127.0.0.1 on a port the OS picks, with a
// self-signed certificate made for the test (SAN IP:127.0.0.1, DNS:localhost). It stops when
// it goes out of scope.

#include <httplib.h>

#include <filesystem>
#include <chrono>
#include <string>
#include <thread>

// Writes `name`.crt and `name`.key into `dir`; false when openssl failed.
inline bool makeTestCertificate(const std::filesystem::path& dir, const std::string& name) {
    std::string cmd = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1"
                      " -subj /CN=localhost -addext subjectAltName=IP:127.0.0.1,DNS:localhost"
                      " -keyout '" + (dir / (name + ".key")).string() + "' -out '" +
                      (dir / (name + ".crt")).string() + "' >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

class HttpsTestServer {
public:
    HttpsTestServer(const std::filesystem::path& cert, const std::filesystem::path& key)
        : server(cert.c_str(), key.c_str()) {}
    ~HttpsTestServer() { stop(); }

    // Binds and serves on a worker thread; false when the server could not start.
    bool start() {
        if (!server.is_valid()) return false;
        port = server.bind_to_any_port("127.0.0.1");
        if (port <= 0) return false;
        thread = std::thread([this] { server.listen_after_bind(); });
        // A stop before the server runs would be lost and leave its thread serving for ever.
        for (int i = 0; i < 10000 && !server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return server.is_running();
    }
    void stop() {
        server.stop();
        if (thread.joinable()) thread.join();
    }
    std::string url(const std::string& path, const std::string& host = "127.0.0.1") const {
        return "https://" + host + ":" + std::to_string(port) + path;
    }

    httplib::SSLServer server;
    int port = 0;

private:
    std::thread thread;
};
