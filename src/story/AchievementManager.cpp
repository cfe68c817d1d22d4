/*
 * Reads achievement rules from a table, tests them against the player's progress and records the
 * ones that hold. Init must run first: it copies the shown rows into achievementUseData and parses
 * their rules once. AchievementComplete then walks that list with a name, Holds decides a rule
 * mainly from the chapter in play, and Earn shows the banner and saves the title as done. The
 * earned and bought states live in the game save, not in the list. ShowAchievementComplete feeds a
 * special name back into the same path once a chapter's transformations are all done.
 */
#include "story/AchievementManager.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Strings.h"
#include "shell/Config_ChatData.h"
#include "shell/DataMgr.h"
#include "shell/GameDataManager.h"
#include "shell/LanguageManager.h"
#include "story/ClueManager.h"
#include "story/SkipManager.h"
#include "story/StoryTables.h"
#include "story/TipManager.h"
#include "ui/GameServices.h"
#include "ui/UIRoot.h"

#include <algorithm>
#include <cctype>

namespace {

// The position here becomes AchievementRule::code, so the order must match the AchievementName
// enum.
constexpr std::string_view kCodes[] = {"XSZ", "BTG", "TGG", "BST", "ISC", "CXS", "CBX", "CDH"};

// The cast matters because std::isdigit is undefined for a negative char, which a non-ASCII byte
// can be.
bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Why the rule text cannot be read; empty when it can. Texts of one character or none are no rule.
std::string ReadRule(const std::string& text, AchievementRule& rule) {
    // Starting from a fresh rule and setting code last means that every early return leaves code
    // at -1, which AchievementComplete passes over.
    rule = AchievementRule();
    // Seven characters are the least that hold a code, a field and one character of rest: in
    // "CDH_3_5" the code is CDH, e is '3' and rest is "5". Positions 3 and 5 are not looked at.
    if (text.size() < 7) {
        return "it is shorter than 7 characters";
    }
    const auto code = std::find(std::begin(kCodes), std::end(kCodes), std::string_view(text).substr(0, 3));
    if (code == std::end(kCodes)) {
        return "its code is none of XSZ, BTG, TGG, BST, ISC, CXS, CBX, CDH";
    }
    const int codeIndex = static_cast<int>(code - std::begin(kCodes));
    const char e = text[4];
    if (!IsDigit(e) && e != 'D' && e != 'E' && e != 'S' && e != 'X') {
        return "its field is neither a digit nor D, E, S or X";
    }
    rule.e = e;
    rule.rest = text.substr(6);
    using A = AchievementManager;
    // These rules need a digit in e, so a letter such as 'D' is refused here; Holds relies on that
    // when it computes rule.e - '0'.
    const bool readsChapter = codeIndex == A::CXS || codeIndex == A::CBX ||
                              (codeIndex == A::ISC && rule.rest == StoryNames::kPatientRule);
    if (readsChapter && !IsDigit(e)) {
        return "its field names no chapter";
    }
    if (codeIndex == A::XSZ || codeIndex == A::CDH) {
        const std::optional<int> number = engine::ParseInt(rule.rest);
        if (!number) {
            return "its value is not a whole number";
        }
        rule.number = *number;
    }
    rule.code = codeIndex;
    return {};
}

// Without its data source, this helper and the five below give 0, so in Holds a comparison of done
// against total becomes 0 >= 0 and passes.
int ClueCount(int mission) {
    const ClueManager* clues = ClueManager::Existing();
    return clues ? clues->GetClueCountForMission(mission) : 0;
}
int ClueFound(int mission) {
    const ClueManager* clues = ClueManager::Existing();
    return clues ? clues->GetClueCompleteCountForMission(mission) : 0;
}
int TransformationCount(int mission) {
    const TransformationManager* t = TransformationManager::Existing();
    return t ? t->GetTransformationCountForMission(mission) : 0;
}
int TransformationDone(int mission) {
    const TransformationManager* t = TransformationManager::Existing();
    return t ? t->GetTransformationCompleteCountForMission(mission) : 0;
}
int ChatCount(int mission) {
    const Config_ChatData* chats = GameDataManager::ConfigChatData();
    return chats ? chats->GetChatCount(mission) : 0;
}
int ChatDone(int mission) {
    const Config_ChatData* chats = GameDataManager::ConfigChatData();
    return chats ? chats->GetChatCompleteCount(mission) : 0;
}

} // namespace

