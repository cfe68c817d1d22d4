#pragma once
#include "engine/core/Engine.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The channel publisher's native side on this desktop build: the activity's message method and its two
// queries. It records every outbound message and answers as the publisher would: a login request is
// answered with a finished start-up and a logged-in player, and a rewarded video plays on the desktop
// ad stand-in as network "A_QRV", whose result comes back as the publisher's inbound result message.
// Readiness follows the stand-in's readiness of "A_QRV" unless set here. One instance per engine.
class QelPublisherStandIn final : public engine::EngineService {
public:
    struct Message {
        int type;
        std::string text;
    };

    QelPublisherStandIn();
    [[nodiscard]] static QelPublisherStandIn& Get();

    // The activity's side.
    void SendMessage(int type, const std::string& text);
    [[nodiscard]] bool GetVideoFlag();
    [[nodiscard]] bool IsSupportExit();

    // Tests and the developer.
    // Off: a login request gets no answer (the player stays logged out).
    void SetAutoLogin(bool on) { m_autoLogin = on; }
    void SetVideoFlag(std::optional<bool> ready) { m_videoFlag = ready; }
    void SetSupportExit(bool on) { m_supportExit = on; }
    [[nodiscard]] const std::vector<Message>& Sent() const { return m_sent; }
    [[nodiscard]] int SentCount(int type) const;
    [[nodiscard]] int QueryCount(std::string_view query) const;
    // Sends an inbound message as the native side does (delivered at the next frame).
    static void Reply(int type, const std::string& msg);

private:
    std::vector<Message> m_sent;
    std::vector<std::string> m_queries;
    std::optional<bool> m_videoFlag;
    bool m_autoLogin = true;
    bool m_supportExit = false;
};
