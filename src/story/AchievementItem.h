#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "story/AchievementManager.h"

#include <functional>

namespace engine {
class Image;
class Text;
template <typename T>
class TypeBuilder;
} // namespace engine

// A row of the achievement window: title, description (hidden until earned or bought) and the buy button.
class AchievementItem : public engine::Component {
public:
    using CallBack = std::function<void()>;
    static void Reflect(engine::TypeBuilder<AchievementItem>& t);

    void Init(const AchievementInfo& info, CallBack callback);
    void UpdateAchievementInfo(const AchievementInfo& info);
    // Buys the description for its gold.
    void OnClickBuy();

    engine::Ref<engine::Text> m_TitleText;
    engine::Ref<engine::Text> m_SubtitleText;
    engine::Ref<engine::Text> m_UseGoldText; // the price, as the row template carries it
    AchievementInfo m_info;
    CallBack m_callback;
    engine::Ref<engine::Image> m_BuyImage;
    engine::Ref<engine::Image> m_CompleteImage;
};
