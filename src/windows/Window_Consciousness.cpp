/*
 * Plays a timed score show: a queue of values feeds one reusable sequence, whose callbacks start
 * short tweens. The dissolve and the count only change m_Effect and m_AddScore, and Update carries
 * these to the material and, while counting, to the text. The value on show stays at the front of
 * the queue until ShowEnded or a tap removes it, then the sequence restarts for the next. Init has
 * to run before any show, since it builds the sequence.
 */
#include "windows/Window_Consciousness.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/render/ImageEffects.h"
#include "engine/render/Material.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/SoundManager.h"
#include "ui/WindowManager.h"
#include "windows/DialogueLines.h"
#include "windows/DialogueNames.h"

void Window_Consciousness::Reflect(engine::TypeBuilder<Window_Consciousness>& t) {
    t.Base<WindowBase>();
    t.Field("m_ConsciousnessImage", &Window_Consciousness::m_ConsciousnessImage);
    t.Field("m_ConsciousnessText", &Window_Consciousness::m_ConsciousnessText);
    t.Field("m_ArrowTrans", &Window_Consciousness::m_ArrowTrans);
    t.Field("m_Color", &Window_Consciousness::m_Color);
    t.Field("m_bg", &Window_Consciousness::m_bg);
    t.Method("SetConsciousness", &Window_Consciousness::SetConsciousness);
    t.Method("ShowConsciousness", &Window_Consciousness::ShowConsciousness);
    t.Method("Btn_Consciousness", &Window_Consciousness::Btn_Consciousness);
    t.Method("CloseAll", &Window_Consciousness::CloseAll);
}

Window_Consciousness* Window_Consciousness::GetWindow() {
    return DialogueLines::ExistingWindow<Window_Consciousness>(WindowName::Window_Consciousness);
}

Window_Consciousness* Window_Consciousness::OpenWindow() {
    return DialogueLines::OpenedWindow<Window_Consciousness>(WindowName::Window_Consciousness);
}

void Window_Consciousness::Init(WindowName Name) {
    WindowBase::Init(Name);
    BuildSequence();
    if (engine::Image* arrow = m_ArrowTrans.Get()) {
        if (engine::RectTransform* rt = arrow->rectTransform()) {
            engine::Ref<engine::RectTransform> arrowRef(rt);
            m_ArrowTween = engine::MoveAnchoredY(*rt, -36, 0.5f);
            // Auto-kill is off because each show restarts this move. Its end starts the endless
            // bob from -36 to -40 only if there is none yet, so repeated shows do not stack loops.
            m_ArrowTween.SetAutoKill(false).SetTarget(this).OnComplete([this, arrowRef] {
                if (m_ArrowBob.Core() || !arrowRef) {
                    return;
                }
                m_ArrowBob = engine::MoveAnchoredY(*arrowRef, -40, 0.5f);
                m_ArrowBob.SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo).SetTarget(this);
            });
        }
    }
}

// For a change from 30 to 50 after SetConsciousness(30): at 0 s the text reads 30 and the arrow
// points up, from 1 s to 2 s the number runs to 50, at 3.5 s gauge and backdrop fade, at 4.5 s
// ShowEnded takes 50 off the queue.
void Window_Consciousness::BuildSequence() {
    m_ConsciousnessTweener = engine::NewSequence();
    m_ConsciousnessTweener.Pause();
    m_ConsciousnessTweener.SetAutoKill(false).SetTarget(this);
    m_ConsciousnessTweener.InsertCallback(0.0f, [this] {
        SetNumber(m_Score);
        SoundManager::Effect(std::string(DialogueNames::kWindowOpen));
        if (!m_ConsciousnessList.empty()) {
            SetDirection(m_ConsciousnessList.front() >= m_Score);
        }
        DissolveTo(0, 1.0f);
    });
    m_ConsciousnessTweener.InsertCallback(0.5f, [this] { FadeBackdrop(1, 0.5f); });
    m_ConsciousnessTweener.InsertCallback(1.0f, [this] {
        m_ArrowTween.Restart();
        m_IshowConsciousness = true;
        SoundManager::Effect(std::string(DialogueNames::kNumber));
        // CloseAll can empty the queue between two callbacks, and front() on an empty deque is
        // undefined.
        if (!m_ConsciousnessList.empty()) {
            m_Score = m_ConsciousnessList.front();
        }
        m_CountTween.Kill();
        m_CountTween = engine::To([this] { return m_AddScore; }, [this](int v) { m_AddScore = v; }, m_Score, 1.0f);
        m_CountTween.SetTarget(this);
    });
    m_ConsciousnessTweener.InsertCallback(3.5f, [this] {
        SoundManager::Effect(std::string(DialogueNames::kWindowClose));
        DissolveTo(1, 0.5f);
        FadeBackdrop(0, 0.5f);
    });
    m_ConsciousnessTweener.InsertCallback(4.5f, [this] { ShowEnded(); });
    // Parked at its end: nothing shows until the first value.
    m_ConsciousnessTweener.GotoEnd();
}

