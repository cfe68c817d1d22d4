/*
 * Connects the dialogue interfaces in GameServices to the actual windows, so callers can start a
 * dialogue without knowing the window classes. Each adapter is stateless and forwards to static
 * functions of its window. ConnectDialoguePorts registers the installation, which then runs when
 * the engine starts.
 */
#include "windows/DialoguePorts.h"

#include "engine/core/Engine.h"
#include "ui/GameServices.h"
#include "windows/Window_Chat.h"
#include "windows/Window_Negotiate.h"

namespace {

class ChatPort final : public IChatWindow {
public:
    bool StartChat(const std::string& paragraphId, EndCallBack finished, bool isSave, bool isPureText) override {
        // The returned window is reduced to a yes or no: null means that no dialogue was started.
        return Window_Chat::StartChat(paragraphId, std::move(finished), isSave, isPureText) != nullptr;
    }
    bool StartChat1(const std::string& paragraphId, std::function<void()> finished, bool isSave,
                    bool isPureText) override {
        return Window_Chat::StartChat1(paragraphId, std::move(finished), isSave, isPureText) != nullptr;
    }
    bool StartChatNoSave(const std::string& paragraphId, EndCallBack finished, bool isPureText) override {
        return Window_Chat::StartChatNoSave(paragraphId, std::move(finished), isPureText) != nullptr;
    }
    void ChatClose() override {
        // Without a window there is nothing to close, and the call does nothing.
        if (Window_Chat* window = Window_Chat::GetWindow()) {
            window->ChatClose();
        }
    }
};

class NegotiationPort final : public INegotiation {
public:
    bool StartChat(const std::string& paragraphId, IChatWindow::EndCallBack finished, bool isSave) override {
        return Window_Negotiate::StartChat(paragraphId, std::move(finished), isSave) != nullptr;
    }
};

} // namespace

// Each run overwrites both ports with new adapters, so a pointer to an old one must not be kept
// across engine starts.
void InstallDialoguePorts() {
    GameServices& services = GameServices::Get();
    services.chat = std::make_unique<ChatPort>();
    services.negotiation = std::make_unique<NegotiationPort>();
}

void ConnectDialoguePorts() {
    static bool connected = false;
    // Without the flag, a second call would register a second initializer and install everything
    // twice per start.
    if (!connected) {
        connected = true;
        engine::Engine::AddInitializer([](engine::Engine&) { InstallDialoguePorts(); });
    }
}
