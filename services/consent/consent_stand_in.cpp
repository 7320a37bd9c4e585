/*
 * Plays the consent service from a local JSON file. configure() must come first: it reads the
 * settings, registers the instance and loads earlier answers. Initialize and automatic answers are
 * queued in _due and run by onUpdate, while a press in the dialog is handled at once. Both ways of
 * answering meet in answer(), which replaces _stored, writes the file, removes the dialog and then
 * tells the caller.
 */
#include "services/consent/consent_stand_in.h"

#include "services/consent/consent_dialog.h"

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <random>

namespace services {
namespace {

constexpr const char* kVersion = "1.0.0";

// Draws 24 hex digits, one per random number, from a generator seeded by the system's random
// device.
std::string newControllerId() {
    std::random_device device;
    std::mt19937_64 random(device());
    static const char* hex = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 24; ++i) id += hex[random() % 16];
    return id;
}

}  // namespace

std::vector<ConsentRecord> ConsentStandIn::knownServices() {
    return {{"Consent Management Platform", "H1Vl5NidjWX", true, kVersion, true},
            {"AppLovin", "fHczTMzX8", false, kVersion, false},
            {"GameAnalytics", "bQTbuxnTb", false, kVersion, false},
            {"Firebase Analytics", "uNl9XGnZC", false, kVersion, false},
            {"AppsFlyer", "Gx9iMF__f", false, kVersion, false},
            {"Facebook", "ocv9HNX_g", false, kVersion, false},
            {"Zovuvododo", "zovuvododo-backend", false, kVersion, false}};
}

const DeclaredSetting kConsentAnswer{.key = "consent.answer", .kind = SettingKind::Choice, .defaultValue = "ask",
                                 .choices = {"accept", "deny", "ask"}, .flag = "--consent",
                                 .help = "How the consent dialog is answered"};
const DeclaredSetting kConsentHeadlessAnswer{.key = "consent.headlessAnswer", .kind = SettingKind::Choice,
                                         .defaultValue = "accept", .choices = {"accept", "deny"},
                                         .help = "The answer of a headless run when the dialog asks"};
const DeclaredSetting kConsentCollect{.key = "consent.collect", .kind = SettingKind::Choice, .defaultValue = "auto",
                                  .choices = {"auto", "always", "never"},
                                  .help = "Whether the service asks for consent (auto: while none is stored)"};
const DeclaredSetting kConsentInitError{.key = "consent.initError", .kind = SettingKind::Text,
                                    .help = "Initialisation fails with this text"};
const DeclaredSetting kConsentCcpaOptOut{.key = "consent.ccpaOptOut", .kind = SettingKind::Flag,
                                     .defaultValue = "false", .help = "The US-privacy opt-out flag"};

DeclaredSettings consentSettings() {
    return {kConsentAnswer, kConsentHeadlessAnswer, kConsentCollect, kConsentInitError, kConsentCcpaOptOut};
}

void ConsentStandIn::configure(const ServiceSettings& settings, const std::filesystem::path& dataDir,
                               bool interactive) {
    _answer = settings.text(kConsentAnswer);
    _headlessAnswer = settings.text(kConsentHeadlessAnswer);
    _collect = settings.text(kConsentCollect);
    _initError = settings.text(kConsentInitError);
    _ccpaOptOut = settings.flag(kConsentCcpaOptOut);
    _interactive = interactive;
    ConsentService::setCurrent(this);  // the newest stand-in serves
    _file = dataDir / "services" / "consent.json";
    // Needs _file set just above. Loading clears the earlier records first, so configuring again
    // does not mix two sets.
    load();
}

ConsentStandIn::~ConsentStandIn() {
    if (ConsentService::current() == this) ConsentService::setCurrent(nullptr);
}

void ConsentStandIn::load() {
    _stored.clear();
    std::ifstream in(_file);
    // With exceptions turned off, broken JSON yields a discarded value that is no object. A
    // missing file yields null, so only a file that opened is reported as damaged.
    nlohmann::json read = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    if (in && !read.is_object()) engine::log::error("Consent stand-in: " + _file.string() + " is damaged; asking again");
    _controllerId = read.is_object() ? read.value("controllerId", "") : "";
    // A fresh id lives only in memory until store() runs, so a player who quits without answering
    // gets another one next time.
    if (_controllerId.empty()) _controllerId = newControllerId();
    if (!read.is_object() || !read.contains("consents") || !read["consents"].is_array()) return;
    for (const nlohmann::json& entry : read["consents"]) {
        if (!entry.is_object()) continue;
        ConsentRecord record;
        record.dataProcessor = entry.value("dataProcessor", "");
        record.templateId = entry.value("templateId", "");
        record.status = entry.value("status", false);
        record.version = entry.value("version", kVersion);
        record.isEssential = entry.value("isEssential", false);
        // Records without a template id are dropped. If none remain, "auto" asks for consent
        // again.
        if (!record.templateId.empty()) _stored.push_back(record);
    }
}

