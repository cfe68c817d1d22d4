/*
 * Runs one chapter from the root object of its template. Init walks the objects below the root
 * once, prepares their pops, panels, operations and scenes, and enters panels and scenes in
 * MissionManagerEx. Open then records the chapter as LastMission, shows the saved exit panel and
 * picks the music of the phase that panel belongs to. Init has to come first, because Open stores
 * the number Init was given. What differs between chapters sits in one table, from which the
 * negotiation handlers also take their chat paragraphs and endings.
 */
#include "story/MissionBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "shell/AppConst.h"
#include "shell/DataMgr.h"
#include "shell/GameDataManager.h"
#include "shell/GameManager.h"
#include "shell/SoundManager.h"
#include "story/ChatEndItem.h"
#include "story/MissionNames.h"
#include "story/OperationBase.h"
#include "story/OperationItem.h"
#include "ui/CoroutineManager.h"
#include "ui/GameServices.h"
#include "ui/MissionSceneBase.h"
#include "ui/PanelBase.h"
#include "ui/PanelMgr.h"
#include "ui/PopBase.h"
#include "ui/PopMgr.h"
#include "ui/UIRoot.h"
#include "ui/WindowManager.h"

#include <algorithm>
#include <array>

namespace {

// Chapter 7 has no chapter value of its own; its class serves a chapter-7 template exactly as the fifth
// chapter's class does.
const std::array<MissionProfile, 8>& Profiles() {
    // The position in the table is the chapter number, so rows must not be reordered:
    // MissionChapter<3> reads row 3. Rows 0 and 1 have no negotiation, rows 2 and 3 have endings
    // but no result paragraphs, and rows 0 and 6 name the same music for both phases. The table is
    // built on the first call, so it does not depend on the order of static initialisation.
    static const std::array<MissionProfile, 8> table = {{
        {"P0", "P0", "", {}, "", ""},
        {"P1_1", "P1_2", "", {}, "", ""},
        {"P2_1", "P2_2", "D2_028", {"D2_036", "D2_038", "D2_040", "D2_041"}, "", ""},
        {"P3_1", "P3_2", "D3_028", {"D3_037", "D3_040", "D3_049", "D3_050"}, "", ""},
        {"P4_1", "P4_2", "D4_047", {"D4_060", "D4_061"}, "D4_062", "D4_063"},
        {"P5_1", "P5_2", "D5_021", {"D5_030", "D5_033", "D5_034"}, "D5_035", "D5_036"},
        {"P6", "P6", "D6_025", {"D6_044", "D6_045", "D6_053", "D6_054"}, "D6_055", "D6_056"},
        {"P5_1", "P5_2", "D5_021", {"D5_030", "D5_033", "D5_034"}, "D5_035", "D5_036"},
    }};
    return table;
}

void BackToOffice() {
    if (GameManager* game = GameManager::Instance.Get()) {
        game->BackToStart();
    }
}

} // namespace

void MissionBase::Reflect(engine::TypeBuilder<MissionBase>& t) {
    t.Base<GameBase>();
    // The strings are the names a template binds to; renaming one here without the templates
    // breaks the binding.
    t.Field("m_CloseDestroy", &MissionBase::m_CloseDestroy);
    t.Field("m_P1Panel", &MissionBase::m_P1Panel);
    t.Method("Open", &MissionBase::Open);
    t.Method("Close", &MissionBase::Close);
    t.Method("GoNextMission", &MissionBase::GoNextMission);
    t.Method("BackToStart", &MissionBase::BackToStart);
    t.Method("Btn_ClosePanel", &MissionBase::Btn_ClosePanel);
    t.Method("Btn_GoToMission", &MissionBase::Btn_GoToMission);
    t.Method("Btn_Like", &MissionBase::Btn_Like);
}

template <int N>
void MissionChapter<N>::Reflect(engine::TypeBuilder<MissionChapter>& t) {
    using Self = MissionChapter<N>;
    t.template Base<MissionBase>();
    // The handlers live in MissionBase, but each is registered only for the chapters that offer
    // it, so other templates cannot bind it. The casts turn a pointer to a base member into one of
    // this chapter class, the type the builder is made for.
    if constexpr (N >= 2) {
        t.Method("ShowNegotiation", static_cast<void (Self::*)()>(&MissionBase::ShowNegotiation));
    }
    if constexpr (N == 2) {
        t.Method("DelayedPlaySoundWoodGear",
                 static_cast<void (Self::*)(float)>(&MissionBase::DelayedPlaySoundWoodGear));
    }
    if constexpr (N == 3) {
        t.Field("m_tipsItems",
                static_cast<std::vector<engine::Ref<OperationItem>> Self::*>(&MissionBase::m_tipsItems));
        t.Method("ShowL3Tips", static_cast<void (Self::*)()>(&MissionBase::ShowL3Tips));
    }
    if constexpr (N == 5 || N == 7) {
        t.Method("OnClickOne", static_cast<void (Self::*)()>(&MissionBase::OnClickOne));
    }
}

