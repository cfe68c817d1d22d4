/*
 * Runs the download queue against a loopback HTTP server and checks callbacks, files on disk and
 * progress. The fixture's Note callbacks append to outcomes, and a test steps frames until the
 * expected number has arrived, since downloads advance only while the engine is stepped. Downloads
 * run one at a time, so outcomes follow request order, and a failed, stopped or stalled one must
 * still call back and let the next begin. The last test works without the fixture, because it
 * needs there to be no scene.
 */
#include "sdk/DownRequest.h"

#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/testing/Harness.h"
#include "sdk/HttpTimeClient.h"
#include "sdk/NetSettings.h"
#include "support/LoopbackHttpServer.h"
#include "support/StepUntil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Files;
using vktest::HttpAnswer;
using vktest::StepUntil;
using Z_SDK::DownRequest;

namespace {

struct Outcome {
    std::string url;
    bool success;
};

} // namespace

class DownRequestTest : public ::testing::Test {
protected:
    engine::testing::Harness h;
    vktest::LoopbackHttpServer server;
    std::vector<Outcome> outcomes;

    // The label identifies the request in outcomes and need not be its full URL. The callback
    // keeps a pointer to the fixture and ignores the web request it is handed.
    Z_SDK::HttpRequest::Callback Note(std::string url) {
        return [this, url](bool success, engine::WebRequest*) { outcomes.push_back({url, success}); };
    }
    std::string Path(const std::string& name) const { return Files::Join(h.DataDir(), name); }
};

TEST_F(DownRequestTest, EveryDownloadRunsInTurnAndCallsBack) {
    const std::string big(300000, 'b');
    server.Route("/a", HttpAnswer::Ok("first file"));
    server.Route("/b", HttpAnswer::Ok(big));
    ASSERT_TRUE(Files::WriteAllBytes(Path("files/b.bin"), "an older, longer file that must be replaced"));
    DownRequest* d = DownRequest::Instance();
    EXPECT_FLOAT_EQ(d->GetProcess(), 0.f);
    ASSERT_NE(h.Find("[ZSDK_DownRequest]"), nullptr);
    EXPECT_TRUE(h.Find("[ZSDK_DownRequest]")->Persistent());

    d->Down(server.BaseUrl() + "/a", Path("files/a.txt"), Note("a"));
    d->Down(server.BaseUrl() + "/b", Path("files/b.bin"), Note("b"));
    // Downloads are registered by URL, so this call is dropped although its target path differs:
    // no callback, no second request to the server and no other.txt. Finished entries stay in dic,
    // which is why its size is still 2 at the end.
    d->Down(server.BaseUrl() + "/a", Path("files/other.txt"), Note("a again")); // already registered
    ASSERT_TRUE(StepUntil(h, [&] { return outcomes.size() == 2; }));
    // The wait above ends at the second callback; these extra frames give an unwanted third one
    // time to appear before the count is checked again.
    vktest::StepFramesSlowly(h, 10);

    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_EQ(outcomes[0].url, "a");
    EXPECT_EQ(outcomes[1].url, "b");
    EXPECT_TRUE(outcomes[0].success);
    EXPECT_TRUE(outcomes[1].success);
    EXPECT_EQ(d->dic.size(), 2u);
    EXPECT_EQ(Files::ReadAllBytes(Path("files/a.txt")).value_or(""), "first file");
    EXPECT_EQ(Files::ReadAllBytes(Path("files/b.bin")).value_or(""), big);
    EXPECT_FALSE(Files::Exists(Path("files/other.txt")));
    EXPECT_FLOAT_EQ(d->GetProcess(), 1.f);
    EXPECT_EQ(server.RequestCount("/a"), 1);
}

