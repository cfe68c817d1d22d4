/*
 * Gives components one set of calls for saving, touch gating, delayed work, chat, lists of UI
 * elements, sounds and screen effects, many of them plain forwards to shared services. Reflect
 * publishes a part of them under names scene data can bind. The list calls share ForEachPresent
 * and differ in the action and log line they pass. Services reached through an Instance are looked
 * up on each call and skipped when absent; those held in GameServices must be set before the first
 * call that uses them.
 */
#include "ui/GameBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "sdk/DelayCallAction.h"
#include "shell/DataMgr.h"
#include "shell/GameDataHooks.h"
#include "shell/SoundManager.h"
#include "ui/CoroutineManager.h"
#include "ui/Extension.h"
#include "ui/GameServices.h"
#include "ui/TouchGates.h"
#include "ui/UIRoot.h"
#include "ui/UiBaseNames.h"

namespace {

// A float, so Extension::Show and Hide take it as a duration and not as the bool touch flag.
constexpr float kFadeSeconds = 1.f;
constexpr float kDefaultShake = 0.5f;

std::string FlagText(bool flag) {
    return std::string(flag ? UiBaseNames::kTrueText : UiBaseNames::kFalseText);
}

// Runs fn for every present entry of a list from scene data; each missing one gets the log line.
template <typename T, typename Fn>
void ForEachPresent(const std::vector<engine::Ref<T>>& list, const std::string& missingLine, Fn fn) {
    // With three entries and the second missing, fn runs for the first and third and one error is
    // logged. The pointer is fetched right before each call.
    for (const auto& entry : list) {
        if (T* p = entry.Get()) {
            fn(*p);
        } else {
            engine::Log::Error(missingLine);
        }
    }
}

DelayCallAction* SdkDelays(const char* helper) {
    DelayCallAction* d = DelayCallAction::Instance();
    if (!d) {
        engine::Log::Warning(std::string("GameBase.") + helper +
                             ": no delayed-call service; nothing scheduled");
    }
    return d;
}

} // namespace

void GameBase::Reflect(engine::TypeBuilder<GameBase>& t) {
    using S = const std::string&;
    t.Field("m_DelayedChatTimes", &GameBase::m_DelayedChatTimes);
    t.Field("m_Init", &GameBase::m_Init);
    t.Method("Init", &GameBase::Init);
    t.Method("SetCanTouch", &GameBase::SetCanTouch);
    t.Method("SetCanUITouch", &GameBase::SetCanUITouch);
    // The gates are properties; data binds their setters under the property names.
    t.Method("CanTouch", &GameBase::SetCanTouch);
    t.Method("CanUITouch", &GameBase::SetCanUITouch);
    t.Method("SaveDo", &GameBase::SaveDo);
    t.Method("RemoveCoroutine", &GameBase::RemoveCoroutine);
    t.Method("ShowChat", &GameBase::ShowChat);
    t.Method("ShowChatNoSave", &GameBase::ShowChatNoSave);
    t.Method("RemoveChild", &GameBase::RemoveChild);
    // RemoveAllChild is overloaded, so its address needs a cast to pick one. Both forms go under
    // the same name, one without an argument and one taking a parent.
    t.Method("RemoveAllChild", static_cast<void (GameBase::*)()>(&GameBase::RemoveAllChild));
    t.Method("RemoveAllChild",
             static_cast<void (GameBase::*)(engine::GameObject*)>(&GameBase::RemoveAllChild));
    t.Method("PlayEffect", &GameBase::PlayEffect);
    t.Method("PlayEffectAgain", &GameBase::PlayEffectAgain);
    t.Method("PlayEffectNoSuccession", &GameBase::PlayEffectNoSuccession);
    t.Method("PlayBGM", &GameBase::PlayBGM);
    t.Method("DoShake", static_cast<void (GameBase::*)()>(&GameBase::DoShake));
    t.Method("DoShake", static_cast<void (GameBase::*)(float)>(&GameBase::DoShake));
    t.Method("ShowClue", static_cast<void (GameBase::*)(S)>(&GameBase::ShowClue));
    t.Method("ShowTop", &GameBase::ShowTop);
    t.Method("HideTopText", &GameBase::HideTopText);
}

