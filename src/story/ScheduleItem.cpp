/*
 * Draws one schedule activity into a list row and clears it again. UpdateScheduleInfo keeps a copy
 * of the activity, then uses its parsed attribute and level numbers as indexes into the sprite
 * arrays passed by the caller. ScheduleInfoReset reads that copy to learn how many attribute
 * objects to hide, so it has to run before the row is redrawn with an activity that has fewer
 * entries.
 */
#include "story/ScheduleItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/LanguageManager.h"
#include "ui/PlayFrameBySprites.h"

#include <string>

namespace {

constexpr const char* kPropertyChild = "property";
// Must match the child object's name letter for letter, or Find gets a name the row does not have
// and the level picture stays unset.
constexpr const char* kValueChild = "vaule";

// The picture at `index`, or nothing with a line naming the row and the array.
const engine::AssetHandle<engine::Sprite>* SpriteAt(const ScheduleItem::Sprites& sprites, int index,
                                                    const char* array, const engine::Component& row) {
    // The result points into the caller's vector, so it is good only while that vector is
    // unchanged. The check on negative values comes first because the cast to size_t would turn
    // them into huge indexes.
    if (index >= 0 && index < static_cast<int>(sprites.size())) {
        return &sprites[static_cast<size_t>(index)];
    }
    engine::Log::Warning("schedule row " + row.gameObject().Name() + ": no " + array + " picture " +
                         std::to_string(index) + " of " + std::to_string(sprites.size()));
    return nullptr;
}

// Gives null if the object, the child or its Image is absent, so callers need a single test.
engine::Image* ChildImage(engine::GameObject* obj, const char* name) {
    engine::GameObject* child = obj ? obj->Find(name) : nullptr;
    return child ? child->GetComponent<engine::Image>() : nullptr;
}

} // namespace

void ScheduleItem::Reflect(engine::TypeBuilder<ScheduleItem>& t) {
    t.Field("m_BgName", &ScheduleItem::m_BgName);
    t.Field("m_PropertyObject", &ScheduleItem::m_PropertyObject);
    t.Field("m_NameText", &ScheduleItem::m_NameText);
    t.Field("m_Direction", &ScheduleItem::m_Direction);
}

void ScheduleItem::UpdateScheduleInfo(const ScheduleInfo& info, const Sprites& bgSprite,
                                      const Sprites& propertySprite, const Sprites& valueSprite) {
    m_info = info;
    // Stops at the shorter of the two lists, since each entry needs both an attribute and a level.
    for (size_t i = 0; i < info.PropertyState.size() && i < info.PropertyNumber.size(); ++i) {
        engine::GameObject* obj = i < m_PropertyObject.size() ? m_PropertyObject[i].Get() : nullptr;
        if (!obj) {
            engine::Log::Warning("schedule row " + gameObject().Name() + ": no attribute object " +
                                 std::to_string(i));
            // One unset object costs only its own entry; the later entries are still drawn.
            continue;
        }
        obj->SetActive(true);
        if (engine::Image* image = ChildImage(obj, kPropertyChild)) {
            if (const auto* sprite = SpriteAt(propertySprite, info.PropertyState[i], "attribute", *this)) {
                image->SetSprite(*sprite);
            }
        }
        if (engine::Image* image = ChildImage(obj, kValueChild)) {
            if (const auto* sprite = SpriteAt(valueSprite, info.PropertyNumber[i], "level", *this)) {
                image->SetSprite(*sprite);
                image->SetNativeSize();
            }
        }
    }
    if (engine::Text* name = m_NameText.Get()) {
        name->SetText(LanguageManager::GetText(info.TitleName));
    }
    engine::Image* bg = m_BgName.Get();
    // Each ImageType owns two neighbouring pictures: type 0 uses 0 and 1, type 3 uses 6 and 7.
    const auto* first = SpriteAt(bgSprite, 2 * info.ImageType, "background", *this);
    const auto* second = SpriteAt(bgSprite, 2 * info.ImageType + 1, "background", *this);
    if (bg && first) {
        bg->SetSprite(*first);
    }
    // The animation needs both frames. With only the first, the background shows that picture and
    // the frame list is left alone.
    if (PlayFrameBySprites* frames = bg ? bg->GetComponent<PlayFrameBySprites>() : nullptr;
        frames && first && second) {
        frames->m_SpriteList = {*first, *second};
    }
}

void ScheduleItem::ScheduleInfoReset(const Sprites& bgSprite) {
    // Zero before the first draw, so nothing is hidden then. m_info itself is kept, and Info()
    // still returns the last activity after a reset.
    const size_t drawn = m_info ? m_info->PropertyState.size() : 0;
    for (size_t i = 0; i < drawn && i < m_PropertyObject.size(); ++i) {
        if (engine::GameObject* obj = m_PropertyObject[i].Get()) {
            obj->SetActive(false);
        }
    }
    if (engine::Image* bg = m_BgName.Get()) {
        if (const auto* sprite = SpriteAt(bgSprite, 0, "background", *this)) {
            bg->SetSprite(*sprite);
        }
    }
}
