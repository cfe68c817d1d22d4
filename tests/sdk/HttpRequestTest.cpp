/*
 * Checks a service that sends GET and POST requests and reports each outcome through a callback
 * taking a success flag and a response pointer. Requests go to a loopback server and move on while
 * the harness steps frames, so a test starts a request, steps until its callback has been heard
 * and then looks at what was copied. The kinds of request differ on failure: Request hands over
 * the response of an error status, while a timed-out Get, a Post without data and a failed JSON
 * Post give a null response.
 */
#include "sdk/HttpRequest.h"

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "sdk/NetSettings.h"
#include "support/LoopbackHttpServer.h"
#include "support/StepUntil.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using engine::testing::Harness;
using vktest::HttpAnswer;
using vktest::LoopbackHttpServer;
using vktest::StepUntil;
using Z_SDK::HttpRequest;

namespace {

// What one callback saw; the response is only valid inside the call, so it is copied.
struct Heard {
    bool success = false;
    // Tells a null response from one with an empty body, since body is "" in both cases.
    bool hadResponse = false;
    std::string body;
    std::string error;
};

// The callback keeps a reference to the vector, which must therefore outlive the request. Each
// call appends one entry, so the size also tells how often the callback ran and an empty vector
// means it has not run.
HttpRequest::Callback Record(std::vector<Heard>& into) {
    return [&into](bool success, engine::WebRequest* r) {
        into.push_back({success, r != nullptr, r ? r->Text() : "", r ? r->Error() : ""});
    };
}

class HttpRequestTest : public ::testing::Test {
protected:
    // Short enough that a hanging request ends quickly in the test. It changes the shared current
    // settings, so TearDown has to reset them or later tests in the same process would inherit the
    // short limit.
    void SetUp() override { Z_SDK::NetSettings::Current().m_RequestTimeoutSeconds = 0.4; }
    void TearDown() override { Z_SDK::NetSettings::Reset(); }
    Harness h;
    // Declared after the harness and so destroyed before it.
    LoopbackHttpServer server;
};

} // namespace

TEST_F(HttpRequestTest, LivesOnItsOwnPersistentObject) {
    HttpRequest* service = HttpRequest::Instance();
    engine::GameObject* go = h.Find("ZSDk_HttpRequest");
    // Must be an ASSERT, since the next lines dereference the pointer.
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(go->Persistent());
    EXPECT_EQ(go->GetComponent<HttpRequest>(), service);
    EXPECT_EQ(HttpRequest::Instance(), service);
}

TEST_F(HttpRequestTest, RequestPresentsItselfAsTheDesktopBrowser) {
    server.Route("/t", HttpAnswer::Ok("answer"));
    std::vector<Heard> heard;
    HttpRequest::Instance()->Request(server.BaseUrl() + "/t", Record(heard));
    ASSERT_TRUE(StepUntil(h, [&] { return !heard.empty(); }));
    EXPECT_TRUE(heard[0].success);
    EXPECT_EQ(heard[0].body, "answer");
    EXPECT_EQ(server.Requests().at(0).Header("user-agent"),
              "Mozilla/5.0 (Windows NT 10.0; WOW64) AppleWebKit/537.36 (KHTML, like Gecko) "
              "Chrome/55.0.2883.87 Safari/537.36");
    // Running requests are looked up by URL, and a finished one must no longer be listed.
    EXPECT_FALSE(HttpRequest::Instance()->IsRunning(server.BaseUrl() + "/t"));
}

