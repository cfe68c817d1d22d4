#pragma once
#include "story/ProgressManager.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
template <typename T>
class TypeBuilder;
}

// One step of the analytics funnel: it begins when the last of its begin keys is saved and finishes
// when its finish key is saved.
class StatisticsMissionInfo {
public:
    static void Reflect(engine::TypeBuilder<StatisticsMissionInfo>& t);
    int ID = 0;
    std::string name;  // the step's name in the reports
    std::string begin; // ','-separated keys
    std::string finish;
    std::string beginSay;
    std::string finishSay;
};

// The table "StatisticsMission".
class TaskData {
public:
    static void Reflect(engine::TypeBuilder<TaskData>& t);
    void Init() {}
    std::vector<StatisticsMissionInfo> statisticsMission;
};

// The analytics funnel: which steps a saved key begins and finishes.
class TaskManager : public ProgressManager<TaskManager> {
public:
    static constexpr std::string_view kObjectName = StoryNames::kTaskManagerObject;
    static void Reflect(engine::TypeBuilder<TaskManager>& t);

    // Loads "StatisticsMission"; a missing table reports no step.
    void Init();
    [[nodiscard]] const std::vector<StatisticsMissionInfo>& GetStatisticsMission() const;
    // Whether saving `begin` begins the step: the key is one of its begin keys and not done in the game
    // save, and every other begin key is done there.
    [[nodiscard]] static bool isCompletedTask(const StatisticsMissionInfo& info, const std::string& begin);
    // Names of the steps the key begins, and of those it finishes, in table order.
    [[nodiscard]] std::vector<std::string> BeginsOn(const std::string& key) const;
    [[nodiscard]] std::vector<std::string> FinishesOn(const std::string& key) const;

    TaskData m_TaskData;
};
