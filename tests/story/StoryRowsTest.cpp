// List rows of the story windows: a day schedule activity drawn and reset, and a hint row for sale
// and bought.
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "shell/GameDataManager.h"
#include "shell/LanguageManager.h"
#include "shell/ShellDataSupport.h"
#include "story/ScheduleItem.h"
#include "story/TipItem.h"
#include "ui/PlayFrameBySprites.h"
#include "ui/WidgetTestKit.h"

#include <gtest/gtest.h>

namespace {

// Sprites are numbered from zero, so Named("bg", 4) gives bg0, bg1, bg2 and bg3. The number in a
// sprite's name is its index in the list, which lets an expectation show directly which entry the
// row picked.
ScheduleItem::Sprites Named(const std::string& prefix, int count) {
    ScheduleItem::Sprites sprites;
    for (int i = 0; i < count; ++i) {
        sprites.push_back(widgettest::NamedSprite(prefix + std::to_string(i)));
    }
    return sprites;
}

// The JSON of one property object: two Image children, one for the attribute picture and one for
// its level. The child names, "vaule" included, must stay spelled as they are, because the
// expectations read the pictures through paths such as P0/vaule.
std::string Attribute(const std::string& name) {
    return R"({"name": ")" + name + R"(", "rect": {}, "children": [
        {"name": "property", "rect": {}, "components": [{"type": "Image"}]},
        {"name": "vaule", "rect": {}, "components": [{"type": "Image"}]}]})";
}

// A schedule row on a screen of its own. The members are set up in the order they are declared and
// before the constructor body runs, so the harness is up before Named makes any sprite and before
// the body loads the bundles. Keep h as the first member.
struct Row {
    Row() {
        shelltest::LoadFixedBundles(h);
        GameDataManager::Init();
        LanguageManager::Instance()->Init();
        // Language 2 is English here; the name check below depends on it, as Title_8 then reads
        // "New activity".
        GameDataManager::SetLanguage(2);
        // A field refers to another object by its path from the screen. A component is named after
        // a bar, as in Screen/Row/Bg|Image, while m_PropertyObject lists plain objects and has no
        // bar.
        engine::GameObject* screen = widgettest::MakeScreen(R"({"name": "Row", "rect": {},
            "components": [{"type": "ScheduleItem", "fields": {"m_BgName": "Screen/Row/Bg|Image",
              "m_PropertyObject": ["Screen/Row/P0", "Screen/Row/P1"], "m_NameText": "Screen/Row/Name|Text"}}],
            "children": [
              {"name": "Bg", "rect": {}, "components": [{"type": "Image"},
                {"type": "PlayFrameBySprites", "fields": {"m_PlayOnEnable": false}}]},
              )" + Attribute("P0") + "," + Attribute("P1") + R"(,
              {"name": "Name", "rect": {}, "components": [{"type": "Text"}]}]})");
        // A constructor cannot use the ASSERT macros, so a screen that was not made leaves item
        // null and each test checks it before going on.
        item = screen ? screen->Find("Row")->GetComponent<ScheduleItem>() : nullptr;
    }
    // The live screen is an instance and carries the name Screen(Clone), unlike the Screen/ paths
    // inside the JSON. Callers pass the part below Row, for example "P0/property".
    [[nodiscard]] std::string Sprite(const std::string& path) const {
        return h.ReadSpriteName("Screen(Clone)/Row/" + path);
    }
    [[nodiscard]] bool Active(const std::string& path) const {
        return h.ReadActive("Screen(Clone)/Row/" + path);
    }

    engine::testing::Harness h{shelltest::OnAssets(VK_BUILD_ASSETS)};
    ScheduleItem* item = nullptr;
    const ScheduleItem::Sprites bg = Named("bg", 4);
    const ScheduleItem::Sprites attributes = Named("attr", 4);
    const ScheduleItem::Sprites levels = Named("level", 4);
};

// The two lists run in parallel: entry i of state and entry i of level both belong to property
// object i. The title key is fixed, so a test needs to give just the indexes it is about.
ScheduleInfo Activity(std::vector<int> state, std::vector<int> level, int imageType) {
    ScheduleInfo info;
    info.TitleName = "Title_8";
    info.PropertyState = std::move(state);
    info.PropertyNumber = std::move(level);
    info.ImageType = imageType;
    return info;
}

