// The gold windows' start-up: the confirm-dialog port and the gold totals the save store refreshes.
#include "engine/core/Engine.h"
#include "shell/GameDataHooks.h"
#include "ui/GameServices.h"
#include "windows/Window_CW.h"
#include "windows/Window_AlreadyBuyTip.h"
#include "windows/Window_Store.h"

namespace vellmark {

void ConnectGoldWindows() {
    static bool once = false;
    if (once) {
        return;
    }
    once = true;
    engine::Engine::AddInitializer([](engine::Engine&) {
        InstallConfirmDialog();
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
        });
    });
}

} // namespace vellmark
