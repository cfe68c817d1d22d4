/*
 * Fades a speaker's portrait between talking, silent and removed, and fits the name plate to the
 * name. ShowRole and ClearObj both stop running tweens first, because a leftover tween would
 * overwrite the values they set. m_RoleId links the calls: a speaker who is only greyed out keeps
 * it and can talk again without a new picture load, while a removal resets it.
 */
#include "story/ChatRole.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/AssetBundleManager.h"
#include "story/StoryPartNames.h"

using namespace StoryPartNames;

namespace {
constexpr engine::Color kSilentGrey{0.5f, 0.5f, 0.5f, 1.f};
}

void ChatRole::Reflect(engine::TypeBuilder<ChatRole>& t) {
    t.Field("m_RoleImage", &ChatRole::m_RoleImage);
    t.Field("m_RoleName", &ChatRole::m_RoleName);
    t.Field("m_NameBgTrans", &ChatRole::m_NameBgTrans);
    t.Method("ClearObj", &ChatRole::ClearObj);
}

void ChatRole::KillRunningTweens() {
    engine::KillTweens(m_RoleImage.Get());
    engine::KillTweens(m_NameBgTrans.Get());
}

void ChatRole::ShowRole(const std::string& roleID, const std::string& name) {
    KillRunningTweens();
    if (roleID.empty()) {
        ClearObj(true);
        return;
    }
    bool speaks = m_RoleId && *m_RoleId == roleID;
    if (!speaks) {
        if (auto sprite = AssetBundleManager::GetSprite(roleID)) {
            if (engine::Image* image = m_RoleImage.Get()) {
                image->SetSprite(std::move(sprite));
                // Must follow SetSprite, as the native size is taken from the sprite now set.
                image->SetNativeSize();
            }
            speaks = true;
        } else {
            engine::Log::Warning("speaker picture " + roleID + " is missing from vk_textures; " +
                                 gameObject().Path() + " keeps its picture");
        }
    }
    if (speaks) {
        if (engine::Image* image = m_RoleImage.Get()) {
            // White is also fully opaque, so this brings back a picture that a removal had made
            // transparent.
            engine::ColorTo(*image, engine::Color::White(), kRoleTintSeconds);
        }
        if (engine::Text* label = m_RoleName.Get()) {
            label->SetText(name);
            if (engine::RectTransform* plate = m_NameBgTrans.Get()) {
                // Measured after the new text is set, so a name 120 units wide gets a plate of 120
                // plus the padding.
                engine::SizeX(*plate, label->PreferredWidth() + kNamePlatePadding, kNamePlateSeconds);
            }
        }
    }
    m_RoleId = roleID;
}

void ChatRole::ClearObj(bool isRemove) {
    KillRunningTweens();
    engine::Image* image = m_RoleImage.Get();
    if (isRemove) {
        m_RoleId.reset();
        if (image) {
            image->SetAlpha(0.f);
        }
    } else if (m_RoleId && image) {
        // Only with a current speaker: the grey is opaque, so tinting after a removal would make
        // the hidden picture visible again.
        engine::ColorTo(*image, kSilentGrey, kRoleTintSeconds);
    }
    if (engine::Text* label = m_RoleName.Get()) {
        label->SetText("");
    }
    if (engine::RectTransform* plate = m_NameBgTrans.Get()) {
        // Only the width collapses; the height is kept, so the next name can widen the plate from
        // zero.
        plate->SetSizeDelta({0, plate->SizeDelta().y});
    }
}
