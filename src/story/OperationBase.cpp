/*
 * Runs one interaction from its gate to its saved result. The entry points go through RunEntry or
 * RunCompletion into CompleteTween, which chains the opening chat, the animations with the visual
 * switch, the closing chat and CompleteEnd, where the bag transfer takes place. These steps can
 * span many frames, so Continue ties them to m_IsRunning and m_RunId. m_Taken, m_Given and
 * m_KeysBefore record what a run changed, so that RollBack can undo a failed transfer. Init takes
 * a shorter path: with the key already at 1 it applies only the finished look.
 */
#include "story/OperationBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/Tools.h"
#include "shell/Config_BagData.h"
#include "shell/DataMgr.h"
#include "shell/GameDataManager.h"
#include "shell/Save_BagData.h"
#include "shell/SoundManager.h"
#include "shell/TemplateData.h"
#include "story/MissionNames.h"
#include "ui/AnimClipComponent.h"
#include "ui/AnimationComponent.h"
#include "ui/CoroutineManager.h"
#include "ui/GameServices.h"
#include "ui/MPanelBase.h"
#include "ui/PanelMgr.h"
#include "ui/UIRoot.h"

#include <map>
#include <optional>

namespace {

void SaveEach(const std::vector<std::string>& keys, std::string_view value) {
    for (const std::string& key : keys) {
        if (!key.empty()) {
            DataMgr::SaveDo(key, std::string(value));
        }
    }
}

// An empty list, or one with only empty names, counts as done, so CompleteEnd then runs its
// condition block after every successful transfer.
bool AllDone(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        if (!key.empty() && !DataMgr::IsDo(key)) {
            return false;
        }
    }
    return true;
}

void ShowTopTip(const std::string& textId) {
    if (textId.empty()) {
        return;
    }
    if (UIRoot* root = UIRoot::Instance.Get()) {
        root->ShowTop(textId);
    }
}

} // namespace

void OperationBase::Reflect(engine::TypeBuilder<OperationBase>& t) {
    t.Base<GameBase>();
    t.Field("m_AfterInit", &OperationBase::m_AfterInit);
    t.Field("m_OperationName", &OperationBase::m_OperationName);
    t.Field("m_GetItemNames", &OperationBase::m_GetItemNames);
    t.Field("m_DeleteItemNames", &OperationBase::m_DeleteItemNames);
    t.Field("m_SelectItem", &OperationBase::m_SelectItem);
    t.Field("m_LastCompleteItem", &OperationBase::m_LastCompleteItem);
    t.Field("m_ErrorTips", &OperationBase::m_ErrorTips);
    t.Field("m_DeleteItems", &OperationBase::m_DeleteItems);
    t.Field("m_ShowImages", &OperationBase::m_ShowImages);
    t.Field("m_HideImages", &OperationBase::m_HideImages);
    t.Field("m_RayCastTrueImages", &OperationBase::m_RayCastTrueImages);
    t.Field("m_RayCastFalseImages", &OperationBase::m_RayCastFalseImages);
    t.Field("m_VisiableImages", &OperationBase::m_VisiableImages);
    t.Field("m_InVisiableImages", &OperationBase::m_InVisiableImages);
    t.Field("m_ObjActiveTrue", &OperationBase::m_ObjActiveTrue);
    t.Field("m_ObjActiveFalse", &OperationBase::m_ObjActiveFalse);
    t.Field("m_ShowText", &OperationBase::m_ShowText);
    t.Field("m_HideText", &OperationBase::m_HideText);
    t.Field("m_VisiableText", &OperationBase::m_VisiableText);
    t.Field("m_InVisiableText", &OperationBase::m_InVisiableText);
    t.Field("isTweenFirstRun", &OperationBase::isTweenFirstRun);
    t.Field("m_BeforChat", &OperationBase::m_BeforChat);
    t.Field("m_EndChat", &OperationBase::m_EndChat);
    t.Field("m_BeginCall", &OperationBase::m_BeginCall);
    t.Field("m_NoSaveDataCompleteCall", &OperationBase::m_NoSaveDataCompleteCall);
    t.Field("m_CompleteCall", &OperationBase::m_CompleteCall);
    t.Field("m_AnimCom", &OperationBase::m_AnimCom);
    t.Field("m_ClipAnimCom", &OperationBase::m_ClipAnimCom);
    t.Field("m_CompleteConditionItem", &OperationBase::m_CompleteConditionItem);
    t.Field("m_DeleteOperationName", &OperationBase::m_DeleteOperationName);
    t.Field("m_SaveOperationName", &OperationBase::m_SaveOperationName);
    t.Field("m_IsSave", &OperationBase::m_IsSave);
    t.Field("m_GetItemInitPoint", &OperationBase::m_GetItemInitPoint);
    t.Field("m_BeginSoundName", &OperationBase::m_BeginSoundName);
    t.Field("m_BeginSoundDelayed", &OperationBase::m_BeginSoundDelayed);
    t.Field("m_PlaySoundName", &OperationBase::m_PlaySoundName);
    t.Field("m_PlaySoundDelayed", &OperationBase::m_PlaySoundDelayed);
    t.Field("m_OpenType", &OperationBase::m_OpenType);
    t.Method("Init", static_cast<void (OperationBase::*)()>(&OperationBase::Init));
    t.Method("DoCompleteTween", &OperationBase::DoCompleteTween);
    t.Method("Complete", &OperationBase::Complete);
    t.Method("FlipTween", &OperationBase::FlipTween);
}

