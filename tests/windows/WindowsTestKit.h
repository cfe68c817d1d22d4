#pragma once
// What the window tests share: a confirm dialog that keeps its offers for the test to press, the
// controls connected on a started root canvas, and the windows' paths.
#include "shell/GameDataHooks.h"
#include "ui/GameServices.h"
#include "windows/Window_Common.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace windowstest {

struct ConfirmCalls {
    int goldShort = 0;
    std::vector<int> adOffers;
    std::vector<std::function<void()>> yes; // the gold-short dialogs' OK actions, oldest first

    // Presses OK on every waiting gold-short dialog.
    void PressYes() {
        auto pending = std::move(yes);
        yes.clear();
        for (auto& action : pending) {
            if (action) {
                action();
            }
        }
    }
};

class RecordingConfirm final : public IConfirmDialog {
public:
    explicit RecordingConfirm(ConfirmCalls& calls) : m_calls(calls) {}
    void ShowGoldNotEnough(std::function<void()> yesCall) override {
        ++m_calls.goldShort;
        m_calls.yes.push_back(std::move(yesCall));
    }
    void BuyClueConfirm(int, std::function<void()>) override {}
    void ShowGuidBreak(std::function<void()>) override {}
    void ShowADConfirm(int num) override { m_calls.adOffers.push_back(num); }

private:
    ConfirmCalls& m_calls;
};

// The root canvas's start-up empties the save store's hooks: connect the controls again after it, as
// the engine start does in a real run, with the recording confirm dialog.
inline void ConnectWindows(ConfirmCalls& calls) {
    InstallInSceneControls();
    GameServices::Get().confirm = std::make_unique<RecordingConfirm>(calls);
}

inline const std::string kStar = "UIRoot(Clone)/Region/WindowStar/";
inline const std::string kMid = "UIRoot(Clone)/Region/WindowMid/";
inline const std::string kCommon = kStar + "Window_Common(Clone)/";
inline const std::string kTips = kMid + "Window_AlreadyBuyTip(Clone)/";
inline const std::string kGamesPlayed = kMid + "Window_GamesPlayed(Clone)/";

} // namespace windowstest
