#pragma once
#include "story/ProgressManager.h"
#include "story/TransformationManager.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
template <typename T>
class TypeBuilder;
}

// A rule text "CCC_e_rest" read once at load.
struct AchievementRule {
    int code = -1;   // an AchievementManager::AchievementName; -1: the rule cannot be read
    char e = 0;      // the field between the separators
    std::string rest;
    int number = 0;  // rest as an integer, for the rules that compare it
};

// One achievement: its rule, the game-save keys of earning it and of its bought description.
class AchievementInfo {
public:
    static void Reflect(engine::TypeBuilder<AchievementInfo>& t);
    int ID = 0;
    std::string Title; // word id of the title; also the game-save key saved once earned
    std::string Subtitlee;
    std::string Complete; // the rule
    std::string Unlock;   // game-save key saved once the description was bought
    int UseGold = 0;
    int IsShow = 0;
    // Filled at load.
    AchievementRule m_Rule;
};

// The table "AchievementData" and the shown rows: a title and IsShow above 0, in table order.
class AchievementData {
public:
    static void Reflect(engine::TypeBuilder<AchievementData>& t);
    // Builds the shown list and reads each shown row's rule; a rule that cannot be read is warned about
    // once, naming its text.
    void Init();
    std::vector<AchievementInfo> achievementData;
    std::vector<AchievementInfo> achievementUseData;
};

// The table "AchievementWord" (rows of the same shape as the transformation words).
class AchievementWordData {
public:
    static void Reflect(engine::TypeBuilder<AchievementWordData>& t);
    [[nodiscard]] std::string GetTipWord(const std::string& id) const;
    std::vector<TransformationWordInfo> achievementWord;
};

// Tests the achievement rules against every saved key and the special names, earns what holds (banner,
// game save, the office's trophies), sorts the list and shows the transformation banner.
class AchievementManager : public ProgressManager<AchievementManager> {
public:
    static constexpr std::string_view kObjectName = StoryNames::kAchievementManagerObject;
    static void Reflect(engine::TypeBuilder<AchievementManager>& t);

    enum AchievementName { XSZ = 0, BTG = 1, TGG = 2, BST = 3, ISC = 4, CXS = 5, CBX = 6, CDH = 7 };
    enum AchievementEqual { E = 0, D = 1, S = 2 };

    // Loads "AchievementData" and "AchievementWord".
    void Init();
    // Earns, in the list's current order, every shown row not yet earned whose rule holds for the name.
    void AchievementComplete(const std::string& name);
    // "D": at least; "S": below; anything else: equal.
    [[nodiscard]] static bool IsYSZComplete(int itemValue, const std::string& itemEqual, int vaule);
    [[nodiscard]] std::vector<AchievementInfo>& GetachievementData() {
        return m_AchievementData.achievementUseData;
    }
    // Not earned first, bought before not bought, then by ID.
    void AchievementStort();
    [[nodiscard]] int GetCompleteCount() const;
    [[nodiscard]] int GetCompleteAchievementCount() const { return GetCompleteCount(); }
    [[nodiscard]] std::string GetAchievementWord(const std::string& id) const;
    // The banner of a caught transformation with the chapter's count; "TransformationAll" at the last.
    void ShowAchievementComplete(const std::string& name);

    // Earned: its title done in the game save. Shown as earned: its rule text too.
    [[nodiscard]] static bool IsEarned(const AchievementInfo& row);
    [[nodiscard]] static bool IsShownEarned(const AchievementInfo& row);
    [[nodiscard]] static bool IsBought(const AchievementInfo& row);
    // The rule's chapter: "X" 10, a digit 1 to 9 that chapter, else the chapter in play.
    [[nodiscard]] static int RuleChapter(const AchievementRule& rule, int lastMission);

    AchievementData m_AchievementData;
    AchievementWordData m_AchievementWordData;

private:
    [[nodiscard]] bool Holds(const AchievementRule& rule, const std::string& name) const;
    void Earn(const AchievementInfo& row);
};
