/*
 * Puts fake game services into GameServices and lets a test both watch and steer them. The
 * RecordingServices constructor fills the slots with small port objects that share one
 * ServiceRecord by reference. Game code calls a port; the port logs most calls as text, keeps the
 * callbacks it was handed and answers queries from the record's fields. The test sets those fields
 * beforehand, then reads the log and runs the kept callbacks through EndChats, ReportChat and
 * PressYes. The RecordingServices object has to stay alive for as long as game code can reach the
 * ports.
 */
#pragma once
// A recording stand-in for every port of GameServices (except the transitional root canvas and sound,
// which tests reach through the real UIRoot and the audio backend). Install one per engine run:
//
//   testsupport::RecordingServices fake; // after the engine (Harness) exists
//   ... fake.rec.Has("bag.DeleteItem(Key)") ...
//
// The bag keeps its items in the chapter's bag file (GameDataManager::BagData), so saves can be read
// back; dialogues end only when the test runs their pending ends; confirm dialogs keep their actions
// until the test presses yes.
#include "engine/core/GameObject.h"
#include "shell/Config_BagData.h"
#include "shell/DataMgr.h"
#include "shell/GameDataManager.h"
#include "shell/Save_BagData.h"
#include "story/BagItem.h"
#include "story/ChatEndItem.h"
#include "ui/GameServices.h"
#include "ui/PanelBase.h"
#include "ui/PopBase.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// One dialogue that really started. A start refused because its paragraph is already saved leaves
// a line in `calls` but no entry here.
struct ChatStart {
    std::string kind; // "StartChat", "StartChat1", "StartChatNoSave", "Negotiate"
    std::string id;
    // As the caller passed it; StartChatNoSave has no such argument and records false.
    bool isSave = false;
    // Negotiations have no such argument either and record false.
    bool isPureText = false;
};

// Both the log and the answers. The ports read the answer fields at the moment of the call, so a
// test can change one between two steps and the next query sees it.
struct ServiceRecord {
    // Every call as "port.Call(argument)", in order.
    std::vector<std::string> calls;
    // Bag: the selected item's name (empty: none); whether the bag window exists.
    std::string selected;
    // Answers Exists() and nothing else: the other bag calls work the same with this set to false.
    bool bagExists = true;
    // In-scene controls: whether the window exists and was ever opened; the skip button's state.
    bool controlsExist = false;
    // OpenWindow sets both flags, and no port call clears them. To play a window that was opened
    // and closed again, set controlsExist back to false and leave this one true.
    bool controlsEverOpened = false;
    // Keeps its last value after HideSkipBtn; look at skipAction to learn whether the button is
    // still offered.
    int skipNum = 0;
    // Null before the first ShowSkipBtn and after HideSkipBtn. The test calls it itself to press
    // the button.
    std::function<bool()> skipAction;
    // Works like skipAction, for the reset button.
    std::function<void()> resetAction;
    // Dialogue: every start that was taken, and the parameterless ends still pending, by start order.
    std::vector<ChatStart> chats;
    // Filled by StartChat1 alone, with null ends kept, so there is one entry for each StartChat1
    // that was taken.
    std::vector<std::function<void()>> chatEnds;
    // Shared by StartChat, StartChatNoSave and negotiations. Null ends are left out, so an index
    // here need not match the index in `chats`.
    std::vector<IChatWindow::EndCallBack> chatItemEnds;
    // Bag: the item of each slot handed to SelectItem ("" for an empty slot), in order.
    std::vector<std::string> slotsSelected;
    // Confirm dialog: the yes-actions of the presets shown (null entries for presets without one).
    std::vector<std::function<void()>> dialogActions;
    // Mission manager answers.
    bool hasMission = false;
    int chapter = 0;
    // Not owned. FindPanel reads the name of each non-null entry, so a destroyed panel must be
    // taken out before the next lookup.
    std::vector<PanelBase*> panels;
    // Must hold a callable: IsPhase1Panel calls it without a check, and an empty std::function
    // throws.
    std::function<bool(const std::string&)> isPhase1 = [](const std::string&) { return true; };
    int achievementCount = 0;
    // Office hub window: whether it is open.
    bool clinicOpen = false;

