#pragma once
#include "engine/assets/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "shell/ItemInfo.h"

#include <optional>
#include <vector>

namespace engine {
class Image;
class Outline;
class RectTransform;
class Sprite;
template <typename T>
class TypeBuilder;
} // namespace engine

class WindowBase;

// One slot of the bag window: shows one item, hands taps to the bag window and plays the slot's select,
// deselect and combination-choice looks. The bag window fills it with Refresh and empties it with Clear.
class BagItem : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<BagItem>& t);

    // Binds the slot to its bag window and caches the icon's rect and outline.
    void Init(WindowBase* bag);
    void Refresh(ItemInfo info);
    void Clear();
    void Select();
    void UnSelect();
    void ChooseChooseCompound();
    void CancelChooseCompound();
    void Btn_ItemClick();

    engine::Ref<engine::Image> m_Trigger;
    engine::Ref<engine::Image> m_Icon;
    engine::Ref<engine::Image> m_compoundIcon;
    engine::Ref<engine::Image> m_chooseCompoundItem;
    // The bag window flies a newly picked-up item to this rect.
    engine::Ref<engine::RectTransform> m_IconTrans;
    engine::Ref<engine::Outline> m_OutLine;
    // Empty for an empty slot.
    std::optional<ItemInfo> m_Info;
    engine::Ref<WindowBase> m_Bag;
    std::vector<engine::AssetHandle<engine::Sprite>> m_bgSprite;
    engine::Ref<engine::Image> m_ChooseCursorImage;

private:
    void HideChooseCompound();
};
