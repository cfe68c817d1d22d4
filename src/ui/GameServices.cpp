#include "ui/GameServices.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "shell/FileManager.h"
#include "shell/GameDataManager.h"

void NullPort::Missing(const std::string& call) {
    if (m_warned.insert(call).second) {
        engine::Log::Warning("no " + m_port + " yet: " + call + " does nothing");
    }
}

// Default body for a dialog that does not override the call. Unlike NullPort::Missing it keeps no
// memory, so it logs at each call.
void IConfirmDialog::ShowADConfirm(int num) {
    engine::Log::Warning("no free-gold offer in the confirm dialog yet: ShowADConfirm(" + std::to_string(num) +
                         ") does nothing");
}

// The callback parameter is unnamed because it is never run: without a dialog to ask the question,
// nothing gets deleted.
void IConfirmDialog::ShowDeleteSave(const std::string& chapterName, std::function<void()>) {
    engine::Log::Warning("no delete question in the confirm dialog yet: ShowDeleteSave(" + chapterName +
                         ") does nothing");
}

void IConfirmDialog::ShowUnlockCondition(const std::string& content) {
    engine::Log::Warning("the confirm dialog cannot explain a locked answer yet: " + content);
}

namespace {

class NullMission final : public IMissionManager, NullPort {
public:
    NullMission() : NullPort("mission manager") {}
    void Init() override { Missing("Init"); }
    bool OpenMission(int mission) override {
        Missing("OpenMission(" + std::to_string(mission) + ")");
        return false;
    }
    void CloseMissionNow() override { Missing("CloseMissionNow"); }
    // Silent, as asking whether a chapter is open is a normal question and "no" is the right
    // answer here.
    bool HasMission() override { return false; }
    PanelBase* FindPanel(const std::string&) override {
        Missing("FindPanel");
        return nullptr;
    }
    int ChapterNumber() override {
        Missing("ChapterNumber");
        return 0;
    }
    // Without a mission every panel counts as the first phase's.
    bool IsPhase1Panel(const std::string&) override { return true; }
};

// Neither opens the scene nor runs the action, so steps placed in that action do not happen. It
// shares its port name with NullMission but keeps its own set of logged calls.
class NullMissionScenes final : public IMissionScenes, NullPort {
public:
    NullMissionScenes() : NullPort("mission manager") {}
    void OpenMissionScene(MissionSceneBase&, std::function<void()>) override { Missing("OpenMissionScene"); }
    void OpenMissionSceneNoAnim(MissionSceneBase&, std::function<void()>) override {
        Missing("OpenMissionSceneNoAnim");
    }
    MissionSceneBase* OpenMissionSceneByName(const std::string& name, bool) override {
        Missing("OpenMissionSceneByName(" + name + ")");
        return nullptr;
    }
};

class NullOperations final : public IOperations, NullPort {
public:
    NullOperations() : NullPort("operation") {}
    void InitOperation(engine::Component&) override { Missing("InitOperation"); }
    // The operation is not named in the text, so there is one warning for all operations together,
    // and each of them counts as not done.
    bool IsOperationDone(engine::Component&) override {
        Missing("IsOperationDone");
        return false;
    }
    void CompleteOperationSaved(engine::Component&) override { Missing("CompleteOperationSaved"); }
};

class NullBag final : public IBagWindow, NullPort {
public:
    NullBag() : NullPort("bag window") {}
    bool Exists() override { return false; }
    bool IsSelect(const std::string&) override {
        Missing("IsSelect");
        return false;
    }
    bool IsSelectItem() override {
        Missing("IsSelectItem");
        return false;
    }
    void CancelUnSelect() override { Missing("CancelUnSelect"); }
    // The item's name is in the text, so each item that could not be given leaves its own warning.
    // Null is also the answer for an item without a table row, so callers have to test it in any
    // case.
    BagItem* GetItem(const std::string& itemName, engine::RectTransform*) override {
        Missing("GetItem(" + itemName + ")");
        return nullptr;
    }
    void GetItemId(const std::string& name, bool, bool) override { Missing("GetItemId(" + name + ")"); }
    bool DeleteItem(const std::string& name) override {
        Missing("DeleteItem(" + name + ")");
        return false;
    }
    void CloseBagPop(const std::string&) override { Missing("CloseBagPop"); }
    void InitBag() override { Missing("InitBag"); }
    void SelectItem(BagItem&) override { Missing("SelectItem"); }
    std::string SelectedItemName() override {
        Missing("SelectedItemName");
        return {};
    }
    void UseItem(bool) override { Missing("UseItem"); }
    void RestLanguage() override { Missing("RestLanguage"); }
};

class NullBagPops final : public IBagPops, NullPort {
public:
    NullBagPops() : NullPort("bag-pop manager") {}
    void OpenBagPopOf(PopBase&) override { Missing("OpenBagPop"); }
    void ClosePop() override { Missing("ClosePop"); }
    void CloseAllPop() override { Missing("CloseAllPop"); }
    void CloseBagPopOf(PopBase&) override { Missing("CloseBagPopOf"); }
};

// Both state queries answer false without logging; the other calls warn once each. The skip and
// reset actions are discarded, so no price is taken and nothing is reset through them.
class NullControls final : public IInSceneControls, NullPort {
public:
    NullControls() : NullPort("in-scene controls") {}
    bool Exists() override { return false; }
    bool WasEverOpened() override { return false; }
    void OpenWindow() override { Missing("OpenWindow"); }
    void PlayTipsAnimation() override { Missing("PlayTipsAnimation"); }
    void ShowSkipBtn(int, std::function<bool()>) override { Missing("ShowSkipBtn"); }
    void HideSkipBtn() override { Missing("HideSkipBtn"); }
    void ShowResetBtn(std::function<void()>) override { Missing("ShowResetBtn"); }
    void HideReset() override { Missing("HideReset"); }
    void ShowGamesArePlayed(const std::string&) override { Missing("ShowGamesArePlayed"); }
    void HideGamesArePlayed() override { Missing("HideGamesArePlayed"); }
    void RefreshTotalGold() override { Missing("RefreshTotalGold"); }
    void RefreshLanguageText() override { Missing("RefreshLanguageText"); }
};

// Each start answers false and drops its finish callback, which keeps the interface's rule that a
// refused paragraph calls nothing. A caller that has to go on without the dialogue must act on the
// false. The warning carries the paragraph id, so each id is logged once per kind of start.
class NullChat final : public IChatWindow, NullPort {
public:
    NullChat() : NullPort("dialogue window") {}
    bool StartChat(const std::string& id, EndCallBack, bool, bool) override {
        Missing("StartChat(" + id + ")");
        return false;
    }
    bool StartChat1(const std::string& id, std::function<void()>, bool, bool) override {
        Missing("StartChat1(" + id + ")");
        return false;
    }
    bool StartChatNoSave(const std::string& id, EndCallBack, bool) override {
        Missing("StartChatNoSave(" + id + ")");
        return false;
    }
    void ChatClose() override { Missing("ChatClose"); }
};

class NullNegotiation final : public INegotiation, NullPort {
public:
    NullNegotiation() : NullPort("negotiation window") {}
    bool StartChat(const std::string& id, IChatWindow::EndCallBack, bool) override {
        Missing("StartChat(" + id + ")");
        return false;
    }
};

// Shows no question and runs no callback, so a purchase or deletion waiting for a yes does not go
// ahead. ShowDeleteSave and ShowADConfirm are overridden although the interface has bodies for
// them; here they warn only once.
class NullConfirm final : public IConfirmDialog, NullPort {
public:
    NullConfirm() : NullPort("confirm dialog") {}
    void ShowGoldNotEnough(std::function<void()>) override { Missing("ShowGoldNotEnough"); }
    void BuyClueConfirm(int, std::function<void()>) override { Missing("BuyClueConfirm"); }
    void ShowGuidBreak(std::function<void()>) override { Missing("ShowGuidBreak"); }
    void ShowDeleteSave(const std::string&, std::function<void()>) override { Missing("ShowDeleteSave"); }
    void ShowADConfirm(int) override { Missing("ShowADConfirm"); }
};

class NullClues final : public IClues, NullPort {
public:
    NullClues() : NullPort("clue manager") {}
    void ShowClue(const std::string& completeName, bool) override {
        Missing("ShowClue(" + completeName + ")");
    }
};

class NullAchievements final : public IAchievements, NullPort {
public:
    NullAchievements() : NullPort("achievement manager") {}
    // The key is left out of the text: the first completed achievement logs the warning, later
    // ones are silent, and none is recorded.
    void AchievementComplete(const std::string&) override { Missing("AchievementComplete"); }
    int GetCompleteAchievementCount() override {
        Missing("GetCompleteAchievementCount");
        return 0;
    }
};

// Before the hint manager runs there is no list in memory: the file is all there is to delete.
class NullHints final : public IHints {
public:
    // Does real work instead of warning, so erasing the hints has its effect even before a hint
    // manager is installed.
    void DeleteSave() override { FileManager::DeleteFile(GameDataManager::m_TipName); }
};

// Until the office hub exists it is not open: nothing to refresh, and nothing to warn about.
class ClosedClinic final : public IClinicWindow {
public:
    bool IsOpen() override { return false; }
    void UpDatePeople() override {}
    void RefreshLanguage() override {}
    void UpdateButton() override {}
    void UpdateDate() override {}
    void ChangeNightAnim() override {}
};

// UpdateDossier and FillSection have empty bodies in the interface; overriding them here turns a
// silent no-op into a logged one.
class NullDossier final : public IDossier, NullPort {
public:
    NullDossier() : NullPort("dossier") {}
    void ShowConsciousness(int mission) override {
        Missing("ShowConsciousness(" + std::to_string(mission) + ")");
    }
    void UpdateDossier() override { Missing("UpdateDossier"); }
    void FillSection(int mission) override { Missing("FillSection(" + std::to_string(mission) + ")"); }
};

class NullSettings final : public ISettingsWindow, NullPort {
public:
    NullSettings() : NullPort("settings window") {}
    void OpenWindow(bool) override { Missing("OpenWindow"); }
};

} // namespace