template <int N>
const MissionProfile& MissionChapter<N>::Profile() const {
    return Profiles()[N];
}

// The template's members are defined in this source file, so other files can link only to the
// instances listed here. A new chapter class needs a line here and a row in Profiles().
template class MissionChapter<0>;
template class MissionChapter<1>;
template class MissionChapter<2>;
template class MissionChapter<3>;
template class MissionChapter<4>;
template class MissionChapter<5>;
template class MissionChapter<6>;
template class MissionChapter<7>;

// Depends on m_MissionName, which is row 0 until Init sets it; the chapter classes override this
// with their fixed N.
const MissionProfile& MissionBase::Profile() const {
    return Profiles()[static_cast<size_t>(m_MissionName)];
}

void MissionBase::Init(MissionName Name) {
    GameBase::Init();
    m_MissionName = Name;
    m_AllChildren.clear();
    // The children are gathered before anything is initialised, so an Init below that adds or
    // removes objects cannot disturb the walk. The refs are weak: a child destroyed meanwhile
    // reads as null and is skipped.
    gameObject().Walk(
        [this](engine::GameObject& g) {
            m_AllChildren.emplace_back(&g.transform());
            return true;
        },
        true);
    MissionManagerEx& registry = MissionManagerEx::Instance();
    for (const auto& ref : m_AllChildren) {
        engine::Transform* transform = ref.Get();
        if (!transform) {
            continue;
        }
        engine::GameObject& g = transform->gameObject();
        if (auto* pop = g.GetComponent<PopBase>()) {
            pop->Init(std::vector<std::string>{});
            // A pop is hidden only when it asks for it, while a panel is always hidden until
            // something opens it.
            if (pop->m_IsHide) {
                g.SetActive(false);
            }
        }
        if (auto* panel = g.GetComponent<PanelBase>()) {
            panel->Init();
            g.SetActive(false);
            // Registration follows the walk, and FindPanel falls back to the first live entry, so
            // the order of objects in the template decides which panel is the default.
            registry.AddPanelDic(panel);
        }
        // One object may carry several operations, hence the plural lookup.
        for (OperationBase* operation : g.GetComponents<OperationBase>()) {
            operation->Init();
        }
        // The chapter's mission scenes are the ones its template holds.
        if (auto* scene = g.GetComponent<MissionSceneBase>()) {
            registry.AddMissionSceneDic(scene);
        }
    }
}

void MissionBase::OpenBase() {
    gameObject().SetAsLastSibling();
    gameObject().SetActive(true);
    // GoNextMission, BackToStart and the negotiation score all read LastMission, so it must hold
    // this chapter's number while the chapter is open.
    GameDataManager::SetLastMission(static_cast<int>(m_MissionName));
    PanelMgr::Instance()->OpenPanelByNameNoAnim(DataMgr::ExitPanelName());
    IInSceneControls& controls = *GameServices::Get().controls;
    if (controls.Exists()) {
        controls.PlayTipsAnimation();
    }
}

void MissionBase::Open() {
    OpenBase();
}

void MissionBase::OpenChapter() {
    // The music follows the opening, so a first visit (no exit panel saved before) hears its first phase.
    OpenBase();
    const MissionProfile& profile = Profile();
    // With the second chapter's row, an exit panel listed in m_P1Panel gives "P2_1" and any other
    // gives "P2_2".
    PlayBGM(IsInP1Panel() ? profile.musicPhase1 : profile.musicPhase2);
}

// Hides the chapter but leaves it alive; MissionManager::CloseMissionNow destroys it afterwards.
void MissionBase::Close() {
    gameObject().SetActive(false);
    PanelMgr::Instance()->CloseAllPanel();
    PopMgr::Instance()->CloseAllPop();
}

bool MissionBase::IsInP1Panel() const {
    return IsInP1Panel(DataMgr::ExitPanelName());
}

// Panels are matched by object name and dead refs are passed over. An empty list gives false,
// which means the second phase.
bool MissionBase::IsInP1Panel(const std::string& panelName) const {
    return std::any_of(m_P1Panel.begin(), m_P1Panel.end(), [&](const engine::Ref<PanelBase>& panel) {
        return panel && panel->gameObject().Name() == panelName;
    });
}

