/*
 * Runs web requests against a loopback HTTP server and checks both what the server received and
 * what the request reports. A test routes or hangs a path, builds the request through a factory,
 * sends it and then steps engine frames until it is finished, since completion arrives through
 * those frames. The cases cover bodies and headers, HTTP and network failures, aborting, engine
 * shutdown and saving to a file. Finished and done differ: a failed request ends done, an aborted
 * one does not.
 */
#include "engine/net/WebRequest.h"

#include "engine/core/FileSystem.h"
#include "engine/net/HttpClient.h"
#include "engine/testing/Harness.h"
#include "support/LoopbackHttpServer.h"
#include "support/StepUntil.h"

#include <gtest/gtest.h>

#include <memory>

using engine::WebRequest;
using engine::testing::Harness;
using vktest::HttpAnswer;
using vktest::LoopbackHttpServer;
using vktest::StepUntil;

namespace {

// Steps frames until the request ends in whatever way; the result is false if StepUntil gives up,
// so callers assert on it before they read the answer.
bool Finish(Harness& h, const std::shared_ptr<WebRequest>& r) {
    return StepUntil(h, [&] { return r->IsFinished(); });
}

} // namespace

TEST(WebRequest, GetSendsItsHeadersAndReadsTheAnswer) {
    Harness h;
    LoopbackHttpServer server;
    server.Route("/hello", HttpAnswer::Ok("\xE4\xBD\xA0\xE5\xA5\xBD bytes"));
    auto r = WebRequest::Get(server.BaseUrl() + "/hello?x=1");
    r->SetHeader("User-Agent", "first");
    r->SetHeader("user-agent", "Vellmark test agent"); // same name: replaces
    ASSERT_TRUE(r->Send());
    ASSERT_TRUE(Finish(h, r));
    EXPECT_TRUE(r->IsDone());
    EXPECT_EQ(r->Error(), "");
    EXPECT_EQ(r->Status(), 200);
    EXPECT_EQ(r->Text(), "\xE4\xBD\xA0\xE5\xA5\xBD bytes");
    // Text and Bytes must agree in length, which shows that the non-ASCII bytes were neither
    // converted nor dropped.
    EXPECT_EQ(r->Bytes().size(), r->Text().size());
    EXPECT_FLOAT_EQ(r->DownloadProgress(), 1.f);
    auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "GET");
    // The route was registered without a query, yet the server must see the query in the target.
    EXPECT_EQ(seen[0].target, "/hello?x=1");
    EXPECT_EQ(seen[0].Header("user-agent"), "Vellmark test agent");
}

TEST(WebRequest, PostsCarryTheirBodyAndContentType) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        std::shared_ptr<WebRequest> (*make)(const std::string& url);
        const char* body;
        const char* contentType;
        const char* extraHeader; // name of a header the request adds, lower case; empty for none
    };
    const Case cases[] = {
        {"json", [](const std::string& u) { return WebRequest::Post(u, R"({"a":1})", "application/json"); },
         R"({"a":1})", "application/json", ""},
        {"form",
         [](const std::string& u) {
             // Covers the form escapes: a space becomes +, while & = and / become %26 %3D and %2F,
             // and a non-ASCII character gives one escape for each of its UTF-8 bytes.
             return WebRequest::PostForm(u, {{"name", "Li Wei"}, {"note", "a&b=c/\xE4\xB8\xAD"}});
         },
         "name=Li+Wei&note=a%26b%3Dc%2F%E4%B8%AD", "application/x-www-form-urlencoded", ""},
        {"raw with headers",
         [](const std::string& u) {
             // The explicit length of 3 keeps the zero byte in the middle; built from the bare
             // literal, the string would end after its first byte.
             auto r = WebRequest::Post(u, std::string("\x01\x00\x02", 3), "");
             r->SetHeader("Content-Type", "application/octet-stream");
             r->SetHeader("X-Token", "t1");
             return r;
         },
         "\x01", "application/octet-stream", "x-token"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine and server for each case, so that the count of one request below holds.
        Harness h;
        LoopbackHttpServer server;
        server.Route("/post", HttpAnswer::Ok("ok"));
        auto r = c.make(server.BaseUrl() + "/post");
        ASSERT_TRUE(r->Send());
        ASSERT_TRUE(Finish(h, r));
        EXPECT_EQ(r->Error(), "");
        EXPECT_EQ(r->Text(), "ok");
        auto seen = server.Requests();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].method, "POST");
        EXPECT_EQ(seen[0].body, r->RequestBody());
        // Compares only as far as the first zero byte of the C string. For the raw case that is
        // one byte, and the line above covers the whole body.
        EXPECT_EQ(seen[0].body.substr(0, std::char_traits<char>::length(c.body)), c.body);
        EXPECT_EQ(seen[0].Header("content-type"), c.contentType);
        // An Expect header would make the client wait for a go-ahead from the server before it
        // sends the body.
        EXPECT_EQ(seen[0].Header("expect"), "");
        if (*c.extraHeader) {
            EXPECT_EQ(seen[0].Header(c.extraHeader), "t1");
        }
    }
}