int OperationBase::m_Value() const {
    return DataMgr::GetInt(m_OperationName, 0);
}

void OperationBase::Setm_Value(int value) {
    DataMgr::SaveDo(m_OperationName, std::to_string(value));
}

void OperationBase::Init() {
    GameBase::Init();
    // Whatever the editor set, the animations are the ones on this very object.
    m_ClipAnimCom = engine::Ref<AnimClipComponent>(gameObject().GetComponent<AnimClipComponent>());
    m_AnimCom = engine::Ref<AnimationComponent>(gameObject().GetComponent<AnimationComponent>());
    if (AnimationComponent* anim = m_AnimCom.Get()) {
        anim->InitSequence(m_OperationName);
    }
    if (m_Value() == 1) {
        if (AnimationComponent* anim = m_AnimCom.Get()) {
            anim->SetComplete();
        }
        Complete();
    }
    // These come last, when this object already has its restored look.
    for (auto& after : m_AfterInit) {
        if (GameBase* base = after.Get()) {
            base->Init();
        } else {
            engine::Log::Error("");
        }
    }
}

// The parts run in this order and stop at the first refusal, so the player gets one piece of
// feedback: the tip for a particular wrong item comes before an unmet prerequisite, and that
// before the general item test.
bool OperationBase::IsItemSelect(bool showTip) {
    return IsSelectFailedItem(showTip) && IsLastCompleteItem() && IsSelectItem(showTip);
}

void OperationBase::FailFeedback(const std::string& chatId, bool chatIsSave, const std::string& tipId) {
    if (chatId.empty() || DataMgr::IsDo(chatId)) {
        ShowTopTip(tipId);
        return;
    }
    (void)StartChat(chatId, nullptr, chatIsSave);
}

bool OperationBase::IsSelectFailedItem(bool showTip) {
    if (!showTip) {
        return true;
    }
    IBagWindow& bag = *GameServices::Get().bag;
    for (const SelectErrorTips& tip : m_ErrorTips) {
        if (tip.m_ItemName.empty() || !bag.IsSelect(tip.m_ItemName)) {
            continue;
        }
        FailFeedback(tip.m_FailedChatID, tip.m_FailedChatIsSave, tip.m_FailedTopTextId);
        return false;
    }
    return true;
}

