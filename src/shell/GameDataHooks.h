#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Where the save store reaches code that is built elsewhere: the start-up steps of the tables and the
// progress managers, what the progress hub asks and tells them for every chapter key, and the few
// screens the store refreshes. Each owner sets its slot at start-up of every engine run (the slots live
// and reset with the engine); an empty slot is skipped, so the store runs (and is tested) before those
// owners exist.
class GameDataHooks {
public:
    // Start-up steps after the global saves are open, run in this order whatever the order of
    // registration.
    enum class Step {
        ConfigTables, // bag, dialogue, dialogue-line and character tables
        SkipManager,
        TipManager, // started with SaveKeys::kTipConfigTable, kTipsWordTable and the "_TipsInfo" file
        LevelManager,
        TaskManager,
        ScheduleManager,
        TransformationManager,
        AchievementManager,
        ClueManager,
        PhoneChatManager,
        MailManager,
    };
    using Action = std::function<void()>;
    using KeyNames = std::function<std::vector<std::string>(const std::string& key)>;
    using KeyLevel = std::function<std::optional<int>(const std::string& key)>;
    using KeyListener = std::function<void(const std::string& key)>;
    using ClueListener = std::function<void(const std::string& key, bool isShowPop)>;

    static void SetStep(Step step, Action init);
    // Runs the set steps in their fixed order. A step that throws is logged and the next one runs; once
    // a step has stopped the start-up, no further step runs.
    static void RunSteps();

    // A table of the shipped data holds an id twice: an authoring error the game must not start with.
    // Logs an error naming the table and the id; the first reason is kept until Reset.
    static void StopStartUp(const std::string& table, const std::string& id);
    [[nodiscard]] static bool IsStartUpStopped();
    // Empty while the start-up may go on.
    [[nodiscard]] static const std::string& StartUpStopReason();
    // A new start-up begins with no reason to stop.
    static void ClearStartUpStop();

    // The analytics funnel: names of the rows that begin on the key (their begin test holds), and of
    // the rows whose finish is the key, each in table order.
    static void SetFunnel(KeyNames begins, KeyNames finishes);
    // The analytics level reached by the key, if a level row names it.
    static void SetLevelOf(KeyLevel levelOf);
    // What the hub tells after every chapter key, in this order.
    static void SetCheckNeedSkipTip(KeyListener listener);
    static void SetAchievementComplete(KeyListener listener);
    static void SetShowClue(ClueListener listener);
    static void SetShowSchedule(KeyListener listener);

    // Screens the store refreshes: the gold totals, the developer's floating text, the bag rows.
    static void SetRefreshGold(Action refresh);
    static void SetShowFloatingText(KeyListener show);
    static void SetResetBagInfo(Action reset);

    // Used by the store and the hub; each is a no-op (or empty answer) while its slot is empty.
    [[nodiscard]] static std::vector<std::string> FunnelBegins(const std::string& key);
    [[nodiscard]] static std::vector<std::string> FunnelFinishes(const std::string& key);
    [[nodiscard]] static std::optional<int> LevelOf(const std::string& key);
    static void CheckNeedSkipTip(const std::string& key);
    static void AchievementComplete(const std::string& key);
    static void ShowClue(const std::string& key, bool isShowPop);
    static void ShowSchedule(const std::string& key);
    static void RefreshGold();
    static void ShowFloatingText(const std::string& text);
    static void ResetBagInfo();

    // Empties every slot (tests, a fresh start).
    static void Reset();
};
