// The attributes, achievement list and letter windows on the real root canvas with their templates.
#include "windows/Window_SideInfo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "story/AchievementManager.h"
#include "story/Guide.h"
#include "story/MailManager.h"
#include "story/StoryTestSupport.h"
#include "support/RecordingServices.h"
#include "ui/TouchGates.h"
#include "ui/WindowManager.h"

namespace {

using testsupport::RecordingServices;

// The six lines the figure can say. All English texts begin with "Line ", so a test can recognise
// a spoken line without knowing which one was picked.
const char* const kLines = R"({"chatTexts": [
    {"ID": "Z_007", "RoleID": "Role00", "Ch": "甲", "En": "Line seven", "Ja": "甲", "Ch_TW": "甲"},
    {"ID": "Z_008", "RoleID": "Role00", "Ch": "乙", "En": "Line eight", "Ja": "乙", "Ch_TW": "乙"},
    {"ID": "Z_009", "RoleID": "Role00", "Ch": "丙", "En": "Line nine", "Ja": "丙", "Ch_TW": "丙"},
    {"ID": "Z_010", "RoleID": "Role00", "Ch": "丁", "En": "Line ten", "Ja": "丁", "Ch_TW": "丁"},
    {"ID": "Z_011", "RoleID": "Role00", "Ch": "戊", "En": "Line eleven", "Ja": "戊", "Ch_TW": "戊"},
    {"ID": "Z_012", "RoleID": "Role00", "Ch": "己", "En": "Line twelve", "Ja": "己", "Ch_TW": "己"}
]})";

// Three rows are shown and one is hidden. The hidden row shares its Complete value with row 1, so
// it would show up in the counts if IsShow were ignored.
const char* const kAchievements = R"({"achievementData": [
    {"ID": 1, "Title": "A_One", "Complete": "ISC_0_One", "IsShow": 1},
    {"ID": 2, "Title": "A_Two", "Complete": "ISC_0_Two", "IsShow": 1},
    {"ID": 3, "Title": "A_Three", "Complete": "ISC_0_Three", "IsShow": 1},
    {"ID": 4, "Title": "A_Hidden", "Complete": "ISC_0_One", "IsShow": 0}
]})";

// ImageType 0 is a letter of text alone. Other values count the pictures from 1, so 2 means
// m_MailImageSprite[1].
const char* const kMail = R"({"mailData": [
    {"ID": 1, "Content": "Mail_1", "ImageType": 0},
    {"ID": 2, "Content": "Mail_2", "ImageType": 2}
]})";

// The ID here is the Content of a mail row; that is how a letter finds its text in the current
// language.
const char* const kMailWord = R"({"mailWord": [
    {"ID": "Mail_1", "Ch": "信一", "En": "Letter one", "Ja": "手紙一", "Ch_TW": "信一"},
    {"ID": "Mail_2", "Ch": "信二", "En": "Letter two", "Ja": "手紙二", "Ch_TW": "信二"}
]})";

// Opens the side windows over four small tables, with the recorder standing where dialogues and
// office calls would go. Tests step the time themselves, because several of them check the state
// before an animation has ended.
class SideWindows : public storytest::StoryTest {
protected:
    SideWindows()
        : StoryTest(storytest::WithRootCanvas({storytest::Table("ChatTexts", kLines),
                                               storytest::Table("AchievementData", kAchievements),
                                               storytest::Table("MailData", kMail),
                                               storytest::Table("MailWord", kMailWord)})) {}
    void SetUp() override {
        StoryTest::SetUp();
        ASSERT_NE(storytest::OpenRootCanvas(), nullptr);
        // Created before a window opens, so that dialogues asked for during the opening are
        // recorded too.
        services = std::make_unique<RecordingServices>();
    }
    // T must be the class that belongs to the name; nothing in this helper checks that the two
    // match.
    template <typename T>
    T* Open(WindowName name) {
        return WindowManager::Instance()->OpenWindow<T>(name);
    }
    std::unique_ptr<RecordingServices> services;
};

TEST_F(SideWindows, AttributesBlockTouchesUntilOpenedAndRunTheTutorialOnce) {
    // One value that differs from the starting 10 shows that Observe is the second text and that
    // the texts are read from the data.
    GameDataManager::SetObserve(14);
    auto* w = Open<Window_CharacterAttribute>(WindowName::Window_CharacterAttributes);
    ASSERT_NE(w, nullptr);
    std::vector<std::string> shown;
    for (auto& t : w->m_AttributeText) {
        shown.push_back(t->GetText());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"10", "14", "10", "10"}));
    // Touches are blocked from the moment of opening until the animation ends, so this has to be
    // checked before any time is stepped.
    EXPECT_FALSE(TouchGates::CanUITouch());
    h.StepSeconds(0.6); // the open animation's end
    EXPECT_TRUE(TouchGates::CanUITouch());
    ASSERT_EQ(services->rec.chats.size(), 1u);
    EXPECT_EQ(services->rec.chats[0].id, "D0_034");
    EXPECT_TRUE(services->rec.chats[0].isSave);
    // Ends the recorded dialogue as if the player had read it, which lets the tutorial go on to
    // its spotlight.
    services->rec.EndChats();
    ASSERT_NE(Guide::Instance.Get(), nullptr);
    EXPECT_TRUE(Guide::Instance->GetGameObject()->ActiveInHierarchy()); // the spotlight on the close button
    // Closing plays its animation, then the office's next tutorial step.
    w->Close();
    // Close only starts the animation; the window counts as open until that has ended.
    EXPECT_TRUE(w->IsOpen);
    h.StepSeconds(0.5);
    EXPECT_FALSE(w->IsOpen);
    EXPECT_TRUE(services->rec.Has("clinic.GuideArrange()"));
}