// Sets the flag the first time only. m_Init is also a reflected field, so if data sets it to true
// this call changes nothing.
void GameBase::Init() {
    if (!m_Init) {
        m_Init = true;
    }
}

// The gates live in TouchGates, not in this object: closing one here closes it for every component
// that asks.
bool GameBase::CanTouch() const {
    return TouchGates::CanTouch();
}
void GameBase::SetCanTouch(bool canTouch) {
    TouchGates::SetCanTouch(canTouch);
}
void GameBase::SetCanUITouch(bool canTouch) {
    TouchGates::SetCanUITouch(canTouch);
}
// The service entry must be set; null from here means the window does not exist right now, so
// callers must test the result each time.
IBagWindow* GameBase::Bag() const {
    IBagWindow& bag = *GameServices::Get().bag;
    return bag.Exists() ? &bag : nullptr;
}

void GameBase::SaveDo(const std::string& key) {
    DataMgr::SaveDo(key, "1");
}
void GameBase::SaveInt(const std::string& key, int value) {
    DataMgr::SaveInt(key, value);
}
void GameBase::SaveString(const std::string& key, const std::string& value) {
    DataMgr::SaveString(key, value);
}
void GameBase::SaveBool(const std::string& key, bool value) {
    DataMgr::SaveBool(key, value);
}
void GameBase::SaveFloat(const std::string& key, float value) {
    DataMgr::SaveFloat(key, value);
}
void GameBase::SaveLong(const std::string& key, std::int64_t value) {
    DataMgr::SaveLong(key, value);
}
bool GameBase::IsDo(const std::string& key) const {
    return DataMgr::IsDo(key);
}
bool GameBase::HaveKey(const std::string& key) const {
    return DataMgr::IsDo(key);
}
int GameBase::GetInt(const std::string& key, int defaultValue) const {
    return DataMgr::GetInt(key, defaultValue);
}
std::string GameBase::GetString(const std::string& key, const std::string& defaultValue) const {
    return DataMgr::GetString(key, defaultValue);
}
float GameBase::GetFloat(const std::string& key, float defaultValue) const {
    return DataMgr::GetFloat(key, defaultValue);
}
bool GameBase::GetBool(const std::string& key, bool defaultValue) const {
    return DataMgr::GetBool(key, defaultValue);
}

// The routine is moved into the service and this object is handed along with it. The name is the
// handle RemoveCoroutine needs later. Without the service the routine is dropped after the
// warning.
void GameBase::AddCoroutine(const std::string& name, engine::Routine routine) {
    if (DelayCallAction* d = SdkDelays("AddCoroutine")) {
        d->AddCoroutine(name, std::move(routine), this);
    }
}

// Looks the service up directly and not through SdkDelays: with no service there is nothing to
// remove, so no warning is due.
void GameBase::RemoveCoroutine(const std::string& name) {
    if (DelayCallAction* d = DelayCallAction::Instance()) {
        d->RemoveCoroutine(name);
    }
}

void GameBase::DelayStart(float seconds, Action action) {
    if (DelayCallAction* d = SdkDelays("DelayStart")) {
        d->DelayStart(seconds, engine::Delegate<>::Owned(this, nullptr, std::move(action)));
    }
}

void GameBase::DelayAction(float seconds, Action action) {
    DelayStart(seconds, std::move(action));
}

// Starts at once and returns the chat service's answer; ShowChat and ShowChatNoSave go through a
// delay and so have no result to give.
bool GameBase::StartChat(const std::string& paragraphId, Action callBack, bool isSave) {
    return GameServices::Get().chat->StartChat1(paragraphId, std::move(callBack), isSave, false);
}

void GameBase::ShowChat(const std::string& chatID) {
    DelayedChat(chatID, true);
}
void GameBase::ShowChatNoSave(const std::string& chatID) {
    DelayedChat(chatID, false);
}

