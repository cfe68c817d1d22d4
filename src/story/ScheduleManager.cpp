/*
 * Loads the day schedule's activities, works out which are usable, draws their attribute changes
 * and announces newly unlocked ones. Init fills m_ScheduleData with the whole table and parses it,
 * then UpdateScheduleData copies the rows whose conditions are met into m_UsableScheduleData.
 * Positions and counts given to callers refer to that second list, while lookups by condition key
 * search the whole table. ShowSchedule saves an activity's TitleName as the mark that its banner
 * has been handled; it does not rebuild the usable list.
 */
#include "story/ScheduleManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Strings.h"
#include "shell/DataMgr.h"
#include "shell/GameDataManager.h"
#include "shell/LanguageManager.h"
#include "story/StoryTables.h"
#include "ui/UIRoot.h"

#include <array>

namespace {

// The two tier thresholds of "p0,p1"; a missing or broken value is 0.
std::array<int, 2> Thresholds(const std::string& plusRandom) {
    std::vector<std::string> parts = StoryTables::SplitList(plusRandom);
    // Pads a short list with empty text and drops extra entries, so both indexes below exist: "3"
    // becomes "3" and "", while "3,4,5" loses the 5.
    parts.resize(2);
    return {engine::ParseInt(parts[0]).value_or(0), engine::ParseInt(parts[1]).value_or(0)};
}

std::string RowName(const ScheduleInfo& row) {
    return std::to_string(row.ID);
}

} // namespace

// Only the table's own columns are listed. PropertyState, PropertyNumber, PropertyRandomValue and
// Subtitle are computed later from these.
void ScheduleInfo::Reflect(engine::TypeBuilder<ScheduleInfo>& t) {
    t.Field("ID", &ScheduleInfo::ID);
    t.Field("ImageType", &ScheduleInfo::ImageType);
    t.Field("TitleName", &ScheduleInfo::TitleName);
    t.Field("Condition", &ScheduleInfo::Condition);
    t.Field("Property", &ScheduleInfo::Property);
    t.Field("PropertyValue", &ScheduleInfo::PropertyValue);
    t.Field("PlusRandom", &ScheduleInfo::PlusRandom);
    t.Field("SubtractRandom", &ScheduleInfo::SubtractRandom);
    t.Field("RandomSubhead", &ScheduleInfo::RandomSubhead);
}

void ScheduleData::Reflect(engine::TypeBuilder<ScheduleData>& t) {
    t.Field(std::string(StoryNames::kScheduleDataRows), &ScheduleData::scheduleData);
}

void ScheduleData::Init() {
    for (ScheduleInfo& row : scheduleData) {
        // For "T_1,R_3" the loop below yields PropertyState {0, 3} and PropertyNumber {1, 3}: the
        // code's place in kAttributeCodes, and the number after it.
        const std::vector<std::string> entries = StoryTables::SplitList(row.Property);
        row.PropertyState.assign(entries.size(), 0);
        row.PropertyNumber.assign(entries.size(), 0);
        // An empty Property keeps its one slot at attribute 0, level 0.
        for (size_t i = 0; i < entries.size() && !row.Property.empty(); ++i) {
            const std::string_view entry = entries[i];
            // substr shortens itself for an entry under two characters, and cutting by code.size()
            // below then stays within the entry. A code that matches nothing leaves the 0 set by
            // assign.
            const std::string_view code = entry.substr(0, 2);
            for (size_t a = 0; a < std::size(StoryNames::kAttributeCodes); ++a) {
                if (code == StoryNames::kAttributeCodes[a]) {
                    row.PropertyState[i] = static_cast<int>(a);
                }
            }
            row.PropertyNumber[i] =
                StoryTables::ReadInt(entry.substr(code.size()), StoryNames::kScheduleDataTable, RowName(row));
        }
        if (!row.PlusRandom.empty()) { // checked once here; the draws read it quietly
            std::vector<std::string> parts = StoryTables::SplitList(row.PlusRandom);
            parts.resize(2);
            for (const std::string& part : parts) {
                (void)StoryTables::ReadInt(part, StoryNames::kScheduleDataTable, RowName(row));
            }
        }
    }
}

// With p0 = 5 and p1 = 3, draws 0-4 give tier 1, 5-7 give tier 2 and 8-9 give tier 3. The second
// threshold is a width added to the first, not a limit of its own. When both are 0, every draw
// from 0 to 9 lands in tier 3.
int ScheduleData::TierOf(int draw, int p0, int p1) {
    if (draw < p0) {
        return 1;
    }
    return draw < p0 + p1 ? 2 : 3;
}

int ScheduleData::ChangeOf(int level, int tier) {
    // Rows are levels and columns are tiers. Levels 0 and 1 raise the attribute, levels 2 and 3
    // lower it, and a higher tier makes the change larger either way. Level 1 in tier 2 gives 8.
    static constexpr int kChanges[4][3] = {{3, 4, 5}, {7, 8, 9}, {-1, -2, -3}, {-3, -4, -5}};
    if (level < 0 || level > 3 || tier < 1 || tier > 3) {
        return 0;
    }
    return kChanges[level][tier - 1];
}

