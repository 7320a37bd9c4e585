#pragma once
// Where the SDK's backend client sends its requests for this run: by default a backend
// server started inside the program (127.0.0.1, on 8443 when free, else a free port) with its
// SQLite file (backend.sqlite3) and a self-signed certificate kept in the data folder and
// renewed before it runs out, its remote configuration seeded from the assets (values the
// database already holds are kept); with --backend URL (and --backend-ca FILE) a separate server;
// with --no-backend nowhere (the client stays inert). Declare it before the device layer, so
// that the HTTP client closes its connections before the server stops.

#include "engine/net/http_client.h"
#include "services/backend/backend_server.h"
#include "services/settings/service_settings.h"

#include <filesystem>
#include <memory>
#include <string>

namespace backend_settings {
extern const services::DeclaredSetting kUrl;
extern const services::DeclaredSetting kCaFile;
extern const services::DeclaredSetting kOff;
extern const services::DeclaredSetting kPort;
services::DeclaredSettings declaredSettings();
}  // namespace backend_settings

class EmbeddedBackend {
public:
    EmbeddedBackend() = default;
    ~EmbeddedBackend();
    EmbeddedBackend(const EmbeddedBackend&) = delete;
    EmbeddedBackend& operator=(const EmbeddedBackend&) = delete;

    // Points the client at the backend the settings choose, starting the embedded one when
    // they choose none; an error line, or empty. In editor play nothing starts.
    std::string connect(const services::ServiceSettings& settings, const std::filesystem::path& dataDir,
                        bool editorPlay, engine::HttpClient& net);
    // The backend the client was pointed at ("https://127.0.0.1:8443"); empty when none.
    const std::string& url() const { return _url; }

private:
    std::string start(const std::filesystem::path& dataDir, int port, engine::HttpClient& net);
    // Stores the remote values of the assets' seed file the database does not hold yet; a
    // missing or broken seed is logged and the backend serves what it holds.
    void seedRemoteConfig();

    std::unique_ptr<backend::BackendStore> _store;
    std::unique_ptr<backend::BackendServer> _server;
    std::string _url;
};