TEST_F(SideWindows, AttributesWindowHiddenMidAnimationGivesTouchesBack) {
    SaveGameKeys({"NoviceGuide2"});
    auto* w = Open<Window_CharacterAttribute>(WindowName::Window_CharacterAttributes);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(TouchGates::CanUITouch());
    // A hidden object's animation no longer reaches its end event, so the block must be lifted by
    // the hiding itself. Otherwise touches would stay off in the whole game.
    w->GetGameObject()->SetActive(false);
    EXPECT_TRUE(TouchGates::CanUITouch());
    w = Open<Window_CharacterAttribute>(WindowName::Window_CharacterAttributes);
    h.StepSeconds(0.6);
    EXPECT_TRUE(services->rec.chats.empty()); // after the tutorial no dialogue
    // A tap on the figure says a line; a tap on the bubble hides it at once.
    w->OnClickPlayer();
    h.StepSeconds(1.0);
    // rfind with position 0 matches only at the start, so this tests that the text begins with
    // "Line ".
    EXPECT_EQ(w->m_ChatText->GetText().rfind("Line ", 0), 0u) << w->m_ChatText->GetText();
    EXPECT_FLOAT_EQ(w->m_ChatBg->rectTransform()->LocalScale().x, 1.0f);
    w->CloseChat();
    EXPECT_FLOAT_EQ(w->m_ChatBg->rectTransform()->LocalScale().x, 0.0f);
    w->OnClickPlayer();
    h.StepSeconds(5.5);
    // Without a tap the bubble goes away by itself within 5.5 s. Hidden means scale 0 here, not an
    // inactive object.
    EXPECT_FLOAT_EQ(w->m_ChatBg->rectTransform()->LocalScale().x, 0.0f);
}

TEST_F(SideWindows, AchievementListShowsEveryShownRowFromTheTop) {
    // An achievement counts as reached when its Title is saved as a key, so this gives one of the
    // three shown rows: "1/3".
    SaveGameKeys({"A_Two"});
    auto* w = Open<Window_Achievement>(WindowName::Window_Achievement);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_CompleteText->GetText(), "1/3");
    EXPECT_EQ(w->m_ItemParent->GetGameObject()->ChildCount(), 3u);
    // The list is moved away from the top before closing; otherwise the check for {0, 0} would
    // pass without any reset.
    w->m_ItemParent->SetAnchoredPosition({0, 150});
    WindowManager::Instance()->CloseWindow(WindowName::Window_Achievement);
    w = Open<Window_Achievement>(WindowName::Window_Achievement);
    h.StepFrames(2);
    EXPECT_EQ(w->m_ItemParent->AnchoredPosition(), (engine::Vec2{0, 0}));
    EXPECT_EQ(w->m_ItemParent->GetGameObject()->ChildCount(), 3u); // rebuilt, not added to
}

TEST_F(SideWindows, LetterShowsTextAloneOrWithItsPicture) {
    auto* w = Open<Window_Mail>(WindowName::Window_Mail);
    ASSERT_NE(w, nullptr);
    MailManager* mail = MailManager::Instance();
    ASSERT_NE(mail, nullptr);
    // The result is dereferenced unchecked, so the IDs used here must exist in kMail.
    w->SetContent(*mail->GetMailInfoForId(1));
    EXPECT_TRUE(w->m_ContentText->GetGameObject()->ActiveSelf());
    EXPECT_EQ(w->m_ContentText->GetText(), "Letter one");
    EXPECT_FALSE(w->m_Image->GetGameObject()->ActiveSelf());
    w->SetContent(*mail->GetMailInfoForId(2));
    // The same window is filled twice, so the text object left on by the first letter has to be
    // switched off by the second. A letter with a picture writes to m_ImageContentText instead.
    EXPECT_FALSE(w->m_ContentText->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(w->m_Image->GetGameObject()->ActiveSelf());
    EXPECT_EQ(w->m_Image->GetSprite(), w->m_MailImageSprite[1]);
    EXPECT_EQ(w->m_ImageContentText->GetText(), "Letter two");
}

} // namespace