TEST(WebRequest, HeadReturnsTheResponseHeadersWithoutABody) {
    Harness h;
    LoopbackHttpServer server;
    // The route has a body on purpose: the HEAD answer must still come back with empty text.
    server.Route("/", HttpAnswer::Ok("not sent").WithHeader("Date", "Wed, 01 Jan 2026 00:00:00 GMT"));
    auto r = WebRequest::Head(server.BaseUrl() + "/");
    ASSERT_TRUE(r->Send());
    ASSERT_TRUE(Finish(h, r));
    EXPECT_EQ(r->Error(), "");
    EXPECT_EQ(r->Text(), "");
    // Looked up in lower case although the server wrote "Date", so header names match without
    // regard to case.
    EXPECT_EQ(r->ResponseHeader("date").value_or(""), "Wed, 01 Jan 2026 00:00:00 GMT");
    EXPECT_EQ(server.Requests().at(0).method, "HEAD");
}

TEST(WebRequest, FailuresEndDoneWithAnErrorText) {
    Harness h;
    LoopbackHttpServer server;
    server.Route("/missing", HttpAnswer::Status(404, "gone"));
    server.Hang("/hang");

    auto status = WebRequest::Get(server.BaseUrl() + "/missing");
    auto hanging = WebRequest::Get(server.BaseUrl() + "/hang");
    // Only this request gets a short limit; the server never answers it, so the time-out is what
    // ends it.
    hanging->SetTimeout(0.3);
    // A port nobody listens on: the server's own port once it is stopped is not safe to guess, so
    // take a fresh server's port and stop it first.
    std::string refusedUrl;
    {
        LoopbackHttpServer gone;
        refusedUrl = gone.BaseUrl() + "/";
    }
    auto refused = WebRequest::Get(refusedUrl);
    // All three are sent before any waiting, so they run side by side and one failure must not
    // disturb another.
    for (auto* r : {&status, &hanging, &refused}) {
        ASSERT_TRUE((*r)->Send());
    }
    ASSERT_TRUE(
        StepUntil(h, [&] { return status->IsFinished() && hanging->IsFinished() && refused->IsFinished(); }));

    EXPECT_TRUE(status->IsDone());
    EXPECT_TRUE(status->IsHttpError());
    // A 404 is a complete exchange, so it counts as an HTTP error and not a network error, and its
    // body stays readable.
    EXPECT_FALSE(status->IsNetworkError());
    EXPECT_EQ(status->Status(), 404);
    EXPECT_EQ(status->Text(), "gone");
    EXPECT_NE(status->Error(), "");

    EXPECT_TRUE(hanging->IsDone());
    EXPECT_TRUE(hanging->TimedOut());
    EXPECT_TRUE(hanging->IsNetworkError());
    EXPECT_EQ(hanging->Error(), "Request timeout");

    EXPECT_TRUE(refused->IsDone());
    EXPECT_TRUE(refused->IsNetworkError());
    EXPECT_NE(refused->Error(), "");
}

