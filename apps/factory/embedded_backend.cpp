/*
 * Decides which backend the SDK's client talks to: none, a given address, or a server started
 * inside the program. connect makes the choice from the settings. start prepares certificate,
 * database and remote configuration, then brings the server up and points the client at it.
 * Failures travel back as text, and an empty string means success.
 */
#include "embedded_backend.h"

#include "game/sdk/zovuvododo/zelk_zovuvododo.h"
#include "game/sdk/zovuvododo/zovuvododo_api.h"

#include "engine/assets/assets_root.h"
#include "engine/log/log.h"
#include "services/backend/backend_handler.h"
#include "services/backend/self_signed_cert.h"
#include "services/backend_store/sqlite_store.h"

namespace backend_settings {

const services::DeclaredSetting kUrl{
    .key = "backend.url", .kind = services::SettingKind::Text, .flag = "--backend",
    .help = "The SDK's backend (https://host:port); empty: a backend inside the program",
    .check = [](std::string_view value) -> std::string {
        if (value.empty() || (value.starts_with("https://") && !engine::HttpClient::hostOf(std::string(value)).empty()))
            return {};
        return "must be an https:// address";
    }};
const services::DeclaredSetting kCaFile{
    .key = "backend.ca", .kind = services::SettingKind::Text, .flag = "--backend-ca",
    .help = "PEM file of the authorities the backend's certificate is checked against (else the system's)"};
const services::DeclaredSetting kOff{.key = "backend.off", .kind = services::SettingKind::Flag, .defaultValue = "false",
                                 .help = "Run with the SDK's backend client switched off"};
const services::DeclaredSetting kPort{.key = "backend.port", .kind = services::SettingKind::Whole, .defaultValue = "8443",
                                  .min = 0, .max = 65535,
                                  .help = "Port of the backend inside the program (0: a free one)"};

services::DeclaredSettings declaredSettings() { return {kUrl, kCaFile, kOff, kPort}; }

}  // namespace backend_settings

namespace {

constexpr int kCertificateDays = 397;
// 30 days are 2,592,000 seconds. With 397 days of validity, a certificate is replaced at the first
// start after about 367 days.
constexpr long long kRenewWithinSeconds = 30LL * 86400;
// The embedded database keeps at most this many events (and attributions), the newest.
constexpr std::int64_t kKeptEvents = 200000;
// The remote values a fresh embedded backend serves, in the assets folder.
constexpr const char* kRemoteConfigSeed = "backend/remote_config.json";

}  // namespace

// The server works on *_store, so it is stopped here, while both members still exist.
EmbeddedBackend::~EmbeddedBackend() {
    if (_server) _server->stop();
}

std::string EmbeddedBackend::connect(const services::ServiceSettings& settings, const std::filesystem::path& dataDir,
                                     bool editorPlay, engine::HttpClient& net) {
    // Looked at first, so it wins over every other backend setting; an address or CA file given
    // along with it is not even checked.
    if (settings.flag(backend_settings::kOff)) {
        zelk::ZelkZovuvododo::SwitchOffForRun(true);
        return {};
    }
    const std::string url = settings.text(backend_settings::kUrl);
    const std::string ca = settings.text(backend_settings::kCaFile);
    if (!url.empty()) {
        if (!ca.empty()) {
            // Checked before the client or the addresses are touched, so a wrong path leaves both
            // as they were.
            if (!std::filesystem::is_regular_file(ca)) return "the backend's CA file " + ca + " does not exist";
            // The file is set for the host of this address only, not for the client's other
            // connections.
            net.setHostCaFile(engine::HttpClient::hostOf(url), ca);
        }
        zelk::ZovuvododoApi::BaseURLAPI = zelk::ZovuvododoApi::BaseURLEvent = _url = url;
        return {};
    }
    // The embedded server brings its own certificate, so a CA file without an address would have
    // no use and is refused.
    if (!ca.empty()) return "--backend-ca needs --backend";
    if (editorPlay) return {};  // the client is inert in editor play
    return start(dataDir, settings.whole(backend_settings::kPort), net);
}

// Neither failure here stops the start: each is logged as a warning and the server comes up all
// the same. The store must be open already.
void EmbeddedBackend::seedRemoteConfig() {
    const std::optional<std::filesystem::path> seed = engine::assetFile(kRemoteConfigSeed);
    std::error_code ec;
    if (!seed || !std::filesystem::is_regular_file(*seed, ec)) {
        engine::log::warning(std::string("backend: no remote configuration seed ") + kRemoteConfigSeed +
                             " in the assets; the client gets the defaults");
        return;
    }
    if (backend::StoreError failed = backend::seedRemoteConfig(*_store, seed->string(), true))
        engine::log::warning("backend: the remote configuration was not seeded: " + *failed);
}

std::string EmbeddedBackend::start(const std::filesystem::path& dataDir, int port, engine::HttpClient& net) {
    std::error_code ignored;
    std::filesystem::create_directories(dataDir, ignored);
    const std::string cert = (dataDir / "backend-cert.pem").string();
    const std::string key = (dataDir / "backend-key.pem").string();
    auto left = backend::certificateSecondsLeft(cert);
    // A new pair is made when the certificate's remaining time cannot be told, when it is under
    // the renewal limit, or when the key file is gone, because the server needs both files.
    if (!left || *left < kRenewWithinSeconds || !std::filesystem::is_regular_file(key)) {
        if (auto failed = backend::makeSelfSignedCertificate(cert, key, kCertificateDays))
            return "the backend's certificate: " + *failed;
        engine::log::info("backend: a new certificate, valid for " + std::to_string(kCertificateDays) + " days");
    }
    std::string error;
    _store = backend::openSqliteStore((dataDir / "backend.sqlite3").string(), error);
    if (!_store) return "the backend's database: " + error;
    // Pruning is housekeeping: when it fails, removed is empty and the start goes on with the rows
    // as they are.
    if (auto removed = _store->pruneToNewest(kKeptEvents, error); removed && *removed > 0)
        engine::log::info("backend: pruned " + std::to_string(*removed) + " old rows");
    // Done before the server starts, so the first request can already find the seeded values.
    seedRemoteConfig();

    backend::ServerSettings settings;
    settings.certFile = cert;
    settings.keyFile = key;
    settings.threads = 4;  // one game's client
    settings.keepAliveIdle = std::chrono::seconds(2);
    settings.port = port;
    _server = std::make_unique<backend::BackendServer>(*_store, settings);
    if (!_server->start(error)) {
        // Port 0 already asked for any free port, so a second try would change nothing. With a
        // fixed port such as 8443, any failed start gets one retry on a free port.
        if (port == 0) return "the backend: " + error;
        // The usual port is taken (another game, another server): any free one will do.
        settings.port = 0;
        // The port is handed over on construction, so the retry needs a new server object; the
        // assignment also destroys the one that failed.
        _server = std::make_unique<backend::BackendServer>(*_store, settings);
        if (!_server->start(error)) return "the backend: " + error;
    }
    // The port is asked of the running server, because after a start with port 0 the settings do
    // not hold the real number.
    _url = "https://127.0.0.1:" + std::to_string(_server->port());
    zelk::ZovuvododoApi::BaseURLAPI = zelk::ZovuvododoApi::BaseURLEvent = _url;
    // The certificate is self-signed, so no system authority vouches for it. The client is told to
    // check this one host against the certificate itself.
    net.setHostCaFile("127.0.0.1", cert);
    return {};
}
