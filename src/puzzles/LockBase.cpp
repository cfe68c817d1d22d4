/*
 * Runs one lock from set-up to solved. Init shows the solved state when the operation name is
 * already saved, otherwise it binds the triggers. A press then passes IsTouch and reaches
 * Btn_TriggerClick, which here only counts and sounds; a derived class calls LockOpen on a win.
 * LockOpen saves, moves items and runs callbacks at once, and leaves the solved look to a delayed
 * SetData. m_OpenStarted ties these paths together: set by loading solved or by opening, it makes
 * CanOpen refuse a later win or paid skip until Init runs again.
 */
#include "puzzles/LockBase.h"

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "puzzles/PuzzleNames.h"
#include "shell/Config_BagData.h"
#include "shell/DataMgr.h"
#include "shell/GameDataManager.h"
#include "shell/SoundManager.h"
#include "ui/AnimationComponent.h"
#include "ui/CoroutineManager.h"
#include "ui/GameServices.h"
#include "ui/PopMgr.h"
#include "ui/UIRoot.h"

#include <cstdint>

namespace {

constexpr float kOpenStepSeconds = 1.f;
constexpr float kBlinkStepSeconds = 0.3f;

// The identity of trigger j's listener: this lock plus the index, so a second binding replaces it.
const void* TriggerKey(size_t j) {
    // The + 1 keeps trigger 0 from getting a null key: j = 0 gives 1, j = 4 gives 5. The result is
    // only compared as an identity and must not be dereferenced.
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(j + 1));
}

} // namespace

void TouchNumberRestriction::Reflect(engine::TypeBuilder<TouchNumberRestriction>& t) {
    t.Field("m_RestrictionName", &TouchNumberRestriction::m_RestrictionName);
    t.Field("m_TouchCount", &TouchNumberRestriction::m_TouchCount);
    t.Field("m_MaxTouchCount", &TouchNumberRestriction::m_MaxTouchCount);
    t.Field("m_TouchFailChatId", &TouchNumberRestriction::m_TouchFailChatId);
    t.Field("m_TouchFailTipsId", &TouchNumberRestriction::m_TouchFailTipsId);
    t.Field("m_TouchFailedChatIsSave", &TouchNumberRestriction::m_TouchFailedChatIsSave);
}

// The strings are the names reflection knows, so they must follow a renamed member. m_LockOpend,
// m_IsSkip and m_AnimCom are left out: they are run state that the code sets itself.
void LockBase::Reflect(engine::TypeBuilder<LockBase>& t) {
    t.Base<BagPopBase>();
    t.Field("m_OpreationName", &LockBase::m_OpreationName);
    t.Field("m_OpreationCompleteName", &LockBase::m_OpreationCompleteName);
    t.Field("m_CompleteClose", &LockBase::m_CompleteClose);
    t.Field("m_GetItemNames", &LockBase::m_GetItemNames);
    t.Field("m_DeleteItemNames", &LockBase::m_DeleteItemNames);
    t.Field("m_Triggers", &LockBase::m_Triggers);
    t.Field("m_TriggersSound", &LockBase::m_TriggersSound);
    t.Field("m_HideImages", &LockBase::m_HideImages);
    t.Field("m_RayCastFalseImages", &LockBase::m_RayCastFalseImages);
    t.Field("m_ShowImages", &LockBase::m_ShowImages);
    t.Field("m_RayCastTrueImages", &LockBase::m_RayCastTrueImages);
    t.Field("m_InVisiableImages", &LockBase::m_InVisiableImages);
    t.Field("m_VisiableImages", &LockBase::m_VisiableImages);
    t.Field("m_ObjActiveTrue", &LockBase::m_ObjActiveTrue);
    t.Field("m_ObjActiveFalse", &LockBase::m_ObjActiveFalse);
    t.Field("m_LockSound", &LockBase::m_LockSound);
    t.Field("m_LockOpenSound", &LockBase::m_LockOpenSound);
    t.Field("m_LockOpenSoundTimes", &LockBase::m_LockOpenSoundTimes);
    t.Field("m_CompleteBeforeCall", &LockBase::m_CompleteBeforeCall);
    t.Field("m_CompleteCall", &LockBase::m_CompleteCall);
    t.Field("m_completeLastOpreationNameTouch", &LockBase::m_completeLastOpreationNameTouch);
    t.Field("m_TouchFailChatId", &LockBase::m_TouchFailChatId);
    t.Field("m_TouchFailTipsId", &LockBase::m_TouchFailTipsId);
    t.Field("m_TouchFailedChatIsSave", &LockBase::m_TouchFailedChatIsSave);
    t.Field("m_completeLastOpreationNameComplete", &LockBase::m_completeLastOpreationNameComplete);
    t.Field("m_TouchNumber", &LockBase::m_TouchNumber);
    t.Field("m_GetItemInitPoint", &LockBase::m_GetItemInitPoint);
    t.Field("m_FailFlickerSoundName", &LockBase::m_FailFlickerSoundName);
    t.Method("OpenInit", &LockBase::OpenInit);
    t.Method("CloseInit", &LockBase::CloseInit);
    t.Method("LockOpen", &LockBase::LockOpen);
    t.Method("TouchMaxFail", &LockBase::TouchMaxFail);
    t.Method("Btn_TriggerClick", &LockBase::Btn_TriggerClick);
    t.Method("Btn_TouchTriggerClick", &LockBase::Btn_TouchTriggerClick);
    t.Method("LockReset", &LockBase::LockReset);
    t.Method("SetLightActive", &LockBase::SetLightActive);
    t.Method("SetData", &LockBase::SetData);
    t.Method("SetIsSkip", &LockBase::SetIsSkip);
}

