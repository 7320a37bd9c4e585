// Delivery on the main thread, the null and scripted clients, URL hosts.

#include "engine/net/http_client.h"
#include "engine/net/scripted_http_client.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

TEST(HttpClient, RepliesWaitForUpdateAndRunOnce) {
    ScriptedHttpClient client;
    // Returning nullopt leaves a request unanswered until answerNext supplies a reply; any other
    // request is answered with its own body.
    client.responder = [](const HttpRequest& r) -> std::optional<HttpReply> {
        if (r.url.ends_with("/held")) return std::nullopt;
        return HttpReply{.status = 200, .body = r.body};
    };
    std::vector<std::string> got;
    client.send({.method = HttpMethod::Post, .url = "https://a/now", .body = "1"},
                [&](const HttpReply& reply) { got.push_back(reply.body); });
    client.send({.url = "https://a/held"}, [&](const HttpReply& reply) { got.push_back(reply.body); });
    EXPECT_TRUE(got.empty());  // nothing before update()
    client.update();
    EXPECT_EQ(got, std::vector<std::string>{"1"});
    EXPECT_EQ(client.pending(), 1u);
    ASSERT_TRUE(client.answerNext({.status = 201, .body = "2"}));
    // Nothing is left to answer, even though the reply given just above has not been delivered
    // yet.
    EXPECT_FALSE(client.answerNext({}));
    client.update();
    // The second update would add another "2" if a handler could run twice.
    client.update();
    EXPECT_EQ(got, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(client.pending(), 0u);
    // Requests stay recorded after their replies were delivered.
    ASSERT_EQ(client.sent().size(), 2u);
    EXPECT_EQ(client.sent()[0].request.body, "1");
}

TEST(HttpClient, NullClientFailsEveryRequest) {
    NullHttpClient client;
    // Starts with a status of its own, so a handler that did not run cannot pass for a failed
    // request.
    HttpReply got{.status = 1};
    client.send({.url = "https://a/"}, [&](const HttpReply& reply) { got = reply; });
    client.update();
    EXPECT_FALSE(got.arrived());
    EXPECT_EQ(got.failureText(), "No network");
}

TEST(HttpClient, HostCaFileFillsRequestsThatNameNone) {
    ScriptedHttpClient client;
    client.setHostCaFile("api.example", "/ca/api.pem");
    // The match is on the host alone: port and path play no part. The authority file is already
    // filled in when send returns, as no update() follows, and a file named by the request itself
    // wins.
    client.send({.url = "https://api.example:8443/v1/x"}, {});
    client.send({.url = "https://api.example/y", .caFile = "/ca/own.pem"}, {});
    client.send({.url = "https://other.example/"}, {});
    ASSERT_EQ(client.sent().size(), 3u);
    EXPECT_EQ(client.sent()[0].request.caFile, "/ca/api.pem");
    EXPECT_EQ(client.sent()[1].request.caFile, "/ca/own.pem");
    EXPECT_TRUE(client.sent()[2].request.caFile.empty());
}

TEST(HttpClient, HeadersThatBreakTheirLineAreRefused) {
    ScriptedHttpClient client;
    client.responder = [](const HttpRequest&) { return HttpReply{.status = 200}; };
    std::vector<std::string> errors;
    // The cases are a line break in the value, a line break in the name, an empty name, a colon in
    // the name and one good header. A break or a colon would let one header pass for another on
    // the wire.
    for (auto header : {std::pair<std::string, std::string>{"Accept", "a\r\nX-Evil: 1"}, {"X-A\nB", "v"}, {"", "v"},
                        {"A:B", "v"}, {"Accept", "application/json"}})
        client.send({.url = "https://a/", .headers = {header}},
                    [&](const HttpReply& reply) { errors.push_back(reply.error); });
    // Refusals are delivered through update() like other replies, and in the order of sending.
    client.update();
    EXPECT_EQ(errors, (std::vector<std::string>{"Header \"Accept\" is not a single line", "Header \"X-A\nB\" is not a single line",
                                                "Header \"\" is not a single line", "Header \"A:B\" is not a single line", ""}));
    EXPECT_EQ(client.sent().size(), 1u);  // only the good one went out
}

TEST(HttpClient, HostOfUrl) {
    struct Case { const char* url; const char* host; };
    // User name, port, path and query are cut off, and an IPv6 address loses its brackets. Text
    // without a scheme gives an empty host.
    for (Case c : {Case{"https://a.b:8443/v1/x", "a.b"}, Case{"https://a.b", "a.b"}, Case{"https://u@h:1/", "h"},
                   Case{"https://[::1]:8443/", "::1"}, Case{"https://h?q=1", "h"}, Case{"no scheme", ""}})
        EXPECT_EQ(HttpClient::hostOf(c.url), c.host) << c.url;
}

TEST(HttpClient, InstalledClientIsCurrentUntilUninstalled) {
    ScriptedHttpClient client;
    HttpClient::install(&client);
    EXPECT_EQ(&HttpClient::current(), &client);
    // install keeps the address of a local, so it has to be taken back before the client goes out
    // of scope. current() still returns a usable reference afterwards.
    HttpClient::install(nullptr);
    EXPECT_NE(&HttpClient::current(), &client);
}

}  // namespace
