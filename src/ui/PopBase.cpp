/*
 * Drives one pop from tap to close. Btn_Open checks preconditions and orientation, then hands the
 * pop to PopMgr or the bag-pop manager; the manager calls back into Open, and ShowOpen makes it
 * visible, saves its keys and starts sound and dialogue. Afterwards PopMgr reads m_IsOpen to learn
 * whether the pop showed or refused. Init has to run before the first opening, since it records
 * the parent Close returns the object to and builds the tweens. A bag pop also settles on closing
 * whether its item is used up.
 */
#include "ui/PopBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "shell/DataMgr.h"
#include "shell/LanguageManager.h"
#include "shell/SoundManager.h"
#include "ui/GameServices.h"
#include "ui/MPanelBase.h"
#include "ui/OpeningChat.h"
#include "ui/PanelMgr.h"
#include "ui/PanelNames.h"
#include "ui/PopMgr.h"
#include "ui/UIRoot.h"

namespace {

// A pop's opening and closing sounds wait for a playing effect rather than cut it off.
void PlayUnlessEffectPlaying(const std::string& name) {
    SoundManager* sound = SoundManager::Instance();
    if (sound && !sound->EffectIsPlay()) {
        sound->PlayEffect(name);
    }
}

} // namespace

void PopBase::Reflect(engine::TypeBuilder<PopBase>& t) {
    t.Base<GameBase>();
    t.Field("m_ShowFg", &PopBase::m_ShowFg);
    t.Field("m_IsMask", &PopBase::m_IsMask);
    t.Field("OpenSoundName", &PopBase::OpenSoundName);
    t.Field("m_Precondition", &PopBase::m_Precondition);
    t.Field("m_OpenOperation", &PopBase::m_OpenOperation);
    t.Field("m_OpenChatID", &PopBase::m_OpenChatID);
    t.Field("m_OpenType", &PopBase::m_OpenType);
    t.Field("m_IsBagPop", &PopBase::m_IsBagPop);
    t.Field("m_IsMoveScene", &PopBase::m_IsMoveScene);
    t.Field("m_PlaySoundName", &PopBase::m_PlaySoundName);
    t.Field("m_PlaySoundDelayed", &PopBase::m_PlaySoundDelayed);
    t.Field("m_IsHide", &PopBase::m_IsHide);
    t.Field("IsOpenAmin", &PopBase::IsOpenAmin);
    t.Field("m_PopScaleTrans", &PopBase::m_PopScaleTrans);
    t.Field("m_Mask2dImage", &PopBase::m_Mask2dImage);
    t.Field("m_CompletePopBase", &PopBase::m_CompletePopBase);
    t.Field("chat_index", &PopBase::chat_index);
    t.Method("Btn_Open", &PopBase::Btn_Open);
    t.Method("Btn_Close", &PopBase::Btn_Close);
    t.Method("ShowTopTip", &PopBase::ShowTopTip);
    t.Method("ShowChat", static_cast<void (PopBase::*)(const std::string&)>(&PopBase::ShowChat));
    t.Method("ShowChatOnce", &PopBase::ShowChatOnce);
    t.Method("ShowChatNoSave", &PopBase::ShowChatNoSave);
}

// The parent is taken now because PopMgr later moves the object under its pop layer. The tweens
// start paused and without auto-kill, so that an opening can restart them and a closing can rewind
// them.
void PopBase::Init(std::vector<std::string>) {
    m_InitTransform = gameObject().Parent();
    if (auto* scale = m_PopScaleTrans.Get()) {
        m_PopScaleTweener =
            engine::ScaleTo(*scale, 1.f, 0.5f).SetEase(engine::Ease::OutBack).SetAutoKill(false);
        m_PopScaleTweener.Pause();
    }
    if (auto* mask = m_Mask2dImage.Get()) {
        m_MaskTweener = engine::Fade(*mask, 0.8f, 0.5f).SetEase(engine::Ease::OutBack).SetAutoKill(false);
        m_MaskTweener.Pause();
    }
}

// One key still to do is enough to pass: with {A, B} and just A done, the loop returns true at B.
bool PopBase::PassesPrecondition() {
    if (m_Precondition.empty()) {
        return true;
    }
    for (const auto& key : m_Precondition) {
        if (!DataMgr::IsDo(key)) {
            return true;
        }
    }
    ShowTopTip(std::string(PanelNames::kTipAllDone));
    return false;
}

