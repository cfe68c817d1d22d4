#include "story/ComponentSkip.h"

#include "engine/core/Reflection.h"
#include "puzzles/LockBase.h"
#include "shell/DataMgr.h"
#include "story/SkipManager.h"
#include "ui/GameServices.h"
#include "ui/UIRoot.h"

void ComponentSkip::Reflect(engine::TypeBuilder<ComponentSkip>& t) {
    t.Base<PuzzleButtonBase>();
    t.Field("m_Num", &ComponentSkip::m_Num);
    t.Field("isPop", &ComponentSkip::isPop);
    t.Method("ShowSkip", &ComponentSkip::ShowSkip);
}

void ComponentSkip::ShowSkip() {
    if (m_Lock) {
        SkipManager* skips = SkipManager::Instance();
        m_Num = skips ? skips->GetSkipInfoByNameForGold(m_Lock->m_OpreationName) : 1;
    }
    Begin();
}

void ComponentSkip::OnEnable() {
    ShowSkip();
}

void ComponentSkip::OnDisable() {
    HideButton();
}

void ComponentSkip::ShowButton() {
    if (isPop) {
        if (UIRoot* root = UIRoot::Instance.Get()) {
            root->ShowSkipBtn(m_Num, SkipCallBack());
        }
        return;
    }
    GameServices::Get().controls->ShowSkipBtn(m_Num, SkipCallBack());
}

void ComponentSkip::HideButton() {
    if (isPop) {
        if (UIRoot* root = UIRoot::Instance.Get()) {
            root->HideSkipBtn();
        }
        return;
    }
    IInSceneControls& controls = *GameServices::Get().controls;
    if (controls.Exists()) {
        controls.HideSkipBtn();
    }
}

std::function<bool()> ComponentSkip::SkipCallBack() {
    // While the puzzle's own opening key is not done, SkipOpen neither marks the skip nor opens, so the
    // player is not charged for a lock that stays shut.
    return [lock = engine::Ref<LockBase>(m_Lock), self = engine::Ref<ComponentSkip>(this)] {
        LockBase* target = lock.Get();
        // Paid for only when it opened the lock: the lock's own key is done now.
        if (!target || !target->SkipOpen() || !DataMgr::IsDo(target->m_OpreationName)) {
            return false;
        }
        if (ComponentSkip* skip = self.Get()) {
            skip->HideButton();
        }
        return true;
    };
}
