/*
 * Passes events raised by animation clips on to game code: the end callback and trigger, the shake
 * and the sounds. AnimBase starts its clip itself, while AnimatorBase only stores the callback and
 * relies on AnimEnd being called later. Both look up a player on their own object in Awake if none
 * was set.
 */
#include "ui/AnimBase.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "shell/SoundManager.h"
#include "ui/UIRoot.h"

void AnimEventReceiver::AnimEnd() {
    // Since the callback is kept, a looping clip runs it at each end event; a caller that wants
    // one run must guard itself, as AnimClipComponent does.
    if (m_callback) {
        auto callback = m_callback; // it stays stored; a copy survives a replacement from inside
        callback();
    }
    m_CompleteCall.Invoke();
}

void AnimEventReceiver::DoShake() {
    if (UIRoot* root = UIRoot::Instance.Get()) {
        root->DoShake(kShakeTimes);
    }
}

void AnimEventReceiver::PlaySound(std::string name) {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayEffect(name);
    }
}

void AnimEventReceiver::PlayEffectNoSuccession(std::string name) {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayEffectNoSuccession(name);
    }
}

void AnimBase::Reflect(engine::TypeBuilder<AnimBase>& t) {
    t.Field("m_anim", &AnimBase::m_anim);
    ReflectEvents(t);
    t.Method("Play", &AnimBase::Play);
}

void AnimBase::Awake() {
    if (!m_anim) {
        m_anim.Reset(GetComponent<engine::Animation>());
    }
}

void AnimBase::PlayAnim(CallBack callback) {
    // Stored before playing, so an end event can't meet the previous callback.
    m_callback = std::move(callback);
    Play();
}

void AnimBase::Play() {
    if (engine::Animation* anim = m_anim.Get()) {
        anim->Play();
    }
}

bool AnimBase::IsClipPlaying() const {
    engine::Animation* anim = m_anim.Get();
    // A disabled or inactive player counts as stopped, which lets AnimClipComponent end its wait.
    return anim && anim->IsActiveAndEnabled() && anim->IsPlaying();
}

void AnimatorBase::Reflect(engine::TypeBuilder<AnimatorBase>& t) {
    t.Field("m_anim", &AnimatorBase::m_anim);
    t.Field("m_PlayCall", &AnimatorBase::m_PlayCall);
    ReflectEvents(t);
    t.Method("AnimatormPlayCallback", &AnimatorBase::AnimatormPlayCallback);
}

void AnimatorBase::Awake() {
    if (!m_anim) {
        m_anim.Reset(GetComponent<engine::Animator>());
    }
}

void AnimatorBase::PlayAnim(CallBack callback) {
    m_callback = std::move(callback);
}

void AnimatorBase::AnimatormPlayCallback(int index) {
    if (index >= 0 && static_cast<size_t>(index) < m_PlayCall.size()) {
        m_PlayCall[static_cast<size_t>(index)].Invoke();
    }
}
