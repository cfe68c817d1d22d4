#include "story/StoryHooks.h"

#include "shell/GameDataHooks.h"
#include "shell/GameDataManager.h"
#include "shell/SaveKeys.h"
#include "story/MailManager.h"
#include "story/PhoneChatManager.h"
#include "story/ScheduleManager.h"
#include "story/SkipManager.h"
#include "story/TaskManager.h"
#include "story/TipManager.h"

namespace {

template <typename Manager>
void InitStep() {
    if (Manager* manager = Manager::Instance()) {
        manager->Init();
    }
}

} // namespace

void ConnectStoryHooks() {
    using Step = GameDataHooks::Step;
    GameDataHooks::SetStep(Step::SkipManager, &InitStep<SkipManager>);
    GameDataHooks::SetStep(Step::TipManager, [] {
        if (TipManager* tips = TipManager::Instance()) {
            tips->Init(std::string(SaveKeys::kTipConfigTable), std::string(SaveKeys::kTipsWordTable),
                       GameDataManager::m_TipName);
        }
    });
    GameDataHooks::SetStep(Step::TaskManager, &InitStep<TaskManager>);
    GameDataHooks::SetStep(Step::ScheduleManager, &InitStep<ScheduleManager>);
    GameDataHooks::SetStep(Step::PhoneChatManager, &InitStep<PhoneChatManager>);
    GameDataHooks::SetStep(Step::MailManager, &InitStep<MailManager>);

    // The managers are made by the start-up; before it, a key reports nothing.
    GameDataHooks::SetFunnel(
        [](const std::string& key) {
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
    GameDataHooks::SetShowSchedule([](const std::string& key) {
        if (ScheduleManager* schedule = ScheduleManager::Existing()) {
            schedule->ShowSchedule(key);
        }
    });
}
