// Skip prices and a chapter's solved and skipped puzzle counts, on the table as the start-up loads it.
#include "story/SkipManager.h"

#include "StoryTestSupport.h"

namespace {

class Skips : public storytest::StoryTest {
protected:
    Skips()
        : StoryTest({storytest::Table("SkipConsume", R"({"skipConsume": [
            {"ID": 1, "lockName": "LockA", "useGold": 5, "InSection": 1},
            {"ID": 2, "lockName": "LockB", "useGold": 0, "InSection": 1},
            {"ID": 3, "lockName": "", "useGold": 9, "InSection": 1, "say": "not placed yet"},
            {"ID": 4, "lockName": "LockC", "useGold": 3, "InSection": 1},
            {"ID": 5, "lockName": "LockA", "useGold": 50, "InSection": 2},
            {"ID": 6, "lockName": "LockD", "useGold": 7, "InSection": 4}
        ]})")}) {}
};

TEST_F(Skips, PricesComeFromTheLockRowAndDefaultToOne) {
    SkipManager* skips = SkipManager::Existing();
    ASSERT_NE(skips, nullptr) << "the start-up makes the manager";
    const struct {
        const char* lock;
        int price;
    } cases[] = {
        {"LockA", 5},                             // a repeated name keeps its first row
        {"LockB", 0},                             // a free skip
        {"LockD", 7}, {"NoSuchLock", 1}, {"", 1}, // a row without a lock name prices nothing
        {"locka", 1},                             // names match exactly
    };
    for (const auto& c : cases) {
        EXPECT_EQ(skips->GetSkipInfoByNameForGold(c.lock), c.price) << c.lock;
    }
    const std::vector<std::string> repeat = Warnings("\"LockA\"");
    ASSERT_EQ(repeat.size(), 1u);
    EXPECT_NE(repeat[0].find("SkipConsume"), std::string::npos) << repeat[0];
}

TEST_F(Skips, ChapterCountsFollowTheChapterSave) {
    SkipManager* skips = SkipManager::Existing();
    ASSERT_NE(skips, nullptr);
    struct Counts {
        int locks, solved, skipped;
        bool operator==(const Counts&) const = default;
    };
    auto countsOf = [&](int mission) {
        return Counts{skips->GetSkipCount(mission), skips->GetCompleteGameCount(mission),
                      skips->GetUseSkipCount(mission)};
    };
    EXPECT_EQ(countsOf(1), (Counts{3, 0, 0})) << "the row without a lock name is not counted";
    EXPECT_EQ(countsOf(3), (Counts{0, 0, 0})) << "a chapter without rows";

    DataMgr::SaveDo("LockA");
    DataMgr::SaveDo("LockB");
    EXPECT_EQ(countsOf(1), (Counts{3, 2, 0}));
    // A skip saves the lock's name with "UseSkip" and opens the lock, which saves its name.
    DataMgr::SaveDo("LockCUseSkip");
    DataMgr::SaveDo("LockC");
    EXPECT_EQ(countsOf(1), (Counts{3, 3, 1}));
    EXPECT_EQ(countsOf(2), (Counts{1, 1, 0})) << "counted in the chapter save that is open";
}

} // namespace
