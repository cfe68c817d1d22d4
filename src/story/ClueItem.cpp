/*
 * Draws a clue tile in one of three states, found, unlocked or locked, and sells the tip of a
 * locked one. The state is not stored in the tile: UpdateClueInfo, OnClickBuy and BuyTip each ask
 * DataMgr for the clue's marks. A click on a locked tile opens a confirm dialog, whose yes leads
 * to BuyTip; that takes the gold, saves the mark, redraws the tile and reports through the first
 * callback.
 */
#include "story/ClueItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/AssetBundleManager.h"
#include "shell/DataMgr.h"
#include "shell/GameAnalysis.h"
#include "shell/GameDataManager.h"
#include "shell/SaveKeys.h"
#include "ui/Extension.h"
#include "ui/GameServices.h"

namespace {

// Black at 80/255, about 31 percent opacity: the tint hides the picture's colours but leaves its
// shape.
constexpr engine::Color kSilhouette{0, 0, 0, 80.f / 255.f};

void SetShown(engine::Component* part, bool shown) {
    if (part) {
        part->gameObject().SetActive(shown);
    }
}

} // namespace

void ClueItem::Reflect(engine::TypeBuilder<ClueItem>& t) {
    t.Field("m_TitleText", &ClueItem::m_TitleText);
    t.Field("m_MagnifyingGlassImage", &ClueItem::m_MagnifyingGlassImage);
    t.Field("m_LockImage", &ClueItem::m_LockImage);
    t.Field("m_ItemBgImage", &ClueItem::m_ItemBgImage);
    t.Field("m_ClueImage", &ClueItem::m_ClueImage);
    t.Method("OnClickBuy", &ClueItem::OnClickBuy);
}

void ClueItem::Init(const ClueInfo& info, CallBack callback, CallBack callback2) {
    m_callback = std::move(callback);
    m_callback2 = std::move(callback2);
    UpdateClueInfo(info);
}

void ClueItem::UpdateClueInfo(const ClueInfo& info) {
    m_info = info;
    const ClueManager* clues = ClueManager::Existing();
    if (engine::Text* title = m_TitleText.Get()) {
        title->SetText(clues ? clues->GetClueWord(info.Name) : std::string());
    }
    // A draw of 0 gives 5 degrees, 7.5 gives -2.5 and 10 gives -5.
    const float tilt = 5.f - engine::Random::Range(0.f, 10.f);
    if (engine::RectTransform* card = m_ItemBgImage ? m_ItemBgImage->rectTransform() : nullptr) {
        card->SetLocalEulerAngles({0, 0, tilt});
    }
    engine::Image* picture = m_ClueImage.Get();
    if (picture) {
        AssetBundleManager* bundles = AssetBundleManager::Instance();
        picture->SetSprite(bundles ? bundles->LoadAsset<engine::Sprite>(
                                         AssetBundleManager::TexturesChapterName(info.InSection), info.ImageName)
                                   : nullptr);
    }
    // A clue without a CompleteName never counts as found, whatever DataMgr would answer for an
    // empty key.
    const bool found = !info.CompleteName.empty() && DataMgr::IsDo(info.CompleteName);
    if (found) {
        // Both branches set the same five parts, because a tile is redrawn in place and must not
        // keep anything from its earlier state.
        SetShown(m_TitleText.Get(), true);
        if (picture) {
            picture->SetColor(engine::Color::White());
        }
        SetShown(m_MagnifyingGlassImage.Get(), false);
        SetShown(m_LockImage.Get(), false);
        Extension::SetAlpha(m_ItemBgImage.Get(), 1);
        return;
    }
    Extension::SetAlpha(m_ItemBgImage.Get(), 0);
    if (picture) {
        picture->SetColor(kSilhouette);
    }
    SetShown(m_TitleText.Get(), false);
    const bool unlocked = DataMgr::IsDo(info.UnlockName);
    SetShown(m_MagnifyingGlassImage.Get(), unlocked);
    SetShown(m_LockImage.Get(), !unlocked);
}

void ClueItem::OnClickBuy() {
    // Found is tested before unlocked, in the same order as the drawing, so a clue carrying both
    // marks opens as found.
    if (!m_info.CompleteName.empty() && DataMgr::IsDo(m_info.CompleteName)) {
        if (m_callback2) {
            m_callback2(m_info);
        }
        return;
    }
    if (DataMgr::IsDo(m_info.UnlockName)) {
        engine::Log::Info(std::string(StoryNames::kLogClueUnlocked));
        if (m_callback) {
            m_callback(m_info);
        }
        return;
    }
    // The dialog may outlive the case file.
    engine::Ref<ClueItem> self(this);
    GameServices::Get().confirm->BuyClueConfirm(m_info.UseGold, [self] {
        if (ClueItem* item = self.Get()) {
            item->BuyTip();
        }
    });
}

void ClueItem::BuyTip() {
    if (DataMgr::IsDo(m_info.UnlockName)) {
        return; // a second yes of an older dialog sells nothing twice
    }
    // Checked when the player says yes, since the gold may have changed while the dialog was open.
    // An exact match is enough: 50 gold buys a 50 gold tip and leaves 0.
    if (GameDataManager::Gold() < m_info.UseGold) {
        GameServices::Get().confirm->ShowGoldNotEnough(
            [] { GameAnalysis::EventOpenShop(std::string(SaveKeys::kShopFromClues)); });
        return;
    }
    GameDataManager::SetGold(GameDataManager::Gold() - m_info.UseGold);
    DataMgr::SaveDo(m_info.UnlockName);
    // Comes after the mark is saved, so the redraw swaps the lock for the magnifying glass.
    UpdateClueInfo(m_info);
    if (m_callback) {
        m_callback(m_info);
    }
}
