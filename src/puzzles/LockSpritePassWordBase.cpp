/*
 * Builds an entry from key presses, shows each key as a picture and opens the lock when the text
 * matches m_Key. The length of m_CorrectKeys also says which image comes next, so typing, deleting
 * and clearing have to change text and pictures together. With m_IsFlicker set, a full wrong entry
 * goes through LightAction to EndBlink, which empties it. m_BlinkGate is closed for that time and
 * has to be opened or released on every way out.
 */
#include "puzzles/LockSpritePassWordBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Strings.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "puzzles/LockParts.h"
#include "ui/Extension.h"
#include "ui/GameServices.h"

using lockparts::At;

namespace {

constexpr float kPictureFadeSeconds = 1.f;
constexpr float kBlinkStepSeconds = 0.2f;

} // namespace

void LockSpritePassWordBase::Reflect(engine::TypeBuilder<LockSpritePassWordBase>& t) {
    t.Base<LockBase>();
    t.Field("m_ShowKeyImage", &LockSpritePassWordBase::m_ShowKeyImage);
    t.Field("m_Sprite", &LockSpritePassWordBase::m_Sprite);
    t.Field("m_Key", &LockSpritePassWordBase::m_Key);
    t.Field("m_MaxKey", &LockSpritePassWordBase::m_MaxKey);
    t.Field("m_IsFlicker", &LockSpritePassWordBase::m_IsFlicker);
    t.Field("m_FlickerImage", &LockSpritePassWordBase::m_FlickerImage);
    t.Field("m_FailChatId", &LockSpritePassWordBase::m_FailChatId);
    t.Method("LightAction", &LockSpritePassWordBase::LightAction);
    t.Method("Btn_Delete", &LockSpritePassWordBase::Btn_Delete);
    t.Method("Btn_Clear", &LockSpritePassWordBase::Btn_Clear);
    t.Method("SetTextActive", &LockSpritePassWordBase::SetTextActive);
}

void LockSpritePassWordBase::LogMissing(const std::string& what) {
    // The flag is shared by all callers, so only the first gap is logged and later ones, even of
    // another kind, stay silent.
    if (!m_MissingLogged) {
        m_MissingLogged = true;
        engine::Log::Error(lockparts::Where(*this) + ": " + what + "; it is left out");
    }
}

void LockSpritePassWordBase::OpenInit() {
    m_CorrectKeys = m_Key;
    for (size_t i = 0; i < m_ShowKeyImage.size(); ++i) {
        engine::Image* image = m_ShowKeyImage[i].Get();
        if (!image) {
            continue;
        }
        // The character '7' gives picture 7; a place past the end of m_Key or a character that is
        // not a digit gives -1, which is meant to match no picture.
        const int digit = i < m_Key.size() && m_Key[i] >= '0' && m_Key[i] <= '9' ? m_Key[i] - '0' : -1;
        if (!lockparts::Has(m_Sprite, digit)) {
            LogMissing("its answer has no picture for image " + std::to_string(i));
            continue;
        }
        image->SetSprite(m_Sprite[static_cast<size_t>(digit)]);
        Extension::Visiable(image);
    }
    LockBase::OpenInit();
}

void LockSpritePassWordBase::Btn_TriggerClick(int index) {
    LockBase::Btn_TriggerClick(index);
    // Taken before the append, because the old length is the place of the new picture: with "12"
    // typed, the next key goes on image 2.
    const size_t n = m_CorrectKeys.size();
    if (!lockparts::AppendCapped(m_CorrectKeys, std::to_string(index), m_MaxKey)) {
        return;
    }
    engine::Image* image = At(m_ShowKeyImage, n);
    // A missing picture does not stop the press: the key is already typed, and the comparison
    // below still runs.
    if (!image || !lockparts::Has(m_Sprite, index)) {
        LogMissing("m_ShowKeyImage or m_Sprite is too short for key " + std::to_string(index) + " at place " +
                   std::to_string(n));
    } else {
        image->SetSprite(m_Sprite[static_cast<size_t>(index)]);
        Extension::Show(image, kPictureFadeSeconds);
    }
    // Compared after every accepted key, so an answer shorter than m_MaxKey opens without filling
    // the entry.
    if (engine::EqualsIgnoreCase(m_CorrectKeys, m_Key)) {
        LockOpen();
    } else if (m_IsFlicker && m_CorrectKeys.size() == static_cast<size_t>(m_MaxKey)) {
        LightAction();
    }
}

void LockSpritePassWordBase::LightAction() {
    if (!m_FailFlickerSoundName.empty()) {
        PlayEffect(m_FailFlickerSoundName);
    }
    m_BlinkGate.Close();
    // The image is shown at 0 s, hidden at 0.2 s and shown again at 0.4 s; EndBlink runs at 0.6 s.
    SetTextActive(true);
    // Bound to this lock's object: it dies with the lock, and OnDestroy lets the touches in.
    engine::NewSequence()
        .AppendInterval(kBlinkStepSeconds)
        .AppendCallback([this] { SetTextActive(false); })
        .AppendInterval(kBlinkStepSeconds)
        .AppendCallback([this] { SetTextActive(true); })
        .AppendInterval(kBlinkStepSeconds)
        .AppendCallback([this] { EndBlink(); })
        .SetTarget(GetGameObject());
}

void LockSpritePassWordBase::EndBlink() {
    // The entry is emptied before the gate opens, so the next key typed starts again at image 0.
    m_CorrectKeys.clear();
    HideAll();
    if (!m_FailChatId.empty()) {
        GameServices::Get().chat->StartChatNoSave(m_FailChatId, nullptr, false);
    }
    m_BlinkGate.Open();
}

void LockSpritePassWordBase::SetTextActive(bool isActive) {
    if (engine::Image* image = m_FlickerImage.Get()) {
        image->gameObject().SetActive(isActive);
    }
}

void LockSpritePassWordBase::HideAll() {
    for (const auto& ref : m_ShowKeyImage) {
        if (engine::Image* image = ref.Get()) {
            Extension::InVisiable(image);
        }
    }
}

void LockSpritePassWordBase::Btn_Delete() {
    if (!lockparts::ButtonAccepted(*this) || m_CorrectKeys.empty()) {
        return;
    }
    lockparts::DropLast(m_CorrectKeys);
    // After the drop, the length is the place of the removed key: "123" becomes "12", so image 2
    // is hidden.
    if (engine::Image* image = At(m_ShowKeyImage, m_CorrectKeys.size())) {
        Extension::InVisiable(image);
    }
}

void LockSpritePassWordBase::Btn_Clear() {
    if (lockparts::ButtonAccepted(*this)) {
        m_CorrectKeys.clear();
        HideAll();
    }
}

void LockSpritePassWordBase::OnDestroy() {
    // A lock destroyed in mid-blink does not reach EndBlink, so the gate has to be let go here.
    m_BlinkGate.Release();
    LockBase::OnDestroy();
}
