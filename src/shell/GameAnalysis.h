#pragma once
#include <string>

// The progress hub and the analytics facade. SaveData runs after every write into the chapter save:
// the funnel and level reports once per key (remembered in the analytics file), then, always, the
// hint, achievement, clue and schedule reactions. The events go to recording sinks that send nothing.
class GameAnalysis {
public:
    static void SaveData(const std::string& key);

    // Custom events of the first service.
    static void LuckyEvent(const std::string& name);
    static void EventOpenShop(const std::string& name);
    static void MissionEvent(const std::string& str);
    static void EventReView(const std::string& name);
    static void DownEvent(const std::string& name);
    // A free-gold event: its one parameter "Get" carries the event's own name.
    static void GetGoldEvent(const std::string& name);
    // The first service's virtual-currency reward report.
    static void OnReward(int amount, const std::string& reason);

    // Funnel and account reports of the first service.
    static void OnBegin(const std::string& id);
    static void OnCompleted(const std::string& id);
    static void OnUse(const std::string& item, int itemNumber);

    // The second service takes names only.
    static void ServiceEvent(const std::string& eventId);
    static void OpenMoreGame();

    static void SetUserLevel(int level) { (void)level; }
    static void CheckGoldNum() {}
};
