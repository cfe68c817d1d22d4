#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "story/ClueManager.h"

#include <functional>

namespace engine {
class Image;
class Text;
template <typename T>
class TypeBuilder;
} // namespace engine

// A clue tile of the case file: found clues in full, the others as a dark silhouette whose tip can be
// bought for gold.
class ClueItem : public engine::Component {
public:
    using CallBack = std::function<void(const ClueInfo&)>;
    static void Reflect(engine::TypeBuilder<ClueItem>& t);

    // `callback` shows the clue's tip, `callback2` the found clue.
    void Init(const ClueInfo& info, CallBack callback, CallBack callback2);
    // Draws the tile; the card gets a fresh tilt within 5 degrees either way.
    void UpdateClueInfo(const ClueInfo& info);
    void OnClickBuy();

    engine::Ref<engine::Text> m_TitleText;
    ClueInfo m_info;
    CallBack m_callback;
    CallBack m_callback2;
    engine::Ref<engine::Image> m_MagnifyingGlassImage;
    engine::Ref<engine::Image> m_LockImage;
    engine::Ref<engine::Image> m_ItemBgImage;
    engine::Ref<engine::Image> m_ClueImage;

private:
    void BuyTip();
};