// The reference is checked when the time is up, so callers may capture this: a destroyed pop skips
// fn. A pop merely closed in the meantime still runs it.
void PopBase::After(float seconds, std::function<void()> fn) {
    engine::Ref<PopBase> self(this);
    engine::NewSequence()
        .AppendInterval(seconds)
        .AppendCallback([self, fn = std::move(fn)] {
            if (self) {
                fn();
            }
        })
        .SetTarget(GetGameObject());
}

void PopBase::Btn_Open() {
    // Set even when the tap is refused below; it keeps Close from playing its touch sound.
    m_IsBall = true;
    // Refusals come before the open sound: a refused tap sounds like nothing happened.
    if (!PassesPrecondition()) {
        return;
    }
    if (!IsOpen()) {
        ShowTopTip(std::string(PanelNames::kTipWrongOrientation));
        return;
    }
    PlayUnlessEffectPlaying(OpenSoundName);
    if (m_IsBagPop) {
        GameServices::Get().bagPops->OpenBagPopOf(*this);
    } else {
        PopMgr::Instance()->OpenPop(this);
    }
}

// PopMgr::OpenPop can be reached without Btn_Open, as from OpenBagPop, so the checks are made here
// too.
void PopBase::Open() {
    if (!PassesPrecondition()) {
        return;
    }
    ShowOpen();
}

void PopBase::ShowOpen() {
    if (!IsOpen()) {
        ShowTopTip(std::string(PanelNames::kTipWrongOrientation));
        return;
    }
    // Only a pop that really shows gets its delayed sound; a refused one stays silent.
    if (!m_PlaySoundName.empty()) {
        std::string name = m_PlaySoundName;
        After(m_PlaySoundDelayed, [name] { SoundManager::Effect(name); });
    }
    if (m_IsBagPop && IsOpenAmin) {
        m_PopScaleTweener.Restart();
        m_MaskTweener.Restart();
    }
    // The refusals above return before this line, and PopMgr::OpenPop takes a false flag after
    // Open as the sign to undo the registration.
    m_IsOpen = true;
    gameObject().SetAsLastSibling();
    gameObject().SetActive(true);
    // Saved before DoCompleteIncident below, so an incident waiting for one of these keys can find
    // it done at this very opening.
    for (const auto& key : m_OpenOperation) {
        DataMgr::SaveDo(key);
    }
    if (auto* hook = GetPopComponent()) {
        hook->Open();
    }
    // The last id stands for the whole list: with {c1, c2} no dialogue is started here once c2 is
    // done, whatever the state of c1.
    if (!m_OpenChatID.empty() && !DataMgr::IsDo(m_OpenChatID.back())) {
        After(0.3f, [this] { OpenStartChat(); });
    }
    auto& hud = *GameServices::Get().controls;
    if (hud.Exists()) {
        hud.PlayTipsAnimation();
    }
    DoCompleteIncident();
}

void PopBase::OpenStartChat() {
    const std::string id = OpeningChatId(gameObject(), m_OpenChatID, chat_index);
    if (id.empty()) {
        return;
    }
    GameServices::Get().chat->StartChat(id, nullptr, true, false);
}

void PopBase::DoCompleteIncident() {
    m_CompletePopBase.Run();
}

// The hook is told last, when the pop is hidden and back under its first parent. If that parent is
// gone the object stays where it is, with scale and position still reset.
void PopBase::Close() {
    m_IsOpen = false;
    if (!m_IsBall) {
        PlayUnlessEffectPlaying(std::string(PanelNames::kTouchButton));
    }
    gameObject().SetActive(false);
    if (auto* parent = m_InitTransform.Get()) {
        gameObject().SetParent(parent, false);
    }
    transform().SetLocalScale({1, 1, 1});
    transform().SetLocalPosition({0, 0, 0});
    if (auto* hook = GetPopComponent()) {
        hook->Close();
    }
}

// Tells whether the orientation allows opening; whether the pop is showing is m_IsOpen. An erected
// pop needs an upright panel, a handstand pop an upside-down one, and OpenTypeNone takes both.
// With no MPanelBase as current panel every pop may open.
bool PopBase::IsOpen() const {
    auto* panel = dynamic_cast<MPanelBase*>(PanelMgr::Instance()->GetCurrentPanel());
    if (!panel) {
        return true;
    }
    bool handstand = panel->IsHandstand();
    if (!handstand && m_OpenType == OpenType::OpenTypeErected) {
        return true;
    }
    return m_OpenType == OpenType::OpenTypeNone || (handstand && m_OpenType == OpenType::OpenTypeHandstand);
}

