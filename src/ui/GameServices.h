#pragma once
#include "engine/core/Engine.h"
#include "engine/core/Math.h"

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace engine {
class GameObject;
class Component;
class Image;
class RectTransform;
} // namespace engine

class BagItem;
class MissionSceneBase;
class PanelBase;
class PopBase;
struct ChatEndItem;

// The game's one route to what sits above the caller or is built later: the mission manager, the bag,
// the dialogue window, the in-scene controls and the other windows of the office hub. What exists below
// (SoundManager, LanguageManager, UIRoot, WindowManager) is called directly, not through here.
//
// Every port holds a null stand-in until its owner installs the real one; a stand-in logs one warning
// per call it cannot serve (naming the port and the call) and answers false, null or nothing. The
// registry is an engine service: a new engine run starts with fresh stand-ins, so nothing installed in
// an earlier run is ever called. See docs/services.md for who fills each port and when.

// The mission manager: the chapter in play, its panel table, opening and closing missions.
class IMissionManager {
public:
    virtual ~IMissionManager() = default;
    // Start-up, after the window manager.
    virtual void Init() = 0;
    // False when the chapter could not be opened (nothing is open then).
    virtual bool OpenMission(int mission) = 0;
    virtual void CloseMissionNow() = 0;
    [[nodiscard]] virtual bool HasMission() = 0;
    [[nodiscard]] virtual PanelBase* FindPanel(const std::string& name) = 0;
    [[nodiscard]] virtual int ChapterNumber() = 0;
    [[nodiscard]] virtual bool IsPhase1Panel(const std::string& panelName) = 0;
};

// The mission manager's switching of whole mission scenes, one on show at a time.
class IMissionScenes {
public:
    virtual ~IMissionScenes() = default;
    // Behind a black fade when the scene asks for one, else as OpenMissionSceneNoAnim.
    virtual void OpenMissionScene(MissionSceneBase& scene, std::function<void()> action) = 0;
    virtual void OpenMissionSceneNoAnim(MissionSceneBase& scene, std::function<void()> action) = 0;
    // The scene of that name in the open chapter, opened; null (logged) when there is none.
    virtual MissionSceneBase* OpenMissionSceneByName(const std::string& name, bool isAnim) = 0;
};

// The configured operations of a bag pop's object.
class IOperations {
public:
    virtual ~IOperations() = default;
    virtual void InitOperation(engine::Component& operation) = 0;
    // The operation's value is 1 (done).
    [[nodiscard]] virtual bool IsOperationDone(engine::Component& operation) = 0;
    // Completes the operation as if clicked, saving it.
    virtual void CompleteOperationSaved(engine::Component& operation) = 0;
};

// The bag window. The items live in the chapter's bag file (GameDataManager::BagData).
class IBagWindow {
public:
    virtual ~IBagWindow() = default;
    // Whether the window was ever opened (Window_Bag::GetWindow is not null).
    [[nodiscard]] virtual bool Exists() = 0;
    // A slot is selected and holds that item.
    [[nodiscard]] virtual bool IsSelect(const std::string& name) = 0;
    // Any slot is selected.
    [[nodiscard]] virtual bool IsSelectItem() = 0;
    virtual void CancelUnSelect() = 0;
    // Adds the item (stored in the bag file), flying its picture from `initPoint` (the pointer when null);
    // null when the bag table has no row for it.
    virtual BagItem* GetItem(const std::string& itemName, engine::RectTransform* initPoint) = 0;
    virtual void GetItemId(const std::string& name, bool floating, bool saveData) = 0;
    // False, nothing changed, when no slot holds the item.
    virtual bool DeleteItem(const std::string& name) = 0;
    // Releases the selection when the selected item has that name.
    virtual void CloseBagPop(const std::string& itemName) = 0;
    // Refills the slots from the chapter's bag file.
    virtual void InitBag() = 0;
    // The reaction to a tap on a slot.
    virtual void SelectItem(BagItem& item) = 0;
    // The selected slot's item; empty when nothing is selected.
    [[nodiscard]] virtual std::string SelectedItemName() = 0;
    // Unselects the selected slot; with `destroy` its item also leaves the bag. Needs a selection.
    virtual void UseItem(bool destroy) = 0;
    // Relabels the window after a language change.
    virtual void RestLanguage() = 0;
};

// The bag-pop manager: close-ups opened from bag items.
class IBagPops {
public:
    virtual ~IBagPops() = default;
    virtual void OpenBagPopOf(PopBase& pop) = 0;
    // Closes the newest bag pop.
    virtual void ClosePop() = 0;
    virtual void CloseAllPop() = 0;
    // Closes that bag pop when it is open; any other pop stays.
    virtual void CloseBagPopOf(PopBase& pop) = 0;
};

// The in-scene controls window (Window_Common).
class IInSceneControls {
public:
    virtual ~IInSceneControls() = default;
    // Whether the controls window exists (Window_Common::GetWindow is not null).
    [[nodiscard]] virtual bool Exists() = 0;
    [[nodiscard]] virtual bool WasEverOpened() = 0;
    // Opens the controls; the registry's OpenControls refuses while the HUD is hidden.
    virtual void OpenWindow() = 0;
    virtual void PlayTipsAnimation() = 0;
    // The skip button's action answers whether it opened anything; the price is taken only then.
    virtual void ShowSkipBtn(int skipNum, std::function<bool()> skipCallBack) = 0;
    virtual void HideSkipBtn() = 0;
    virtual void ShowResetBtn(std::function<void()> resetCallBack) = 0;
    virtual void HideReset() = 0;
    virtual void ShowGamesArePlayed(const std::string& info) = 0;
    virtual void HideGamesArePlayed() = 0;
    virtual void RefreshTotalGold() = 0;
    // Relabels the controls after a language change.
    virtual void RefreshLanguageText() = 0;
};

