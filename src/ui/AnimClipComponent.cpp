#include "ui/AnimClipComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "ui/AnimBase.h"

void AnimClipComponent::Reflect(engine::TypeBuilder<AnimClipComponent>& t) {
    t.Base<GameBase>();
    t.Field("m_Anim", &AnimClipComponent::m_Anim);
}

void AnimClipComponent::PlayAnim(std::function<void()> callback) {
    m_gate.Close();
    m_callback = std::move(callback);
    m_waiting = true;
    AnimBase* anim = m_Anim.Get();
    if (!anim) {
        engine::Log::Warning("AnimClipComponent on " + gameObject().Path() +
                             " has no m_Anim; it ends at once");
        Finish();
        return;
    }
    // The clip's end event may come again later (a replay of the clip by someone else, a looping clip):
    // the play ends once.
    engine::Ref<AnimClipComponent> self(this);
    anim->PlayAnim([self] {
        if (AnimClipComponent* me = self.Get(); me && me->m_waiting) {
            me->Finish();
        }
    });
    if (m_waiting && !anim->IsClipPlaying()) {
        engine::Log::Warning("AnimClipComponent on " + gameObject().Path() +
                             ": its AnimBase plays no clip; it ends at once");
        Finish();
    }
}

void AnimClipComponent::Update() {
    if (!m_waiting) {
        return;
    }
    AnimBase* anim = m_Anim.Get();
    if (!anim || !anim->IsClipPlaying()) {
        engine::Log::Warning("AnimClipComponent on " + gameObject().Path() +
                             ": the clip stopped without its end event; the play ends here");
        Finish();
    }
}

void AnimClipComponent::Finish() {
    m_waiting = false;
    m_gate.Open();
    if (m_callback) {
        auto callback = std::move(m_callback);
        m_callback = nullptr;
        callback();
    }
}

void AnimClipComponent::OnDisable() {
    // The clip's end still continues the operation's chain when it comes; only the gate opens now.
    m_gate.Release();
}

void AnimClipComponent::OnDestroy() {
    m_gate.Release();
    m_waiting = false;
    m_callback = nullptr;
}
