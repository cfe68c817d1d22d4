/*
 * Collects key presses as a list of strings and opens the lock when they join up to needString. A
 * press edits the list, a full but wrong entry then starts the red flash with the keys switched
 * off, and last the display is refreshed and, with autoComplete, the code compared. The end of the
 * flash empties the entry, hands the keys back and restores the colour taken at set-up.
 */
#include "puzzles/LockInputBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "puzzles/LockParts.h"
#include "puzzles/PuzzleNames.h"

namespace {

// Trigger numbers that edit or confirm; a number not listed here is typed as text.
constexpr int kBackspace = 10;
constexpr int kClear = 11;
constexpr int kConfirm = 12;
constexpr float kFlashAlpha = 0.5f;
constexpr float kFlashSeconds = 0.2f;
constexpr int kFlashLoops = 3;

} // namespace

void LockInputBase::Reflect(engine::TypeBuilder<LockInputBase>& t) {
    t.Base<LockBase>();
    t.Field("displayText", &LockInputBase::displayText);
    t.Field("needString", &LockInputBase::needString);
    t.Field("autoComplete", &LockInputBase::autoComplete);
    t.Field("displayTexts", &LockInputBase::displayTexts);
    t.Method("Complete", &LockInputBase::Complete);
    t.Method("UpdataShow", &LockInputBase::UpdataShow);
}

void LockInputBase::CloseInit() {
    // An empty code gives length 0, which switches off the wrong-entry check in Btn_TriggerClick.
    length = static_cast<int>(needString.size());
    if (engine::Text* text = displayText.Get()) {
        // Has to be taken while the text is untinted, since EndFlash writes it back.
        textDefaultColor = text->GetColor();
    }
    LockBase::CloseInit();
}

std::string LockInputBase::Entry() const {
    std::string all;
    for (const std::string& entry : stringList) {
        all += entry;
    }
    return all;
}

bool LockInputBase::IsComplete() const {
    return Entry() == needString;
}

void LockInputBase::Complete() {
    if (IsComplete()) {
        LockOpen();
    }
}

void LockInputBase::UpdataShow() {
    if (engine::Text* text = displayText.Get()) {
        text->SetText(Entry());
    }
    for (size_t i = 0; i < displayTexts.size(); ++i) {
        if (engine::Text* text = displayTexts[i].Get()) {
            text->SetText(i < stringList.size() ? stringList[i] : std::string());
        }
    }
}

void LockInputBase::SetButtonsEnabled(bool enabled) {
    for (const auto& trigger : m_Triggers) {
        auto* button = trigger ? trigger->GetComponent<engine::Button>() : nullptr;
        if (button) {
            button->SetInteractable(enabled);
        }
    }
}

void LockInputBase::Btn_TriggerClick(int index) {
    LockBase::Btn_TriggerClick(index);
    engine::Text* text = displayText.Get();
    if (text) {
        text->SetAlpha(1);
    }
    if (index == kConfirm) {
        Complete();
    } else if (index == kClear) {
        stringList.clear();
    } else if (index == kBackspace) {
        if (!stringList.empty()) {
            stringList.pop_back();
        }
    } else {
        stringList.push_back(std::to_string(index));
    }

    // Entries are counted, not characters, which agrees with the code's length while each key
    // types one digit. With the code 407, the entry 40 is still short, 401 is full and rejected,
    // and 407 itself does not get in here.
    if (length > 0 && stringList.size() >= static_cast<size_t>(length) && Entry() != needString) {
        SetButtonsEnabled(false);
        // With no display to flash, the entry is cleared and the keys come back at once.
        if (!text) {
            stringList.clear();
            UpdataShow();
            SetButtonsEnabled(true);
        } else {
            lockparts::Tint(text, PuzzleNames::kTintRed);
            // The flash belongs to this lock: it dies with it (OnDestroy gives the keys back), and it
            // never writes to a display that has gone.
            engine::Ref<engine::Text> shown(text);
            // Tells OnDestroy that the keys are still switched off; EndFlash takes it back.
            m_Flashing = true;
            engine::To([shown] { return shown ? shown->Alpha() : 0.f; },
                       [shown](float a) {
                           if (shown) {
                               shown->SetAlpha(a);
                           }
                       },
                       kFlashAlpha, kFlashSeconds)
                .SetLoops(kFlashLoops, engine::LoopType::Restart)
                .SetTarget(GetGameObject())
                .OnComplete([this] { EndFlash(); });
        }
    }

    // During a flash this still shows the wrong entry, as the list is emptied only when the flash
    // ends.
    UpdataShow();
    // The confirm key has already called Complete above.
    if (autoComplete && index != kConfirm) {
        Complete();
    }
}

void LockInputBase::EndFlash() {
    m_Flashing = false;
    // Emptied before the keys work again, so the next digit starts a new entry.
    stringList.clear();
    UpdataShow();
    SetButtonsEnabled(true);
    if (engine::Text* text = displayText.Get()) {
        text->SetColor(textDefaultColor);
    }
}

void LockInputBase::OnDestroy() {
    if (m_Flashing) {
        SetButtonsEnabled(true); // keys that outlive the lock work again
    }
    LockBase::OnDestroy();
}
