// Letters and phone calls by story day.
#include "StoryTestSupport.h"
#include "story/MailManager.h"
#include "story/PhoneChatManager.h"

namespace {

// Loads small tables into the mail and phone managers and asks them for rows by story day, by key
// and by language. Both day lookups ask for day + 1, but letters match it against ID and calls
// against Day. Repeated keys and empty or too short contents show which rows are kept, skipped or
// warned about. A second fixture breaks the word table alone, to show that letters load without
// their texts.
class MailAndPhone : public storytest::StoryTest {
protected:
    MailAndPhone()
        : StoryTest({storytest::Table("MailData", R"({"mailData": [
              {"ID": 1, "Day": 0, "Title": "first", "Content": "Mail_1", "ImageType": 0},
              {"ID": 2, "Content": "Mail_2", "ImageType": 2},
              {"ID": 2, "Content": "Mail_2b"},
              {"ID": 3, "Content": "x"},
              {"ID": 4, "Content": ""}
          ]})"),
                     storytest::Table("MailWord", R"({"mailWord": [
              {"ID": "Mail_1", "Ch": "欢迎来到诊所。", "En": "Welcome to the clinic.", "Ja": "診療所へようこそ。", "Ch_TW": "歡迎來到診所。"}
          ]})"),
                     storytest::Table("phoneChat", R"({"phoneChat": [
              {"ID": 1, "Day": 1, "IsNewPatient": 1, "ChatId": "D1_001"},
              {"ID": 2, "Day": 2, "ChatId": ""},
              {"ID": 3, "Day": 2, "ChatId": "D2_001"},
              {"ID": 4, "Day": 3, "ChatId": ""},
              {"ID": 5, "Day": 1, "ChatId": "D1_009"}
          ]})")}) {}
};

TEST_F(MailAndPhone, EachDayAsksForTheRowOfTheNextDay) {
    MailManager* mail = MailManager::Existing();
    PhoneChatManager* phone = PhoneChatManager::Existing();
    ASSERT_NE(mail, nullptr);
    ASSERT_NE(phone, nullptr);
    const struct {
        int day;
        const char* letter; // "" for none
        const char* call;
    } cases[] = {
        {0, "Mail_1", "D1_001"}, // day 0 asks for 1; a repeated Day keeps its first call
        {1, "Mail_2", "D2_001"}, // a row without a dialogue is never found; a repeated ID keeps its first row
        {2, "", ""},             // a one-character Content is no letter; Day 3 has no dialogue
        {3, "", ""},
        {9, "", ""},
    };
    for (const auto& c : cases) {
        const MailInfo* letter = mail->GetMailInfoForDay(c.day);
        // A missing row is turned into an empty string, so one comparison covers both a found row
        // and none.
        EXPECT_EQ(letter ? letter->Content : "", c.letter) << c.day;
        const PhoneChatInfo* call = phone->GetPhoneChatInfoForDay(c.day);
        EXPECT_EQ(call ? call->ChatId : "", c.call) << c.day;
    }
    ASSERT_NE(mail->GetMailInfoForId(3), nullptr) << "the row is there; it only holds no letter";
    // The later row with ID 2 has no ImageType, so the value 2 confirms that the first one was
    // kept.
    EXPECT_EQ(mail->GetMailInfoForId(2)->ImageType, 2);
    EXPECT_EQ(phone->GetPhoneChatInfo(1)->IsNewPatient, 1);
    // Calls are keyed by Day, not by ID: the row with ID 3 has a dialogue, but the only row for
    // Day 3 has none.
    EXPECT_EQ(phone->GetPhoneChatInfo(3), nullptr);
    EXPECT_EQ(Warnings("\"MailData\" holds the key \"2\"").size(), 1u);
    EXPECT_EQ(Warnings("\"phoneChat\" holds the key \"1\"").size(), 1u);
    // Two rows share Day 2, but the one without a dialogue is dropped and so never counts as a
    // duplicate.
    EXPECT_TRUE(Warnings("\"phoneChat\" holds the key \"2\"").empty())
        << "rows without a dialogue are left out";
}

TEST_F(MailAndPhone, LetterTextsInTheCurrentLanguage) {
    MailManager* mail = MailManager::Existing();
    const struct {
        int language;
        const char* text;
    } cases[] = {{1, "欢迎来到诊所。"},
                 {2, "Welcome to the clinic."},
                 {3, "診療所へようこそ。"},
                 {4, "歡迎來到診所。"}};
    for (const auto& c : cases) {
        // Switching the language on the same manager must change the text, so it can't be fixed
        // when the table loads. Languages 1 to 4 read Ch, En, Ja and Ch_TW.
        GameDataManager::SetLanguage(c.language);
        EXPECT_EQ(mail->GetMailWord("Mail_1"), c.text) << c.language;
    }
    // This letter exists in the mail table but has no row in the word table, which gives an empty
    // text.
    EXPECT_EQ(mail->GetMailWord("Mail_2"), "");
}

class MailOnABrokenWordTable : public storytest::StoryTest {
protected:
    // Only the word table is cut off in the middle of a row; the mail table stays valid.
    MailOnABrokenWordTable()
        : StoryTest({storytest::Table("MailData", R"({"mailData": [{"ID": 1, "Content": "Mail_1"}]})"),
                     storytest::Table("MailWord", R"({"mailWord": [{"ID": "Mail_1", "En": )")}) {}
};

TEST_F(MailOnABrokenWordTable, KeepsTheLettersWithEmptyTexts) {
    ASSERT_NE(MailManager::Existing(), nullptr);
    EXPECT_NE(MailManager::Existing()->GetMailInfoForDay(0), nullptr);
    EXPECT_EQ(MailManager::Existing()->GetMailWord("Mail_1"), "");
    bool logged = false;
    for (const std::string& line : h.Log().Lines(engine::LogLevel::Error)) {
        // Searching with rfind at position 0 tests the start of the line only, so the message may
        // go on with details.
        logged = logged || line.rfind("提示多语言配置文件错误!", 0) == 0;
    }
    EXPECT_TRUE(logged);
}

} // namespace
