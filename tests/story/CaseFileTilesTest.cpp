// The clue tiles of the case file and the rows of the achievement window, on plain objects with the
// confirm dialog's recording stand-in: how a tile looks found, locked and unlocked, its tilt, buying a
// clue tip or an achievement description, and the shop event when the gold is short.
#include "story/AchievementItem.h"
#include "story/ClueItem.h"

#include "StoryTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/RecordingServices.h"

namespace {

using storytest::Table;

// The one clue has two separate keys: CompleteName marks it found, UnlockName marks its tip as
// bought. The tests save these keys to move a tile from locked to unlocked to found, and UseGold
// is the price the confirm dialog must quote.
const char* const kClues = R"({"clueData": [
    {"ID": 7, "Name": "Clue_Ring", "CompleteName": "C1_SeeRing", "UnlockName": "C1_TipRing", "InSection": 1,
     "ImageName": "Ring", "UseGold": 30}
]})";
const char* const kClueWords = R"({"clueWord": [
    {"ID": "Clue_Ring", "Ch": "戒指", "En": "The ring", "Ja": "指輪", "Ch_TW": "戒指"}
]})";
// Title serves twice: it picks the word shown, and it is also the key the last test saves to mark
// the achievement as earned. Unlock is the key that buying the description leaves behind.
const char* const kAchievements = R"({"achievementData": [
    {"ID": 1, "Title": "A_Ring", "Subtitlee": "AS_Ring", "Complete": "ISC_0_Ring", "Unlock": "A_Ring_Unlock",
     "UseGold": 40, "IsShow": 1}
]})";
const char* const kAchievementWords = R"({"achievementWord": [
    {"ID": "A_Ring", "Ch": "寻戒", "En": "Ring finder", "Ja": "指輪探し", "Ch_TW": "尋戒"},
    {"ID": "AS_Ring", "Ch": "找到戒指。", "En": "Find the ring.", "Ja": "指輪を見つける。", "Ch_TW": "找到戒指。"}
]})";

// Makes a named child under the parent and returns its new component, ready to be assigned to a
// tile's or row's field.
template <typename T>
T* Part(engine::GameObject& parent, const std::string& name) {
    return engine::GameObject::Create(name, &parent, true)->AddComponent<T>();
}

class CaseFileTiles : public storytest::StoryTest {
protected:
    CaseFileTiles()
        : StoryTest({Table("ClueData", kClues), Table("ClueWord", kClueWords),
                     Table("AchievementData", kAchievements), Table("AchievementWord", kAchievementWords)}) {}
    // The base SetUp runs first, since the recorder and the saved game state are set on top of it.
    // Language 2 selects the "En" column, which the expected texts are written in.
    void SetUp() override {
        StoryTest::SetUp();
        fake = std::make_unique<testsupport::RecordingServices>();
        GameDataManager::SetLastMission(1);
        GameDataManager::SetLanguage(2);
    }
    // The parts are wired before Init because Init already draws the tile: the first test reads
    // its look without another update. ID 7 must stay in the fixture table, as the lookup result
    // is dereferenced unchecked. The two callbacks note which clue was handed on, the first for a
    // tip and the second for a found clue.
    ClueItem& Tile() {
        engine::GameObject* obj = engine::GameObject::Create("ClueItem", nullptr, true);
        auto* tile = obj->AddComponent<ClueItem>();
        tile->m_TitleText = Part<engine::Text>(*obj, "Title");
        tile->m_MagnifyingGlassImage = Part<engine::Image>(*obj, "Magnifier");
        tile->m_LockImage = Part<engine::Image>(*obj, "Lock");
        tile->m_ItemBgImage = Part<engine::Image>(*obj, "Card");
        tile->m_ClueImage = Part<engine::Image>(*obj, "Picture");
        tile->Init(*ClueManager::Existing()->GetClueInfoForId(7), [this](const ClueInfo& c) { tips.push_back(c.ID); },
                   [this](const ClueInfo& c) { shown.push_back(c.ID); });
        return *tile;
    }
    // The complete mark starts switched off, so a test that later finds it on knows the row
    // switched it on.
    AchievementItem& Row() {
        engine::GameObject* obj = engine::GameObject::Create("AchievementItem", nullptr, true);
        auto* row = obj->AddComponent<AchievementItem>();
        row->m_TitleText = Part<engine::Text>(*obj, "Title");
        row->m_SubtitleText = Part<engine::Text>(*obj, "Subtitle");
        row->m_BuyImage = Part<engine::Image>(*obj, "Buy");
        row->m_CompleteImage = Part<engine::Image>(*obj, "Complete");
        row->m_CompleteImage->gameObject().SetActive(false);
        row->Init(AchievementManager::Existing()->GetachievementData().front(), nullptr);
        return *row;
    }
    static bool Shown(engine::Component* part) { return part->gameObject().ActiveSelf(); }
    // Counts only shop events whose trigger parameter matches. An event without that parameter
    // adds 0, because the end() check comes before the iterator is read.
    static int ShopEvents(const std::string& trigger) {
        int count = 0;
        for (const auto& e : engine::Analytics::Events()) {
            auto it = e.parameters.find("触发方式");
            count += e.name == "打开商店" && it != e.parameters.end() && it->second == trigger ? 1 : 0;
        }
        return count;
    }