// Waits m_DelayedChatTimes before starting. The id and flag are copied into the lambda, because
// the caller's string may be gone by then. With no CoroutineManager the chat is not scheduled.
void GameBase::DelayedChat(const std::string& chatID, bool isSave) {
    CoroutineManager* m = CoroutineManager::Instance();
    if (!m) {
        return;
    }
    // Touches nothing of this object, so it may run after this object is gone.
    m->DelayStart(m_DelayedChatTimes,
                  [chatID, isSave] { GameServices::Get().chat->StartChat(chatID, nullptr, isSave, false); });
}

// Used while log lines are built, so it has to work without a game object too; the owner part is
// then empty.
std::string GameBase::OwnerName() const {
    return GetGameObject() ? gameObject().Name() : std::string();
}

// isNowSet picks an instant change over a one-second fade. The log line is built before the loop
// even if nothing is missing. The fades' tweens are not returned, so callers cannot chain on their
// end.
void GameBase::HideImages(const Images& images, bool isNowSet) {
    ForEachPresent(images, std::string(UiBaseNames::kHideImagesNull) + OwnerName(),
                   [&](engine::Image& image) {
                       if (isNowSet) {
                           Extension::InVisiable(&image);
                       } else {
                           Extension::Hide(&image, kFadeSeconds);
                       }
                   });
}

void GameBase::ShowImages(const Images& images, bool isNowSet) {
    ForEachPresent(images, std::string(UiBaseNames::kShowImagesNull) + OwnerName(),
                   [&](engine::Image& image) {
                       if (isNowSet) {
                           Extension::Visiable(&image);
                       } else {
                           Extension::Show(&image, kFadeSeconds);
                       }
                   });
}

void GameBase::InVisiable(const Images& images) {
    ForEachPresent(images, std::string(UiBaseNames::kInVisiableImageNull) + OwnerName(),
                   [](engine::Image& image) { Extension::InVisiable(&image); });
}

void GameBase::Visiable(const Images& images) {
    ForEachPresent(images, std::string(UiBaseNames::kVisiableImageNull) + OwnerName(),
                   [](engine::Image& image) { Extension::Visiable(&image); });
}

// The flag is part of the log line, so a missing entry shows whether the call was switching taps
// on or off.
void GameBase::RayCastImages(const Images& images, bool flag) {
    std::string line = std::string(UiBaseNames::kRayCastImagesNull) + OwnerName() +
                       std::string(UiBaseNames::kRayCastImagesType) + FlagText(flag);
    ForEachPresent(images, line, [flag](engine::Image& image) { image.SetRaycastTarget(flag); });
}

void GameBase::ActiveObject(const Objects& objects, bool flag) {
    std::string line = std::string(UiBaseNames::kActiveObjectNull) + OwnerName() +
                       std::string(UiBaseNames::kActiveObjectType) + FlagText(flag);
    ForEachPresent(objects, line, [flag](engine::GameObject& obj) { obj.SetActive(flag); });
}

// The fade length comes from Extension, where labels take one second; kFadeSeconds has no say
// here.
void GameBase::HideText(const Texts& texts, bool isNowSet) {
    ForEachPresent(texts, std::string(UiBaseNames::kHideTextsNull) + OwnerName(), [&](engine::Text& text) {
        if (isNowSet) {
            Extension::InVisiable(&text);
        } else {
            Extension::Hide(&text);
        }
    });
}

void GameBase::ShowText(const Texts& texts, bool isNowSet) {
    ForEachPresent(texts, std::string(UiBaseNames::kShowTextsNull) + OwnerName(), [&](engine::Text& text) {
        if (isNowSet) {
            Extension::Visiable(&text);
        } else {
            Extension::Show(&text);
        }
    });
}

void GameBase::InVisiable(const Texts& texts) {
    ForEachPresent(texts, std::string(UiBaseNames::kInVisiableTextNull) + OwnerName(),
                   [](engine::Text& text) { Extension::InVisiable(&text); });
}

