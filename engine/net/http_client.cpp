/*
 * Carries each request from send to its handler. send files the handler under a fresh id and
 * passes the request to the virtual start, whose implementation reports back through finish.
 * update then matches finished ids to handlers and runs them. Only the finished list is locked;
 * the handler map has no lock.
 */
#include "engine/net/http_client.h"

#include <utility>

namespace engine {

namespace {
HttpClient* gCurrentClient = nullptr;
}

std::string HttpReply::failureText() const {
    if (!error.empty()) return error;
    if (status == 0) return "No reply";
    if (status >= 400) return "HTTP status " + std::to_string(status);
    return {};
}

HttpClient::~HttpClient() {
    // Cleared only if it still points here, so destroying a replaced client leaves its successor
    // installed.
    if (gCurrentClient == this) gCurrentClient = nullptr;
}

HttpClient& HttpClient::current() {
    static NullHttpClient fallback;
    return gCurrentClient ? *gCurrentClient : fallback;
}

void HttpClient::install(HttpClient* client) { gCurrentClient = client; }

namespace {
// A header that would end its line early could smuggle other headers into the request.
std::string badHeader(const HttpRequest& request) {
    for (const auto& [name, value] : request.headers) {
        bool bad = name.empty() || name.find_first_of(":\r\n") != std::string::npos ||
                   value.find_first_of("\r\n") != std::string::npos;
        if (bad) return "Header \"" + name + "\" is not a single line";
    }
    return {};
}
}  // namespace

void HttpClient::send(HttpRequest request, HttpReplyHandler onReply) {
    std::uint64_t id = _nextId++;
    // Filed before the header check, so a refused request still reaches its handler through
    // update().
    _handlers.emplace(id, std::move(onReply));
    if (std::string error = badHeader(request); !error.empty()) {
        finish(id, HttpReply{.error = error});
        return;
    }
    if (request.caFile.empty()) {
        auto found = _hostCaFiles.find(hostOf(request.url));
        if (found != _hostCaFiles.end()) request.caFile = found->second;
    }
    start(id, std::move(request));
}

void HttpClient::update() {
    std::vector<std::pair<std::uint64_t, HttpReply>> done;
    {
        std::lock_guard lock(_mutex);
        // The swap lets handlers run with the mutex free. A handler may call send, and an
        // immediate finish locks the same mutex; that reply waits for the next update.
        done.swap(_done);
    }
    for (auto& [id, reply] : done) {
        auto found = _handlers.find(id);
        if (found == _handlers.end()) continue;
        HttpReplyHandler handler = std::move(found->second);
        // Erased before the call, so pending() no longer counts it and a second finish with this
        // id is ignored.
        _handlers.erase(found);
        if (handler) handler(reply);
    }
}

std::size_t HttpClient::pending() const { return _handlers.size(); }

void HttpClient::setHostCaFile(const std::string& host, std::filesystem::path caFile) {
    _hostCaFiles[host] = std::move(caFile);
}

std::string HttpClient::hostOf(const std::string& url) {
    auto scheme = url.find("://");
    if (scheme == std::string::npos) return {};
    std::size_t begin = scheme + 3;
    std::size_t end = url.find_first_of("/?#", begin);
    std::string authority = url.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
    if (auto at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    // A bracketed IPv6 host contains colons, so it is cut at the bracket and not at the first
    // colon: "[::1]:443" gives "::1".
    if (!authority.empty() && authority.front() == '[') {
        auto close = authority.find(']');
        return close == std::string::npos ? std::string() : authority.substr(1, close - 1);
    }
    return authority.substr(0, authority.find(':'));
}

void HttpClient::finish(std::uint64_t id, HttpReply reply) {
    std::lock_guard lock(_mutex);
    _done.emplace_back(id, std::move(reply));
}

void NullHttpClient::start(std::uint64_t id, HttpRequest) {
    finish(id, HttpReply{.error = "No network"});
}

}  // namespace engine