void MissionBase::BackToStart() {
    // Captures nothing, so it can still run if this chapter is gone by the time the fade calls it.
    // Without a root canvas it runs at once, with no fade.
    auto leave = [] {
        BackToOffice();
        if (WindowManager::Exists()) {
            WindowManager::Instance()->CloseWindow(WindowName::Window_Consciousness);
        }
        GameServices::Get().dossier->ShowConsciousness(GameDataManager::LastMission());
        if (UIRoot* ui = UIRoot::Instance.Get()) {
            ui->HideBlack(1.f, nullptr);
        }
    };
    if (UIRoot* root = UIRoot::Instance.Get()) {
        root->ShowBlack(1.f, leave);
    } else {
        leave();
    }
}

void MissionBase::GoNextMission() {
    // From chapter 2 this starts 3. The number is stored even when there is no game manager to
    // start the chapter.
    const int next = GameDataManager::LastMission() + 1;
    GameDataManager::SetLastMission(next);
    if (GameManager* game = GameManager::Instance.Get()) {
        game->StartMission(next, nullptr);
    }
}

void MissionBase::Btn_GoToMission(int Missionindex) {
    GameDataManager::SetLastMission(Missionindex);
    if (GameManager* game = GameManager::Instance.Get()) {
        game->StartMission(Missionindex, nullptr);
    }
}

void MissionBase::Btn_ClosePanel() {
    PlayEffect(std::string(MissionNames::kTouchButton));
    PanelMgr::Instance()->ClosePanel();
}

void MissionBase::Btn_Like() {
    PlayEffect(std::string(MissionNames::kTouchButton));
    AppConst::Open(AppConst::MoreGameUrl());
}

void MissionBase::ShowNegotiation() {
    const MissionProfile& profile = Profile();
    // Chapters 0 and 1 stop here.
    if (*profile.negotiation == '\0') {
        return;
    }
    // Cleared before the chat starts, so that the first report of a new run already finds it
    // false.
    m_NegotiationEnded = false;
    // The chat may outlast the chapter; the weak ref turns a late report into nothing.
    engine::Ref<MissionBase> self(this);
    (void)GameServices::Get().negotiation->StartChat(
        profile.negotiation,
        [self](const ChatEndItem& item) {
            if (MissionBase* mission = self.Get()) {
                mission->OnNegotiationReport(item);
            }
        },
        true);
}

void MissionBase::OnNegotiationReport(const ChatEndItem& item) {
    const MissionProfile& profile = Profile();
    // The window reports answers on the way and the end once; the ending acts on the end, when the
    // window has stored the score.
    if (!item.IsLast || m_NegotiationEnded ||
        std::find(profile.endings.begin(), profile.endings.end(), item.ChatId) == profile.endings.end()) {
        return;
    }
    // Set before leaving or starting the result paragraph, so a repeated end report cannot do
    // either twice.
    m_NegotiationEnded = true;
    if (*profile.winResult == '\0') {
        BackToStart();
        return;
    }
    const int score = GameDataManager::GetNegotiateScore(GameDataManager::LastMission());
    // The limit itself wins: in chapter 4 a score of 80 leads to "D4_062" and 79 to "D4_063".
    const char* result = score < MissionNames::kWinningScore ? profile.loseResult : profile.winResult;
    engine::Ref<MissionBase> self(this);
    const bool started = GameServices::Get().chat->StartChatNoSave(
        result,
        [self](const ChatEndItem& end) {
            if (end.IsLast && self) {
                self->BackToStart();
            }
        },
        false);
    // If the result paragraph does not start, no end report can be counted on, so the chapter
    // returns to the office right away.
    if (!started) {
        BackToStart();
    }
}

void MissionBase::DelayedPlaySoundWoodGear(float times) {
    if (CoroutineManager* delays = CoroutineManager::Instance()) {
        // The sound manager is looked up when the time is up, and the chapter is not captured, so
        // closing it during the delay does no harm to the callback.
        delays->DelayStart(times, [] {
            if (SoundManager* sound = SoundManager::Instance()) {
                sound->PlayEffect(std::string(MissionNames::kWoodGear));
            }
        });
    }
}

void MissionBase::ShowL3Tips() {
    // One live item with the value 1 is enough. An empty list, or one with dead refs only, gives
    // the "not found" tip.
    const bool found =
        std::any_of(m_tipsItems.begin(), m_tipsItems.end(),
                    [](const engine::Ref<OperationItem>& op) { return op && op->m_Value() == 1; });
    ShowTop(std::string(found ? MissionNames::kTipL3Found : MissionNames::kTipL3NotFound));
}

void MissionBase::OnClickOne() {
    // Either wrench key being done brings up the tip; with neither, the click has no effect.
    if (DataMgr::IsDo(std::string(MissionNames::kWrench1Key)) ||
        DataMgr::IsDo(std::string(MissionNames::kWrench2Key))) {
        ShowTop(std::string(MissionNames::kTipWrench));
    }
}
