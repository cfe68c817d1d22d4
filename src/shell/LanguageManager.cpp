/*
 * Loads the interface text table at start-up and then answers ids with their text. Each lookup
 * asks GameDataManager for the language, so a switch needs no reload; only labels already filled
 * have to be set again, through RefreshTexts. Init settles the stored language before it loads the
 * table, and until it has run the lookups hand back the ids.
 */
#include "shell/LanguageManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Strings.h"
#include "engine/platform/Application.h"
#include "shell/ContentNames.h"
#include "shell/GameDataHooks.h"
#include "shell/GameDataManager.h"
#include "shell/SaveKeys.h"
#include "shell/SetTextId.h"

void LanguageManager::Init() {
    const std::string stored = GameDataManager::GetSetttingData(std::string(SaveKeys::kLanguage), "");
    if (GameDataManager::Language() == 1 && !GameDataManager::IsLanguageChosen()) {
        const std::string device = std::to_string(GetNowLanguage());
        // Both sides are compared as text, and the setting is written only when they differ, so
        // later starts on the same device language save nothing.
        if (stored != device) {
            // Not the player's choice: stored without the mark that SetLanguage writes.
            GameDataManager::SaveSetting(std::string(SaveKeys::kLanguage), device);
        }
    }
    std::string duplicate;
    m_Data = Config_LanguageData::Create(std::string(ContentNames::kLanguageTextTable), &duplicate);
    if (!duplicate.empty()) {
        GameDataHooks::StopStartUp(std::string(ContentNames::kLanguageTextTable), duplicate);
    }
}

int LanguageManager::GetNowLanguage() {
    const std::string lang = engine::Application::SystemLanguage();
    if (lang == ContentNames::kSystemChineseSimplified || lang == ContentNames::kSystemChinese) {
        return 1;
    }
    if (lang == ContentNames::kSystemJapanese) {
        return 3;
    }
    if (lang == ContentNames::kSystemChineseTraditional) {
        return 4;
    }
    return 2;
}

std::string LanguageManager::GetLanguageText(const std::string& id) const {
    if (!m_Data) {
        return id;
    }
    std::string text = m_Data->GetLanguageById(id, GameDataManager::Language());
    return text.empty() ? id : text;
}

std::string LanguageManager::GetLanguageTextEscape(const std::string& id) const {
    // The replacement runs on whatever GetLanguageText returns, so an id handed back as the
    // fallback goes through it too.
    return engine::ReplaceAll(GetLanguageText(id), ContentNames::kIdeographicSpaceEscape,
                              ContentNames::kIdeographicSpace);
}

std::string LanguageManager::GetText(const std::string& id) {
    return Instance()->GetLanguageText(id);
}

void LanguageManager::RefreshTexts(engine::GameObject& root) {
    for (SetTextId* text : root.GetComponentsInChildren<SetTextId>(true)) {
        text->RestText();
    }
}
