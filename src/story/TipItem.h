#pragma once
#include "engine/assets/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
template <typename T>
class TypeBuilder;
} // namespace engine

// One row of a hint list: the hint picture, its caption and, while it is not bought, its price.
class TipItem : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<TipItem>& t);

    // A bought or free hint: picture and caption, no price.
    void InitTip(engine::AssetHandle<engine::Sprite> sprite, const std::string& NameID);
    // A hint for sale: picture, caption and the price on its gold badge.
    void InitTip(engine::AssetHandle<engine::Sprite> sprite, const std::string& NameID, int Num);
    // Shows the caption again in the current language.
    void RefershName();
    // Hides the price and its badge.
    void UnLockTip();

    engine::Ref<engine::Image> m_Image;
    engine::Ref<engine::Image> m_GoldBg;
    engine::Ref<engine::Text> m_ConsumeText;
    engine::Ref<engine::Text> m_NameText;
    engine::Ref<engine::Button> m_Button;
    std::string m_NameID;
};