std::vector<std::string> LockBase::ConfigFaults() const {
    std::vector<std::string> faults;
    const std::string where = GetGameObject() ? gameObject().Path() : std::string("a lock");
    // The name is the key that m_Value looks up and LockOpen saves, so a lock without one cannot
    // record that it was solved.
    if (m_OpreationName.empty()) {
        faults.push_back(where + std::string(PuzzleNames::kNoOperationName));
    }
    // CanOpen looks this key up whole, while the touch precondition is split at commas by
    // IsNeedComplete. "A,B" here would be searched as one key with a comma in it, not as A and B.
    if (m_completeLastOpreationNameComplete.find(',') != std::string::npos) {
        faults.push_back(where + std::string(PuzzleNames::kCommaInCompleteKey) +
                         m_completeLastOpreationNameComplete);
    }
    return faults;
}

// Faults are logged but do not stop the set-up. The order matters from here on: the animation is
// prepared first, then the saved key picks the state, and the base pop is set up last because
// itemName is moved into it.
void LockBase::Init(std::vector<std::string> itemName) {
    engine::Input::SetMultiTouchEnabled(false);
    for (const std::string& fault : ConfigFaults()) {
        engine::Log::Error(fault);
    }
    m_AnimCom = GetComponent<AnimationComponent>();
    if (auto* anim = m_AnimCom.Get()) {
        anim->InitSequence(m_OpreationName);
    }
    // Cleared before the saved key is tested, because OpenInit sets it again. Clearing it
    // afterwards would let a lock that loaded solved open a second time and give its items again.
    m_OpenStarted = false;
    if (m_Value()) {
        OpenInit();
        if (auto* anim = m_AnimCom.Get()) {
            // Jumps the sequence prepared above to its end, so a solved lock does not replay its
            // opening animation.
            anim->SetComplete();
        }
    } else {
        CloseInit();
    }
    BagPopBase::Init(std::move(itemName));
}

