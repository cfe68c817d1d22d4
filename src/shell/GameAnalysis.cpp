/*
 * Turns game events into named analytics events with text parameters, and reacts to each progress
 * key that is saved. For a key, SaveData asks GameDataHooks which funnel steps and level it stands
 * for, sends those reports, marks the key through DataMgr and then runs the other hooks. With no
 * hooks set a key has no meaning here: nothing is reported and it stays unmarked. The remaining
 * methods each fill a parameter map and end in one shared send helper.
 */
#include "shell/GameAnalysis.h"

#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "shell/DataMgr.h"
#include "shell/GameDataHooks.h"
#include "shell/SaveKeys.h"

#include <map>

namespace {

using Params = std::map<std::string, std::string>;

// A string_view does not convert to std::string implicitly, so the key constants pass through here
// to enter a Params map.
std::string S(std::string_view v) {
    return std::string(v);
}

// Params is a map: parameters travel sorted by name, and a name repeated in a braced list keeps
// its first value.
void Send(std::string_view name, Params params) {
    engine::Analytics::OnEvent(S(name), params);
}

void ReportMissionCompleted(const std::string& id) {
    Send(SaveKeys::kReportMissionCompleted, {{S(SaveKeys::kParamMission), id}});
}

// Account and account type are fixed constants; only the level differs between calls.
void ReportAccountLevel(int level) {
    Send(SaveKeys::kReportAccount, {{S(SaveKeys::kParamAccount), S(SaveKeys::kAnalyticsDeviceId)},
                                    {S(SaveKeys::kParamAccountType), S(SaveKeys::kAccountAnonymous)},
                                    {S(SaveKeys::kParamLevel), std::to_string(level)}});
}

// The funnel and level reports; true when any of them reported something.
bool ReportMilestones(const std::string& key) {
    // The three lookups are independent, so one key may begin a step, finish another and set a
    // level; a single hit makes the result true.
    bool reported = false;
    for (const std::string& name : GameDataHooks::FunnelBegins(key)) {
        GameAnalysis::OnBegin(name);
        reported = true;
    }
    for (const std::string& name : GameDataHooks::FunnelFinishes(key)) {
        // Sends the completion report alone. OnCompleted would add a log line and a guide-mission
        // event, as OnBegin does above for a begin.
        ReportMissionCompleted(name);
        reported = true;
    }
    // Tests whether a level is present, not its value, so level 0 is reported too.
    if (std::optional<int> level = GameDataHooks::LevelOf(key)) {
        ReportAccountLevel(*level);
        reported = true;
    }
    return reported;
}

} // namespace

void GameAnalysis::SaveData(const std::string& key) {
    // A key that matched nothing stays unmarked and is looked at again on its next write.
    if (!DataMgr::IsDoAnalysis(key) && ReportMilestones(key)) {
        // The mark covers the whole key, so later writes send none of its reports again. It
        // follows the sending: if the game stops in between, the reports are repeated rather than
        // lost.
        DataMgr::SaveDoAnalysis(key);
    }
    // From here on the mark does not matter: these four hooks run on each write of the key, so
    // they must tolerate repeats.
    GameDataHooks::CheckNeedSkipTip(key);
    GameDataHooks::AchievementComplete(key);
    GameDataHooks::ShowClue(key, false);
    GameDataHooks::ShowSchedule(key);
}

// The event's name serves as its parameter name as well; MissionEvent follows the same pattern.
void GameAnalysis::LuckyEvent(const std::string& name) {
    Send(SaveKeys::kEventLucky, {{S(SaveKeys::kEventLucky), name}});
}

void GameAnalysis::EventOpenShop(const std::string& name) {
    Send(SaveKeys::kEventOpenShop, {{S(SaveKeys::kParamTrigger), name}});
}

void GameAnalysis::MissionEvent(const std::string& str) {
    Send(SaveKeys::kEventGuideMission, {{S(SaveKeys::kEventGuideMission), str}});
}

void GameAnalysis::EventReView(const std::string& name) {
    Send(SaveKeys::kEventReView, {{S(SaveKeys::kParamTrigger), name}});
}

// The given name is both event and parameter: "a" sends event "a" with a = "1".
void GameAnalysis::DownEvent(const std::string& name) {
    Send(name, {{name, "1"}});
}

void GameAnalysis::GetGoldEvent(const std::string& name) {
    Send(name, {{S(SaveKeys::kParamGet), name}});
}

void GameAnalysis::OnReward(int amount, const std::string& reason) {
    Send(SaveKeys::kReportReward, {{S(SaveKeys::kParamAmount), std::to_string(amount)}, {S(SaveKeys::kParamReason), reason}});
}

// Sends two events: the begin report with the bare id, then a guide-mission event with the logged
// text. Id "5" goes out as "5" in the first and as the begin text followed by "5" in the second.
void GameAnalysis::OnBegin(const std::string& id) {
    std::string text = S(SaveKeys::kMissionBeginText) + id;
    engine::Log::Info(text);
    Send(SaveKeys::kReportMissionBegin, {{S(SaveKeys::kParamMission), id}});
    MissionEvent(text);
}

// Mirrors OnBegin with the end text; funnel finishes found by SaveData do not come through here.
void GameAnalysis::OnCompleted(const std::string& id) {
    std::string text = S(SaveKeys::kMissionEndText) + id;
    engine::Log::Info(text);
    ReportMissionCompleted(id);
    MissionEvent(text);
}

void GameAnalysis::OnUse(const std::string& item, int itemNumber) {
    Send(SaveKeys::kReportItemUse,
         {{S(SaveKeys::kParamItem), item}, {S(SaveKeys::kParamItemNumber), std::to_string(itemNumber)}});
}

// The second service is not built into this game; the sink records the name so screens that send one
// can be checked, and nothing else happens.
void GameAnalysis::ServiceEvent(const std::string& eventId) {
    Send(eventId, {{S(SaveKeys::kParamService), S(SaveKeys::kSecondService)}});
}

void GameAnalysis::OpenMoreGame() {
    ServiceEvent(S(SaveKeys::kServiceMoreGames));
}
