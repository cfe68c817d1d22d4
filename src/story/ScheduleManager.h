#pragma once
#include "story/ProgressManager.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
template <typename T>
class TypeBuilder;
}

// One activity of the day schedule and what it does to the player's four attributes.
class ScheduleInfo {
public:
    static void Reflect(engine::TypeBuilder<ScheduleInfo>& t);
    int ID = 0;
    int ImageType = 0;
    std::string TitleName; // text id of the name; also the chapter key of its shown banner
    std::string Condition; // game-save keys; entries of 0 or 1 character are ignored
    std::string Property;  // "T_1,R_3": attribute code and level per entry
    std::string PropertyValue;
    std::string PlusRandom; // "p0,p1": tier thresholds out of 10
    std::string SubtractRandom;
    std::string RandomSubhead;
    // Filled at load: attribute index (0 T, 1 L, 2 M, 3 R) and level per entry.
    std::vector<int> PropertyState;
    std::vector<int> PropertyNumber;
    // Filled by a draw: the attribute change per entry.
    std::vector<int> PropertyRandomValue;
    // Filled at each rebuild: RandomSubhead split at ','.
    std::vector<std::string> Subtitle;
};

// The table "scheduleData", or the usable part of it.
class ScheduleData {
public:
    static void Reflect(engine::TypeBuilder<ScheduleData>& t);
    // Parses every row's attribute entries.
    void Init();
    // Draws the attribute changes of the row at that position; nothing for a position outside.
    void SetPropertyRandomValue(int index);
    // The tier of a draw 0-9 against the thresholds: 1 below p0, 2 below p0 + p1, else 3.
    [[nodiscard]] static int TierOf(int draw, int p0, int p1);
    // The change of an attribute at a level (0-3) in a tier (1-3); 0 for any other level.
    [[nodiscard]] static int ChangeOf(int level, int tier);

    std::vector<ScheduleInfo> scheduleData;
};

// The day schedule's activities: which are usable now, their attribute draws, and the banner that
// announces a newly usable one.
class ScheduleManager : public ProgressManager<ScheduleManager> {
public:
    static constexpr std::string_view kObjectName = StoryNames::kScheduleManagerObject;
    static void Reflect(engine::TypeBuilder<ScheduleManager>& t);

    // Loads "scheduleData", parses it and builds the usable list.
    void Init();
    // The usable list: rows whose every condition of 2 characters or more is done in the game save.
    void UpdateScheduleData();
    [[nodiscard]] int GetScheduleDataCount() const;
    [[nodiscard]] ScheduleData& GetScheduleData() { return m_UsableScheduleData; }
    // The usable entry at that position; null, with an error line, outside the list.
    [[nodiscard]] ScheduleInfo* GetScheduleInfoForID(int index);
    // The first row of the table whose conditions hold the key as a whole entry.
    [[nodiscard]] const ScheduleInfo* GetScheduleInfoForCondition(const std::string& condition) const;
    // That row when its other conditions are done in the game save.
    [[nodiscard]] const ScheduleInfo* IsUnlockSchedule(const std::string& condition) const;
    // Announces the activity the key makes usable, once.
    void ShowSchedule(const std::string& completeName);

    ScheduleData m_ScheduleData;

private:
    ScheduleData m_UsableScheduleData;
};
