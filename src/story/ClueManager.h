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

// One clue of a chapter: the key that finds it, the key of its bought tip, and what the case file shows.
class ClueInfo {
public:
    static void Reflect(engine::TypeBuilder<ClueInfo>& t);
    int ID = 0;
    std::string Name;         // word id of the title; also the chapter key saved once it was found
    std::string CompleteName; // the chapter key whose saving finds it
    std::string UnlockName;   // the chapter key saved once its tip was bought
    int InSection = 0;
    std::string ImageName;
    std::string TipsImageName;
    std::string TipsTitleName;
    int UseGold = 0;
    std::string CloseUp; // the close-up opened when a scene object shows the clue
};

// The table "ClueData", with an index by CompleteName built after loading.
class ClueData {
public:
    static void Reflect(engine::TypeBuilder<ClueData>& t);
    // Indexes the rows that name a CompleteName; a repeated one keeps its first row (logged).
    void Init();
    [[nodiscard]] const ClueInfo* GetClueInfoForId(int ID) const;
    [[nodiscard]] const ClueInfo* GetClueInfoForName(const std::string& name) const;
    [[nodiscard]] const ClueInfo* GetClueInfoForCompleteName(const std::string& name) const;
    // The chapter's rows in table order, those that can never be found included.
    [[nodiscard]] std::vector<const ClueInfo*> GetClueForMission(int mission) const;
    [[nodiscard]] int GetClueCountForMission(int mission) const;
    // Of those, the ones whose CompleteName is done in the open chapter save.
    [[nodiscard]] int GetClueCompleteCountForMission(int mission) const;

    std::vector<ClueInfo> clueData;

private:
    std::map<std::string, size_t> m_Dic;
};

class ClueWordInfo : public LanguageInfo {
public:
    static void Reflect(engine::TypeBuilder<ClueWordInfo>& t);
};

// The table "ClueWord".
class ClueWordData {
public:
    static void Reflect(engine::TypeBuilder<ClueWordData>& t);
    [[nodiscard]] std::string GetTipWord(const std::string& id) const;
    std::vector<ClueWordInfo> clueWord;
};

// The chapters' clues: found by saved keys, announced by a banner, counted for the achievements.
class ClueManager : public ProgressManager<ClueManager> {
public:
    static constexpr std::string_view kObjectName = StoryNames::kClueManagerObject;
    static void Reflect(engine::TypeBuilder<ClueManager>& t);

    // Loads "ClueData" (and indexes it) and "ClueWord"; a broken word table leaves every word empty.
    void Init();
    [[nodiscard]] const ClueInfo* GetClueInfoForId(int ID) const;
    // Both by CompleteName.
    [[nodiscard]] const ClueInfo* GetClueInfoForName(const std::string& name) const;
    [[nodiscard]] const ClueInfo* GetClueInfoForCompleteName(const std::string& name) const;
    [[nodiscard]] std::vector<const ClueInfo*> GetClueForMission(int mission) const;
    [[nodiscard]] int GetClueCountForMission(int mission) const;
    [[nodiscard]] int GetClueCompleteCountForMission(int mission) const;
    [[nodiscard]] std::string GetClueWord(const std::string& id) const;
    // A clue found by the key: saved, announced once, and "ClueAll" once the chapter in play has all of
    // its clues. With `isShowPop` the clue's close-up opens as well, found before or not.
    void ShowClue(const std::string& completeName, bool isShowPop);

    ClueData m_ClueData;
    ClueWordData m_ClueWordData;
};