// Gives each port an object, so callers use the pointers without a null test; whoever replaces one
// must keep it non-null. Assigning a new port destroys the old one, so a raw pointer or reference
// to a port must not be kept across an installation.
GameServices::GameServices()
    : mission(std::make_unique<NullMission>()), scenes(std::make_unique<NullMissionScenes>()),
      operations(std::make_unique<NullOperations>()), bag(std::make_unique<NullBag>()),
      bagPops(std::make_unique<NullBagPops>()), controls(std::make_unique<NullControls>()),
      chat(std::make_unique<NullChat>()), negotiation(std::make_unique<NullNegotiation>()),
      confirm(std::make_unique<NullConfirm>()), clues(std::make_unique<NullClues>()),
      achievements(std::make_unique<NullAchievements>()),
      hints(std::make_unique<NullHints>()), clinic(std::make_unique<ClosedClinic>()),
      dossier(std::make_unique<NullDossier>()), settings(std::make_unique<NullSettings>()) {}

GameServices::~GameServices() = default;

// Asks the current engine at each call. A reference kept from an earlier engine run would not lead
// to the present registry.
GameServices& GameServices::Get() {
    return engine::Engine::Current().Service<GameServices>();
}

// The answer comes from the HUD flag alone, as the port's OpenWindow returns nothing. Calling
// controls->OpenWindow directly skips this test.
bool GameServices::OpenControls() {
    if (GameDataManager::IsHideUI) {
        return false;
    }
    controls->OpenWindow();
    return true;
}
