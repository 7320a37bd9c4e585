/*
 * Runs HTTPS requests on one worker thread through a curl multi handle. start() queues a request
 * under the mutex and wakes the thread; run() takes the queue, sets up an easy handle for each,
 * drives all transfers together and hands every outcome, reply or error, to finish() on that
 * thread. Apart from curl_multi_wakeup(), other threads leave the multi handle alone while the
 * worker runs.
 */
#include "engine/net/curl_http_client.h"

#include "engine/log/log.h"

#include <curl/curl.h>

#include <mutex>
#include <utility>
#include <vector>

namespace engine {

// One request in flight (a named type: the worker's lists hold it).
struct CurlTransfer {
    std::uint64_t id = 0;
    HttpRequest request;
    CURL* easy = nullptr;
    // curl keeps a pointer to this list, not a copy, so it must live as long as the transfer.
    curl_slist* headers = nullptr;
    std::string body;
    // Tells our own stop at the size cap from other write errors.
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // The easy handle must have left the multi handle by now; run() and the client's destructor
    // see to that.
    ~CurlTransfer() {
        curl_slist_free_all(headers);
        if (easy) curl_easy_cleanup(easy);
    }
};

namespace {
using Transfer = CurlTransfer;

size_t collectReply(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    size_t bytes = size * count;
    // Checked before appending, so the body never passes the cap: with a cap of 100 and 90 held,
    // 10 more bytes fit and 11 stop the transfer.
    if (transfer->body.size() + bytes > transfer->request.maxReplyBytes) {
        transfer->tooLarge = true;
        return 0;  // makes curl stop the transfer with a write error
    }
    transfer->body.append(data, bytes);
    return bytes;
}

std::string tooLargeText(const HttpRequest& request) {
    return "Reply larger than " + std::to_string(request.maxReplyBytes) + " bytes";
}

// Sets up the easy handle; false (with `error`) when curl refuses an option.
bool configure(Transfer& t, std::string& error) {
    const HttpRequest& r = t.request;
    CURL* e = t.easy;
    auto ok = [&error](CURLcode code, const char* what) {
        if (code == CURLE_OK) return true;
        error = std::string(what) + ": " + curl_easy_strerror(code);
        return false;
    };
    for (const auto& [name, value] : r.headers) t.headers = curl_slist_append(t.headers, (name + ": " + value).c_str());
    // curl would otherwise wait for a "100 Continue" before sending bodies over 1 KB.
    t.headers = curl_slist_append(t.headers, "Expect:");
    // Lets curl turn away a reply whose announced length is over the cap; collectReply() counts
    // the bytes that do arrive.
    curl_off_t cap = curl_off_t(r.maxReplyBytes);
    // The chain ends at the first refused option, which `error` then names. Redirects are not
    // followed, so a 3xx comes back as a plain status. A time limit of 2.5 becomes 2500 ms, and
    // zero or less sets none. The body's size is set before the body is copied, or curl would
    // measure it as text and stop at a zero byte.
    return ok(curl_easy_setopt(e, CURLOPT_URL, r.url.c_str()), "URL") &&
           ok(curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L), "no signals") &&
           ok(curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https"), "protocols") &&
           ok(curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L), "redirects") &&
           ok(curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L), "peer verification") &&
           ok(curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L), "host verification") &&
           (r.caFile.empty() || ok(curl_easy_setopt(e, CURLOPT_CAINFO, r.caFile.c_str()), "CA file")) &&
           (r.timeoutSeconds <= 0 ||
            ok(curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, long(r.timeoutSeconds * 1000 + 0.5)), "time limit")) &&
           ok(curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, cap), "reply cap") &&
           ok(curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers), "headers") &&
           ok(curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, collectReply), "reply") &&
           ok(curl_easy_setopt(e, CURLOPT_WRITEDATA, &t), "reply") &&
           ok(curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer), "error buffer") &&
           ok(curl_easy_setopt(e, CURLOPT_PRIVATE, &t), "transfer") &&
           (r.method == HttpMethod::Post
                ? ok(curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(r.body.size())), "body") &&
                      ok(curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, r.body.c_str()), "body")
                : ok(curl_easy_setopt(e, CURLOPT_HTTPGET, 1L), "GET"));
}

}  // namespace

