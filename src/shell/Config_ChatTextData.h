#pragma once
#include "shell/ConfigTable.h"
#include "shell/LanguageInfo.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The dialogue line table ("ChatTexts"), indexed by line id. A repeated id is logged and the first row
// stays; loading goes on.
class Config_ChatTextData : public ConfigTable {
public:
    class ChatText : public LanguageInfo {
    public:
        std::string RoleID;    // the speaker's character id; also names the portrait
        int Shake = 0;         // above 0: the screen shakes with the line
        std::string SoundName; // effect played with the line
        int FaceType = 0;      // the speaker's expression

        // The line in the current language (English where that cell is empty).
        [[nodiscard]] const std::string& GetText() const;
    };

    // Null when the asset is missing or broken. `duplicateId` gets the first repeated id, if any.
    [[nodiscard]] static std::unique_ptr<Config_ChatTextData> Create(const std::string& fileName,
                                                                     std::string* duplicateId = nullptr);
    [[nodiscard]] static std::unique_ptr<Config_ChatTextData>
    FromText(std::string_view text, const std::string& fileName, std::string* duplicateId = nullptr);

    [[nodiscard]] const ChatText* GetChatTextById(const std::string& id) const;

    std::vector<ChatText> chatTexts;

private:
    std::map<std::string, size_t> m_DataDic;
};