// Applies the same lists as SetData, but passes true so that images hide and show without a fade.
// It also turns the triggers' raycasts off, which LockOpen does itself when the lock is solved in
// play. A list added to one of the two methods belongs in the other too.
void LockBase::OpenInit() {
    RayCastImages(m_Triggers, false);
    HideImages(m_HideImages, true);
    ShowImages(m_ShowImages, true);
    Visiable(m_VisiableImages);
    InVisiable(m_InVisiableImages);
    RayCastImages(m_RayCastTrueImages, true);
    RayCastImages(m_RayCastFalseImages, false);
    ActiveObject(m_ObjActiveTrue, true);
    ActiveObject(m_ObjActiveFalse, false);
    m_LockOpend = true;
    m_OpenStarted = true; // solved at load counts as opened: nothing is given or saved again
}

void LockBase::CloseInit() {
    for (size_t j = 0; j < m_Triggers.size(); ++j) {
        engine::Image* trigger = m_Triggers[j].Get();
        auto* button = trigger ? trigger->GetComponent<engine::Button>() : nullptr;
        // An empty trigger entry or an image without a button is skipped, but j still advances.
        // The index passed on is therefore the position in m_Triggers, which derived classes use
        // to find their cell or wheel.
        if (!button) {
            continue;
        }
        const int index = static_cast<int>(j);
        auto listener =
            engine::Delegate<>::Owned(this, TriggerKey(j), [this, index] { Btn_TouchTriggerClick(index); });
        // Removing first is what keeps a second Init from stacking listeners: the new delegate has
        // the same owner and key as the old one, so it matches it. Without this, one press would
        // count twice.
        button->onClick.RemoveListener(listener);
        button->onClick.AddListener(std::move(listener));
    }
}

// A refused press is neither counted nor passed to the puzzle. It still gets the button sound, and
// TouchMaxFail runs after either kind of refusal, not just when the press limit is reached.
void LockBase::Btn_TouchTriggerClick(int index) {
    if (IsTouch()) {
        Btn_TriggerClick(index);
        return;
    }
    PlayEffect(std::string(PuzzleNames::kTouchButton));
    TouchMaxFail();
}

void LockBase::Btn_TriggerClick(int) {
    // Counted here, after the gate, so IsShowTouchNumber sees the number of earlier presses. An
    // override that leaves out the base call would make its presses free of the limit.
    ++m_TouchNumber.m_TouchCount;
    if (!m_TriggersSound.empty()) {
        PlayEffect(m_TriggersSound);
    }
}

void LockBase::TouchMaxFail() {}

void LockBase::SetLightActive(bool) {}

// Walks the entries between commas and stops at the first one not done. For "A,,B" it reads A,
// then an empty entry that is passed over, then B. An empty string gives one empty entry, so the
// answer is true. Spaces are not trimmed: "A, B" looks up " B".
bool LockBase::IsNeedComplete(const std::string& needStr) const {
    size_t start = 0;
    while (start <= needStr.size()) {
        size_t comma = needStr.find(',', start);
        if (comma == std::string::npos) {
            comma = needStr.size();
        }
        std::string key = needStr.substr(start, comma - start);
        if (!key.empty() && !DataMgr::IsDo(key)) {
            return false;
        }
        start = comma + 1;
    }
    return true;
}

// The tip is a fallback: it shows only when there is no chat id or StartChat1 answers false, so
// the player does not get both. With both ids empty the refusal is silent.
void LockBase::Refuse(const std::string& chatId, bool isSave, const std::string& tipId) {
    bool started = !chatId.empty() && GameServices::Get().chat->StartChat1(chatId, nullptr, isSave, false);
    if (!started && !tipId.empty()) {
        ShowTop(tipId);
    }
}

// The precondition comes first and returns at once when it fails, so a press that breaks both
// rules starts one refusal, not two. Calling this has visible effects, so it should run once per
// press and not serve as a plain query.
bool LockBase::IsTouch() {
    if (IsNeedComplete(m_completeLastOpreationNameTouch)) {
        return !IsShowTouchNumber();
    }
    Refuse(m_TouchFailChatId, m_TouchFailedChatIsSave, m_TouchFailTipsId);
    return false;
}