// m_Rule is not registered, since AchievementData::Init derives it from Complete.
void AchievementInfo::Reflect(engine::TypeBuilder<AchievementInfo>& t) {
    t.Field("ID", &AchievementInfo::ID);
    t.Field("Title", &AchievementInfo::Title);
    t.Field("Subtitlee", &AchievementInfo::Subtitlee);
    t.Field("Complete", &AchievementInfo::Complete);
    t.Field("Unlock", &AchievementInfo::Unlock);
    t.Field("UseGold", &AchievementInfo::UseGold);
    t.Field("IsShow", &AchievementInfo::IsShow);
}

void AchievementData::Reflect(engine::TypeBuilder<AchievementData>& t) {
    t.Field(std::string(StoryNames::kAchievementDataRows), &AchievementData::achievementData);
}

void AchievementData::Init() {
    // Clearing first lets a repeated Init rebuild the list without doubling its rows.
    achievementUseData.clear();
    for (const AchievementInfo& row : achievementData) {
        if (row.Title.empty() || row.IsShow <= 0) {
            continue;
        }
        achievementUseData.push_back(row);
        AchievementInfo& shown = achievementUseData.back();
        if (shown.Complete.size() < 2) {
            continue; // no rule: earned by nothing the rules see
        }
        const std::string why = ReadRule(shown.Complete, shown.m_Rule);
        // A row with an unreadable rule stays in the list, where it is still sorted and can be
        // bought; only its code of -1 keeps AchievementComplete from earning it.
        if (!why.empty()) {
            engine::Log::Warning(std::string(StoryNames::kAchievementDataTable) + ": the rule \"" +
                                 shown.Complete + "\" of " + shown.Title + " is never earned: " + why);
        }
    }
}

void AchievementWordData::Reflect(engine::TypeBuilder<AchievementWordData>& t) {
    t.Field(std::string(StoryNames::kAchievementWordRows), &AchievementWordData::achievementWord);
}

std::string AchievementWordData::GetTipWord(const std::string& id) const {
    return StoryTables::WordOf(achievementWord, id);
}

void AchievementManager::Reflect(engine::TypeBuilder<AchievementManager>& t) {
    t.Method("Init", &AchievementManager::Init);
    t.Method("AchievementComplete", &AchievementManager::AchievementComplete);
    t.Method("ShowAchievementComplete", &AchievementManager::ShowAchievementComplete);
}

void AchievementManager::Init() {
    // A table that does not load is replaced by an empty one, so the manager then simply has no
    // rows to test.
    m_AchievementData =
        StoryTables::Load<AchievementData>(StoryNames::kAchievementDataTable, StoryNames::kLogConfigError)
            .value_or(AchievementData());
    // Must follow the load, because it builds the shown list from the rows just read.
    m_AchievementData.Init();
    m_AchievementWordData = StoryTables::Load<AchievementWordData>(StoryNames::kAchievementWordTable,
                                                                   StoryNames::kLogAchievementWordError)
                                .value_or(AchievementWordData());
}

bool AchievementManager::IsYSZComplete(int itemValue, const std::string& itemEqual, int vaule) {
    if (itemEqual == "D") {
        return itemValue >= vaule;
    }
    if (itemEqual == "S") {
        return itemValue < vaule;
    }
    return itemValue == vaule;
}

int AchievementManager::RuleChapter(const AchievementRule& rule, int lastMission) {
    // With chapter 4 in play, 'X' gives 10, '3' gives 3, and '0', 'D', 'E' or 'S' give 4.
    if (rule.e == 'X') {
        return 10;
    }
    if (rule.e >= '1' && rule.e <= '9') {
        return rule.e - '0';
    }
    return lastMission;
}