    // Compares the whole text, argument included: "bag.DeleteItem" does not match
    // "bag.DeleteItem(Key)". For order or number of calls, read `calls` itself.
    [[nodiscard]] bool Has(const std::string& call) const {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    // Ends the pending dialogues, oldest first (an end may start another one).
    void EndChats() {
        // Tested again after each end, so a dialogue started by an end is finished in the same
        // call. A chain in which each end starts another dialogue would keep the loop running.
        while (!chatEnds.empty()) {
            // Taken out of the list before it runs. The end may push a new entry, which can move
            // the vector's storage, or call ChatClose, which enters this loop again and would run
            // an entry still at the front twice.
            auto end = std::move(chatEnds.front());
            chatEnds.erase(chatEnds.begin());
            if (end) {
                end();
            }
        }
    }
    // The dialogue windows report through one record: every pending ChatEndItem callback gets `item`,
    // and a report with IsLast ends them.
    void ReportChat(const ChatEndItem& item) {
        // A copy, because a callback may start a dialogue and push to chatItemEnds during the
        // loop. Such a newcomer does not get this item.
        std::vector<IChatWindow::EndCallBack> pending = chatItemEnds;
        // Cleared before the callbacks run, so the ends they add stay pending for the next report.
        // Without IsLast the list stays, and the same callbacks get the next item too.
        if (item.IsLast) {
            chatItemEnds.clear();
        }
        for (auto& end : pending) {
            end(item);
        }
    }
    // Presses yes on the oldest open dialog.
    void PressYes() {
        // Pressing with no dialog open does nothing and reports nothing; a test that needs the
        // dialog should check for it first.
        if (dialogActions.empty()) {
            return;
        }
        // Removed before it runs, since yes may open another dialog, which joins the back. With A
        // and B open and A opening C, three presses run A, B and C.
        auto yes = std::move(dialogActions.front());
        dialogActions.erase(dialogActions.begin());
        // A dialog shown with a null action still takes up one press.
        if (yes) {
            yes();
        }
    }
};

class RecordingServices {
public:
    // `rec` is a member, so it is already built when this body hands out references to it.
    // Whatever was in these slots before is replaced.
    RecordingServices() {
        GameServices& s = GameServices::Get();
        s.mission = std::make_unique<Mission>(rec);
        s.scenes = std::make_unique<Scenes>(rec);
        s.operations = std::make_unique<Operations>(rec);
        s.bag = std::make_unique<Bag>(rec);
        s.bagPops = std::make_unique<BagPops>(rec);
        s.controls = std::make_unique<Controls>(rec);
        s.chat = std::make_unique<Chat>(rec);
        s.negotiation = std::make_unique<Negotiation>(rec);
        s.confirm = std::make_unique<Confirm>(rec);
        s.clues = std::make_unique<Clues>(rec);
        s.achievements = std::make_unique<Achievements>(rec);
        s.clinic = std::make_unique<Clinic>(rec);
        s.dossier = std::make_unique<Dossier>(rec);
    }
    // A copy would get a record of its own while the installed ports went on writing to the first
    // one.
    RecordingServices(const RecordingServices&) = delete;
    RecordingServices& operator=(const RecordingServices&) = delete;

    ServiceRecord rec;

    // The real office installs its ports when it is made; this records them again.
    void RecordOffice() {
        // The new ports share the same record, so earlier log lines and clinicOpen are kept. Call
        // this after the office is made, or its own ports take the slots again.
        GameServices::Get().clinic = std::make_unique<Clinic>(rec);
        GameServices::Get().dossier = std::make_unique<Dossier>(rec);
    }

private:
    // Base of the fakes; each inherits its constructor, which is how make_unique can pass them the
    // record.
    struct Port {
        explicit Port(ServiceRecord& r) : rec(r) {}
        // Where a port runs a callback at once, it logs first, so the calls made by the callback
        // stand after the call that caused them.
        void Call(const std::string& what) { rec.calls.push_back(what); }
        ServiceRecord& rec;
    };