bool LockBase::IsShowTouchNumber() {
    const TouchNumberRestriction& r = m_TouchNumber;
    if (IsNeedComplete(r.m_RestrictionName)) {
        return false;
    }
    // With a maximum of 3, presses arriving at counts 0, 1 and 2 pass and the one arriving at 3 is
    // refused. Refused presses leave the count at 3 until LockReset sets it to 0.
    if (r.m_MaxTouchCount == 0 || r.m_TouchCount < r.m_MaxTouchCount) {
        return false;
    }
    Refuse(r.m_TouchFailChatId, r.m_TouchFailedChatIsSave, r.m_TouchFailTipsId);
    return true;
}

bool LockBase::m_Value() const {
    return DataMgr::IsDo(m_OpreationName);
}

bool LockBase::CanOpen() const {
    if (m_OpenStarted) {
        return false;
    }
    return m_completeLastOpreationNameComplete.empty() || DataMgr::IsDo(m_completeLastOpreationNameComplete);
}

// Saving comes before the items, animation and sounds, so the lock is recorded as solved even if
// the close-up goes away during the delay. m_CompleteBeforeCall runs before the keys are saved,
// m_CompleteCall after the keys and items are done.
void LockBase::LockOpen() {
    if (!CanOpen()) {
        return;
    }
    // Set before the first callback, because a callback may reach LockOpen again. CanOpen then
    // answers false and the items are not given twice.
    m_OpenStarted = true;
    EventTrigger::Invoke(&m_CompleteBeforeCall);
    SaveDo(m_OpreationName);
    for (const std::string& key : m_OpreationCompleteName) {
        SaveDo(key);
    }
    TakeAndGiveItems();
    m_LockOpend = true;
    EventTrigger::Invoke(&m_CompleteCall);
    if (auto* anim = m_AnimCom.Get()) {
        anim->PlayTweener();
    }
    // Blocks the triggers now rather than with the solved look, so the player cannot go on
    // pressing a solved puzzle during the second before SetData.
    RayCastImages(m_Triggers, false);
    if (!m_LockSound.empty()) {
        PlayEffect(m_LockSound);
    }
    // Owned by this lock: a lock destroyed within the second neither shows its look nor closes a pop.
    DelayStart(kOpenStepSeconds, [this] {
        SetData();
        if (m_CompleteClose) {
            CloseOwnPop();
        }
    });
    HideLockButtons();
    if (!m_LockOpenSound.empty()) {
        // Only the name is captured: the sound plays even when the close-up has gone.
        if (CoroutineManager* delays = CoroutineManager::Instance()) {
            // A copy is needed because this routine belongs to CoroutineManager and may run after
            // the lock is destroyed. Capturing this would leave it reading a dead object.
            std::string sound = m_LockOpenSound;
            delays->StartRoutine(CoroutineManager::Delay(m_LockOpenSoundTimes, [sound] {
                if (SoundManager* manager = SoundManager::Instance()) {
                    manager->PlayEffect(sound);
                }
            }));
        }
    }
}

// Items are taken before any are given. An item to give that the bag table does not know is logged
// and passed over while the rest still arrive; without a table, none is given. Items to delete are
// not checked against the table.
void LockBase::TakeAndGiveItems() {
    // Without a bag window (never opened, or kept away while the HUD is hidden) the bag file alone
    // changes; the window shows it when it is built.
    IBagWindow& bag = *GameServices::Get().bag;
    // Asked once for both loops, so every item of one opening goes the same way, through the
    // window or straight to the saved data.
    const bool window = bag.Exists();
    for (const std::string& name : m_DeleteItemNames) {
        if (window) {
            bag.DeleteItem(name);
        } else {
            GameDataManager::SaveUseBagData(name);
        }
    }
    const Config_BagData* table = GameDataManager::ConfigBagData();
    for (const std::string& name : m_GetItemNames) {
        if (!table || !table->GetConfig_BagInfo(name)) {
            engine::Log::Error(std::string(PuzzleNames::kNoItemToGet) + name);
            continue;
        }
        if (window) {
            bag.GetItem(name, m_GetItemInitPoint.Get());
        } else {
            GameDataManager::SaveGetBagData(name);
        }
    }
}