TEST(ScheduleItem, DrawsTheActivityAndResets) {
    Row row;
    ASSERT_NE(row.item, nullptr);
    // State {0, 3} picks attr0 and attr3, and level {1, 3} picks level1 and level3. Backgrounds
    // come in pairs, so image type 1 starts at index 2 * 1 = 2 and takes bg2 and bg3.
    row.item->UpdateScheduleInfo(Activity({0, 3}, {1, 3}, 1), row.bg, row.attributes, row.levels);
    EXPECT_TRUE(row.Active("P0"));
    EXPECT_EQ(row.Sprite("P0/property"), "attr0");
    EXPECT_EQ(row.Sprite("P0/vaule"), "level1");
    EXPECT_EQ(row.Sprite("P1/property"), "attr3");
    EXPECT_EQ(row.Sprite("P1/vaule"), "level3");
    EXPECT_EQ(row.Sprite("Bg"), "bg2");
    std::vector<std::string> frames;
    for (const auto& sprite :
         row.h.Find("Screen(Clone)/Row/Bg")->GetComponent<PlayFrameBySprites>()->m_SpriteList) {
        // A null sprite is listed as an empty name, so a hole in the frames shows up as a mismatch
        // instead of a crash.
        frames.push_back(sprite ? sprite->name : "");
    }
    EXPECT_EQ(frames, (std::vector<std::string>{"bg2", "bg3"}));
    EXPECT_EQ(row.h.ReadText("Screen(Clone)/Row/Name"), "New activity");

    // The reset needs the backgrounds again because it puts the first one, bg0, back in place of
    // the activity's pair.
    row.item->ScheduleInfoReset(row.bg);
    EXPECT_FALSE(row.Active("P0"));
    EXPECT_FALSE(row.Active("P1"));
    EXPECT_EQ(row.Sprite("Bg"), "bg0");
}

TEST(ScheduleItem, AnActivityBeyondTheRowsPicturesIsDrawnAsFarAsItGoes) {
    Row row;
    ASSERT_NE(row.item, nullptr);
    // Three things run past the end here: a third property for a row with two objects, level 7 out
    // of four pictures, and image type 2, whose pair would be bg4 and bg5 when the list stops at
    // bg3. What is in range is still drawn, and a missing picture leaves the image empty.
    row.item->UpdateScheduleInfo(Activity({2, 1, 0}, {7, 0, 0}, 2), row.bg, row.attributes, row.levels);
    EXPECT_EQ(row.Sprite("P0/property"), "attr2");
    EXPECT_EQ(row.Sprite("P0/vaule"), "") << "no level picture 7";
    EXPECT_EQ(row.Sprite("P1/vaule"), "level0");
    EXPECT_EQ(row.Sprite("Bg"), "") << "no background pair 2";
    // At least one warning for each of the three overruns; the check leaves room for more. None of
    // them may be logged as an error.
    EXPECT_GE(row.h.Log().Lines(engine::LogLevel::Warning).size(), 3u);
    EXPECT_TRUE(row.h.Log().UnexpectedErrors().empty());
}

TEST(TipItem, ShowsAPriceOnlyWhileTheHintIsForSale) {
    engine::testing::Harness h{shelltest::OnAssets(VK_BUILD_ASSETS)};
    shelltest::LoadFixedBundles(h);
    GameDataManager::Init();
    LanguageManager::Instance()->Init();
    GameDataManager::SetLanguage(2);
    // The row starts inactive, so finding it active after InitTip shows that InitTip itself turns
    // it on.
    engine::GameObject* screen = widgettest::MakeScreen(R"({"name": "Tip", "active": false, "rect": {},
        "components": [{"type": "TipItem", "fields": {"m_Image": "Screen/Tip/Picture|Image",
          "m_GoldBg": "Screen/Tip/Gold|Image", "m_ConsumeText": "Screen/Tip/Gold/Price|Text",
          "m_NameText": "Screen/Tip/Caption|Text"}}],
        "children": [{"name": "Picture", "rect": {}, "components": [{"type": "Image"}]},
          {"name": "Gold", "rect": {}, "components": [{"type": "Image"}],
           "children": [{"name": "Price", "rect": {}, "components": [{"type": "Text"}]}]},
          {"name": "Caption", "rect": {}, "components": [{"type": "Text"}]}]})");
    ASSERT_NE(screen, nullptr);
    auto* tip = screen->Find("Tip")->GetComponent<TipItem>();
    ASSERT_NE(tip, nullptr);
    const std::string row = "Screen(Clone)/Tip";

    tip->InitTip(widgettest::NamedSprite("hint1"), "Title_8", 5);
    EXPECT_TRUE(h.ReadActive(row));
    EXPECT_EQ(h.ReadSpriteName(row + "/Picture"), "hint1");
    EXPECT_EQ(h.ReadText(row + "/Caption"), "New activity");
    EXPECT_TRUE(h.ReadActive(row + "/Gold"));
    EXPECT_EQ(h.ReadText(row + "/Gold/Price"), "5");

    tip->UnLockTip();
    EXPECT_FALSE(h.ReadActive(row + "/Gold"));
    // Called without a price, as for a bought hint. UnLockTip has already hidden the gold part, so
    // this checks that filling the row again does not bring it back.
    tip->InitTip(widgettest::NamedSprite("hint2"), "Title_8");
    EXPECT_EQ(h.ReadSpriteName(row + "/Picture"), "hint2");
    EXPECT_FALSE(h.ReadActive(row + "/Gold")) << "a bought hint shows no price";

    GameDataManager::SetLanguage(1);
    // No text key is passed, so the row has to remember Title_8 from InitTip to find the caption
    // in the new language.
    tip->RefershName();
    EXPECT_EQ(h.ReadText(row + "/Caption"), "新日程");
}

} // namespace
