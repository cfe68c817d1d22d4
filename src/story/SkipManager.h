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

// What skipping one lock costs, and in which chapter the lock lies.
class SkipInfo {
public:
    static void Reflect(engine::TypeBuilder<SkipInfo>& t);
    int ID = 0;
    std::string lockName; // the lock's operation name, saved when it is solved
    int useGold = 0;
    std::string say; // a note for the table's authors
    int InSection = 0;
};

// The table "SkipConsume", with an index by lock name built after loading.
class SkipData {
public:
    static void Reflect(engine::TypeBuilder<SkipData>& t);
    // Indexes the rows that name a lock; a repeated name keeps its first row (logged).
    void Init();
    // 1 when no row names the lock.
    [[nodiscard]] int GetSkipInfoByNameForGold(const std::string& name) const;
    // The chapter's rows that name a lock, in table order.
    [[nodiscard]] std::vector<const SkipInfo*> GetSkipInfoForMisison(int mission) const;
    [[nodiscard]] int GetSkipCount(int mission) const;
    // Of the chapter's locks: those solved, and those skipped (a skipped lock is solved too).
    [[nodiscard]] int GetCompleteGameCount(int mission) const;
    [[nodiscard]] int GetUseSkipCount(int mission) const;

    std::vector<SkipInfo> skipConsume;

private:
    std::map<std::string, size_t> m_Dic;
};

// Prices the skip of each puzzle and counts a chapter's solved and skipped puzzles.
class SkipManager : public ProgressManager<SkipManager> {
public:
    static constexpr std::string_view kObjectName = StoryNames::kSkipManagerObject;
    static void Reflect(engine::TypeBuilder<SkipManager>& t);

    // Loads "SkipConsume"; a missing table prices every skip at 1 and counts nothing.
    void Init();
    [[nodiscard]] int GetSkipInfoByNameForGold(const std::string& name) const;
    [[nodiscard]] int GetSkipCount(int mission) const;
    [[nodiscard]] int GetCompleteGameCount(int mission) const;
    [[nodiscard]] int GetUseSkipCount(int mission) const;

    SkipData skipData;
};