void PopBase::Btn_Close() {
    if (!m_IsBagPop) {
        // PopMgr picks the newest pop in its list, and may refuse during the tutorial.
        PopMgr::Instance()->ClosePop();
        return;
    }
    PlayEffect(std::string(PanelNames::kTouchButton));
    if (IsOpenAmin) {
        m_PopScaleTweener.Rewind();
        m_MaskTweener.Rewind();
    }
    GameServices::Get().bagPops->ClosePop();
}

// The search is made once, found or not, so a hook added after the first call is not noticed.
PopComponent* PopBase::GetPopComponent() {
    if (!m_PopComponentLooked) {
        m_PopComponentLooked = true;
        m_PopComponent = gameObject().GetComponent<PopComponent>();
    }
    return m_PopComponent.Get();
}

void PopBase::ShowTopTip(const std::string& str) {
    ShowTop(str);
}

void PopBase::ShowChat(const std::string& str) {
    GameServices::Get().chat->StartChat(str, nullptr, true, false);
}

void PopBase::ShowChatOnce(const std::string& str) {
    GameServices::Get().chat->StartChat(str, nullptr, true, false);
}

void PopBase::ShowChatNoSave(const std::string& str) {
    GameServices::Get().chat->StartChat(str, nullptr, false, false);
}

void PopBase::ShowChat(const std::string& str, std::function<void()> action) {
    GameServices::Get().chat->StartChat1(str, std::move(action), true, false);
}

void BagPopBase::Reflect(engine::TypeBuilder<BagPopBase>& t) {
    t.Base<PopBase>();
    t.Field("m_Operations", &BagPopBase::m_Operations);
    t.Field("isCheckDelete", &BagPopBase::isCheckDelete);
    t.Method("ChargeDelete", &BagPopBase::ChargeDelete);
}

// The first parameter is the item name under which Close reports to the bag and finds the object
// again. Without one, a name set earlier stays; an empty name makes Close return before it reaches
// the bag.
void BagPopBase::Init(std::vector<std::string> paramter) {
    PopBase::Init(paramter);
    if (!paramter.empty()) {
        m_BagItemNameValue = paramter.front();
    }
    auto& operations = *GameServices::Get().operations;
    for (auto& op : m_Operations) {
        if (auto* c = op.Get()) {
            operations.InitOperation(*c);
        }
    }
}

// All operations must be done: with two of three done the item stays. An empty list, or a
// reference whose target is gone, also leaves m_IsDelete as it was.
void BagPopBase::ChargeDelete() {
    if (m_Operations.empty()) {
        return;
    }
    auto& operations = *GameServices::Get().operations;
    for (auto& op : m_Operations) {
        auto* c = op.Get();
        if (!c || !operations.IsOperationDone(*c)) {
            return;
        }
    }
    m_IsDelete = true;
}

// DestroyBagPop comes last because it destroys this pop's object. Before that the bag gets one of
// two calls: the item is deleted, or only its close-up is closed. With isCheckDelete off,
// m_IsDelete counts as it was set elsewhere.
void BagPopBase::Close() {
    PopBase::Close();
    if (isCheckDelete) {
        ChargeDelete();
    }
    if (m_BagItemNameValue.empty()) {
        return;
    }
    auto& bag = *GameServices::Get().bag;
    if (m_IsDelete) {
        bag.DeleteItem(m_BagItemNameValue);
    } else {
        bag.CloseBagPop(m_BagItemNameValue);
    }
    PopMgr::Instance()->DestroyBagPop(m_BagItemNameValue);
}

void ShowTextPop::Reflect(engine::TypeBuilder<ShowTextPop>& t) {
    t.Base<PopBase>();
    t.Field("m_LanguageKey", &ShowTextPop::m_LanguageKey);
    t.Method("Btn_ShowText", &ShowTextPop::Btn_ShowText);
}

void ShowTextPop::Btn_ShowText() {
    if (UIRoot* root = UIRoot::Instance.Get()) {
        // The key is looked up at each press, since the root is handed the finished text.
        root->ShowGameText(LanguageManager::GetText(m_LanguageKey));
    }
}