TEST_F(DownRequestTest, AFailedDownloadLeavesTheFileAsItWas) {
    // The error answer carries a body on purpose: those bytes must not reach keep.bin. The second
    // request has no route, so it covers a failure where no target file existed before.
    server.Route("/broken", HttpAnswer::Status(500, "half a file"));
    ASSERT_TRUE(Files::WriteAllBytes(Path("keep.bin"), "precious"));
    DownRequest::Instance()->Down(server.BaseUrl() + "/broken", Path("keep.bin"), Note("broken"));
    DownRequest::Instance()->Down(server.BaseUrl() + "/missing", Path("new.bin"), Note("missing"));
    ASSERT_TRUE(StepUntil(h, [&] { return outcomes.size() == 2; }));
    EXPECT_FALSE(outcomes[0].success);
    EXPECT_FALSE(outcomes[1].success);
    EXPECT_EQ(Files::ReadAllBytes(Path("keep.bin")).value_or(""), "precious");
    EXPECT_FALSE(Files::Exists(Path("new.bin")));
    for (const auto& f : Files::ListFiles(h.DataDir())) {
        EXPECT_EQ(f.find(".download"), std::string::npos) << f;
    }
}

TEST_F(DownRequestTest, StopDownAbandonsARunningDownloadAndTheNextOneStarts) {
    server.Hang("/slow");
    server.Route("/next", HttpAnswer::Ok("next"));
    DownRequest* d = DownRequest::Instance();
    d->Down(server.BaseUrl() + "/slow", Path("slow.bin"), Note("slow"));
    d->Down(server.BaseUrl() + "/next", Path("next.bin"), Note("next"));
    // A held request proves that the download has reached the server, so StopDown acts on a
    // transfer in progress and not on one still waiting in the queue.
    ASSERT_TRUE(StepUntil(h, [&] { return server.HeldCount() == 1; }));
    d->nowDowning->StopDown();
    EXPECT_EQ(d->nowDowning->url, "");
    // Progress is back to 0 as soon as StopDown returns, before another frame is stepped; the
    // failure callback is waited for below.
    EXPECT_FLOAT_EQ(d->nowDowning->GetProcess(), 0.f);
    ASSERT_TRUE(StepUntil(h, [&] { return outcomes.size() == 2; }));
    EXPECT_FALSE(outcomes[0].success);
    EXPECT_TRUE(outcomes[1].success);
    EXPECT_FALSE(Files::Exists(Path("slow.bin")));
    EXPECT_EQ(Files::ReadAllBytes(Path("next.bin")).value_or(""), "next");
}

TEST_F(DownRequestTest, AStalledDownloadIsGivenUpAndTheQueueGoesOn) {
    // The server holds the connection without answering, so this one-second limit is what ends the
    // first download and lets the queue reach the second.
    Z_SDK::NetSettings::Current().m_DownloadStallSeconds = 1;
    server.Hang("/stalled"); // accepts, never answers
    server.Route("/after", HttpAnswer::Ok("after"));
    ASSERT_TRUE(Files::WriteAllBytes(Path("stalled.bin"), "old"));
    DownRequest* d = DownRequest::Instance();
    d->Down(server.BaseUrl() + "/stalled", Path("stalled.bin"), Note("stalled"));
    d->Down(server.BaseUrl() + "/after", Path("after.bin"), Note("after"));
    ASSERT_TRUE(StepUntil(h, [&] { return outcomes.size() == 2; }));
    EXPECT_FALSE(outcomes[0].success);
    EXPECT_TRUE(outcomes[1].success);
    EXPECT_EQ(Files::ReadAllBytes(Path("stalled.bin")).value_or(""), "old");
    EXPECT_EQ(Files::ReadAllBytes(Path("after.bin")).value_or(""), "after");
    Z_SDK::NetSettings::Reset();
}

// Uses plain TEST because the fixture's Harness would provide a scene. Without one, Instance()
// returns null, so callers that may run outside a scene have to check it.
TEST(SdkRequestServices, WithoutASceneThereIsNoServiceAndNoCrash) {
    ASSERT_FALSE(engine::Scene::HasCurrent());
    EXPECT_EQ(DownRequest::Instance(), nullptr);
    EXPECT_EQ(Z_SDK::HttpRequest::Instance(), nullptr);
    // the time client reports the failure to its caller instead
    std::string heard;
    // No frame is stepped here, so the callback must run before RequestTimeAsync returns. The
    // failed result still carries the requested URL, which lets the caller tell which request it
    // belongs to.
    Z_SDK::HttpTimeClient::RequestParseTime::RequestTimeAsync(
        "http://127.0.0.1:1/checktime", [&](const Z_SDK::ReqTimeResult& r) { heard = r.url; });
    EXPECT_EQ(heard, "http://127.0.0.1:1/checktime");
}