void ConsentStandIn::store() const {
    nlohmann::json out = {{"controllerId", _controllerId}, {"consents", nlohmann::json::array()}};
    for (const ConsentRecord& r : _stored)
        out["consents"].push_back({{"dataProcessor", r.dataProcessor}, {"templateId", r.templateId},
                                   {"status", r.status}, {"version", r.version}, {"isEssential", r.isEssential}});
    std::error_code ec;
    std::filesystem::create_directories(_file.parent_path(), ec);
    // The text goes to a side file that is renamed over the real one, so an interrupted write
    // leaves the previous answers in place. The inner scope closes the stream before the rename.
    std::filesystem::path temp = _file;
    temp += ".tmp";
    {
        std::ofstream file(temp, std::ios::trunc);
        file << out.dump(1) << '\n';
        if (!file) {
            engine::log::error("Consent stand-in: the answer cannot be stored in " + _file.string());
            return;
        }
    }
    std::filesystem::rename(temp, _file, ec);
    if (ec) engine::log::error("Consent stand-in: the answer cannot be stored in " + _file.string());
}

void ConsentStandIn::Initialize(OnReady onReady, OnError onError) {
    if (!_initError.empty()) {
        // The error text is copied into the call, so configuring again before the next update does
        // not alter it.
        _due.push_back([onError, error = _initError] {
            if (onError) onError(error);
        });
        return;
    }
    // With answers stored, "auto" gives false and "always" gives true; with none stored, "auto"
    // gives true and "never" still gives false.
    bool collect = _collect == "always" || (_collect != "never" && _stored.empty());
    std::vector<ConsentRecord> consents = _stored;
    _due.push_back([onReady, collect, consents] {
        if (onReady) onReady(collect, consents);
    });
}

void ConsentStandIn::ShowFirstLayer(OnDismiss onDismiss) {
    _onDismiss = std::move(onDismiss);
    // The headless answer replaces only "ask". A run without a player set to "deny" stays at
    // "deny", while "ask" with the default headless answer becomes "accept".
    std::string answer = _answer == "ask" && !_interactive ? _headlessAnswer : _answer;
    if (answer == "accept" || answer == "deny") {
        bool accepted = answer == "accept";
        _due.push_back([this, accepted] { answerAll(accepted); });
        return;
    }
    // A second request keeps the open dialog, but its callback has already replaced the first, so
    // only the newest caller is told.
    if (_dialog) return;
    engine::GameObject& object = gameObject().createChild("ConsentDialog");
    // Earlier answers become the starting switch positions; on a first run only the essential
    // service starts switched on.
    _dialog = &object.addComponent<ConsentDialog>(*this, _stored.empty() ? knownServices() : _stored);
}

// Starts from the known services rather than _stored, so switch positions in an open dialog are
// ignored and essential records stay on even when everything is denied.
void ConsentStandIn::answerAll(bool accepted) {
    std::vector<ConsentRecord> consents = knownServices();
    for (ConsentRecord& record : consents) record.status = record.isEssential || accepted;
    answer(consents);
}

void ConsentStandIn::answer(const std::vector<ConsentRecord>& consents) {
    // This copy must come before the dialog is destroyed, because the argument can be the dialog's
    // own list.
    _stored = consents;
    store();
    if (_dialog) {
        world().destroy(_dialog->gameObject());
        _dialog = nullptr;
    }
    // The callback is taken out of the member before it runs, so it may call ShowFirstLayer again
    // without its new callback being wiped.
    OnDismiss dismiss = std::move(_onDismiss);
    _onDismiss = nullptr;
    if (dismiss) dismiss(_stored);
}

void ConsentStandIn::onUpdate() {
    std::vector<std::function<void()>> due;
    // Swapping first lets a running call queue more work without disturbing the loop; that work
    // waits for the next update.
    due.swap(_due);
    for (auto& call : due) call();
}

}  // namespace services
