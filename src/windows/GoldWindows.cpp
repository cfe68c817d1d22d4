// The gold windows' start-up: the confirm-dialog port and the gold totals the save store refreshes.
#include "engine/core/Engine.h"
#include "shell/GameDataHooks.h"
#include "ui/GameServices.h"
#include "windows/Window_CW.h"
#include "windows/Window_Clinic.h"
#include "windows/Window_Common.h"
#include "windows/Window_AlreadyBuyTip.h"
#include "windows/Window_Store.h"

// Every gold total on screen follows the save store's gold.
void InstallGoldRefresh() {
    GameDataHooks::SetRefreshGold([] {
        if (auto* store = Window_Store::GetWindow()) {
            store->RefreshTotalGold();
        }
        if (auto& controls = GameServices::Get().controls; controls->Exists()) {
            controls->RefreshTotalGold();
        }
        if (Window_AlreadyBuyTip* tips = Window_AlreadyBuyTip::GetWindow()) {
            tips->RefreshTotalGold();
        }
        if (Window_Clinic* office = Window_Clinic::GetWindow()) {
            office->RefreshTotalGold();
        }
    });
}

namespace vellmark {

void ConnectGoldWindows() {
    static bool once = false;
    if (once) {
        return;
    }
    once = true;
    engine::Engine::AddInitializer([](engine::Engine&) {
        InstallConfirmDialog();
        InstallGoldRefresh();
    });
}

} // namespace vellmark
