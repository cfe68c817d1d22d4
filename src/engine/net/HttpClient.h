#pragma once
#include "engine/core/Engine.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class WebRequest;

// Runs every WebRequest of an engine on one libcurl multi handle, advanced once per frame from the Late
// phase on the main thread: no request ever blocks a frame and no callback runs off the main thread.
// Destroying the engine aborts what still runs.
class HttpClient : public EngineService {
public:
    HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;
    ~HttpClient() override;

    // One non-blocking step of every running transfer; finished ones get their outcome.
    void Poll();
    [[nodiscard]] size_t RunningCount() const { return m_running.size(); }

private:
    friend class WebRequest;
    bool Start(const std::shared_ptr<WebRequest>& request, std::string& error);
    void Remove(WebRequest* request);

    void* m_multi = nullptr; // CURLM*
    std::vector<std::shared_ptr<WebRequest>> m_running;
    int m_hook = 0;
};

} // namespace engine