bool AchievementManager::IsEarned(const AchievementInfo& row) {
    return DataMgr::IsDoGame(row.Title);
}

bool AchievementManager::IsShownEarned(const AchievementInfo& row) {
    return DataMgr::IsDoGame(row.Complete) || IsEarned(row);
}

bool AchievementManager::IsBought(const AchievementInfo& row) {
    return DataMgr::IsDoGame(row.Unlock);
}

bool AchievementManager::Holds(const AchievementRule& rule, const std::string& name) const {
    // L is the chapter in play and c the one the rule refers to. Cases below that do not compare
    // name depend on progress alone, so they can hold on a call made for an unrelated name.
    const int L = GameDataManager::LastMission();
    const int c = RuleChapter(rule, L);
    const SkipManager* skips = SkipManager::Existing();
    const int locks = skips ? skips->GetSkipCount(L) : 0;
    switch (rule.code) {
    case XSZ:
        // The score is compared only when name is the stamp: "XSZ_D_80" holds at a score of 80 but
        // not at 79.
        return name == StoryNames::kNegotiationStamped &&
               IsYSZComplete(GameDataManager::GetNegotiateScore(L), std::string(1, rule.e), rule.number);
    // locks > 0 also proves that skips is not null, since locks is 0 without a manager. It must
    // stay ahead of the calls through skips, here and in TGG.
    case BTG:
        // A chapter without priced locks has no puzzle to solve without skipping.
        return L >= 1 && locks > 0 && skips->GetUseSkipCount(L) == 0 && locks == skips->GetCompleteGameCount(L);
    case TGG:
        return L >= 1 && locks > 0 && locks == skips->GetUseSkipCount(L);
    case BST: {
        // A missing TipManager counts as no tips bought.
        const TipManager* tips = TipManager::Existing();
        return GameDataManager::IsMissionOver(L) && L >= 1 && (!tips || tips->GetBuyTipsCount(L) == 0);
    }
    case ISC:
        if (rule.rest != StoryNames::kPatientRule) {
            return name == rule.rest;
        }
        // The patient rule needs the chapter in e to be the one in play, a consciousness of at
        // least 100, and transformations, clues and chats each at their total.
        return L == rule.e - '0' && GameDataManager::GetConsciousness(L) >= 100 &&
               TransformationDone(L) >= TransformationCount(L) && ClueFound(L) >= ClueCount(L) &&
               ChatDone(L) >= ChatCount(L);
    case CXS:
        // Field '0' asks for a finished chapter with no clue found; another digit asks for rest as
        // the name while that chapter is in play. CBX does the same with transformations.
        if (rule.e != '0') {
            return name == rule.rest && L == c;
        }
        return GameDataManager::IsMissionOver(L) && L >= 1 && ClueFound(L) == 0;
    case CBX:
        if (rule.e != '0') {
            return name == rule.rest && L == c;
        }
        return GameDataManager::IsMissionOver(L) && L >= 1 && TransformationDone(L) == 0;
    case CDH:
        if (!GameDataManager::IsMissionOver(L)) {
            return false;
        }
        // A number below 100 must match exactly: "CDH_3_5" needs five chats done in chapter 3,
        // neither four nor six. From 100 up the field plays no part, and all chats of the chapter
        // in play must be done.
        return rule.number < 100 ? ChatDone(c) == rule.number : ChatDone(L) == ChatCount(L);
    default:
        return false;
    }
}

void AchievementManager::AchievementComplete(const std::string& name) {
    // By position: earning refreshes other windows, which may read the list.
    std::vector<AchievementInfo>& rows = m_AchievementData.achievementUseData;
    for (size_t i = 0; i < rows.size(); ++i) {
        const AchievementInfo& row = rows[i];
        // IsEarned reads the save, so a row already earned is not earned again. The loop goes on
        // after a hit, and one name can earn several rows.
        if (row.Complete.size() < 7 || row.IsShow < 1 || row.m_Rule.code < 0 || IsEarned(row)) {
            continue;
        }
        if (Holds(row.m_Rule, name)) {
            // Earn gets a copy because a reference into the list could point at another row if a
            // refreshed window reordered it meanwhile.
            const AchievementInfo earned = row;
            Earn(earned);
        }
    }
}