    std::unique_ptr<testsupport::RecordingServices> fake;
    std::vector<int> tips, shown;
};

TEST_F(CaseFileTiles, AClueTileShowsItsStateAndTiltsWithinFiveDegrees) {
    ClueItem& tile = Tile();
    EXPECT_EQ(tile.m_ClueImage->GetColor(), engine::Color(0, 0, 0, 80.f / 255.f)) << "a silhouette";
    EXPECT_FALSE(Shown(tile.m_TitleText.Get()));
    EXPECT_TRUE(Shown(tile.m_LockImage.Get()));
    EXPECT_FALSE(Shown(tile.m_MagnifyingGlassImage.Get()));
    EXPECT_EQ(tile.m_ItemBgImage->GetColor().a, 0.f);

    // Saving a key and redrawing are separate steps here: the key changes the state, and
    // UpdateClueInfo makes the tile show it.
    DataMgr::SaveDo("C1_TipRing");
    tile.UpdateClueInfo(tile.m_info);
    EXPECT_TRUE(Shown(tile.m_MagnifyingGlassImage.Get())) << "unlocked";
    EXPECT_FALSE(Shown(tile.m_LockImage.Get()));

    // Both keys are now saved, and found wins over unlocked: the magnifier goes away again
    // although the tip key is still set.
    DataMgr::SaveDo("C1_SeeRing");
    tile.UpdateClueInfo(tile.m_info);
    EXPECT_EQ(tile.m_ClueImage->GetColor(), engine::Color::White());
    EXPECT_TRUE(Shown(tile.m_TitleText.Get()));
    EXPECT_EQ(tile.m_TitleText->GetText(), "The ring");
    EXPECT_FALSE(Shown(tile.m_MagnifyingGlassImage.Get()));
    EXPECT_FALSE(Shown(tile.m_LockImage.Get()));
    EXPECT_EQ(tile.m_ItemBgImage->GetColor().a, 1.f);

    // A fresh tilt on each drawing, from the seeded generator.
    auto tilt = [&] {
        tile.UpdateClueInfo(tile.m_info);
        const float z = tile.m_ItemBgImage->rectTransform()->LocalEulerAngles().z; // read back in [0, 360)
        // Brings the angle back to a signed one so that it can be held against the limits: a tilt
        // of -3 reads as 357 and becomes -3 again, while 4 stays 4.
        return z > 180.f ? z - 360.f : z;
    };
    engine::Random::Seed(28);
    std::vector<float> angles;
    for (int i = 0; i < 50; ++i) {
        angles.push_back(tilt());
        EXPECT_GE(angles.back(), -5.f);
        EXPECT_LE(angles.back(), 5.f);
    }
    EXPECT_NE(angles[0], angles[1]);
    // The same seed must give the same first tilt, which holds only while a redraw takes the tilt
    // as its first draw from the shared generator.
    engine::Random::Seed(28);
    EXPECT_EQ(tilt(), angles[0]);
}

