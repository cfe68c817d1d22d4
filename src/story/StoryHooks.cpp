#include "story/StoryHooks.h"

#include "shell/FileManager.h"
#include "shell/GameDataHooks.h"
#include "shell/GameDataManager.h"
#include "shell/SaveKeys.h"
#include "story/MailManager.h"
#include "story/PhoneChatManager.h"
#include "story/ScheduleManager.h"
#include "story/SkipManager.h"
#include "story/TaskManager.h"
#include "story/TipManager.h"
#include "ui/GameServices.h"

namespace {

template <typename Manager>
void InitStep() {
    if (Manager* manager = Manager::Instance()) {
        manager->Init();
    }
}

// The first-start reset's deletion of the bought hints: the list in memory and the file alike. The file
// goes even before the hint manager has read it, so no old purchase survives the reset.
class HintsPort final : public IHints {
public:
    void DeleteSave() override {
        if (TipManager* tips = TipManager::Existing()) {
            tips->DeleteSave();
        }
        FileManager::DeleteFile(GameDataManager::m_TipName);
    }
};

} // namespace

void ConnectStoryHooks() {
    GameServices::Get().hints = std::make_unique<HintsPort>();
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