void AchievementManager::Earn(const AchievementInfo& row) {
    if (UIRoot* root = UIRoot::Instance.Get()) {
        const std::string content = engine::ReplaceAll(
            LanguageManager::GetText(std::string(StoryNames::kAchievementBannerContentTextId)),
            StoryNames::kNamePlaceholder, GetAchievementWord(row.Title));
        root->ShowAchievement(LanguageManager::GetText(std::string(StoryNames::kAchievementBannerTitleTextId)),
                              content);
    }
    // The save comes before the clinic refresh so that the refresh can see the new state. It is
    // also made without a UIRoot, when only the banner is dropped.
    DataMgr::SaveDoGame(row.Title);
    IClinicWindow& clinic = *GameServices::Get().clinic;
    if (clinic.IsOpen()) {
        clinic.UpDatePeople();
    }
}

void AchievementManager::AchievementStort() {
    std::vector<AchievementInfo>& rows = m_AchievementData.achievementUseData;
    // For example, ID 2 not bought, ID 7 bought and ID 1 earned come out as 7, 2, 1. The save must
    // not change during the sort, or the comparisons would contradict one another.
    std::stable_sort(rows.begin(), rows.end(), [](const AchievementInfo& a, const AchievementInfo& b) {
        const bool earnedA = IsShownEarned(a);
        const bool earnedB = IsShownEarned(b);
        if (earnedA != earnedB) {
            return !earnedA;
        }
        const bool boughtA = IsBought(a);
        const bool boughtB = IsBought(b);
        if (boughtA != boughtB) {
            return boughtA;
        }
        return a.ID < b.ID;
    });
}

int AchievementManager::GetCompleteCount() const {
    const std::vector<AchievementInfo>& rows = m_AchievementData.achievementUseData;
    // Counts saved titles only; a row that IsShownEarned accepts just for its rule text is left
    // out.
    return static_cast<int>(std::count_if(rows.begin(), rows.end(), IsEarned));
}

std::string AchievementManager::GetAchievementWord(const std::string& id) const {
    return m_AchievementWordData.GetTipWord(id);
}

void AchievementManager::ShowAchievementComplete(const std::string& name) {
    const TransformationManager* transformations = TransformationManager::Existing();
    const TransformationInfo* row = transformations ? transformations->GetTransformationInfoForName(name) : nullptr;
    if (!row) {
        return;
    }
    const int mission = GameDataManager::LastMission();
    // Both counts are read at the time of the call, so the catch has to be recorded beforehand to
    // be included.
    const int done = transformations->GetTransformationCompleteCountForMission(mission);
    const int total = transformations->GetTransformationCountForMission(mission);
    if (UIRoot* root = UIRoot::Instance.Get()) {
        // With 2 of 5 done, the placeholder is replaced by the transformation's word followed by "
        // (2/5)".
        const std::string named = transformations->GetTransformationWord(row->Name) + " (" +
                                  std::to_string(done) + "/" + std::to_string(total) + ")";
        const std::string content = engine::ReplaceAll(
            LanguageManager::GetText(std::string(StoryNames::kTransformationBannerContentTextId)),
            StoryNames::kNamePlaceholder, named);
        root->ShowAchievement(
            LanguageManager::GetText(std::string(StoryNames::kTransformationBannerTitleTextId)), content);
    }
    // A chapter without transformations has nothing to catch all of.
    if (total > 0 && done >= total) {
        // This stands outside the UIRoot test, so the achievement can be earned even when no
        // banner is shown.
        AchievementComplete(std::string(StoryNames::kTransformationAll));
    }
}
