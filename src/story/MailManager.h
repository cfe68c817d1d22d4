#pragma once
#include "shell/LanguageInfo.h"
#include "story/ProgressManager.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
template <typename T>
class TypeBuilder;
}

// The letter of one story day.
class MailInfo {
public:
    static void Reflect(engine::TypeBuilder<MailInfo>& t);
    int ID = 0; // the day it arrives, counted from 1
    int Day = 0;
    std::string Title;
    std::string Content; // word id of the text, and the game-save key of a read letter
    int ImageType = 0;   // 0: text only; n: the mail window's n-th picture
};

// The table "MailData", with an index by ID built after loading.
class MailData {
public:
    static void Reflect(engine::TypeBuilder<MailData>& t);
    // A repeated ID keeps its first row (logged).
    void Init();
    [[nodiscard]] const MailInfo* GetMailInfoForId(int ID) const;
    std::vector<MailInfo> mailData;

private:
    std::map<int, size_t> m_Dic;
};

// A letter text in the four languages.
class MailWordInfo : public LanguageInfo {
public:
    static void Reflect(engine::TypeBuilder<MailWordInfo>& t);
};

// The table "MailWord".
class MailWordData {
public:
    static void Reflect(engine::TypeBuilder<MailWordData>& t);
    [[nodiscard]] std::string GetTipWord(const std::string& id) const;
    std::vector<MailWordInfo> mailWord;
};

// The office letters, by story day.
class MailManager : public ProgressManager<MailManager> {
public:
    static constexpr std::string_view kObjectName = StoryNames::kMailManagerObject;
    static void Reflect(engine::TypeBuilder<MailManager>& t);

    // Loads "MailData" and "MailWord"; a broken word table leaves every letter text empty.
    void Init();
    [[nodiscard]] const MailInfo* GetMailInfoForId(int ID) const;
    // The letter of a 0-based story day (the row of day + 1); null when that row has no letter text.
    [[nodiscard]] const MailInfo* GetMailInfoForDay(int day) const;
    [[nodiscard]] std::string GetMailWord(const std::string& id) const;

    MailData m_MailData;
    MailWordData m_MailWordData;
};
