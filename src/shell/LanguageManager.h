#pragma once
#include "sdk/Singleton.h"
#include "shell/Config_LanguageData.h"

#include <memory>
#include <string>

namespace engine {
class GameObject;
}

// Interface texts by id in the current language (the setting "Language": 1 simplified Chinese,
// 2 English, 3 Japanese, 4 traditional Chinese; any other id reads English).
//
//   label->SetText(LanguageManager::GetText("535"));
class LanguageManager : public Singleton<LanguageManager> {
    friend class SingletonCreator;
    LanguageManager() = default;

public:
    // Start-up: until the player has picked a language, a stored 1 (or none) follows the device's
    // language; then the table "LanguageText" is loaded. A table with a repeated id is not loaded and
    // stops the start-up (GameDataHooks::StopStartUp); lookups then answer the ids themselves.
    void Init();
    // Forgets the table (a fresh run).
    void Reset() { m_Data.reset(); }

    // The device language as a language id: Chinese and Chinese (Simplified) 1, Japanese 3, Chinese
    // (Traditional) 4, any other 2.
    [[nodiscard]] static int GetNowLanguage();

    // The id's text; the id itself without a table, for an id the table lacks (which logs
    // "没找到对应的多语言数据 ID:" id) and for an empty cell with no English to fall back on.
    [[nodiscard]] std::string GetLanguageText(const std::string& id) const;
    // The same with every six-character "\u3000" turned into the ideographic space U+3000.
    [[nodiscard]] std::string GetLanguageTextEscape(const std::string& id) const;
    [[nodiscard]] static std::string GetText(const std::string& id);

    // Puts the texts of every SetTextId under `root`, inactive ones included, in the current language
    // again (after a language switch).
    static void RefreshTexts(engine::GameObject& root);

    [[nodiscard]] const Config_LanguageData* Data() const { return m_Data.get(); }
    std::unique_ptr<Config_LanguageData> m_Data;
};
