// The mission manager's side of the game's ports: the chapter in play, its mission scenes and the
// operations that pops and panels reach without knowing them.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "shell/DataMgr.h"
#include "story/MissionBase.h"
#include "story/MissionManager.h"
#include "story/OperationBase.h"
#include "story/OperationItem.h"
#include "story/OperationMoveItem.h"
#include "ui/GameServices.h"
#include "ui/MissionSceneBase.h"

namespace {

// The highest chapter number OpenMission accepts; a chapter added after Mission6 stays refused
// until this is raised.
constexpr int kLastChapter = static_cast<int>(MissionName::Mission6);

// The manager is looked up again on each call and may be absent; the port then does nothing or
// returns a neutral answer, so callers need no test of their own.
class MissionPort final : public IMissionManager {
public:
    void Init() override {
        if (MissionManager* m = MissionManager::Instance()) {
            m->Init();
        }
    }
    bool OpenMission(int mission) override {
        // The cast to MissionName below checks nothing, so a number such as -1 has to be stopped
        // here. A missing manager also gives false, but without the log line.
        if (mission < 0 || mission > kLastChapter) {
            engine::Log::Error("there is no chapter " + std::to_string(mission) + " to open");
            return false;
        }
        MissionManager* m = MissionManager::Instance();
        return m && m->OpenMission(static_cast<MissionName>(mission));
    }
    void CloseMissionNow() override {
        if (MissionManager* m = MissionManager::Instance()) {
            m->CloseMissionNow();
        }
    }
    bool HasMission() override {
        MissionManager* m = MissionManager::Instance();
        return m && m->m_MissionNow;
    }
    PanelBase* FindPanel(const std::string& name) override {
        return MissionManagerEx::Instance().FindPanel(name);
    }
    int ChapterNumber() override { return MissionManager::GetNowChapter(); }
    bool IsPhase1Panel(const std::string& panelName) override {
        MissionManager* m = MissionManager::Instance();
        MissionBase* mission = m ? m->m_MissionNow.Get() : nullptr;
        // With no mission in play, any panel name counts as a phase 1 panel; only a running
        // mission can answer no.
        return !mission || mission->IsInP1Panel(panelName);
    }
};

class ScenesPort final : public IMissionScenes {
public:
    void OpenMissionScene(MissionSceneBase& scene, std::function<void()> action) override {
        // Without a manager the action is dropped, not run, so a caller must not count on it being
        // called.
        if (MissionManager* m = MissionManager::Instance()) {
            m->OpenMissionScene(&scene, std::move(action));
        }
    }
    void OpenMissionSceneNoAnim(MissionSceneBase& scene, std::function<void()> action) override {
        if (MissionManager* m = MissionManager::Instance()) {
            m->OpenMissionSceneNoAnim(&scene, std::move(action));
        }
    }
    MissionSceneBase* OpenMissionSceneByName(const std::string& name, bool isAnim) override {
        MissionManager* m = MissionManager::Instance();
        return m ? m->OpenMissionSceneByName(name, isAnim) : nullptr;
    }
};

// Callers pass a plain engine::Component and the cast finds the story type. A component that is no
// operation is left alone by InitOperation and is never done for IsOperationDone.
class OperationsPort final : public IOperations {
public:
    void InitOperation(engine::Component& operation) override {
        if (auto* op = dynamic_cast<OperationBase*>(&operation)) {
            op->Init();
        }
    }
    bool IsOperationDone(engine::Component& operation) override {
        auto* op = dynamic_cast<OperationBase*>(&operation);
        return op && op->m_Value() == 1;
    }
    void CompleteOperationSaved(engine::Component& operation) override {
        // OperationBase has no click entry of its own, so the concrete type is needed; an
        // OperationMeltConditions, for instance, ends in the warning. For an OperationItem, true
        // keeps the item gate in force, and its keys are saved before the sequence.
        if (auto* item = dynamic_cast<OperationItem*>(&operation)) {
            item->OnPointerClickSave(true);
        } else if (auto* move = dynamic_cast<OperationMoveItem*>(&operation)) {
            move->OnPointerClickSave(true);
        } else {
            engine::Log::Warning("only tap and drag operations complete as if clicked: " +
                                 operation.gameObject().Path());
        }
    }
};

} // namespace

// The ports find the manager only when they are used, so this can run before one exists.
void InstallMissionPorts() {
    GameServices& services = GameServices::Get();
    services.mission = std::make_unique<MissionPort>();
    services.scenes = std::make_unique<ScenesPort>();
    services.operations = std::make_unique<OperationsPort>();
}