TEST_F(CaseFileTiles, AClueTipIsBoughtForItsPriceOrSendsThePlayerToTheShop) {
    // The price is 30, so the cases sit one coin short, exactly on it and above it: 29 stays 29,
    // 30 drops to 0 and 100 leaves 70.
    const struct {
        int gold;
        bool bought;
        int goldAfter;
    } cases[] = {{29, false, 29}, {30, true, 0}, {100, true, 70}};
    for (const auto& c : cases) {
        SCOPED_TRACE("gold " + std::to_string(c.gold));
        // The case with 30 gold saves the tip key. Without this clearing, before the new tile is
        // drawn, the case with 100 would start unlocked and never reach the confirm dialog.
        GameDataManager::ClearMissionDatas(1);
        GameDataManager::GetMissionDatas(1);
        engine::Analytics::Clear();
        fake->rec.dialogActions.clear();
        // Each purchase adds 7 to this list, so without clearing it the last case would read two
        // entries instead of one.
        tips.clear();
        GameDataManager::SetGold(c.gold);
        ClueItem& tile = Tile();
        tile.OnClickBuy();
        ASSERT_TRUE(fake->rec.Has("confirm.BuyClueConfirm(30)"));
        fake->rec.PressYes();
        EXPECT_EQ(GameDataManager::Gold(), c.goldAfter);
        EXPECT_EQ(DataMgr::IsDo("C1_TipRing"), c.bought);
        EXPECT_EQ(tips, c.bought ? std::vector<int>{7} : std::vector<int>{});
        // The test asks for no redraw, so the purchase itself must have updated the tile.
        EXPECT_EQ(Shown(tile.m_MagnifyingGlassImage.Get()), c.bought);
        if (!c.bought) {
            EXPECT_TRUE(fake->rec.Has("confirm.ShowGoldNotEnough()"));
            EXPECT_EQ(ShopEvents("线索界面入口"), 0) << "only the dialog's yes sends the player to the shop";
            // This answers the second dialog, the one about missing gold, which came up after the
            // yes to the purchase.
            fake->rec.PressYes();
            EXPECT_EQ(ShopEvents("线索界面入口"), 1);
        }
    }
    // An unlocked tile shows the tip, a found one the clue, for nothing.
    GameDataManager::SetGold(5);
    // This tile relies on the tip key left by the loop's last case. A case list ending in a failed
    // purchase would leave it locked.
    ClueItem& tile = Tile();
    tips.clear();
    tile.OnClickBuy();
    DataMgr::SaveDo("C1_SeeRing");
    tile.OnClickBuy();
    // One entry in each list shows that the second click went to the clue instead of the tip. With
    // 5 gold left, neither click could have paid the price of 30.
    EXPECT_EQ(tips, std::vector<int>{7});
    EXPECT_EQ(shown, std::vector<int>{7});
    EXPECT_EQ(GameDataManager::Gold(), 5);
}

TEST_F(CaseFileTiles, AnAchievementDescriptionIsBoughtOnceOrSendsThePlayerToTheShop) {
    GameDataManager::SetGold(39);
    AchievementItem& row = Row();
    EXPECT_EQ(row.m_TitleText->GetText(), "Ring finder");
    EXPECT_EQ(row.m_SubtitleText->GetText(), "???");
    EXPECT_TRUE(Shown(row.m_BuyImage.Get()));
    // Unlike a clue tip, a description has no confirm dialog before the sale: one coin short of
    // 40, the click leads straight to the dialog about missing gold.
    row.OnClickBuy();
    EXPECT_EQ(GameDataManager::Gold(), 39);
    ASSERT_TRUE(fake->rec.Has("confirm.ShowGoldNotEnough()"));
    fake->rec.PressYes();
    EXPECT_EQ(ShopEvents("成就界面入口"), 1);

    GameDataManager::SetGold(40);
    row.OnClickBuy();
    EXPECT_EQ(GameDataManager::Gold(), 0);
    EXPECT_TRUE(DataMgr::IsDoGame("A_Ring_Unlock"));
    EXPECT_EQ(row.m_SubtitleText->GetText(), "Find the ring.");
    EXPECT_FALSE(Shown(row.m_BuyImage.Get()));
    EXPECT_FALSE(Shown(row.m_CompleteImage.Get()));
    // Exactly the price again, so a second sale would be affordable and would show up as 0 gold.
    GameDataManager::SetGold(40);
    row.OnClickBuy();
    EXPECT_EQ(GameDataManager::Gold(), 40) << "a bought description is not sold again";

    // The earned mark hangs on the Title key, not on the purchase: the row was already bought
    // above and still showed no mark.
    DataMgr::SaveDoGame("A_Ring");
    row.UpdateAchievementInfo(row.m_info);
    EXPECT_TRUE(Shown(row.m_CompleteImage.Get()));
}

} // namespace