    struct Mission final : IMissionManager, Port {
        using Port::Port;
        void Init() override { Call("mission.Init()"); }
        // Accepts whatever number it gets and leaves rec.hasMission and rec.chapter alone; the
        // test sets those to match the mission it plays.
        bool OpenMission(int mission) override {
            Call("mission.OpenMission(" + std::to_string(mission) + ")");
            return true;
        }
        void CloseMissionNow() override { Call("mission.CloseMissionNow()"); }
        bool HasMission() override { return rec.hasMission; }
        // The panel of that name, else the first (as the mission's table does).
        PanelBase* FindPanel(const std::string& name) override {
            // With panels A and B, asking for C gives A; an empty list gives null. Null entries
            // are skipped in the name search, but a null first entry is still what the fallback
            // returns.
            for (PanelBase* panel : rec.panels) {
                if (panel && panel->gameObject().Name() == name) {
                    return panel;
                }
            }
            return rec.panels.empty() ? nullptr : rec.panels.front();
        }
        int ChapterNumber() override { return rec.chapter; }
        bool IsPhase1Panel(const std::string& name) override { return rec.isPhase1(name); }
    };

    struct Scenes final : IMissionScenes, Port {
        using Port::Port;
        void OpenMissionScene(MissionSceneBase&, std::function<void()> action) override {
            Opened("scenes.OpenMissionScene()", action);
        }
        void OpenMissionSceneNoAnim(MissionSceneBase&, std::function<void()> action) override {
            Opened("scenes.OpenMissionSceneNoAnim()", action);
        }
        // The switch is not played out: the scene's action runs at once.
        void Opened(const std::string& call, const std::function<void()>& action) {
            // The scene itself is not logged, so two scenes opened this way look the same in the
            // log.
            Call(call);
            if (action) {
                action();
            }
        }
        // Opens nothing and hands back null, so the calling code goes down its no-scene path.
        MissionSceneBase* OpenMissionSceneByName(const std::string& name, bool) override {
            Call("scenes.OpenMissionSceneByName(" + name + ")");
            return nullptr;
        }
    };

    struct Operations final : IOperations, Port {
        using Port::Port;
        void InitOperation(engine::Component&) override { Call("operations.InitOperation()"); }
        // Stays false even after CompleteOperationSaved was logged, so code that asks again still
        // sees an open operation. The question itself is not logged.
        bool IsOperationDone(engine::Component&) override { return false; }
        void CompleteOperationSaved(engine::Component&) override {
            Call("operations.CompleteOperationSaved()");
        }
    };

    struct Bag final : IBagWindow, Port {
        using Port::Port;
        bool Exists() override { return rec.bagExists; }
        // Without the first test an empty name would count as selected whenever nothing is, since
        // both strings are then empty.
        bool IsSelect(const std::string& name) override { return !name.empty() && rec.selected == name; }
        bool IsSelectItem() override { return !rec.selected.empty(); }
        void CancelUnSelect() override {
            Call("bag.CancelUnSelect()");
            rec.selected.clear();
        }
        BagItem* GetItem(const std::string& itemName, engine::RectTransform*) override {
            Call("bag.GetItem(" + itemName + ")");
            // An item goes into the file only if the chapter's table knows its name. An unknown
            // name is logged and otherwise ignored.
            Config_BagData* table = GameDataManager::ConfigBagData();
            if (table && table->GetConfig_BagInfo(itemName)) {
                if (Save_BagData* file = GameDataManager::BagData()) {
                    file->AddBagData(itemName);
                }
            }
            return nullptr; // no slots in the fake; read the bag file instead
        }
        // Unlike GetItem it does not ask the table: with saveData the name goes straight into the
        // file. Without saveData the log line is the whole effect.
        void GetItemId(const std::string& name, bool floating, bool saveData) override {
            Call("bag.GetItemId(" + name + ")");
            if (saveData) {
                if (Save_BagData* file = GameDataManager::BagData()) {
                    file->AddBagData(name);
                }
            }
            (void)floating;
        }
        // True only when the file held the item. When it did not, or there is no file, the
        // selection stays as it was.
        bool DeleteItem(const std::string& name) override {
            Call("bag.DeleteItem(" + name + ")");
            Save_BagData* file = GameDataManager::BagData();
            if (!file || !file->RemoveBagData(name)) {
                return false;
            }
            // An item that has left the bag must not stay selected, or IsSelect would go on
            // answering true for it.
            if (rec.selected == name) {
                rec.selected.clear();
            }
            return true;
        }
        void CloseBagPop(const std::string& itemName) override {
            Call("bag.CloseBagPop(" + itemName + ")");
            if (rec.selected == itemName) {
                rec.selected.clear();
            }
        }
        void InitBag() override { Call("bag.InitBag()"); }
        void RestLanguage() override { Call("bag.RestLanguage()"); }
        void SelectItem(BagItem& item) override {
            Call("bag.SelectItem()");
            // Leaves rec.selected alone. A test that wants an item selected writes its name there
            // itself.
            rec.slotsSelected.push_back(item.m_Info ? item.m_Info->m_ItemName : "");
        }
        std::string SelectedItemName() override { return rec.selected; }
        // The log shows the flag and not the item, as in "bag.UseItem(true)". The removal has to
        // come before the clear below, because it takes the name from the selection.
        void UseItem(bool destroy) override {
            Call(std::string("bag.UseItem(") + (destroy ? "true" : "false") + ")");
            if (destroy && !rec.selected.empty()) {
                if (Save_BagData* file = GameDataManager::BagData()) {
                    file->RemoveBagData(rec.selected);
                }
            }
            // Using an item ends the selection whether or not the item is destroyed.
            rec.selected.clear();
        }
    };

