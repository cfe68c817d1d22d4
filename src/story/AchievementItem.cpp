/*
 * Fills one achievement row from its AchievementInfo and sells the hidden description for gold.
 * What the row shows is worked out from the game save through AchievementManager, testing for
 * earned first, then for not bought. Init stores the callback and the info, and a purchase writes
 * the save before the row is painted again, so the display follows the saved state. Each UI part
 * is tested for null before use.
 */
#include "story/AchievementItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/DataMgr.h"
#include "shell/GameAnalysis.h"
#include "shell/GameDataManager.h"
#include "shell/SaveKeys.h"
#include "shell/SoundManager.h"
#include "ui/GameServices.h"

namespace {

void SetShown(engine::Component* part, bool shown) {
    if (part) {
        part->gameObject().SetActive(shown);
    }
}

// Gives an empty text while no AchievementManager exists, so a row can be filled without one.
std::string WordOf(const std::string& id) {
    const AchievementManager* achievements = AchievementManager::Existing();
    return achievements ? achievements->GetAchievementWord(id) : std::string();
}

} // namespace

void AchievementItem::Reflect(engine::TypeBuilder<AchievementItem>& t) {
    t.Field("m_TitleText", &AchievementItem::m_TitleText);
    t.Field("m_SubtitleText", &AchievementItem::m_SubtitleText);
    t.Field("m_UseGoldText", &AchievementItem::m_UseGoldText);
    t.Field("m_BuyImage", &AchievementItem::m_BuyImage);
    t.Field("m_CompleteImage", &AchievementItem::m_CompleteImage);
    t.Method("OnClickBuy", &AchievementItem::OnClickBuy);
}

void AchievementItem::Init(const AchievementInfo& info, CallBack callback) {
    m_callback = std::move(callback);
    UpdateAchievementInfo(info);
}

void AchievementItem::UpdateAchievementInfo(const AchievementInfo& info) {
    m_info = info;
    if (engine::Text* title = m_TitleText.Get()) {
        title->SetText(WordOf(info.Title));
    }
    engine::Text* description = m_SubtitleText.Get();
    if (AchievementManager::IsShownEarned(info)) {
        if (description) {
            description->SetText(WordOf(info.Subtitlee));
        }
        SetShown(m_BuyImage.Get(), false);
        SetShown(m_CompleteImage.Get(), true);
    } else if (!AchievementManager::IsBought(info)) {
        if (description) {
            description->SetText(std::string(StoryNames::kHiddenDescription));
        }
        SetShown(m_BuyImage.Get(), true);
    } else {
        if (description) {
            description->SetText(WordOf(info.Subtitlee));
        }
        SetShown(m_BuyImage.Get(), false);
    }
}

void AchievementItem::OnClickBuy() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayButtonEffect();
    }
    // The state is read from the save at each click, which keeps a second click from charging
    // again.
    if (AchievementManager::IsShownEarned(m_info) || AchievementManager::IsBought(m_info)) {
        return; // the description is on show already
    }
    // Gold equal to the price is enough: 50 gold at a price of 50 buys and leaves 0.
    if (GameDataManager::Gold() < m_info.UseGold) {
        GameServices::Get().confirm->ShowGoldNotEnough(
            [] { GameAnalysis::EventOpenShop(std::string(SaveKeys::kShopFromAchievements)); });
        return;
    }
    GameDataManager::SetGold(GameDataManager::Gold() - m_info.UseGold);
    DataMgr::SaveDoGame(m_info.Unlock);
    // The member is passed to itself by reference; the self-assignment leaves it as it is, and the
    // row is painted from the new save state.
    UpdateAchievementInfo(m_info);
}
