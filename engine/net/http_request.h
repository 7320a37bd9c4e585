#pragma once
// One HTTPS request and its reply, as the net client takes and delivers them.

#include <cstddef>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class HttpMethod { Get, Post };

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;  // https:// only
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;  // sent with POST
    // Whole-request time limit in seconds; 0: none.
    double timeoutSeconds = 0;
    // PEM file of the certificate authorities trusted for this request instead of the system's
    // store; empty: the client's file for the URL's host, else the system store.
    std::filesystem::path caFile;
    // A longer reply fails with an error text instead of filling memory.
    std::size_t maxReplyBytes = std::size_t(1) << 20;
};

struct HttpReply {
    long status = 0;     // 0 when no reply arrived
    std::string body;
    std::string error;   // empty when a reply arrived; else what went wrong (no connection, time limit, ...)

    bool arrived() const { return error.empty() && status > 0; }
    // A reply arrived with a status below 400.
    bool succeeded() const { return arrived() && status < 400; }
    // The error text, or "HTTP status N" for a reply of 400 and above; empty on success.
    std::string failureText() const;
};

}  // namespace engine