    struct BagPops final : IBagPops, Port {
        using Port::Port;
        // Logged as OpenBagPop, without the "Of" of the method's name; Has needs the logged form.
        void OpenBagPopOf(PopBase&) override { Call("bagPops.OpenBagPop()"); }
        void ClosePop() override { Call("bagPops.ClosePop()"); }
        void CloseAllPop() override { Call("bagPops.CloseAllPop()"); }
        void CloseBagPopOf(PopBase& pop) override {
            Call("bagPops.CloseBagPopOf(" + pop.gameObject().Name() + ")");
        }
    };

    struct Controls final : IInSceneControls, Port {
        using Port::Port;
        bool Exists() override { return rec.controlsExist; }
        bool WasEverOpened() override { return rec.controlsEverOpened; }
        void OpenWindow() override {
            Call("controls.OpenWindow()");
            rec.controlsExist = rec.controlsEverOpened = true;
        }
        void PlayTipsAnimation() override { Call("controls.PlayTipsAnimation()"); }
        void ShowSkipBtn(int skipNum, std::function<bool()> action) override {
            Call("controls.ShowSkipBtn(" + std::to_string(skipNum) + ")");
            // A second ShowSkipBtn replaces the number and action of the first; there is one
            // button, not a stack.
            rec.skipNum = skipNum;
            rec.skipAction = std::move(action);
        }
        void HideSkipBtn() override {
            Call("controls.HideSkipBtn()");
            rec.skipAction = nullptr;
        }
        void ShowResetBtn(std::function<void()> action) override {
            Call("controls.ShowResetBtn()");
            rec.resetAction = std::move(action);
        }
        void HideReset() override {
            Call("controls.HideReset()");
            rec.resetAction = nullptr;
        }
        void ShowGamesArePlayed(const std::string& info) override {
            Call("controls.ShowGamesArePlayed(" + info + ")");
        }
        void HideGamesArePlayed() override { Call("controls.HideGamesArePlayed()"); }
        void RefreshTotalGold() override { Call("controls.RefreshTotalGold()"); }
        void RefreshLanguageText() override { Call("controls.RefreshLanguageText()"); }
    };

    // A saved paragraph does not play again (except "D1_001" through StartChat1).
    struct Chat final : IChatWindow, Port {
        using Port::Port;
        bool StartChat(const std::string& id, EndCallBack finished, bool isSave, bool isPureText) override {
            Call("chat.StartChat(" + id + ")");
            // The port does not mark paragraphs as done itself. Starting the same id twice
            // succeeds both times unless something else saves it through DataMgr in between.
            if (isSave && DataMgr::IsDo(id)) {
                return false;
            }
            rec.chats.push_back({"StartChat", id, isSave, isPureText});
            if (finished) {
                rec.chatItemEnds.push_back(std::move(finished));
            }
            return true;
        }
        bool StartChat1(const std::string& id, std::function<void()> finished, bool isSave,
                        bool isPureText) override {
            Call("chat.StartChat1(" + id + ")");
            // With both paragraphs saved, "D1_001" starts again and another id is refused.
            if (isSave && id != "D1_001" && DataMgr::IsDo(id)) {
                return false;
            }
            rec.chats.push_back({"StartChat1", id, isSave, isPureText});
            // Kept even when null, unlike the ChatEndItem callbacks; EndChats skips over it.
            rec.chatEnds.push_back(std::move(finished));
            return true;
        }
        bool StartChatNoSave(const std::string& id, EndCallBack finished, bool isPureText) override {
            Call("chat.StartChatNoSave(" + id + ")");
            rec.chats.push_back({"StartChatNoSave", id, false, isPureText});
            if (finished) {
                rec.chatItemEnds.push_back(std::move(finished));
            }
            return true;
        }
        // Runs the parameterless ends only. Callbacks waiting for a ChatEndItem stay pending until
        // ReportChat.
        void ChatClose() override {
            Call("chat.ChatClose()");
            rec.EndChats();
        }
    };

