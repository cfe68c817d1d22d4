/*
 * Runs web requests as routines on one persistent scene object and hands the outcome to a
 * callback. Request and Get go through StartRecorded, which keeps one routine per URL in dic, so a
 * new call replaces the one still running for that URL. Post calls are not recorded and may run
 * side by side. A sending task sends, waits for the end and then calls back, and a token tells a
 * recorded task whether the entry under its URL is still its own.
 */
#include "sdk/HttpRequest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "sdk/Log.h"
#include "sdk/NetSettings.h"
#include "sdk/SdkNetNames.h"

namespace Z_SDK {
namespace {

// Aborts the request when the routine that owns it is stopped or destroyed before it ended.
struct AbortUnlessFinished {
    std::shared_ptr<engine::WebRequest> request;
    // Runs at the normal end of a routine too, where the finished request is left alone.
    ~AbortUnlessFinished() {
        if (request && !request->IsFinished()) {
            request->Abort();
        }
    }
};

// The lambda holds its own shared pointer, so the request stays alive while it is polled.
engine::WaitUntil Finished(const std::shared_ptr<engine::WebRequest>& r) {
    return engine::WaitUntil{[r] { return r->IsFinished(); }};
}

} // namespace

// Makes the object on first use. Without a current scene it returns null and stores nothing, so
// callers must test the result, and a later call can still succeed.
HttpRequest* HttpRequest::Instance() {
    static engine::Ref<HttpRequest> instance;
    if (!instance) {
        if (!engine::Scene::HasCurrent()) {
            engine::Log::Error("HttpRequest: no scene to put it in; the request is dropped");
            return nullptr;
        }
        engine::GameObject* go = engine::GameObject::Create(std::string(NetNames::kHttpRequestObject));
        go->SetPersistent(true);
        instance = go->AddComponent<HttpRequest>();
    }
    return instance.Get();
}

void HttpRequest::StartRecorded(const std::string& url,
                                engine::Routine (HttpRequest::*task)(std::string, Callback, double,
                                                                     std::uint64_t),
                                Callback callback, double timeoutSeconds) {
    if (auto it = dic.find(url); it != dic.end()) {
        StopRoutine(it->second.routine); // its callback never runs
        dic.erase(it);
    }
    std::uint64_t token = m_nextToken++;
    // Recorded before the task starts: a task that ends at once must find its own entry.
    dic[url] = Entry{{}, token};
    engine::RoutineHandle h = StartRoutine((this->*task)(url, std::move(callback), timeoutSeconds, token));
    // The task may already have ended and removed its entry, or its callback may have asked for
    // the same URL again. If this call holds token 5 and the callback recorded 6, the entry
    // belongs to 6 and must not receive this handle.
    if (auto it = dic.find(url); it != dic.end() && it->second.token == token) {
        it->second.routine = h;
    }
}

// Erases the entry only while it carries the caller's token, so a task cannot remove the record of
// its successor.
bool HttpRequest::ReleaseEntry(const std::string& url, std::uint64_t token) {
    auto it = dic.find(url);
    if (it == dic.end() || it->second.token != token) {
        return false;
    }
    dic.erase(it);
    return true;
}

void HttpRequest::Request(const std::string& url, Callback callback, double timeoutSeconds) {
    StartRecorded(url, &HttpRequest::RequestTask, std::move(callback), timeoutSeconds);
}

void HttpRequest::Get(const std::string& url, Callback callback) {
    StartRecorded(url, &HttpRequest::GetTask, std::move(callback),
                  NetSettings::Current().m_RequestTimeoutSeconds);
}

// A null form is reported through the callback as well, from a routine that first waits a frame.
void HttpRequest::Post(const std::string& url, const Form* form, Callback callback) {
    if (!form) {
        StartRoutine(MissingDataTask(std::move(callback)));
        return;
    }
    StartRoutine(PlainPostTask(engine::WebRequest::PostForm(url, *form), std::move(callback)));
}

void HttpRequest::Post(const std::string& url, const std::vector<std::uint8_t>& postData, Callback callback) {
    StartRoutine(JsonPostTask(url, postData, std::move(callback)));
}

// The bytes are copied into the request here, so postData need only live for this call. Null means
// missing data, while an empty vector is sent as an empty body.
void HttpRequest::Post(const std::string& url, const std::vector<std::uint8_t>* postData,
                       const Headers& headers, Callback callback) {
    if (!postData) {
        StartRoutine(MissingDataTask(std::move(callback)));
        return;
    }
    auto request = engine::WebRequest::Post(url, std::string(postData->begin(), postData->end()), "");
    for (const auto& [name, value] : headers) {
        request->SetHeader(name, value);
    }
    StartRoutine(PlainPostTask(std::move(request), std::move(callback)));
}

// The url and callback are taken by value because the routine outlives the call that started it;
// references could dangle after the first co_await.
engine::Routine HttpRequest::RequestTask(std::string url, Callback callback, double timeoutSeconds,
                                         std::uint64_t token) {
    auto request = engine::WebRequest::Get(url);
    request->SetHeader("User-Agent", std::string(NetNames::kBrowserUserAgent));
    request->SetTimeout(timeoutSeconds);
    AbortUnlessFinished guard{request};
    request->Send();
    co_await Finished(request);
    // Must come before the callback: if that asks for the same URL again, StartRecorded would find
    // this entry and stop the very routine that is running the callback.
    ReleaseEntry(url, token);
    // Ending without being done (an abort from elsewhere) is a failure too, so the caller always hears.
    const bool success = request->IsDone() && request->Error().empty();
    if (callback) {
        // The request is passed on failure too, where GetTask passes null. The pointer is lent:
        // this routine gives up its share when it ends, so a callback should copy what it needs.
        callback(success, request.get());
    }
}

engine::Routine HttpRequest::GetTask(std::string url, Callback callback, double timeoutSeconds,
                                     std::uint64_t token) {
    auto request = engine::WebRequest::Get(url);
    request->SetTimeout(timeoutSeconds);
    AbortUnlessFinished guard{request};
    request->Send();
    co_await Finished(request);
    ReleaseEntry(url, token);
    // Finished does not mean successful: a request can end by an abort without being done, so both
    // tests are needed.
    if (!request->IsDone() || !request->Error().empty()) {
        Log::i(request->Error());
        if (callback) {
            callback(false, nullptr);
        }
        co_return;
    }
    if (callback) {
        callback(true, request.get());
    }
}

// Holds its own copy of the body, sets the configured timeout itself and, unlike PlainPostTask,
// gives the callback null on failure.
engine::Routine HttpRequest::JsonPostTask(std::string url, std::vector<std::uint8_t> body,
                                          Callback callback) {
    auto request = engine::WebRequest::Post(url, std::string(body.begin(), body.end()),
                                            std::string(NetNames::kJsonContentType));
    request->SetTimeout(NetSettings::Current().m_RequestTimeoutSeconds);
    AbortUnlessFinished guard{request};
    request->Send();
    co_await Finished(request);
    if (!request->IsDone() || !request->Error().empty()) {
        Log::i(request->Error());
        if (callback) {
            callback(false, nullptr);
        }
        co_return;
    }
    if (callback) {
        callback(true, request.get());
    }
}

// The common end of the form and header posts. It sends the request as it was prepared, so headers
// must be set before it starts.
engine::Routine HttpRequest::PlainPostTask(std::shared_ptr<engine::WebRequest> request, Callback callback) {
    AbortUnlessFinished guard{request};
    request->Send();
    co_await Finished(request);
    const bool success = request->IsDone() && request->Error().empty();
    if (callback) {
        callback(success, request.get());
    }
}

// The wait makes the callback run after Post has returned, so callers see the same order as with a
// request that was sent.
engine::Routine HttpRequest::MissingDataTask(Callback callback) {
    co_await engine::NextFrame();
    if (callback) {
        callback(false, nullptr);
    }
}

} // namespace Z_SDK