void GameBase::Visiable(const Texts& texts) {
    ForEachPresent(texts, std::string(UiBaseNames::kVisiableTextNull) + OwnerName(),
                   [](engine::Text& text) { Extension::Visiable(&text); });
}

// Removes every direct child with exactly this name, duplicates included. Deeper descendants are
// not searched.
void GameBase::RemoveChild(const std::string& childName) {
    // Matches are collected first because destroying during the index loop could shift the
    // remaining children and skip one.
    std::vector<engine::GameObject*> matches;
    for (size_t i = 0; i < gameObject().ChildCount(); ++i) {
        engine::GameObject* child = gameObject().Child(i);
        if (child->Name() == childName) {
            matches.push_back(child);
        }
    }
    for (engine::GameObject* child : matches) {
        engine::GameObject::Destroy(child);
    }
}

void GameBase::RemoveAllChild() {
    Extension::RemoveAllChild(GetGameObject());
}
void GameBase::RemoveAllChild(engine::GameObject* parent) {
    Extension::RemoveAllChild(parent);
}

// Gives the centre of target in parent's local coordinates, wherever target's pivot sits. The
// position goes from world to screen and from there into parent's rect, both times with the main
// camera. Without a target or a canvas the answer is (0, 0).
engine::Vec2 GameBase::UIPointConvert(const engine::RectTransform* target,
                                      const engine::RectTransform* parent) {
    if (!target) {
        engine::Log::Warning("GameBase.UIPointConvert: the target rect is missing; (0, 0) used");
        return {};
    }
    // No parent given means the root canvas above target, or the primary canvas if target is under
    // none.
    if (!parent) {
        engine::Canvas* canvas = engine::UiSystem::RootCanvasOf(target->gameObject());
        if (!canvas) {
            canvas = engine::UiSystem::Get().PrimaryCanvas();
        }
        parent = canvas ? canvas->rectTransform() : nullptr;
        if (!parent) {
            engine::Log::Warning("GameBase.UIPointConvert: " + target->gameObject().Path() +
                                 " is under no canvas; (0, 0) used");
            return {};
        }
    }
    const engine::Camera* cam = engine::Camera::Main();
    engine::Vec2 screen = engine::RectTransformUtility::WorldToScreenPoint(cam, target->Position());
    engine::Vec2 local;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, screen, cam, local);
    engine::Vec2 size = target->Size();
    engine::Vec2 pivot = target->Pivot();
    // The converted point is the pivot's, so the way from pivot to centre is added: local (10,
    // 20), size (100, 40) and pivot (0, 0) give (60, 40), while a pivot of (0.5, 0.5) adds
    // nothing.
    return {local.x + (0.5f - pivot.x) * size.x, local.y + (0.5f - pivot.y) * size.y};
}

void GameBase::PlayEffect(const std::string& soundName) {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayEffect(soundName);
    }
}

void GameBase::PlayEffectAgain(const std::string& soundName) {
    if (SoundManager* sound = SoundManager::Instance()) {
        // The stop must come before the play, or it could cut off the sound just started.
        sound->StopEffect();
        sound->PlayEffect(soundName);
    }
}

void GameBase::PlayEffectNoSuccession(const std::string& soundName) {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayEffectNoSuccession(soundName);
    }
}

void GameBase::PlayBGM(const std::string& soundName) {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayBGM(soundName);
    }
}

void GameBase::DoShake() {
    DoShake(kDefaultShake);
}
void GameBase::DoShake(float times) {
    // The root is looked up on each call, so shakes and top texts do nothing while there is none.
    if (UIRoot* root = UIRoot::Instance.Get()) {
        root->DoShake(times);
    }
}
void GameBase::ShowClue(const std::string& completeName) {
    GameServices::Get().clues->ShowClue(completeName, true);
}
void GameBase::ShowTop(const std::string& textId) {
    if (UIRoot* root = UIRoot::Instance.Get()) {
        root->ShowTop(textId);
    }
}
void GameBase::HideTopText() {
    if (UIRoot* root = UIRoot::Instance.Get()) {
        root->HideTopText();
    }
}