// The dialogue window. Each start answers whether the paragraph started; a refused one calls nothing.
class IChatWindow {
public:
    using EndCallBack = std::function<void(const ChatEndItem&)>;
    virtual ~IChatWindow() = default;
    virtual bool StartChat(const std::string& paragraphId, EndCallBack finished, bool isSave,
                           bool isPureText) = 0;
    // The callback runs when the dialogue ends.
    virtual bool StartChat1(const std::string& paragraphId, std::function<void()> finished, bool isSave,
                            bool isPureText) = 0;
    virtual bool StartChatNoSave(const std::string& paragraphId, EndCallBack finished, bool isPureText) = 0;
    // Ends the current dialogue at once, running its finish callbacks.
    virtual void ChatClose() = 0;
};

// The negotiation window.
class INegotiation {
public:
    virtual ~INegotiation() = default;
    virtual bool StartChat(const std::string& paragraphId, IChatWindow::EndCallBack finished,
                           bool isSave) = 0;
};

// The confirm dialog's presets (Window_CW).
class IConfirmDialog {
public:
    virtual ~IConfirmDialog() = default;
    // Not enough gold: the button opens the gold shop, then runs `yesCall` when given.
    virtual void ShowGoldNotEnough(std::function<void()> yesCall) = 0;
    virtual void BuyClueConfirm(int number, std::function<void()> callBack) = 0;
    virtual void ShowGuidBreak(std::function<void()> callBack) = 0;
    // Free gold for a rewarded video: `num` gold once the video was watched. Logs until the dialog has it.
    virtual void ShowADConfirm(int num);
    // What a locked negotiation answer needs (titled "620"); a dialog without it logs and shows nothing.
    virtual void ShowUnlockCondition(const std::string& content);
    // The title window's delete question ("634", [name] the chapter's name); Yes runs `yesCall`
    // (Window_Start::DeleteSave). Logs until the dialog has it.
    virtual void ShowDeleteSave(const std::string& chapterName, std::function<void()> yesCall);
};

// The settings window (Window_Setting).
class ISettingsWindow {
public:
    virtual ~ISettingsWindow() = default;
    // Opens it; `showHome` shows its button that leaves the chapter for the office.
    virtual void OpenWindow(bool showHome) = 0;
};

// The clue manager.
class IClues {
public:
    virtual ~IClues() = default;
    virtual void ShowClue(const std::string& completeName, bool isShowPop) = 0;
};

// The achievement manager.
class IAchievements {
public:
    virtual ~IAchievements() = default;
    virtual void AchievementComplete(const std::string& key) = 0;
    [[nodiscard]] virtual int GetCompleteAchievementCount() = 0;
};

// The office hub window (Window_Clinic).
class IClinicWindow {
public:
    virtual ~IClinicWindow() = default;
    [[nodiscard]] virtual bool IsOpen() = 0;
    // Redraws the waiting-room figures and lights one trophy per earned achievement.
    virtual void UpDatePeople() = 0;
    // The day is arranged: the office turns to night.
    virtual void ChangeNightAnim() {}
    // The tutorial's sleep step after the first arranged day.
    virtual void PickUpRest() {}
    // The tutorial's spotlight on the schedule button, before the first day is arranged.
    virtual void GuideArrange() {}
    // Relabels the office after a language change.
    virtual void RefreshLanguage() {}
    // The developer window's refreshes: today's buttons and the date.
    virtual void UpdateButton() {}
    virtual void UpdateDate() {}
};

// The patients' dossier in the office (Window_Dossier).
class IDossier {
public:
    virtual ~IDossier() = default;
    // Shows that chapter's patient dossier at once with its result stamp.
    virtual void ShowConsciousness(int mission) = 0;
    // Redraws the open chapter's page.
    virtual void UpdateDossier() {}
    // Developer jump: saves the chapter section's first unlock key and its entry scenes as the resume
    // panels of both phases, in the chapter's open save.
    virtual void FillSection(int /*mission*/) {}
};

// The hint manager's bought hints (TipManager).
class IHints {
public:
    virtual ~IHints() = default;
    // Deletes the bought-hints file and empties the list in memory.
    virtual void DeleteSave() = 0;
};

// The registry, one per engine run.
class GameServices final : public engine::EngineService {
public:
    GameServices();
    ~GameServices() override;
    [[nodiscard]] static GameServices& Get();

    std::unique_ptr<IMissionManager> mission;
    std::unique_ptr<IMissionScenes> scenes;
    std::unique_ptr<IOperations> operations;
    std::unique_ptr<IBagWindow> bag;
    std::unique_ptr<IBagPops> bagPops;
    std::unique_ptr<IInSceneControls> controls;
    std::unique_ptr<IChatWindow> chat;
    std::unique_ptr<INegotiation> negotiation;
    std::unique_ptr<IConfirmDialog> confirm;
    std::unique_ptr<IClues> clues;
    std::unique_ptr<IAchievements> achievements;
    std::unique_ptr<IHints> hints;
    std::unique_ptr<IClinicWindow> clinic;
    std::unique_ptr<IDossier> dossier;
    std::unique_ptr<ISettingsWindow> settings;

    // Opens the in-scene controls unless the HUD is hidden (GameDataManager::IsHideUI); whether it opened.
    bool OpenControls();
};

// Base of the null stand-ins: one warning per port call that nobody serves yet.
class NullPort {
protected:
    explicit NullPort(std::string port) : m_port(std::move(port)) {}
    void Missing(const std::string& call);

private:
    std::string m_port;
    std::set<std::string> m_warned;
};