// The first open prerequisite decides: with A done and B and C open, only B's feedback and fail
// call are given. There is no silent mode here, so IsItemSelect(false) can still show it.
bool OperationBase::IsLastCompleteItem() {
    for (LastCompleteItem& last : m_LastCompleteItem) {
        if (last.m_LastCompletesName.empty() || DataMgr::IsDo(last.m_LastCompletesName)) {
            continue;
        }
        FailFeedback(last.m_LastCompletesFailedChatID, last.m_LastCompletesFailedChatIsSave,
                     last.m_LastCompletesFailedTopTextId);
        last.m_LastCompletesFailCall.Invoke();
        return false;
    }
    return true;
}

bool OperationBase::IsSelectItem(bool showTip) {
    IBagWindow& bag = *GameServices::Get().bag;
    if (m_SelectItem.m_ItemName.empty() || bag.IsSelect(m_SelectItem.m_ItemName)) {
        return true;
    }
    if (!showTip) {
        return false;
    }
    // With item A required, holding B gives m_FailedTopTextId and holding nothing gives
    // m_NoSelectItemTextID. FailFeedback shows either only when no unseen chat takes its place.
    const std::string& tip =
        bag.IsSelectItem() ? m_SelectItem.m_FailedTopTextId : m_SelectItem.m_NoSelectItemTextID;
    FailFeedback(m_SelectItem.m_FailedChatID, m_SelectItem.m_FailedChatIsSave, tip);
    return false;
}

// True means the orientation is allowed, not that the panel is upside down. Without a current
// MPanelBase, or with OpenTypeNone, there is no rule to break. An OpenTypeErected operation passes
// while upsideDown is false and shows the tip when it is true.
bool OperationBase::IsHandstand() {
    auto* panel = dynamic_cast<MPanelBase*>(PanelMgr::Instance()->GetCurrentPanel());
    if (!panel || m_OpenType == PopBase::OpenType::OpenTypeNone) {
        return true;
    }
    const bool upsideDown = panel->IsHandstand();
    if ((m_OpenType == PopBase::OpenType::OpenTypeErected && !upsideDown) ||
        (m_OpenType == PopBase::OpenType::OpenTypeHandstand && upsideDown)) {
        return true;
    }
    ShowTopTip(std::string(MissionNames::kTipWrongOrientation));
    return false;
}

bool OperationBase::RefusesStart(bool testDone) const {
    if (testDone && m_Value() == 1) {
        engine::Log::Info(std::string(MissionNames::kLogAlreadyDone) + m_OperationName);
        return true;
    }
    // Tested even when testDone is false: a second start must not reach SaveKeys and overwrite the
    // rollback record of the run in progress.
    if (m_IsRunning) {
        engine::Log::Info("operation " + m_OperationName + " is completing; the new start is refused");
        return true;
    }
    return false;
}

void OperationBase::RememberKey(const std::string& key) {
    if (key.empty()) {
        return;
    }
    Save_MissionData* save = GameDataManager::MissionData();
    const DataBase::ValueItem* item = save ? save->Find(key) : nullptr;
    // No value stands for a key that was absent or held none; RollBack then deletes the key
    // instead of writing text.
    m_KeysBefore.emplace_back(key, item && item->Value ? item->Value : std::nullopt);
}

// The old value is remembered before the write; the other way round, RollBack would bring back the
// 1.
void OperationBase::SaveOwnKey() {
    m_KeysBefore.clear();
    RememberKey(m_OperationName);
    Setm_Value(1);
}

void OperationBase::SaveKeys() {
    SaveOwnKey();
    // Both lists are remembered before either is written, so no record holds a value written by
    // the two SaveEach calls. Resets are written first: a key on both lists ends with the done
    // value.
    for (const std::string& key : m_DeleteOperationName) {
        RememberKey(key);
    }
    for (const std::string& key : m_SaveOperationName) {
        RememberKey(key);
    }
    SaveEach(m_DeleteOperationName, MissionNames::kResetValue);
    SaveEach(m_SaveOperationName, MissionNames::kDoneValue);
}

