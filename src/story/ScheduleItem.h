#pragma once
#include "engine/assets/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "story/ScheduleManager.h"

#include <optional>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Text;
class Sprite;
template <typename T>
class TypeBuilder;
} // namespace engine

// One activity row of the day schedule: its name, a picture per attribute with its level, and a
// two-frame background.
class ScheduleItem : public engine::Component {
public:
    using Sprites = std::vector<engine::AssetHandle<engine::Sprite>>;
    static void Reflect(engine::TypeBuilder<ScheduleItem>& t);

    // Draws the row for an activity: backgrounds 2 x ImageType and the next as its two frames, the
    // attribute and level pictures by the activity's entries. A picture the arrays lack is logged and
    // left as it is.
    void UpdateScheduleInfo(const ScheduleInfo& info, const Sprites& bgSprite, const Sprites& propertySprite,
                            const Sprites& valueSprite);
    // Hides the drawn attribute objects and shows the first background.
    void ScheduleInfoReset(const Sprites& bgSprite);
    [[nodiscard]] const std::optional<ScheduleInfo>& Info() const { return m_info; }

    engine::Ref<engine::Image> m_BgName;                           // carries the two-frame animation
    std::vector<engine::Ref<engine::GameObject>> m_PropertyObject; // children "property" and "vaule"
    engine::Ref<engine::Text> m_NameText;
    bool m_Direction = false; // the side of the zig-zag list the row stands on; set by the window

private:
    std::optional<ScheduleInfo> m_info;
};