// A newer GET of the same URL stops the running one, whose callback never runs.
TEST_F(HttpRequestTest, TheSameUrlTwiceOnlyCallsBackTheSecond) {
    server.Route("/same", HttpAnswer::Ok("x"));
    using Start = void (*)(const std::string&, HttpRequest::Callback);
    struct Case {
        const char* name;
        Start first;
        Start second;
    };
    // Lambdas without captures convert to the plain function pointer type Start, which lets the
    // table combine Request and Get freely.
    Start request = [](const std::string& u, HttpRequest::Callback cb) {
        HttpRequest::Instance()->Request(u, cb);
    };
    Start get = [](const std::string& u, HttpRequest::Callback cb) { HttpRequest::Instance()->Get(u, cb); };
    const Case cases[] = {{"Request then Request", request, request},
                          {"Get then Request", get, request},
                          {"Request then Get", request, get}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Heard> first, second;
        const std::string url = server.BaseUrl() + "/same";
        c.first(url, Record(first));
        // One frame between the two calls, so the second meets a request that is already under
        // way.
        h.StepFrames(1);
        c.second(url, Record(second));
        ASSERT_TRUE(StepUntil(h, [&] { return !second.empty(); }));
        // Gives a late callback of the replaced request time to arrive; checking right after the
        // second answer could miss it.
        vktest::StepFramesSlowly(h, 20);
        EXPECT_TRUE(first.empty());
        ASSERT_EQ(second.size(), 1u);
        EXPECT_TRUE(second[0].success);
        EXPECT_FALSE(HttpRequest::Instance()->IsRunning(url));
    }
}

TEST_F(HttpRequestTest, RequestReportsAnErrorStatusWithTheResponse) {
    server.Route("/bad", HttpAnswer::Status(503, "busy"));
    std::vector<Heard> heard;
    HttpRequest::Instance()->Request(server.BaseUrl() + "/bad", Record(heard));
    ASSERT_TRUE(StepUntil(h, [&] { return !heard.empty(); }));
    EXPECT_FALSE(heard[0].success);
    // An HTTP error status still has a response to show, so the caller gets the pointer together
    // with success == false.
    EXPECT_TRUE(heard[0].hadResponse);
    EXPECT_NE(heard[0].error, "");
}

TEST_F(HttpRequestTest, GetTimesOutWithOneLogLineAndNoResponse) {
    server.Hang("/hang");
    std::vector<Heard> heard;
    // Drops the lines logged before the request. The two counts below then say together that the
    // timeout is logged once and that nothing else is.
    h.Log().Clear();
    HttpRequest::Instance()->Get(server.BaseUrl() + "/hang", Record(heard));
    ASSERT_TRUE(StepUntil(h, [&] { return !heard.empty(); }));
    EXPECT_FALSE(heard[0].success);
    EXPECT_FALSE(heard[0].hadResponse);
    EXPECT_EQ(h.Log().Count("Request timeout"), 1);
    EXPECT_EQ(h.Log().Entries().size(), 1u);
}

TEST_F(HttpRequestTest, PostsWithoutDataFailOnTheNextFrameWithoutTraffic) {
    std::vector<Heard> form, raw;
    // The first call has no headers and takes the form overload; the headers in the second make
    // its null pointer a raw body.
    HttpRequest::Instance()->Post(server.BaseUrl() + "/p", nullptr, Record(form));
    HttpRequest::Instance()->Post(server.BaseUrl() + "/p", nullptr, HttpRequest::Headers{{"A", "b"}},
                                  Record(raw));
    // The failure must not be reported from inside Post: a caller can finish its own work before
    // the callback runs one frame later.
    EXPECT_TRUE(form.empty());
    EXPECT_TRUE(raw.empty());
    h.StepFrames(1);
    ASSERT_EQ(form.size(), 1u);
    ASSERT_EQ(raw.size(), 1u);
    EXPECT_FALSE(form[0].success);
    EXPECT_FALSE(form[0].hadResponse);
    EXPECT_FALSE(raw[0].success);
    EXPECT_FALSE(raw[0].hadResponse);
    // A request sent by mistake would need a moment to reach the server, so the count is read
    // after some more frames.
    vktest::StepFramesSlowly(h, 10);
    EXPECT_EQ(server.RequestCount(), 0);
}

