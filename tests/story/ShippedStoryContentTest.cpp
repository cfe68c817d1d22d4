// Content checks on the story tables the build ships: each loads without a warning, holds no repeated
// key, and every text, dialogue and hint it names is there, in the four languages.
#include "engine/core/Log.h"
#include "shell/Config_ChatData.h"
#include "shell/Config_LanguageData.h"
#include "shell/GameDataManager.h"
#include "shell/LanguageManager.h"
#include "shell/ShellDataSupport.h"
#include "story/AchievementManager.h"
#include "story/ClueManager.h"
#include "story/MailManager.h"
#include "story/PhoneChatManager.h"
#include "story/ScheduleManager.h"
#include "story/SkipManager.h"
#include "story/TaskManager.h"
#include "story/TipManager.h"
#include "story/TransformationManager.h"

#include <set>

namespace {

// Loads the bundles of the real build, starts the game data and the languages, and then walks the
// loaded tables row by row through the managers that the start-up made. Text checks go through two
// helpers: ExpectText finds a row by ID and hands it to ExpectFourLanguages. Row checks use
// EXPECT, so one run lists the broken rows together, while ASSERT guards pointers that later lines
// need. A fatal failure in SetUp keeps the test body from running. The messages name the row,
// because that is where the repair belongs.
class ShippedStoryContent : public ::testing::Test {
protected:
    void SetUp() override {
        shelltest::LoadFixedBundles(h);
        GameDataManager::Init();
        // A stopped start-up ends the test here with its reason, before later lines dereference
        // managers that may not have been made.
        ASSERT_FALSE(GameDataHooks::IsStartUpStopped()) << GameDataHooks::StartUpStopReason();
        LanguageManager::Instance()->Init();
        texts = LanguageManager::Instance()->Data();
        ASSERT_NE(texts, nullptr);
    }
    // Takes the common row type, so the word rows of letters, clues, achievements and
    // transformations pass through it as well as plain language rows.
    void ExpectFourLanguages(const LanguageInfo& row, const std::string& where) const {
        for (const std::string* text : {&row.Ch, &row.En, &row.Ja, &row.Ch_TW}) {
            EXPECT_FALSE(text->empty()) << where << " " << row.ID << " lacks a language";
        }
    }
    void ExpectText(const std::string& id, const std::string& where) const {
        const LanguageInfo* row = texts->GetLanguageInfoById(id);
        EXPECT_NE(row, nullptr) << where << " names the missing text " << id;
        // The EXPECT above does not return, so a missing row has to be kept from being
        // dereferenced here.
        if (row) {
            ExpectFourLanguages(*row, where);
        }
    }