struct CurlHttpClient::Worker {
    CURLM* multi = nullptr;
    std::mutex mutex;  // guards queued
    std::vector<std::unique_ptr<CurlTransfer>> queued;
    std::vector<std::unique_ptr<CurlTransfer>> running;  // worker thread only
};

CurlHttpClient::CurlHttpClient() : _worker(std::make_unique<Worker>()) {
    static std::once_flag globalInit;
    // curl's global set-up runs once per process, before the first handle of any client.
    std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    _worker->multi = curl_multi_init();
    // Started last, since run() uses the multi handle at once.
    _thread = std::thread([this] { run(); });
}

// The thread is joined before the handles are touched, as it alone drives them. Requests still
// running or queued are dropped without a call to finish().
CurlHttpClient::~CurlHttpClient() {
    _stop = true;
    curl_multi_wakeup(_worker->multi);
    _thread.join();
    for (auto& t : _worker->running) curl_multi_remove_handle(_worker->multi, t->easy);
    _worker->running.clear();
    curl_multi_cleanup(_worker->multi);
}

void CurlHttpClient::start(std::uint64_t id, HttpRequest request) {
    auto transfer = std::make_unique<Transfer>();
    transfer->id = id;
    transfer->request = std::move(request);
    {
        std::lock_guard lock(_worker->mutex);
        _worker->queued.push_back(std::move(transfer));
    }
    // Ends the worker's poll early; otherwise the request could wait up to a second.
    curl_multi_wakeup(_worker->multi);
}

void CurlHttpClient::run() {
    Worker& w = *_worker;
    while (!_stop) {
        std::vector<std::unique_ptr<CurlTransfer>> added;
        {
            std::lock_guard lock(w.mutex);
            // Swapping keeps the lock short: set-up and finish() run without it, so start() is not
            // held up by them.
            added.swap(w.queued);
        }
        for (auto& t : added) {
            std::string error;
            t->easy = curl_easy_init();
            if (!t->easy) error = "Could not start a transfer";
            else if (configure(*t, error) && curl_multi_add_handle(w.multi, t->easy) != CURLM_OK)
                error = "Could not start a transfer";
            // An empty `error` means the transfer was set up and added. A failed one stays in
            // `added` and is freed at the end of this turn.
            if (!error.empty()) {
                finish(t->id, HttpReply{.error = error});
                continue;
            }
            w.running.push_back(std::move(t));
        }

        int active = 0;
        curl_multi_perform(w.multi, &active);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(w.multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
            HttpReply reply;
            CURLcode code = msg->data.result;
            // Asked first, because our own stop reaches here as a general write error.
            if (t->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
                reply.error = tooLargeText(t->request);
            } else if (code != CURLE_OK) {
                reply.error = curl_easy_strerror(code);
                if (t->errorBuffer[0]) reply.error += std::string(": ") + t->errorBuffer;
            } else {
                // An HTTP status such as 404 is no transfer error: it arrives here with its body
                // and an empty `error`.
                curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &reply.status);
                reply.body = std::move(t->body);
            }
            // `msg` is not valid after this call, which is why its result was copied above.
            curl_multi_remove_handle(w.multi, t->easy);
            // Copied because the erase below destroys the transfer.
            std::uint64_t id = t->id;
            std::erase_if(w.running, [t](const auto& owned) { return owned.get() == t; });
            finish(id, std::move(reply));
        }
        // Sleeps until there is traffic, a wake-up or a second has passed. A wake-up sent just
        // before the call still ends it at once, so a stop is not missed.
        curl_multi_poll(w.multi, nullptr, 0, 1000, nullptr);
    }
}

}  // namespace engine