void LockBase::HideLockButtons() {
    IInSceneControls& controls = *GameServices::Get().controls;
    controls.HideSkipBtn();
    controls.HideReset();
    controls.HideGamesArePlayed();
    if (UIRoot* root = UIRoot::Instance.Get()) {
        root->HideReset();
        root->HideSkipBtn();
    }
}

// Each kind of pop is closed by the manager that shows it: bag pops through bagPops, the rest
// through PopMgr. Both calls name this lock, so they do not simply close whatever is on top.
void LockBase::CloseOwnPop() {
    if (!m_IsOpen) {
        return; // closed by the player meanwhile: another pop may be showing, and stays
    }
    if (m_IsBagPop) {
        GameServices::Get().bagPops->CloseBagPopOf(*this);
    } else {
        PopMgr::Instance()->ClosePop(this);
    }
}

void LockBase::SetData() {
    HideImages(m_HideImages, false);
    ShowImages(m_ShowImages, false);
    Visiable(m_VisiableImages);
    InVisiable(m_InVisiableImages);
    RayCastImages(m_RayCastTrueImages, true);
    RayCastImages(m_RayCastFalseImages, false);
    ActiveObject(m_ObjActiveTrue, true);
    ActiveObject(m_ObjActiveFalse, false);
}

// Clears only the press count. m_OpenStarted stays as it is, so resetting a solved lock does not
// let it open again.
void LockBase::LockReset() {
    m_TouchNumber.m_TouchCount = 0;
    if (SoundManager* manager = SoundManager::Instance()) {
        manager->PlayButtonEffect();
    }
}

// The lit look starts at once, turns unlit at 0.3 s, is lit again at 0.6 s, and FinishBlink runs
// at 0.9 s. SetLightActive does nothing here, so a puzzle without an override gets just the sound,
// the wait and the callback.
void LockBase::FlickerAction(std::function<void()> callback) {
    m_BlinkGate.Close();
    if (!m_FailFlickerSoundName.empty()) {
        PlayEffect(m_FailFlickerSoundName);
    }
    SetLightActive(true);
    // Bound to this lock's object: it dies with the lock, and OnDestroy lets the touches in.
    engine::NewSequence()
        .AppendInterval(kBlinkStepSeconds)
        .AppendCallback([this] { SetLightActive(false); })
        .AppendInterval(kBlinkStepSeconds)
        .AppendCallback([this] { SetLightActive(true); })
        .AppendInterval(kBlinkStepSeconds)
        .AppendCallback([this, callback = std::move(callback)] { FinishBlink(callback); })
        .SetTarget(GetGameObject());
}

// The callback runs while touches are still blocked, so a puzzle can put its board back before the
// next press arrives.
void LockBase::FinishBlink(const std::function<void()>& callback) {
    if (callback) {
        callback();
    }
    m_BlinkGate.Open();
}

// Passing false clears only the flag for this run; a skip key saved earlier stays saved.
void LockBase::SetIsSkip(bool skip) {
    if (skip) {
        SaveDo(m_OpreationName + std::string(PuzzleNames::kUseSkip));
    }
    m_IsSkip = skip;
}

// CanOpen is asked before SetIsSkip so that a refused skip leaves no saved skip key. The flag must
// be set before LockOpen, where overrides read it. The answer is read from m_OpenStarted
// afterwards, because an override of LockOpen may return without opening.
bool LockBase::SkipOpen() {
    if (!CanOpen()) {
        return false;
    }
    SetIsSkip(true);
    LockOpen();
    return m_OpenStarted;
}

// The button may keep this action longer than the lock lives, so it holds a Ref and tests it on
// each call instead of capturing this.
std::function<bool()> LockBase::SkipAction() {
    engine::Ref<LockBase> self(this);
    return [self] { return self ? self->SkipOpen() : false; };
}

void LockBase::OnDestroy() {
    // A blink cut off by destruction never reaches FinishBlink, so the gate is released here;
    // otherwise game touches would stay blocked.
    m_BlinkGate.Release();
    BagPopBase::OnDestroy();
}
