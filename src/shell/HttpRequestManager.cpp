/*
 * Runs the game's HTTP requests as routines on one persistent component, so callers get their
 * answers through callbacks and never block a frame. Instance makes the component on demand, and
 * Request and GetServerTime each start a separate routine that owns its copies of the address and
 * callback. Both routines report through Call, which keeps an exception in a callback from
 * reaching the routine. The text request measures its own time limit frame by frame, while the
 * server-time request leaves that to the HTTP client.
 */
#include "shell/HttpRequestManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/net/HttpDate.h"
#include "engine/net/WebRequest.h"
#include "shell/HttpLinkNames.h"

#include <exception>
#include <memory>
#include <utility>

namespace {

// Callers' code must not end the request routine with an error of its own making unnoticed.
template <typename Fn, typename... Args>
void Call(const char* what, const Fn& fn, Args&&... args) {
    // An empty callback is allowed and means nobody wants the answer; invoking an empty
    // std::function would throw.
    if (!fn) {
        return;
    }
    try {
        fn(std::forward<Args>(args)...);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("HttpRequestManager: the ") + what + " callback failed: " + e.what());
    }
}

} // namespace

void HttpRequestManager::Reflect(engine::TypeBuilder<HttpRequestManager>&) {}

HttpRequestManager* HttpRequestManager::Instance() {
    if (s_Instance) {
        return s_Instance.Get();
    }
    if (!engine::Scene::HasCurrent()) {
        engine::Log::Warning("HttpRequestManager could not be made: no scene is running");
        return nullptr;
    }
    // Raised only around the creation below, so that Awake can tell the manager's own component
    // from one placed in a scene.
    s_Making = true;
    engine::GameObject* go = engine::GameObject::Create(std::string(HttpLinkNames::kHttpRequestManager));
    go->SetPersistent(true);
    s_Instance = go->AddComponent<HttpRequestManager>();
    s_Making = false;
    return s_Instance.Get();
}

void HttpRequestManager::Awake() {
    // The stray component is reported but neither removed nor adopted; s_Instance is assigned in
    // Instance alone.
    if (!s_Making) {
        engine::Log::Warning("HttpRequestManager component found in a scene on " + gameObject().Path() +
                             "; remove it from the scene, the manager makes its own object");
    }
}

void HttpRequestManager::Request(const std::string& URL, TextCallBack FinishCallBack, bool FailedDefaultInit,
                                 bool FailedRequest) {
    (void)FailedRequest;
    StartRoutine(RequestTask(URL, std::move(FinishCallBack), FailedDefaultInit));
}

void HttpRequestManager::GetServerTime(const std::string& url, TimeCallBack FinishCallBack) {
    StartRoutine(ServerTimeTask(url, std::move(FinishCallBack)));
}

// The address and callback are taken by value because the routine outlives the call that started
// it; a reference could dangle after the first co_await.
engine::Routine HttpRequestManager::RequestTask(std::string url, TextCallBack finish,
                                                bool failedDefaultInit) {
    std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Get(url);
    request->Send();
    float elapsed = 0;
    // Read before the loop so that a request failing on sending skips the wait altogether.
    std::string error = request->Error();
    while (!request->IsFinished() && error.empty()) {
        co_await engine::NextFrame();
        error = request->Error();
        elapsed += engine::Time::DeltaTime();
        // Checked ahead of the time limit, so an answer arriving in the very frame that crosses
        // the limit still counts.
        if (request->IsFinished() || !error.empty()) {
            break;
        }
        // The limit must be exceeded, not just reached: with frames of 0.5 s the twentieth brings
        // elapsed to 10.0 and waits on, and the twenty-first, at 10.5, gives up. At half game
        // speed that takes about 21 real seconds. The error text set here also ends the loop and
        // is not read from the request again.
        if (elapsed > kRequestLimitSeconds) {
            error = std::string(HttpLinkNames::kOverTime);
            // Nobody reads it any more; leaving it to run would keep a connection open for nothing.
            request->Abort();
        }
    }
    if (error.empty()) {
        Call("request", finish, true, request->Text());
        co_return;
    }
    engine::Log::Warning(std::string(HttpLinkNames::kRequestFailed) + error +
                         std::string(HttpLinkNames::kRequestFailedUrl) + url);
    if (failedDefaultInit) {
        Call("request", finish, false, error);
    }
}

engine::Routine HttpRequestManager::ServerTimeTask(std::string url, TimeCallBack finish) {
    // Stays empty on every path that yields no date, so the single call at the end reports success
    // and failure alike.
    std::optional<std::int64_t> serverTime;
    if (url.empty()) {
        co_await engine::NextFrame(); // answered in a later frame, like every other outcome
    } else {
        std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Head(url);
        request->SetTimeout(kHeadTimeoutSeconds);
        request->Send();
        // A named awaiter: g++ 12 destroys a lambda temporary inside a co_await expression twice.
        engine::WaitUntil finished{[request] { return request->IsFinished(); }};
        co_await finished;
        if (request->IsDone() && !request->IsNetworkError()) {
            if (auto date = request->ResponseHeader(std::string(HttpLinkNames::kDateHeader))) {
                serverTime = engine::ParseHttpDate(*date);
            }
        }
        if (serverTime) {
            engine::Log::Warning(std::string(HttpLinkNames::kRequestServerTime) +
                                 std::to_string(*serverTime));
        }
    }
    Call("server time", finish, serverTime);
}
