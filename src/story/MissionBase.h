#pragma once
#include "engine/core/Ref.h"
#include "story/MissionManager.h"
#include "ui/GameBase.h"

#include <string>
#include <vector>

namespace engine {
class Transform;
template <typename T>
class TypeBuilder;
} // namespace engine
class OperationItem;
class PanelBase;
struct ChatEndItem;

// What tells the chapters apart: their music in the two phases and their negotiation. Result paragraphs
// empty: the chapter goes back to the office right after the ending.
struct MissionProfile {
    const char* musicPhase1 = "";
    const char* musicPhase2 = "";
    const char* negotiation = ""; // the opening paragraph; empty: no negotiation
    std::vector<std::string> endings;
    const char* winResult = "";
    const char* loseResult = "";
};

// The root of a chapter: initialises every pop, panel and operation below it once, reopens the panel
// where the player left, plays the chapter's music and offers the handlers its template binds.
class MissionBase : public GameBase {
public:
    static void Reflect(engine::TypeBuilder<MissionBase>& t);

    using GameBase::Init;
    virtual void Init(MissionName Name);
    virtual void InitOperation() {}
    virtual void Open();
    virtual void Close();
    virtual void GoNextMission();
    virtual void BagItemCompound(std::string itemName) { (void)itemName; }

    [[nodiscard]] bool IsInP1Panel() const;
    [[nodiscard]] bool IsInP1Panel(const std::string& panelName) const;
    void BackToStart();
    void Btn_ClosePanel();
    void Btn_GoToMission(int Missionindex);
    void Btn_Like();

    // The chapter handlers; each chapter's template reaches only those its class offers.
    void ShowNegotiation();
    void DelayedPlaySoundWoodGear(float times);
    void ShowL3Tips();
    void OnClickOne();

    [[nodiscard]] MissionName Name() const { return m_MissionName; }

    bool m_CloseDestroy = true;
    MissionName m_MissionName = MissionName::Mission0;
    std::vector<engine::Ref<engine::Transform>> m_AllChildren;
    std::vector<engine::Ref<PanelBase>> m_P1Panel;
    std::vector<engine::Ref<OperationItem>> m_tipsItems; // the third chapter's only

protected:
    // The base opening: in front, LastMission, the exit panel, the hint pulse.
    void OpenBase();
    // The base opening with the chapter's music in its order.
    void OpenChapter();
    [[nodiscard]] virtual const MissionProfile& Profile() const;

private:
    void OnNegotiationReport(const ChatEndItem& item);
    bool m_NegotiationEnded = false;
};

// The chapter classes: one body, told apart by their row of the chapter table.
template <int N>
class MissionChapter final : public MissionBase {
public:
    static void Reflect(engine::TypeBuilder<MissionChapter>& t);
    void Open() override { OpenChapter(); }

protected:
    [[nodiscard]] const MissionProfile& Profile() const override;
};

using Mission0 = MissionChapter<0>;
using Mission1 = MissionChapter<1>;
using Mission2 = MissionChapter<2>;
using Mission3 = MissionChapter<3>;
using Mission4 = MissionChapter<4>;
using Mission5 = MissionChapter<5>;
using Mission6 = MissionChapter<6>;
using Mission7 = MissionChapter<7>;
