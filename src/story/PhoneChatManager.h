#pragma once
#include "story/ProgressManager.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
template <typename T>
class TypeBuilder;
}

// The office phone call of one story day.
class PhoneChatInfo {
public:
    static void Reflect(engine::TypeBuilder<PhoneChatInfo>& t);
    int ID = 0;
    int Day = 0;          // counted from 1
    int IsNewPatient = 0; // above 0: the call announces a new patient
    std::string Say;
    std::string ChatId; // the dialogue played, and the game-save key of a taken call
    std::string RoleId;
};

// The table "phoneChat", with an index by Day over the rows that have a dialogue.
class PhoneChatData {
public:
    static void Reflect(engine::TypeBuilder<PhoneChatData>& t);
    // A repeated Day keeps its first row (logged).
    void Init();
    [[nodiscard]] const PhoneChatInfo* GetPhoneChatInfo(int day) const;
    std::vector<PhoneChatInfo> phoneChat;

private:
    std::map<int, size_t> m_Dic;
};

// The office phone calls, by story day.
class PhoneChatManager : public ProgressManager<PhoneChatManager> {
public:
    static constexpr std::string_view kObjectName = StoryNames::kPhoneChatManagerObject;
    static void Reflect(engine::TypeBuilder<PhoneChatManager>& t);

    // Loads "phoneChat"; a missing table rings no phone.
    void Init();
    // The call of that Day (counted from 1); null when no row of the day has a dialogue.
    [[nodiscard]] const PhoneChatInfo* GetPhoneChatInfo(int day) const;
    // The call of a 0-based story day (the row of day + 1).
    [[nodiscard]] const PhoneChatInfo* GetPhoneChatInfoForDay(int day) const;

    PhoneChatData phoneChatData;
};
