#pragma once
#include "shell/LanguageInfo.h"
#include "story/ProgressManager.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
template <typename T>
class TypeBuilder;
}

// One hint: a picture and a caption that get the player past one step of a chapter.
class TipsInfo {
public:
    static void Reflect(engine::TypeBuilder<TipsInfo>& t);
    [[nodiscard]] int Gold() const { return UseGold; }
    // The chapter before the first '_' of the id; 0 when that is not a number.
    [[nodiscard]] int GetMissionId() const;

    std::string ID; // chapter, '_', running number
    std::string PicName;
    int UseGold = 0; // 0: free
    int UseGold_Free = 0;
    std::string Condition; // keys whose being done makes the hint unnecessary
    std::string InScene;   // "a,b": the stretch after key a and before key b
    std::string Des;
};

// The table "TipConfig".
class TipData {
public:
    static void Reflect(engine::TypeBuilder<TipData>& t);
    [[nodiscard]] const TipsInfo* GetTipInfoByID(const std::string& id) const;
    void RemoveTipInfoByID(const std::string& id);
    std::vector<TipsInfo> tipConfig;
};

// A hint caption in the four languages; its id is a hint id.
class Tipword : public LanguageInfo {
public:
    static void Reflect(engine::TypeBuilder<Tipword>& t);
};

// The table "Tipsword".
class Tipsword {
public:
    static void Reflect(engine::TypeBuilder<Tipsword>& t);
    [[nodiscard]] std::string GetTipWord(const std::string& ID) const;
    std::vector<Tipword> tipsword;
};

// The hints that buying `ID` makes unnecessary.
class SkipTip {
public:
    static void Reflect(engine::TypeBuilder<SkipTip>& t);
    std::string ID;
    std::string Condition;
    std::string CloseTips; // ','-separated hint ids
};

// The table "NeedSkipTip".
class NeedSkipTip {
public:
    static void Reflect(engine::TypeBuilder<NeedSkipTip>& t);
    std::vector<SkipTip> needSkipTip;
};

// One bought hint.
class AlreadyBuyTip {
public:
    std::string ID;
    bool IsComplete = false;
};

// The hint tables and the hints the player bought, kept in the bought-hints file. Answers the hint
// window and the achievement rules.
class TipManager : public ProgressManager<TipManager> {
public:
    static constexpr std::string_view kObjectName = StoryNames::kTipManagerObject;
    static void Reflect(engine::TypeBuilder<TipManager>& t);

    // Loads the hint table, the bought-hints file `saveName`, the captions and "NeedSkipTip". The bought
    // hints are read even when the hint table does not, so a purchase never overwrites paid hints.
    void Init(const std::string& tipConfigName, const std::string& tipwordName, const std::string& saveName);
    // Each reads one table's text; `Init` also reads the bought-hints file.
    void Init(std::string_view tipConfigText);
    void InitTipWord(std::string_view tipwordText);
    void InitNeedSkipTip(std::string_view needSkipTipText);

    [[nodiscard]] const TipsInfo* GetTipInfoByID(const std::string& id) const;
    [[nodiscard]] std::string GetTipWord(const std::string& id) const;
    // The chapter's rows in table order; empty when it has none.
    [[nodiscard]] std::vector<const TipsInfo*> GetNowMissionAllTipsInfo(int mission) const;
    // Whether the hint's stretch of play is now; false for an id the table lacks.
    [[nodiscard]] bool IsCurrMisson(const std::string& ID) const;
    // Whether the hint window may offer the hint now: some key of its `Condition` is not done yet (or it
    // has an empty entry), no hint whose own keys are all done closes it ("NeedSkipTip"), and its
    // stretch is now. False for an id the table lacks.
    [[nodiscard]] bool IsCanBuyTip(const std::string& ID) const;
    // The chapter's distinct bought ids whose stretch is now, in buying order.
    [[nodiscard]] std::vector<std::string> GetMissionAreadyBuyTips(int mission) const;
    // The chapter's distinct bought ids, whatever their stretch.
    [[nodiscard]] int GetMissionAreadyBuyTipsCount(int mission) const;
    [[nodiscard]] int GetBuyTipsCount(int missoin) const { return GetMissionAreadyBuyTipsCount(missoin); }
    [[nodiscard]] bool IsUnLock(const std::string& ID) const;
    [[nodiscard]] const AlreadyBuyTip* GetAlreadyBuyTip(const std::string& ID) const;
    // Marks a bought hint done or not done, and writes the file at once.
    void SetTipComplete(const std::string& ID, bool isComplete);
    [[nodiscard]] const std::vector<AlreadyBuyTip>& GameTips() const { return m_GameTips; }

    // Records a purchase; the caller has taken the gold. False for an empty id; true, with nothing
    // changed, for an id already bought.
    bool AddUnLock(const std::string& ID, int nowMission);
    static bool AddUnLockTip(const std::string& ID, int nowMission);
    void SortGameTips(int nowMission);
    void ClearDataByMission(int mission);
    void ClearData();
    void Clear();
    void DeleteSave();
    void ReViewResetComplete(int mission);
    void CheckNeedSkipTip(const std::string& condition);

    // The bought-hints file's JSON text of a list.
    [[nodiscard]] static std::string ToFileText(const std::vector<AlreadyBuyTip>& tips);
    // The list in a file text; empty for anything that is not an array.
    [[nodiscard]] static std::vector<AlreadyBuyTip> FromFileText(const std::string& text);

private:
    void LoadGameTips();
    void WriteGameTips() const;
    [[nodiscard]] bool IsSuperseded(const std::string& ID) const;

    TipData m_TipData;
    NeedSkipTip m_NeedSkipTip;
    Tipsword m_Tipsword;
    std::vector<AlreadyBuyTip> m_GameTips;
    std::string m_SaveName;
};
