/*
 * Links the story managers to the save store and to the game's service ports. ConnectStoryHooks
 * installs the ports, sets one start-up step per manager and then sets the listeners that receive
 * progress keys. Start-up steps reach a manager through Instance(), whereas ports and listeners
 * use Existing() and do nothing, or return an empty result, when there is none. Managers are
 * looked up at each call, so nothing here keeps a pointer to one.
 */
#include "story/StoryHooks.h"

#include "shell/FileManager.h"
#include "shell/GameDataHooks.h"
#include "shell/GameDataManager.h"
#include "shell/SaveKeys.h"
#include "story/AchievementManager.h"
#include "story/ClueManager.h"
#include "story/MailManager.h"
#include "story/PhoneChatManager.h"
#include "story/ScheduleManager.h"
#include "story/SkipManager.h"
#include "story/TaskManager.h"
#include "story/TipManager.h"
#include "story/TransformationManager.h"
#include "ui/GameServices.h"

namespace {

// Serves managers whose Init takes no arguments. Each instantiation is a plain function, so its
// address can be handed over as the step.
template <typename Manager>
void InitStep() {
    if (Manager* manager = Manager::Instance()) {
        manager->Init();
    }
}

// Holds no manager of its own, so the port can be installed before the clue manager exists and
// starts forwarding once it does.
class CluesPort final : public IClues {
public:
    void ShowClue(const std::string& completeName, bool isShowPop) override {
        if (ClueManager* clues = ClueManager::Existing()) {
            clues->ShowClue(completeName, isShowPop);
        }
    }
};

class AchievementsPort final : public IAchievements {
public:
    void AchievementComplete(const std::string& key) override {
        if (AchievementManager* achievements = AchievementManager::Existing()) {
            achievements->AchievementComplete(key);
        }
    }
    int GetCompleteAchievementCount() override {
        const AchievementManager* achievements = AchievementManager::Existing();
        // Without a manager the count reads 0, which callers cannot tell apart from no achievement
        // completed.
        return achievements ? achievements->GetCompleteAchievementCount() : 0;
    }
};

// The first-start reset's deletion of the bought hints: the list in memory and the file alike. The file
// goes even before the hint manager has read it, so no old purchase survives the reset.
class HintsPort final : public IHints {
public:
    void DeleteSave() override {
        if (TipManager* tips = TipManager::Existing()) {
            tips->DeleteSave();
        }
        // Stands outside the null test so that the file is deleted with or without a manager; the
        // list in memory is dropped first.
        FileManager::DeleteFile(GameDataManager::m_TipName);
    }
};

} // namespace

void InstallStoryPorts() {
    GameServices& services = GameServices::Get();
    // Each assignment replaces the port of an earlier run, so a port pointer should not be kept
    // across engine starts.
    services.clues = std::make_unique<CluesPort>();
    services.achievements = std::make_unique<AchievementsPort>();
    services.hints = std::make_unique<HintsPort>();
}

void ConnectStoryHooks() {
    using Step = GameDataHooks::Step;
    InstallStoryPorts();
    GameDataHooks::SetStep(Step::SkipManager, &InitStep<SkipManager>);
    // Needs its own lambda because this Init takes two table names and the save file's name.
    // m_TipName is read when the step runs, not when it is set, and is the same name HintsPort
    // deletes.
    GameDataHooks::SetStep(Step::TipManager, [] {
        if (TipManager* tips = TipManager::Instance()) {
            tips->Init(std::string(SaveKeys::kTipConfigTable), std::string(SaveKeys::kTipsWordTable),
                       GameDataManager::m_TipName);
        }
    });
    GameDataHooks::SetStep(Step::TaskManager, &InitStep<TaskManager>);
    GameDataHooks::SetStep(Step::ScheduleManager, &InitStep<ScheduleManager>);
    GameDataHooks::SetStep(Step::TransformationManager, &InitStep<TransformationManager>);
    GameDataHooks::SetStep(Step::AchievementManager, &InitStep<AchievementManager>);
    GameDataHooks::SetStep(Step::ClueManager, &InitStep<ClueManager>);
    GameDataHooks::SetStep(Step::PhoneChatManager, &InitStep<PhoneChatManager>);
    GameDataHooks::SetStep(Step::MailManager, &InitStep<MailManager>);

    // The managers are made by the start-up; before it, a key reports nothing. Clues and achievements
    // hear each key through their ports.
    GameDataHooks::SetFunnel(
        [](const std::string& key) {
            // The first callback answers which funnel entries a key begins, the second which it
            // finishes. The empty vector is spelled out so that both branches have one type.
            TaskManager* tasks = TaskManager::Existing();
            return tasks ? tasks->BeginsOn(key) : std::vector<std::string>{};
        },
        [](const std::string& key) {
            TaskManager* tasks = TaskManager::Existing();
            return tasks ? tasks->FinishesOn(key) : std::vector<std::string>{};
        });
    GameDataHooks::SetCheckNeedSkipTip([](const std::string& key) {
        if (TipManager* tips = TipManager::Existing()) {
            tips->CheckNeedSkipTip(key);
        }
    });
    // Receives keys without any filter; ShowSchedule itself drops a key that is no row's condition
    // or whose row still waits for another one.
    GameDataHooks::SetShowSchedule([](const std::string& key) {
        if (ScheduleManager* schedule = ScheduleManager::Existing()) {
            schedule->ShowSchedule(key);
        }
    });
}
