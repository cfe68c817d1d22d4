#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
template <typename T>
class TypeBuilder;
} // namespace engine
class IBagWindow;

// Root of every interactive object of the UI: windows, scene panels, pop-ups, operations, the tutorial
// guide and the animation components. It gives them a set-up operation (Init), the two global touch
// gates, and helpers over the save store, the delayed calls, the dialogue window, the sound manager, the
// root canvas and Extension, so that scene code and data-bound callbacks (buttons, animation events,
// EventTrigger lists) can call them on any interactive object. The one-argument helpers are registered
// by name.
class GameBase : public engine::Component {
public:
    using Action = std::function<void()>;
    using Images = std::vector<engine::Ref<engine::Image>>;
    using Texts = std::vector<engine::Ref<engine::Text>>;
    using Objects = std::vector<engine::Ref<engine::GameObject>>;

    static void Reflect(engine::TypeBuilder<GameBase>& t);

    // Marks the object set up; subclasses that override it call it first.
    virtual void Init();

    // Touch gates of the root canvas (see TouchGates); global, whichever object is asked.
    [[nodiscard]] bool CanTouch() const;
    void SetCanTouch(bool canTouch);
    void SetCanUITouch(bool canTouch);
    // The inventory window as the window manager holds it, or null.
    [[nodiscard]] IBagWindow* Bag() const;

    // Chapter save (the progress hub sees every write).
    void SaveDo(const std::string& key);
    void SaveInt(const std::string& key, int value);
    void SaveString(const std::string& key, const std::string& value);
    void SaveBool(const std::string& key, bool value);
    void SaveFloat(const std::string& key, float value);
    void SaveLong(const std::string& key, std::int64_t value);
    [[nodiscard]] bool IsDo(const std::string& key) const;
    // The done test, like IsDo.
    [[nodiscard]] bool HaveKey(const std::string& key) const;
    [[nodiscard]] int GetInt(const std::string& key, int defaultValue) const;
    [[nodiscard]] std::string GetString(const std::string& key, const std::string& defaultValue) const;
    [[nodiscard]] float GetFloat(const std::string& key, float defaultValue) const;
    [[nodiscard]] bool GetBool(const std::string& key, bool defaultValue) const;

    // Delays on the SDK's delayed-call service. They work for this object: a named routine stops, and a
    // delayed action is skipped, once this object is destroyed.
    void AddCoroutine(const std::string& name, engine::Routine routine);
    void RemoveCoroutine(const std::string& name);
    void DelayStart(float seconds, Action action);
    void DelayAction(float seconds, Action action);

    // The dialogue window running the paragraph (its finish callback then runs), or null when refused.
    bool StartChat(const std::string& paragraphId, Action callBack, bool isSave);
    // After m_DelayedChatTimes seconds, starts the dialogue (saved as seen, or not). The id is taken now
    // and the dialogue starts even if this object is gone by then.
    void ShowChat(const std::string& chatID);
    void ShowChatNoSave(const std::string& chatID);

    // Visibility of lists from scene data. A missing entry is logged and skipped. isNowSet: at once;
    // otherwise a 1 s fade.
    void HideImages(const Images& images, bool isNowSet);
    void ShowImages(const Images& images, bool isNowSet);
    void InVisiable(const Images& images);
    void Visiable(const Images& images);
    void RayCastImages(const Images& images, bool flag);
    void ActiveObject(const Objects& objects, bool flag);
    void HideText(const Texts& texts, bool isNowSet);
    void ShowText(const Texts& texts, bool isNowSet);
    void InVisiable(const Texts& texts);
    void Visiable(const Texts& texts);

    // Children: direct children with that name; all of them, last first.
    void RemoveChild(const std::string& childName);
    void RemoveAllChild();
    void RemoveAllChild(engine::GameObject* parent);
    // The centre of the target rect in the parent rect's local coordinates (the root canvas's rect
    // without a parent).
    [[nodiscard]] static engine::Vec2 UIPointConvert(const engine::RectTransform* target,
                                                     const engine::RectTransform* parent = nullptr);

    // Sound, root canvas and clues.
    void PlayEffect(const std::string& soundName);
    void PlayEffectAgain(const std::string& soundName);
    void PlayEffectNoSuccession(const std::string& soundName);
    void PlayBGM(const std::string& soundName);
    void DoShake();
    void DoShake(float times);
    void ShowClue(const std::string& completeName);
    void ShowTop(const std::string& textId);
    void HideTopText();

    [[nodiscard]] float DelayedChatTimes() const { return m_DelayedChatTimes; }
    [[nodiscard]] bool IsInit() const { return m_Init; }

protected:
    float m_DelayedChatTimes = 0; // seconds; set per object in scene data
    bool m_Init = false;

private:
    void DelayedChat(const std::string& chatID, bool isSave);
    [[nodiscard]] std::string OwnerName() const;
};
