#pragma once
#include "engine/assets/Asset.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "ui/HeldGate.h"
#include "ui/WindowBase.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Sprite;
class Text;
template <typename T>
class TypeBuilder;
} // namespace engine
class MailInfo;

// The player's four attributes with a line bubble; the tutorial explains it on the first opening.
class Window_CharacterAttribute : public WindowBase {
public:
    static void Reflect(engine::TypeBuilder<Window_CharacterAttribute>& t);

    using WindowBase::Init;
    void Init(WindowName Name) override;
    // Touches wait for the open animation's end.
    void Open() override;
    void Close() override;
    void OpenEnd();
    void CloseEnd();
    void OnClickPlayer();
    void CloseChat();
    void CharacterAttribute(const std::string& chat);
    void InitAttributeText();
    void PickUpCloseCharacterAttribute();

    std::vector<engine::Ref<engine::Text>> m_AttributeText; // Communication, Observe, Memory, Inference
    engine::Ref<engine::RectTransform> m_CloseButton;
    std::vector<std::string> m_ChatId{"Z_007", "Z_008", "Z_009", "Z_010", "Z_011", "Z_012"};
    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<engine::Image> m_ChatBg;
    engine::Ref<engine::Text> m_ChatText;

protected:
    void OnDisable() override;

private:
    engine::Tween m_ChatSeq;
    HeldGate m_gate = HeldGate::Ui();
    bool m_closing = false;
};

// Every shown achievement, earned first, with the earned count.
class Window_Achievement : public WindowBase {
public:
    static void Reflect(engine::TypeBuilder<Window_Achievement>& t);

    void Open() override;
    void AchievementInit();

    engine::Ref<engine::GameObject> m_AchievementItem;
    engine::Ref<engine::RectTransform> m_ItemParent;
    engine::Ref<engine::ScrollRect> m_ScrollRect;
    engine::Ref<engine::Text> m_CompleteText;
};

// The day's letter from the waste bin: text alone, or a picture with text.
class Window_Mail : public WindowBase {
public:
    static void Reflect(engine::TypeBuilder<Window_Mail>& t);

    void SetContent(const MailInfo& info);

    engine::Ref<engine::Text> m_ImageContentText;
    engine::Ref<engine::Image> m_Image;
    engine::Ref<engine::Text> m_ContentText;
    std::vector<engine::AssetHandle<engine::Sprite>> m_MailImageSprite; // picture n at n - 1
};
