/*
 * Collects presses as a string of trigger indexes and compares it with the answer once it is long
 * enough. A wrong string is cleared and all triggers flash black, with their raycasts off until
 * their own flash ends. m_Flashing counts the running flashes; it guards the remembered colours
 * and tells OnDestroy whether there is anything to restore.
 */
#include "puzzles/LockClickBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "puzzles/LockParts.h"
#include "puzzles/PuzzleNames.h"

namespace {

constexpr float kFlashSeconds = 0.1f;
// Must stay even: with Yoyo, each odd loop runs to black and each even one back, so four loops end
// on the starting colour after 0.4 s. EndFlash relies on this and sets no colour.
constexpr int kFlashLoops = 4;

} // namespace

void LockClickBase::Reflect(engine::TypeBuilder<LockClickBase>& t) {
    t.Base<LockBase>();
    t.Field("m_Key", &LockClickBase::m_Key);
}

void LockClickBase::Btn_TriggerClick(int index) {
    LockBase::Btn_TriggerClick(index);
    m_MyKey += std::to_string(index);
    // The length is in characters. With answer "021", presses 0 and 2 give "02" and wait; 1
    // completes "021" and opens. Presses 0, 1, 2 give "012", which is cleared and flashed.
    if (m_MyKey.size() < m_Key.size()) {
        return;
    }
    if (m_MyKey == m_Key) {
        LockOpen();
        return;
    }
    m_MyKey.clear();
    FlashTriggers();
}

void LockClickBase::FlashTriggers() {
    // Colours are taken only when no flash is running, or a half-black tint would be remembered as
    // the original. Missing triggers get a placeholder so that both lists keep the same indexes.
    if (m_Flashing == 0) {
        m_FlashFrom.clear();
        for (const auto& trigger : m_Triggers) {
            m_FlashFrom.push_back(trigger ? trigger->GetColor() : engine::Color{});
        }
    }
    for (size_t i = 0; i < m_Triggers.size(); ++i) {
        engine::Image* trigger = m_Triggers[i].Get();
        if (!trigger) {
            continue;
        }
        trigger->SetRaycastTarget(false);
        engine::Color black = PuzzleNames::kTintBlack;
        // Keeps the trigger's own alpha, so a transparent trigger does not become visible during
        // the flash.
        black.a = trigger->GetColor().a;
        // Bound to this lock: the flash dies with it (OnDestroy puts the triggers back) and never writes
        // to a trigger that has gone.
        engine::Ref<engine::Image> image(trigger);
        ++m_Flashing;
        engine::To([image] { return image ? image->GetColor() : engine::Color{}; },
                   [image](engine::Color c) {
                       if (image) {
                           image->SetColor(c);
                       }
                   },
                   black, kFlashSeconds)
            .SetLoops(kFlashLoops, engine::LoopType::Yoyo)
            .SetTarget(GetGameObject())
            .OnComplete([this, i] { EndFlash(i); });
    }
}

void LockClickBase::EndFlash(size_t i) {
    // Counts down even if the trigger has gone, so the count still returns to 0.
    --m_Flashing;
    if (engine::Image* trigger = lockparts::At(m_Triggers, i)) {
        trigger->SetRaycastTarget(true);
    }
}

void LockClickBase::OnDestroy() {
    if (m_Flashing > 0) {
        for (size_t i = 0; i < m_Triggers.size() && i < m_FlashFrom.size(); ++i) {
            if (engine::Image* trigger = m_Triggers[i].Get()) {
                trigger->SetColor(m_FlashFrom[i]);
                trigger->SetRaycastTarget(true);
            }
        }
    }
    LockBase::OnDestroy();
}