    // Members are built in the order they are declared, so the recorder is listening before the
    // harness exists. Declared after it, the recorder could miss early warnings and the first test
    // would pass too easily.
    engine::LogRecorder log; // from before the start-up
    engine::testing::Harness h{shelltest::OnAssets(VK_BUILD_ASSETS)};
    const Config_LanguageData* texts = nullptr;
};

TEST_F(ShippedStoryContent, EveryTableLoadsWithoutAWarning) {
    for (const std::string& line : log.Lines(engine::LogLevel::Warning)) {
        // Table names are matched as plain substrings of the warning. A new story table is covered
        // once its name is added here; until then its warnings pass unless they mention JsonUtil.
        for (const char* table : {"SkipConsume", "TipConfig", "Tipsword", "NeedSkipTip", "StatisticsMission",
                                  "scheduleData", "MailData", "MailWord", "phoneChat", "ClueData", "ClueWord",
                                  "AchievementData", "AchievementWord", "TransformationData",
                                  "TransformationWord"}) {
            EXPECT_EQ(line.find(table), std::string::npos) << line;
        }
        EXPECT_EQ(line.find("JsonUtil"), std::string::npos) << line;
    }
    EXPECT_EQ(log.UnexpectedErrors(), std::vector<std::string>{});
    // A table whose manager was never made might not warn at all, so the silence checked above
    // counts only together with these.
    for (bool made : {SkipManager::Existing() != nullptr, TipManager::Existing() != nullptr,
                      TaskManager::Existing() != nullptr, ScheduleManager::Existing() != nullptr,
                      PhoneChatManager::Existing() != nullptr, MailManager::Existing() != nullptr,
                      ClueManager::Existing() != nullptr, AchievementManager::Existing() != nullptr,
                      TransformationManager::Existing() != nullptr}) {
        EXPECT_TRUE(made);
    }
}

TEST_F(ShippedStoryContent, EveryKeyIsUniqueAndEveryReferenceResolves) {
    const TipManager& tips = *TipManager::Existing();
    // One set for all chapters, so an ID used in chapter 1 and again in chapter 4 is caught too.
    // insert().second is false for a value already present, which is how the other sets find
    // repeats as well.
    std::set<std::string> hintIds;
    for (int chapter = 0; chapter <= 6; ++chapter) {
        for (const TipsInfo* row : tips.GetNowMissionAllTipsInfo(chapter)) {
            EXPECT_TRUE(hintIds.insert(row->ID).second) << "hint " << row->ID << " twice";
            EXPECT_FALSE(tips.GetTipWord(row->ID).empty()) << "hint " << row->ID << " has no caption";
            EXPECT_FALSE(row->PicName.empty()) << row->ID;
        }
    }
    std::set<std::string> locks;
    for (const SkipInfo& row : SkipManager::Existing()->skipData.skipConsume) {
        // In SkipManager a row without a lock name prices nothing and drops out of the chapter's
        // count. A repeated name keeps the price of its first row, so a second price would never
        // take effect.
        EXPECT_FALSE(row.lockName.empty()) << "skip row " << row.ID;
        EXPECT_TRUE(locks.insert(row.lockName).second) << row.lockName << " priced twice";
        // The same chapter range as the hint loop above, 0 to 6; a further chapter would need both
        // raised.
        EXPECT_GE(row.InSection, 0);
        EXPECT_LE(row.InSection, 6);
    }
    std::set<int> steps;
    for (const StatisticsMissionInfo& row : TaskManager::Existing()->GetStatisticsMission()) {
        EXPECT_TRUE(steps.insert(row.ID).second) << "funnel row " << row.ID << " twice";
        // Three fields share one check, so the message gives the row but not which field is empty.
        EXPECT_FALSE(row.name.empty() || row.begin.empty() || row.finish.empty()) << "funnel row " << row.ID;
    }
    std::set<int> activities;
    // The full table, not the usable list, so activities still locked in a new save are checked
    // too.
    for (const ScheduleInfo& row : ScheduleManager::Existing()->m_ScheduleData.scheduleData) {
        EXPECT_TRUE(activities.insert(row.ID).second) << "activity " << row.ID << " twice";
        ExpectText(row.TitleName, "activity");
        for (const std::string& subtitle : row.Subtitle) {
            ExpectText(subtitle, "activity " + row.TitleName);
        }
    }
    const MailManager& mail = *MailManager::Existing();
    for (const MailInfo& row : mail.m_MailData.mailData) {
        // Content of one character or none counts as a letter without text and is passed over;
        // anything longer must lead to one.
        if (row.Content.size() > 1) {
            EXPECT_FALSE(mail.GetMailWord(row.Content).empty()) << "letter " << row.ID << " has no text";
        }
    }
    // Walks the word table itself, so a text that no letter points to needs its four languages
    // too.
    for (const MailWordInfo& row : mail.m_MailWordData.mailWord) {
        ExpectFourLanguages(row, "letter");
    }
    Config_ChatData* chats = GameDataManager::ConfigChatData();
    ASSERT_NE(chats, nullptr);
    for (const PhoneChatInfo& row : PhoneChatManager::Existing()->phoneChatData.phoneChat) {
        // ChatId leads into the separate chat table, so a call can load without a warning and
        // still have nothing to play.
        EXPECT_NE(chats->GetChatDataInfoById(row.ChatId), nullptr)
            << "call " << row.ID << " plays " << row.ChatId;
    }
}

TEST_F(ShippedStoryContent, TheBannerTextsNameWhatTheyAnnounce) {
    // The numbers do not run in step: Title_2 goes with TitleColor_3, and Title_3 with
    // TitleColor_2. Title_8 with TitleColor_5 is the pair for a new activity.
    for (const auto& [title, content] : {std::pair{"Title_8", "TitleColor_5"}, std::pair{"Title_1", "TitleColor_1"},
                                         std::pair{"Title_2", "TitleColor_3"}, std::pair{"Title_3", "TitleColor_2"}}) {
        ExpectText(title, "a banner");
        ExpectText(content, "a banner");
        const LanguageInfo* row = texts->GetLanguageInfoById(content);
        // ExpectText only records a missing row; this stops the test before the pointer is used.
        ASSERT_NE(row, nullptr);
        for (const std::string* text : {&row->Ch, &row->En, &row->Ja, &row->Ch_TW}) {
            // The banner puts the announced name in place of [name]. A translation without it
            // would announce something without saying what, so each language is searched by
            // itself.
            EXPECT_NE(text->find("[name]"), std::string::npos) << content << ": " << *text;
        }
    }
}

// Every clue can be found, once; every achievement and transformation has its words.
TEST_F(ShippedStoryContent, CluesAchievementsAndTransformationsAreComplete) {
    const ClueManager& clues = *ClueManager::Existing();
    std::set<std::string> completeNames;
    std::set<int> clueIds;
    for (const ClueInfo& row : clues.m_ClueData.clueData) {
        EXPECT_TRUE(clueIds.insert(row.ID).second) << "clue " << row.ID << " twice";
        EXPECT_FALSE(row.CompleteName.empty()) << "clue " << row.ID << " can never be found";
        // A clue is found through its CompleteName. If two clues shared one, a single find would
        // stand for both.
        EXPECT_TRUE(completeNames.insert(row.CompleteName).second) << row.CompleteName << " finds two clues";
        EXPECT_FALSE(row.UnlockName.empty()) << "clue " << row.ID << " has no tip to buy";
        EXPECT_FALSE(clues.GetClueWord(row.Name).empty()) << "clue " << row.ID << " has no title";
    }
    for (const ClueWordInfo& row : clues.m_ClueWordData.clueWord) {
        ExpectFourLanguages(row, "clue word");
    }
    const AchievementManager& achievements = *AchievementManager::Existing();
    std::set<std::string> titles;
    for (const AchievementInfo& row : achievements.m_AchievementData.achievementData) {
        EXPECT_TRUE(titles.insert(row.Title).second) << "achievement " << row.Title << " twice";
        // Rows with IsShow at 0 or below may go without words; a shown one needs both its title
        // and its subtitle.
        if (row.IsShow > 0) {
            EXPECT_FALSE(achievements.GetAchievementWord(row.Title).empty()) << row.Title;
            EXPECT_FALSE(achievements.GetAchievementWord(row.Subtitlee).empty()) << row.Title;
        }
    }
    // Achievement words use the transformation word's row type, so a change to that type reaches
    // this table too.
    for (const TransformationWordInfo& row : achievements.m_AchievementWordData.achievementWord) {
        ExpectFourLanguages(row, "achievement word");
    }
    const TransformationManager& transformations = *TransformationManager::Existing();
    std::set<std::string> shapes;
    for (const TransformationInfo& row : transformations.m_TransformationData.transformationData) {
        // BeforeName is treated as the key here, so a shape may have just one row.
        EXPECT_TRUE(shapes.insert(row.BeforeName).second) << "transformation " << row.BeforeName << " twice";
        EXPECT_FALSE(transformations.GetTransformationWord(row.Name).empty()) << row.BeforeName;
        EXPECT_GT(row.TransformationTime, 0) << row.BeforeName;
        EXPECT_GT(row.TransformationComeTime, 0) << row.BeforeName;
    }
    for (const TransformationWordInfo& row : transformations.m_TransformationWordData.transformationWord) {
        ExpectFourLanguages(row, "transformation word");
    }
}

// The tutorial's step titles, and the break button's and its dialog's texts.
TEST_F(ShippedStoryContent, TheTutorialTextsAreThere) {
    for (int i = 1; i <= 35; ++i) {
        std::string id = std::to_string(i);
        // Pads the number to three digits: 7 gives "0_007" and 35 gives "0_035". The subtraction
        // is unsigned and would wrap at four digits, so this form holds up to 999.
        id = "0_" + std::string(3 - id.size(), '0') + id;
        ExpectText(id, "the tutorial");
    }
    // These two go by the bare number, without the "0_" prefix of the steps.
    ExpectText("129", "the break button");
    ExpectText("131", "the break dialog");
}

} // namespace
