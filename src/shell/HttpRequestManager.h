#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {
template <typename T>
class TypeBuilder;
}

// The game's own HTTP requests (the SDK has its own): a plain text GET limited to 10 s of game time, and
// a HEAD whose "Date" header gives the server's clock. Each request is a routine on the manager, which
// lives on its own persistent object "HttpRequestManager"; nothing is queued, cached or retried.
//
//     HttpRequestManager::Instance()->GetServerTime(url, [](std::optional<std::int64_t> t) {
//         if (t) { /* Unix seconds of the server's clock */ }
//     });
class HttpRequestManager : public engine::Component {
public:
    // Success with the body, or (only when asked for) failure with the error text.
    using TextCallBack = std::function<void(bool succeeded, const std::string& text)>;
    // The server's clock in Unix seconds; empty when it could not be had.
    using TimeCallBack = std::function<void(std::optional<std::int64_t> unixSeconds)>;

    // Counted in scaled game time, so a slowed game waits longer.
    static constexpr float kRequestLimitSeconds = 10.f;
    // The HTTP client's own limit, in real seconds.
    static constexpr double kHeadTimeoutSeconds = 10.0;

    static void Reflect(engine::TypeBuilder<HttpRequestManager>& t);

    // The manager, made on first use; null (with a warning) when no scene is running.
    static HttpRequestManager* Instance();

    // GET of URL. An answer calls FinishCallBack(true, body). A failure (network, an error status, or
    // no answer within the limit: "OverTime!", and the request is cancelled) is logged, and reaches
    // FinishCallBack as (false, error text) only when FailedDefaultInit is set. FailedRequest is unused.
    void Request(const std::string& URL, TextCallBack FinishCallBack, bool FailedDefaultInit,
                 bool FailedRequest);

    // HEAD of url, reporting its "Date" header in a later frame. An empty address, a network failure, a
    // missing header or one that is no date all give an empty answer; an answer of any status counts,
    // since its date is still the server's clock.
    void GetServerTime(const std::string& url, TimeCallBack FinishCallBack);

protected:
    void Awake() override;

private:
    engine::Routine RequestTask(std::string url, TextCallBack finish, bool failedDefaultInit);
    engine::Routine ServerTimeTask(std::string url, TimeCallBack finish);

    static inline engine::Ref<HttpRequestManager> s_Instance;
    static inline bool s_Making = false;
};