// The done and running tests and the gate all come before the saves, so a refused start writes
// none of the operation's keys. failCall fires only when the gate refuses, not for a done or
// running operation. Skip differs from LogAndGoOn only in leaving out the log line.
void OperationBase::RunEntry(DoneTest test, bool isHaveItem, bool saveFirst, EventTrigger& failCall) {
    if (test == DoneTest::LogAndGoOn && m_Value() == 1) {
        engine::Log::Info(std::string(MissionNames::kLogAlreadyDone) + m_OperationName);
    }
    if (RefusesStart(test == DoneTest::Refuse)) {
        return;
    }
    if (isHaveItem && !IsItemSelect(true)) {
        failCall.Invoke();
        return;
    }
    RunCompletion(saveFirst);
}

void OperationBase::RunCompletion(bool saveFirst) {
    if (saveFirst) {
        SaveKeys();
    } else {
        // Nothing is saved ahead in this run, so a failed transfer must find no keys to restore.
        m_KeysBefore.clear();
    }
    (void)CompleteTween(nullptr);
}

// The id is captured when the step is built, so CompleteTween has to raise m_RunId first. Example:
// run 3 is aborted during a wait, Abort makes the id 4 and the next start makes it 5. The late
// step of run 3 then returns, although m_IsRunning is true again.
OperationBase::Action OperationBase::Continue(Action next) {
    engine::Ref<OperationBase> self(this);
    const std::uint64_t run = m_RunId;
    return [self, run, next = std::move(next)] {
        OperationBase* op = self.Get();
        if (!op || !op->m_IsRunning || op->m_RunId != run) {
            return;
        }
        next();
    };
}

void OperationBase::PlayEffectLater(const std::string& name, float seconds) {
    if (name.empty()) {
        return;
    }
    // The effect is independent of the sequence: it plays even when the operation is gone by then.
    if (CoroutineManager* delays = CoroutineManager::Instance()) {
        delays->DelayStart(seconds, [name] {
            if (SoundManager* sound = SoundManager::Instance()) {
                sound->PlayEffect(name);
            }
        });
    }
}

void OperationBase::DoCompleteTween() {
    (void)CompleteTween(nullptr);
}

bool OperationBase::CompleteTween(Action callBack) {
    if (m_IsRunning) {
        engine::Log::Info("operation " + m_OperationName + " is completing; the new start is refused");
        return false;
    }
    // Flag and id change before anything else is called: m_BeginCall may try to start this
    // operation again, and the steps built below must carry the new id.
    m_IsRunning = true;
    ++m_RunId;
    SetCanTouch(false);
    PlayEffectLater(m_BeginSoundName, m_BeginSoundDelayed);
    m_BeginCall.Invoke();
    Action end = Continue([this, callBack] { RunEndChat(callBack); });
    RunBeforChat(Continue([this, end] { PlayAnimations(end); }));
    return true;
}

void OperationBase::RunBeforChat(Action callBack) {
    // A chat already done is skipped. True from StartChat means the callback is left to the chat,
    // so it must not be called here as well.
    if (!m_BeforChat.empty() && !DataMgr::IsDo(m_BeforChat) && StartChat(m_BeforChat, callBack, true)) {
        return;
    }
    // No chat (or no dialogue window to play it): the sequence goes on at once rather than wait forever.
    if (callBack) {
        callBack();
    }
}

// With isTweenFirstRun the visual switch comes first, then after a frame the tween sequence or,
// without one, the clip. Otherwise the order is clip, tween sequence, visual switch and one frame
// of waiting. `next` comes last in both, and a missing animation is passed over at once.
void OperationBase::PlayAnimations(Action next) {
    auto nextFrame = [this](Action then) {
        if (CoroutineManager* delays = CoroutineManager::Instance()) {
            delays->DelayStart(*this, std::move(then));
        } else {
            then();
        }
    };
    // Each step asks for the animations when it runs: they may be gone by then.
    auto playTween = [this](Action then) {
        if (AnimationComponent* anim = m_AnimCom.Get()) {
            // Set before PlayTweener, so that a sequence ending at once still finds its next step.
            anim->OnEndCall = std::move(then);
            anim->PlayTweener();
        } else {
            then();
        }
    };
    if (isTweenFirstRun) {
        RunTween();
        nextFrame(Continue([this, next, playTween] {
            if (m_AnimCom) {
                playTween(next); // the clip is not played when there is a tween sequence
            } else if (AnimClipComponent* clip = m_ClipAnimCom.Get()) {
                clip->PlayAnim(next);
            } else {
                next();
            }
        }));
        return;
    }
    Action afterTween = Continue([this, next, nextFrame] {
        RunTween();
        nextFrame(next);
    });
    Action tween = Continue([afterTween, playTween] { playTween(afterTween); });
    if (AnimClipComponent* clip = m_ClipAnimCom.Get()) {
        clip->PlayAnim(tween);
    } else {
        tween();
    }
}