    // Puts its callbacks in the same list as the dialogue windows, so one ReportChat reaches both.
    // A saved id is not refused here, whatever isSave says.
    struct Negotiation final : INegotiation, Port {
        using Port::Port;
        bool StartChat(const std::string& id, IChatWindow::EndCallBack finished, bool isSave) override {
            Call("negotiation.StartChat(" + id + ")");
            rec.chats.push_back({"Negotiate", id, isSave, false});
            if (finished) {
                rec.chatItemEnds.push_back(std::move(finished));
            }
            return true;
        }
    };

    // ShowUnlockCondition and ShowADConfirm take no action and add no entry, so PressYes passes
    // over them. The other presets add one entry each, null if the caller gave null.
    struct Confirm final : IConfirmDialog, Port {
        using Port::Port;
        void ShowGoldNotEnough(std::function<void()> yesCall) override {
            Call("confirm.ShowGoldNotEnough()");
            rec.dialogActions.push_back(std::move(yesCall));
        }
        void BuyClueConfirm(int number, std::function<void()> callBack) override {
            Call("confirm.BuyClueConfirm(" + std::to_string(number) + ")");
            rec.dialogActions.push_back(std::move(callBack));
        }
        void ShowGuidBreak(std::function<void()> callBack) override {
            Call("confirm.ShowGuidBreak()");
            rec.dialogActions.push_back(std::move(callBack));
        }
        void ShowUnlockCondition(const std::string& content) override {
            Call("confirm.ShowUnlockCondition(" + content + ")");
        }
        void ShowDeleteSave(const std::string& chapterName, std::function<void()> yesCall) override {
            Call("confirm.ShowDeleteSave(" + chapterName + ")");
            rec.dialogActions.push_back(std::move(yesCall));
        }
        void ShowADConfirm(int gold) override { Call("confirm.ShowADConfirm(" + std::to_string(gold) + ")"); }
    };

    struct Clues final : IClues, Port {
        using Port::Port;
        void ShowClue(const std::string& name, bool isShowPop) override {
            // ShowClue("Key", true) is logged as "clues.ShowClue(Key,pop)", and with false as
            // "clues.ShowClue(Key)".
            Call("clues.ShowClue(" + name + (isShowPop ? ",pop)" : ")"));
        }
    };

    struct Achievements final : IAchievements, Port {
        using Port::Port;
        // Does not raise rec.achievementCount; the test sets the count it wants reported.
        void AchievementComplete(const std::string& key) override {
            Call("achievements.AchievementComplete(" + key + ")");
        }
        int GetCompleteAchievementCount() override { return rec.achievementCount; }
    };

    // Logs its calls whether or not rec.clinicOpen is set; the flag only answers IsOpen.
    struct Clinic final : IClinicWindow, Port {
        using Port::Port;
        bool IsOpen() override { return rec.clinicOpen; }
        void UpDatePeople() override { Call("clinic.UpDatePeople()"); }
        void ChangeNightAnim() override { Call("clinic.ChangeNightAnim()"); }
        void PickUpRest() override { Call("clinic.PickUpRest()"); }
        void GuideArrange() override { Call("clinic.GuideArrange()"); }
        void RefreshLanguage() override { Call("clinic.RefreshLanguage()"); }
        void UpdateButton() override { Call("clinic.UpdateButton()"); }
        void UpdateDate() override { Call("clinic.UpdateDate()"); }
    };

    struct Dossier final : IDossier, Port {
        using Port::Port;
        void ShowConsciousness(int mission) override {
            Call("dossier.ShowConsciousness(" + std::to_string(mission) + ")");
        }
        void UpdateDossier() override { Call("dossier.UpdateDossier()"); }
        void FillSection(int mission) override { Call("dossier.FillSection(" + std::to_string(mission) + ")"); }
    };
};

} // namespace testsupport
