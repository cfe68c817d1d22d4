#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/net/WebRequest.h"
#include "sdk/HttpRequest.h"

#include <deque>
#include <map>
#include <memory>
#include <string>

namespace Z_SDK {

// One download: a URL fetched into a file, with its progress.
class DownModel {
public:
    DownModel(std::string url, std::string savePath, HttpRequest::Callback callback);

    // The download as a routine of its DownRequest; the callback hears the outcome.
    engine::Routine StartDown();
    [[nodiscard]] float GetProcess() const { return process; }
    // Abandons a running download (nothing is written) and clears the fields.
    void StopDown();
    [[nodiscard]] bool IsFinished() const { return m_Finished; }

    std::shared_ptr<engine::WebRequest> request;
    std::string url;
    std::string savePath;
    float process = 0;

private:
    HttpRequest::Callback m_Callback;
    bool m_Finished = false;
};

// The SDK's file downloader: a component on its own persistent object "[ZSDK_DownRequest]". Downloads
// run one at a time in the order they were asked for; each writes through a temporary file that
// replaces the target only when the whole body arrived.
class DownRequest : public engine::Component {
public:
    [[nodiscard]] static DownRequest* Instance();

    // A second call for a URL already registered is ignored, whatever its path.
    void Down(const std::string& URL, const std::string& savePath, HttpRequest::Callback callback);
    // Starts the next waiting download when none runs.
    void NextDown();
    // Progress of the current (or last) download; 0 before the first.
    [[nodiscard]] float GetProcess() const;

    std::map<std::string, std::shared_ptr<DownModel>> dic;
    std::shared_ptr<DownModel> nowDowning;

private:
    engine::Routine RunThenNext(std::shared_ptr<DownModel> model);
    std::deque<std::shared_ptr<DownModel>> m_Waiting;
};

} // namespace Z_SDK