TEST(WebRequest, AbortStopsARunningRequestForGood) {
    Harness h;
    LoopbackHttpServer server;
    server.Hang("/hang");
    auto r = WebRequest::Get(server.BaseUrl() + "/hang");
    ASSERT_TRUE(r->Send());
    // Waits until the server holds the connection, so that the abort hits a request in flight and
    // not one that is still starting.
    ASSERT_TRUE(StepUntil(h, [&] { return server.HeldCount() == 1; }));
    r->Abort();
    EXPECT_EQ(r->GetState(), WebRequest::State::Aborted);
    // Unlike a failure or a time-out, an abort does not count as done.
    EXPECT_FALSE(r->IsDone());
    EXPECT_NE(r->Error(), "");
    // Checked before any further frame: the abort itself must take the request off the client's
    // running list.
    EXPECT_EQ(h.GetEngine().Service<engine::HttpClient>().RunningCount(), 0u);
    // Gives a late completion the chance to arrive; it must not move the request out of Aborted.
    vktest::StepFramesSlowly(h, 10);
    EXPECT_EQ(r->GetState(), WebRequest::State::Aborted);
}

TEST(WebRequest, EngineShutdownAbortsWhatStillRuns) {
    LoopbackHttpServer server;
    server.Hang("/hang");
    // Held outside the inner scope so that the request outlives the engine and its state can still
    // be read.
    std::shared_ptr<WebRequest> r;
    {
        Harness h;
        r = WebRequest::Get(server.BaseUrl() + "/hang");
        ASSERT_TRUE(r->Send());
        // A couple of frames let the request get going before the harness is destroyed with it
        // unfinished.
        h.StepFrames(2);
    }
    EXPECT_EQ(r->GetState(), WebRequest::State::Aborted);
}

TEST(WebRequest, SaveToFileReplacesTheTargetOnlyOnSuccess) {
    Harness h;
    LoopbackHttpServer server;
    const std::string payload(100000, 'z');
    server.Route("/file", HttpAnswer::Ok(payload));
    server.Route("/error", HttpAnswer::Status(500, "partial junk"));
    const std::string good = engine::Files::Join(h.DataDir(), "dl/good.bin");
    const std::string kept = engine::Files::Join(h.DataDir(), "dl/kept.bin");
    ASSERT_TRUE(engine::Files::WriteAllBytes(engine::Files::Join(h.DataDir(), "dl/placeholder"), ""));
    ASSERT_TRUE(engine::Files::WriteAllBytes(good, "old content"));
    // Both targets exist beforehand, so the test can tell a replaced file from an untouched one.
    ASSERT_TRUE(engine::Files::WriteAllBytes(kept, "keep me"));

    auto ok = WebRequest::Get(server.BaseUrl() + "/file");
    ok->SetSaveToFile(good);
    auto failed = WebRequest::Get(server.BaseUrl() + "/error");
    failed->SetSaveToFile(kept);
    ASSERT_TRUE(ok->Send());
    ASSERT_TRUE(failed->Send());
    ASSERT_TRUE(StepUntil(h, [&] { return ok->IsFinished() && failed->IsFinished(); }));

    EXPECT_EQ(ok->Error(), "");
    EXPECT_EQ(engine::Files::ReadAllBytes(good).value_or(""), payload);
    EXPECT_NE(failed->Error(), "");
    // The 500 answer had a body, but it must not reach the target, which keeps its old content.
    EXPECT_EQ(engine::Files::ReadAllBytes(kept).value_or(""), "keep me");
    // No ".download" file may be left next to the target, whether the request succeeded or failed.
    EXPECT_FALSE(engine::Files::Exists(good + ".download"));
    EXPECT_FALSE(engine::Files::Exists(kept + ".download"));
}

TEST(WebRequest, RequestsMustBeMadeThroughTheFactories) {
    Harness h;
    // Built directly, so no shared_ptr owns it. Send must refuse such a request and leave it done
    // with an error instead of pending for ever.
    WebRequest onStack(engine::HttpMethod::Get, "http://127.0.0.1:1/");
    EXPECT_FALSE(onStack.Send());
    EXPECT_TRUE(onStack.IsDone());
    EXPECT_NE(onStack.Error(), "");
}