// The order settles overlaps: an object on both active lists is given true and then false.
void OperationBase::ApplySwitch(bool isNowSet) {
    HideImages(m_HideImages, isNowSet);
    ShowImages(m_ShowImages, isNowSet);
    RayCastImages(m_RayCastTrueImages, true);
    RayCastImages(m_RayCastFalseImages, false);
    ActiveObject(m_ObjActiveTrue, true);
    ActiveObject(m_ObjActiveFalse, false);
    Visiable(m_VisiableImages);
    InVisiable(m_InVisiableImages);
    HideText(m_HideText, isNowSet);
    ShowText(m_ShowText, isNowSet);
    Visiable(m_VisiableText);
    InVisiable(m_InVisiableText);
}

float OperationBase::RunTween() {
    ApplySwitch(false);
    return 0;
}

void OperationBase::Complete() {
    ApplySwitch(true);
}

// ApplySwitch with the two sides of each pair exchanged. The save key is left alone, so a key at 1
// brings the finished look back at the next Init.
void OperationBase::FlipTween() {
    ShowImages(m_HideImages, false);
    HideImages(m_ShowImages, false);
    RayCastImages(m_RayCastTrueImages, false);
    RayCastImages(m_RayCastFalseImages, true);
    ActiveObject(m_ObjActiveTrue, false);
    ActiveObject(m_ObjActiveFalse, true);
    InVisiable(m_VisiableImages);
    Visiable(m_InVisiableImages);
    ShowText(m_HideText, false);
    HideText(m_ShowText, false);
    InVisiable(m_VisiableText);
    Visiable(m_InVisiableText);
}

void OperationBase::RunEndChat(Action callBack) {
    if (m_EndChat.empty()) {
        CompleteEnd(callBack);
        return;
    }
    Action finish = Continue([this, callBack] { CompleteEnd(callBack); });
    Action afterWait = Continue([this, finish] {
        // Asked after the wait, since the chat may have been played meanwhile. If the dialogue
        // does not start, finish runs at once; otherwise the sequence would never reach
        // CompleteEnd and touch would stay off.
        if (DataMgr::IsDo(m_EndChat) || !StartChat(m_EndChat, finish, true)) {
            finish();
        }
    });
    if (CoroutineManager* delays = CoroutineManager::Instance()) {
        delays->DelayStart(*this, 1.f, afterWait);
    } else {
        afterWait();
    }
}

void OperationBase::CompleteEnd(Action callBack) {
    // Fires before the transfer, so also when the transfer then fails; m_CompleteCall and callBack
    // come only after success.
    m_NoSaveDataCompleteCall.Invoke();
    if (!GetDeleteItem()) {
        engine::Log::Error(std::string(MissionNames::kLogTransferFailed));
        // Nothing of a failed completion stays: the player keeps the items and can try again.
        RollBack();
        m_IsRunning = false;
        SetCanTouch(true);
        return;
    }
    m_Taken.clear();
    m_Given.clear();
    m_KeysBefore.clear();
    SaveEach(m_DeleteOperationName, MissionNames::kResetValue);
    SaveEach(m_SaveOperationName, MissionNames::kDoneValue);
    // With m_IsSave off the own key is not written here, but a save-first start has already set
    // it.
    if (m_IsSave) {
        Setm_Value(1);
    }
    SetCanTouch(true);
    m_CompleteCall.Invoke();
    if (callBack) {
        callBack();
    }
    // Tested after the saves above, so this operation's own key can be among those needed. With A
    // and B needed, whichever finishes last finds both done and fires the call.
    if (AllDone(m_CompleteConditionItem.m_NeedCompletesName)) {
        SaveEach(m_CompleteConditionItem.m_DeleteOperationName, MissionNames::kResetValue);
        SaveEach(m_CompleteConditionItem.m_SaveOperationName, MissionNames::kDoneValue);
        m_CompleteConditionItem.m_CompleteCall.Invoke();
    }
    PlayEffectLater(m_PlaySoundName, m_PlaySoundDelayed);
    // Cleared at the very end, so that a callback above cannot start this operation again while it
    // is still finishing.
    m_IsRunning = false;
}