TEST_F(HttpRequestTest, PostsReachTheServerWithTheirBodyAndHeaders) {
    server.Route("/post", HttpAnswer::Ok(R"({"ok":true})", "application/json"));
    const std::string url = server.BaseUrl() + "/post";
    // Holds a character of several UTF-8 bytes, so a body length counted in characters would cut
    // the text short.
    const std::string json = R"({"player":"李","gold":5})";
    // The space and the & need form encoding: "a b&c" travels as "a+b%26c", otherwise the & would
    // start a new field.
    const HttpRequest::Form fields = {{"id", "7"}, {"name", "a b&c"}};
    // The zero byte in the middle shows that the body is sent by its length and not as a C string.
    const std::vector<std::uint8_t> raw = {'r', 0, 'w'};
    std::vector<Heard> jsonHeard, formHeard, rawHeard;
    HttpRequest::Instance()->Post(url, std::vector<std::uint8_t>(json.begin(), json.end()),
                                  Record(jsonHeard));
    HttpRequest::Instance()->Post(url, &fields, Record(formHeard));
    HttpRequest::Instance()->Post(url, &raw, {{"Content-Type", "application/x-raw"}, {"X-Sign", "abc"}},
                                  Record(rawHeard));
    ASSERT_TRUE(StepUntil(h, [&] { return !jsonHeard.empty() && !formHeard.empty() && !rawHeard.empty(); }));
    // Unlike two GETs of one URL, POSTs to the same URL do not replace each other; each of the
    // three gets its own callback.
    for (auto* heard : {&jsonHeard, &formHeard, &rawHeard}) {
        ASSERT_EQ(heard->size(), 1u);
        EXPECT_TRUE(heard->at(0).success);
        EXPECT_EQ(heard->at(0).body, R"({"ok":true})");
    }
    auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 3u);
    // The three requests run side by side and may arrive in any order, so they are told apart by
    // content type rather than by position.
    std::map<std::string, vktest::HttpRequestSeen> byType;
    for (auto& r : seen) {
        EXPECT_EQ(r.method, "POST");
        byType[r.Header("content-type")] = r;
    }
    EXPECT_EQ(byType["application/json"].body, json);
    EXPECT_EQ(byType["application/x-www-form-urlencoded"].body, "id=7&name=a+b%26c");
    // The explicit length is needed because the constructor from a literal alone would stop at the
    // zero byte and expect just "r".
    EXPECT_EQ(byType["application/x-raw"].body, std::string("r\0w", 3));
    EXPECT_EQ(byType["application/x-raw"].Header("x-sign"), "abc");
}

TEST_F(HttpRequestTest, JsonPostFailureLogsOnceAndGivesNoRequest) {
    server.Route("/post", HttpAnswer::Status(500, "no"));
    std::vector<Heard> heard;
    h.Log().Clear();
    HttpRequest::Instance()->Post(server.BaseUrl() + "/post", std::vector<std::uint8_t>{'{', '}'},
                                  Record(heard));
    ASSERT_TRUE(StepUntil(h, [&] { return !heard.empty(); }));
    EXPECT_FALSE(heard[0].success);
    // Differs from Request, which passes the response on for an error status; here the log line is
    // what remains of the details.
    EXPECT_FALSE(heard[0].hadResponse);
    EXPECT_EQ(h.Log().Entries().size(), 1u);
}

// Destroying the engine while requests run must neither call back nor touch freed memory.
TEST(HttpRequestShutdown, RunningRequestsDieWithTheEngine) {
    // Declared outside the harness scope, so the server still holds both requests open while the
    // engine is torn down.
    LoopbackHttpServer server;
    server.Hang("/hang");
    // Captured by reference and declared outside the scope, so even a callback during teardown
    // would be counted.
    int calls = 0;
    {
        Harness h;
        HttpRequest::Instance()->Request(server.BaseUrl() + "/hang",
                                         [&](bool, engine::WebRequest*) { ++calls; });
        HttpRequest::Instance()->Post(server.BaseUrl() + "/hang", std::vector<std::uint8_t>{'x'},
                                      [&](bool, engine::WebRequest*) { ++calls; });
        // Lets both requests get going, so the teardown meets running requests and not ones that
        // are merely queued.
        vktest::StepFramesSlowly(h, 5);
    }
    EXPECT_EQ(calls, 0);
}
