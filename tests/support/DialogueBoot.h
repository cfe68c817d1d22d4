#pragma once
// The real start-up, headless, on the built bundles, up to the office hub, with the real dialogue and
// negotiation windows behind their ports and recording stand-ins for the other neighbours. Chapter 1's
// saves are open. Tables of fixture paragraphs and lines replace the shipped ones where a test gives them.
#include "engine/core/GameObject.h"
#include "engine/platform/NativeDialogs.h"
#include "engine/testing/Harness.h"
#include "shell/Config_ChatData.h"
#include "shell/Config_ChatTextData.h"
#include "shell/DataMgr.h"
#include "shell/GameDataManager.h"
#include "shell/GameManager.h"
#include "support/RecordingServices.h"
#include "ui/WindowManager.h"
#include "windows/DialoguePorts.h"
#include "windows/Window_Chat.h"
#include "windows/Window_Consciousness.h"
#include "windows/Window_Negotiate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

namespace dialoguetest {

inline const std::string kRegion = "GameManager/UIRoot(Clone)/Region/";
inline const std::string kChat = kRegion + "WindowChat/Window_Chat(Clone)/";
inline const std::string kNegotiate = kRegion + "WindowNegotiate/Window_Negotiate(Clone)/";
inline const std::string kGauge = kRegion + "WindowMid/Window_Consciousness(Clone)/";

inline engine::testing::HarnessOptions BootOptions(const std::string& language = "en") {
    engine::testing::HarnessOptions o;
    o.assetsDir = VK_BUILD_ASSETS;
    o.resourcesDir = std::string(VK_SOURCE_DIR) + "/assets/resources";
    o.language = language;
    return o;
}

class DialogueBoot {
public:
    explicit DialogueBoot(const std::string& language = "en") {
        h = std::make_unique<engine::testing::Harness>(BootOptions(language));
        fake = std::make_unique<testsupport::RecordingServices>();
        InstallDialoguePorts();
        GameManager::CreateGame();
        h->StepSeconds(1);
        // A first start in some regions asks for consent first.
        for (const auto& dialog : engine::NativeDialogs::Get().Open()) {
            engine::NativeDialogs::Get().Press(dialog.id, 1);
        }
        h->StepSeconds(5.5);
        GameDataManager::SetLastMission(1);
        GameDataManager::GetMissionDatas(1);
    }

    // Replaces the paragraph and line tables; false (with a test failure) when a fixture is broken.
    bool UseTables(std::string_view paragraphs, std::string_view lines) {
        auto chat = Config_ChatData::FromText(paragraphs, "fixture ChatData");
        auto texts = Config_ChatTextData::FromText(lines, "fixture ChatTexts");
        EXPECT_TRUE(chat && texts);
        if (!chat || !texts) {
            return false;
        }
        GameDataManager::SetConfigChatData(std::move(chat));
        GameDataManager::SetConfigChatText(std::move(texts));
        return true;
    }

    // Both tutorial stages marked done (the skip button and buying need them).
    static void FinishTutorial() {
        DataMgr::SaveDoGame(std::string(GameDataManager::NoviceGuide));
        DataMgr::SaveDoGame(std::string(GameDataManager::NoviceGuide2));
    }

    // A tap on the dialogue's text (the first line shows one frame after a start).
    void TapChat() { h->Tap(kChat + "TapArea"); }
    void TapNegotiation() { h->Tap(kNegotiate + "TapArea"); }
    // Taps until the window shows its answers (at most `taps`), finishing typing on the way.
    void TapChatTo(int taps) {
        for (int i = 0; i < taps; ++i) {
            TapChat();
        }
    }

    [[nodiscard]] bool Saved(const std::string& key) const { return DataMgr::IsDo(key); }

    std::unique_ptr<engine::testing::Harness> h;
    std::unique_ptr<testsupport::RecordingServices> fake;
};

} // namespace dialoguetest
