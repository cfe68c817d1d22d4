/*
 * Fetches files one at a time as engine routines. Down registers a model under its URL and queues
 * it, NextDown starts the front of the queue when nothing is running, and RunThenNext calls
 * NextDown again once that download has ended, which keeps the queue moving.
 */
#include "sdk/DownRequest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "sdk/NetSettings.h"
#include "sdk/SdkNetNames.h"

namespace Z_SDK {

DownModel::DownModel(std::string URL, std::string path, HttpRequest::Callback callback)
    : url(std::move(URL)), savePath(std::move(path)), m_Callback(std::move(callback)) {}

engine::Routine DownModel::StartDown() {
    // The local pointer keeps the request alive for the loop and the callback, even when StopDown
    // resets the member in between.
    auto r = engine::WebRequest::Get(url);
    r->SetSaveToFile(savePath);
    r->SetStallTimeout(NetSettings::Current().m_DownloadStallSeconds);
    request = r;
    r->Send();
    while (!r->IsFinished()) {
        process = r->DownloadProgress();
        co_await engine::NextFrame();
    }
    const bool success = r->IsDone() && r->Error().empty();
    if (success) {
        process = 1;
    }
    request.reset();
    // Set before the callback runs, so a Down call made inside it sees this download as finished
    // and can start the next one at once.
    m_Finished = true;
    if (m_Callback) {
        m_Callback(success, r.get());
    }
}

void DownModel::StopDown() {
    if (request) {
        request->Abort();
    }
    request.reset();
    url.clear();
    savePath.clear();
    process = 0;
}

DownRequest* DownRequest::Instance() {
    static engine::Ref<DownRequest> instance;
    if (!instance) {
        if (!engine::Scene::HasCurrent()) {
            engine::Log::Error("DownRequest: no scene to put it in; the request is dropped");
            return nullptr;
        }
        engine::GameObject* go = engine::GameObject::Create(std::string(NetNames::kDownRequestObject));
        go->SetPersistent(true);
        instance = go->AddComponent<DownRequest>();
    }
    return instance.Get();
}

void DownRequest::Down(const std::string& URL, const std::string& savePath, HttpRequest::Callback callback) {
    if (dic.count(URL) != 0) {
        return;
    }
    auto model = std::make_shared<DownModel>(URL, savePath, std::move(callback));
    dic[URL] = model;
    m_Waiting.push_back(std::move(model));
    NextDown();
}

void DownRequest::NextDown() {
    if ((nowDowning && !nowDowning->IsFinished()) || m_Waiting.empty()) {
        return;
    }
    nowDowning = m_Waiting.front();
    m_Waiting.pop_front();
    StartRoutine(RunThenNext(nowDowning));
}

// Takes the shared pointer by value, so the routine itself holds the model while it is suspended.
engine::Routine DownRequest::RunThenNext(std::shared_ptr<DownModel> model) {
    co_await model->StartDown();
    // Does nothing if the callback has already started another download, because nowDowning is
    // then unfinished.
    NextDown();
}

float DownRequest::GetProcess() const {
    return nowDowning ? nowDowning->GetProcess() : 0.f;
}

} // namespace Z_SDK