void ScheduleData::SetPropertyRandomValue(int index) {
    if (index < 0 || index >= static_cast<int>(scheduleData.size())) {
        return;
    }
    ScheduleInfo& row = scheduleData[static_cast<size_t>(index)];
    const auto [p0, p1] = Thresholds(row.PlusRandom);
    // Earlier results are replaced, and each entry gets its own draw. For "T_1,R_3" with "5,3",
    // draws of 6 and 9 fall in tiers 2 and 3 and give {8, -5}.
    row.PropertyRandomValue.assign(row.PropertyNumber.size(), 0);
    for (size_t i = 0; i < row.PropertyNumber.size(); ++i) {
        const int draw = engine::Random::Range(0, 10);
        row.PropertyRandomValue[i] = ChangeOf(row.PropertyNumber[i], TierOf(draw, p0, p1));
    }
}

void ScheduleManager::Reflect(engine::TypeBuilder<ScheduleManager>& t) {
    t.Method("Init", &ScheduleManager::Init);
    t.Method("UpdateScheduleData", &ScheduleManager::UpdateScheduleData);
    t.Method("ShowSchedule", &ScheduleManager::ShowSchedule);
}

void ScheduleManager::Init() {
    // A failed load leaves an empty table, so both lists end up empty and the manager still
    // answers calls.
    m_ScheduleData =
        StoryTables::Load<ScheduleData>(StoryNames::kScheduleDataTable, StoryNames::kLogConfigError)
            .value_or(ScheduleData());
    // Parsing has to come before the usable list is built, because that list holds copies of the
    // rows and would otherwise lack their attribute entries.
    m_ScheduleData.Init();
    UpdateScheduleData();
}

void ScheduleManager::UpdateScheduleData() {
    // The old copies go away here, so pointers from GetScheduleInfoForID and draws made on the
    // usable list do not survive a rebuild.
    m_UsableScheduleData.scheduleData.clear();
    for (ScheduleInfo& row : m_ScheduleData.scheduleData) {
        // Set on the table row before push_back, so that the copy carries it.
        row.Subtitle = StoryTables::SplitList(row.RandomSubhead);
        bool usable = true;
        for (const std::string& key : StoryTables::SplitList(row.Condition)) {
            // All conditions must be done. Entries under two characters are passed over, so a row
            // with an empty Condition is usable from the start.
            if (key.size() > 1 && !DataMgr::IsDoGame(key)) {
                usable = false;
                break;
            }
        }
        if (usable) {
            m_UsableScheduleData.scheduleData.push_back(row);
        }
    }
    engine::Log::Info(std::string(StoryNames::kLogScheduleCount) +
                      std::to_string(m_ScheduleData.scheduleData.size()) +
                      std::string(StoryNames::kLogUsableScheduleCount) +
                      std::to_string(m_UsableScheduleData.scheduleData.size()));
}

int ScheduleManager::GetScheduleDataCount() const {
    return static_cast<int>(m_UsableScheduleData.scheduleData.size());
}

ScheduleInfo* ScheduleManager::GetScheduleInfoForID(int index) {
    // The index is a position in the usable list, not the row's ID.
    if (index < 0 || index >= GetScheduleDataCount()) {
        engine::Log::Error("no usable schedule activity at position " + std::to_string(index) + " of " +
                           std::to_string(GetScheduleDataCount()));
        return nullptr;
    }
    return &m_UsableScheduleData.scheduleData[static_cast<size_t>(index)];
}

const ScheduleInfo* ScheduleManager::GetScheduleInfoForCondition(const std::string& condition) const {
    if (condition.empty()) {
        return nullptr; // an empty entry is no condition to meet
    }
    // Searches the whole table, since a row that is just being unlocked may not be in the usable
    // list yet.
    for (const ScheduleInfo& row : m_ScheduleData.scheduleData) {
        if (StoryTables::HasEntry(row.Condition, condition)) {
            return &row;
        }
    }
    return nullptr;
}

const ScheduleInfo* ScheduleManager::IsUnlockSchedule(const std::string& condition) const {
    // If several rows share the key, only the first in table order is considered.
    const ScheduleInfo* row = GetScheduleInfoForCondition(condition);
    if (!row) {
        return nullptr;
    }
    // The key itself has just been saved, in whichever save its owner keeps it.
    for (const std::string& key : StoryTables::SplitList(row->Condition)) {
        // For conditions "K1,K2" with K2 passed in, only K1 is looked up.
        if (key != condition && key.size() > 1 && !DataMgr::IsDoGame(key)) {
            return nullptr;
        }
    }
    return row;
}

void ScheduleManager::ShowSchedule(const std::string& completeName) {
    const ScheduleInfo* row = IsUnlockSchedule(completeName);
    // An empty TitleName could not serve as a save key. A title already saved means the banner has
    // had its turn.
    if (!row || row->TitleName.empty() || DataMgr::IsDo(row->TitleName)) {
        return;
    }
    // Saved ahead of the UIRoot test, so an activity unlocked while there is no UI counts as
    // announced and gets no later banner.
    GameDataManager::SaveDoMissionData(row->TitleName, "1");
    if (!UIRoot::Instance) {
        return;
    }
    // The name is translated before it goes in: a text "New: [name]" and the name "Chess" give
    // "New: Chess".
    const std::string content =
        engine::ReplaceAll(LanguageManager::GetText(std::string(StoryNames::kScheduleBannerContentTextId)),
                           StoryNames::kNamePlaceholder, LanguageManager::GetText(row->TitleName));
    UIRoot::Instance->ShowAchievement(
        LanguageManager::GetText(std::string(StoryNames::kScheduleBannerTitleTextId)), content);
}