// Handles the selected item, then the gains, then the deletions, and stops at the first failure,
// leaving the undoing to CompleteEnd. With gains A and B and B unknown to the bag table, A is
// already in m_Given when false is returned, and RollBack removes it.
bool OperationBase::GetDeleteItem() {
    IBagWindow& bag = *GameServices::Get().bag;
    m_Taken.clear();
    m_Given.clear();
    const std::string& selected = m_SelectItem.m_ItemName;
    if (m_SelectItem.m_IsUseDelete) {
        // A selected item that cannot be deleted does not fail the transfer, unlike the names
        // passed to `take`; it is just not recorded, so RollBack will not hand it back.
        if (!selected.empty() && bag.DeleteItem(selected)) {
            m_Taken.push_back(selected);
        }
    } else if (m_SelectItem.m_IsCancelChoosItem) {
        bag.CancelUnSelect();
    }
    Config_BagData* table = GameDataManager::ConfigBagData();
    for (const std::string& name : m_GetItemNames) {
        if (!table || !table->GetConfig_BagInfo(name)) {
            engine::Log::Error(std::string(MissionNames::kLogNoItemToGet) + name);
            return false;
        }
        (void)bag.GetItem(name, m_GetItemInitPoint.Get());
        m_Given.push_back(name);
    }
    auto take = [&](const std::string& name) {
        if (!bag.DeleteItem(name)) {
            engine::Log::Error(std::string(MissionNames::kLogNoItemToDelete) + name);
            return false;
        }
        m_Taken.push_back(name);
        return true;
    };
    for (const std::string& name : m_DeleteItemNames) {
        if (!take(name)) {
            return false;
        }
    }
    for (const DeleteItem& entry : m_DeleteItems) {
        if (!entry.m_ItemName.empty() && entry.ConditionsMet() && !take(entry.m_ItemName)) {
            return false;
        }
    }
    return true;
}

void OperationBase::RollBack() {
    IBagWindow& bag = *GameServices::Get().bag;
    for (const std::string& name : m_Given) {
        (void)bag.DeleteItem(name);
    }
    for (const std::string& name : m_Taken) {
        bag.GetItemId(name, false, true);
    }
    // Newest first, so a key remembered twice ends at its oldest value. If the own key was absent
    // and is also in m_SaveOperationName, it is recorded as absent and then as 1; going backwards
    // writes 1 and then deletes it.
    for (auto it = m_KeysBefore.rbegin(); it != m_KeysBefore.rend(); ++it) {
        if (it->second) {
            DataMgr::SaveDo(it->first, *it->second);
        } else {
            DataMgr::DeleteData(it->first);
        }
    }
    m_Given.clear();
    m_Taken.clear();
    m_KeysBefore.clear();
}

// The running test comes first: an idle operation being disabled must not open touch while another
// one keeps it closed. Raising m_RunId turns waiting steps into no-ops. Keys written by a
// save-first start keep their new values; only the record of the old ones is dropped.
void OperationBase::Abort() {
    if (!m_IsRunning) {
        return;
    }
    m_IsRunning = false;
    ++m_RunId;
    m_KeysBefore.clear();
    SetCanTouch(true);
}

void OperationBase::OnDisable() {
    Abort();
}

void OperationBase::OnDestroy() {
    Abort();
}