// An empty queue, as after CloseAll, closes the window. After the last queued value the window
// stays open with its picture dissolved.
void Window_Consciousness::ShowEnded() {
    m_ArrowTween.Pause();
    m_IshowConsciousness = false;
    if (m_ConsciousnessList.empty()) {
        Close();
        return;
    }
    m_ConsciousnessList.pop_front();
    if (!m_ConsciousnessList.empty()) {
        m_ConsciousnessTweener.Restart();
    }
}

void Window_Consciousness::Open() {
    WindowBase::Open();
}

void Window_Consciousness::SetNumber(int value) {
    if (engine::Text* text = m_ConsciousnessText.Get()) {
        text->SetText(std::to_string(value));
    }
}

// The three must agree: the next show begins by displaying m_Score and counts from m_AddScore.
void Window_Consciousness::SetConsciousness(int consciousness) {
    SetNumber(consciousness);
    m_AddScore = consciousness;
    m_Score = consciousness;
}

// The flag goes up only 1 s into the show. A value arriving earlier restarts the sequence from 0
// s, with the same front value, and waits behind it.
void Window_Consciousness::ShowConsciousness(int consciousness) {
    m_ConsciousnessList.push_back(consciousness);
    if (!m_IshowConsciousness) {
        m_ConsciousnessTweener.Restart();
    }
}

// Does by hand what the paused sequence would do from 3.5 s on. With 50 and 60 queued, a tap
// settles the score at 50, removes it and restarts for 60.
void Window_Consciousness::Btn_Consciousness() {
    m_ConsciousnessTweener.Pause();
    SoundManager::Effect(std::string(DialogueNames::kWindowClose));
    DissolveTo(1, 0.5f);
    FadeBackdrop(0, 0.5f);
    m_ArrowTween.Pause();
    m_IshowConsciousness = false;
    if (m_ConsciousnessList.empty()) {
        return;
    }
    // The value on show ends here; the next one starts from it.
    m_CountTween.Kill();
    m_Score = m_ConsciousnessList.front();
    m_AddScore = m_Score;
    SetNumber(m_Score);
    m_ConsciousnessList.pop_front();
    if (!m_ConsciousnessList.empty()) {
        m_ConsciousnessTweener.Restart();
    }
}

// Does not stop a running show; its last callback finds the queue empty and closes the window.
void Window_Consciousness::CloseAll() {
    m_ConsciousnessList.clear();
}

void Window_Consciousness::Close() {
    m_ConsciousnessTweener.Pause();
    m_IshowConsciousness = false;
    m_AddScore = 0;
    m_ConsciousnessList.clear();
    // Killed before m_Effect is reset, or a running dissolve would overwrite the 1 in a later
    // frame.
    t1.Kill();
    m_BgTween.Kill();
    m_CountTween.Kill();
    m_Effect = 1;
    ApplyEffect();
    if (engine::CanvasGroup* bg = m_bg.Get()) {
        bg->SetAlpha(0);
    }
    WindowBase::Close();
}

// Colour 0 is for rising, 1 for falling; a shorter list leaves the colours alone. The negative
// scale turns the arrow upside down.
void Window_Consciousness::SetDirection(bool rising) {
    const size_t colour = rising ? 0 : 1;
    if (engine::Image* arrow = m_ArrowTrans.Get()) {
        arrow->transform().SetLocalScale(rising ? engine::Vec3{1, 1, 1} : engine::Vec3{-1, -1, -1});
        if (colour < m_Color.size()) {
            arrow->SetColor(m_Color[colour]);
        }
    }
    if (engine::Text* text = m_ConsciousnessText.Get(); text && colour < m_Color.size()) {
        text->SetColor(m_Color[colour]);
    }
}

void Window_Consciousness::DissolveTo(float factor, float seconds) {
    t1.Kill();
    t1 = engine::To([this] { return m_Effect; }, [this](float v) { m_Effect = v; }, factor, seconds);
    t1.SetTarget(this);
}

void Window_Consciousness::FadeBackdrop(float alpha, float seconds) {
    m_BgTween.Kill();
    if (engine::CanvasGroup* bg = m_bg.Get()) {
        m_BgTween = engine::Fade(*bg, alpha, seconds);
        m_BgTween.SetTarget(this);
    }
}

void Window_Consciousness::ApplyEffect() {
    engine::Image* image = m_ConsciousnessImage.Get();
    if (!image) {
        return;
    }
    std::shared_ptr<engine::Material> material = image->InstanceMaterial();
    // Written only on a change. The fallback -1 lies outside the 0 to 1 range of m_Effect, so a
    // material without the value always gets it.
    if (material && material->GetFloat(engine::effects::kDissolve, -1) != m_Effect) {
        material->SetFloat(engine::effects::kDissolve, m_Effect);
    }
}

void Window_Consciousness::Update() {
    if (m_IshowConsciousness) {
        SetNumber(m_AddScore);
    }
    ApplyEffect();
}
