#pragma once
#include "shell/ConfigTable.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The dialogue paragraph table ("ChatData"), indexed by paragraph id.
class Config_ChatData : public ConfigTable {
public:
    class ChatDataInfo {
    public:
        std::string ID;                           // also the progress key saved once the paragraph was seen
        std::vector<std::string> ChatIDS;         // its lines in the dialogue line table, in order
        std::vector<std::string> OverChoose;      // per answer: answer text id ":" next paragraph ("0" ends)
        std::vector<std::string> UnlockCondition; // per answer: what unlocks it
        std::vector<int> SuccessRate;             // per answer: change of the negotiation score
        std::string BreakID;                      // paragraph started when the dialogue is broken off
        std::vector<std::string> ChooseLeftTipText; // per answer: tip text id shown after choosing it
        std::vector<std::string> ChooseGetSetItem;  // per answer: ";"-separated "S_"/"G_" + item name
        std::string EndGetSetBagItem;               // bag changes at the end, same form
        int NegotiateInSection = -1;                // 1..6 chapter, 100 tutorial, -1 none
    };

    // Null when the asset is missing or broken, or when two rows share an id (then `duplicateId` gets it).
    [[nodiscard]] static std::unique_ptr<Config_ChatData> Create(const std::string& fileName,
                                                                 std::string* duplicateId = nullptr);
    [[nodiscard]] static std::unique_ptr<Config_ChatData>
    FromText(std::string_view text, const std::string& fileName, std::string* duplicateId = nullptr);

    [[nodiscard]] const ChatDataInfo* GetChatDataInfoById(const std::string& id) const;
    // The paragraphs counted for a chapter (its section: 100 for chapter 0, n for chapter n), how many of
    // them the chapter save holds as done, and (developer window) marking them all done.
    [[nodiscard]] int GetChatCount(int mission) const;
    [[nodiscard]] int GetChatCompleteCount(int mission) const;
    void TestChatCount(int mission) const;

    std::vector<ChatDataInfo> chatData;

private:
    [[nodiscard]] static int SectionOf(int mission);
    std::map<std::string, size_t> m_DataDic;
};
