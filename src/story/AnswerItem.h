#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/EventTrigger.h"

#include <string>

namespace engine {
class Animator;
class CanvasGroup;
class Text;
template <typename T>
class TypeBuilder;
} // namespace engine

// One answer row of the negotiation window: its text, its price, and the locked, unlocking and unlocked
// looks its animator plays.
class AnswerItem : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<AnswerItem>& t);

    void SetActive(bool vaule);
    void SetGoldText(const std::string& str);
    void SetTitleText(const std::string& str);
    void SetPiceGroup(float alpha);
    void LockState();
    void UnlockState();
    void UnlockAnim();
    void UnlockAnimOver();
    // The row's buy button.
    void OnClickBuy();

    engine::Ref<engine::Text> m_GoldText;
    engine::Ref<engine::Text> m_TitleText;
    engine::Ref<engine::CanvasGroup> m_PiceGroup;
    engine::Ref<engine::Animator> m_Animator;
    EventTrigger m_BuyCall;

protected:
    void Awake() override;

private:
    void SetFlag(std::string_view flag, bool value);
};
