/*
 * Switches between scene panels and keeps the open ones in a list, newest at the back. OpenPanel
 * closes the pop-ups and the other panels except the main one, then puts the new panel under the
 * root canvas and calls its Open, either directly or behind a black fade. The list holds
 * references that turn null when a panel is destroyed, so code walking it has to check them. Faded
 * work finishes later, so its callbacks hold references as well and test them before use.
 */
#include "ui/PanelMgr.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "shell/SoundManager.h"
#include "ui/MPanelBase.h"
#include "ui/PanelNames.h"
#include "ui/GameServices.h"
#include "ui/PopMgr.h"
#include "ui/UIRoot.h"

#include <algorithm>

namespace {

// Goes by the exact object name, so a renamed object loses the main panel's special treatment.
bool IsMainPanel(const PanelBase* panel) {
    return panel && panel->GetGameObject() && panel->gameObject().Name() == PanelNames::kMainPanel;
}

void Run(const std::function<void()>& action) {
    if (action) {
        action();
    }
}

// Runs `whenBlack` behind the root canvas's black layer, which then fades out again; at once without
// a root canvas.
void ThroughBlack(float seconds, std::function<void()> whenBlack) {
    UIRoot* root = UIRoot::Instance.Get();
    if (!root) {
        Run(whenBlack);
        return;
    }
    root->ShowBlack(seconds, [seconds, whenBlack = std::move(whenBlack)] {
        Run(whenBlack);
        // Looked up again because the canvas may have gone during the fade or in whenBlack itself.
        if (UIRoot* still = UIRoot::Instance.Get()) {
            still->HideBlack(seconds, nullptr);
        }
    });
}

} // namespace

engine::RectTransform* PanelMgr::m_PanelParent() const {
    UIRoot* root = UIRoot::Instance.Get();
    return root ? root->m_PanelParent.Get() : nullptr;
}

// The result holds plain pointers, good only while the panels live; use it at once rather than
// storing it.
std::vector<PanelBase*> PanelMgr::Stack() const {
    std::vector<PanelBase*> out;
    for (const auto& ref : m_PanelCloseStacks) {
        if (auto* p = ref.Get()) {
            out.push_back(p);
        }
    }
    return out;
}

// Expects a live panel: a null argument would match the entry of any destroyed one.
bool PanelMgr::Holds(const PanelBase* panel) const {
    return std::any_of(m_PanelCloseStacks.begin(), m_PanelCloseStacks.end(),
                       [panel](const engine::Ref<PanelBase>& r) { return r.Get() == panel; });
}

// Drops every entry of the panel, as OpenPanelNoAnim can stack one twice, and sweeps out destroyed
// panels on the way.
void PanelMgr::RemoveAll(const PanelBase* panel) {
    std::erase_if(m_PanelCloseStacks,
                  [panel](const engine::Ref<PanelBase>& r) { return r.Get() == panel || !r; });
}

// Searches from the newest back and passes over stacked panels that are closed: with A open and B
// closed on top, the answer is A.
PanelBase* PanelMgr::GetCurrentPanel() const {
    for (auto it = m_PanelCloseStacks.rbegin(); it != m_PanelCloseStacks.rend(); ++it) {
        if (auto* p = it->Get(); p && p->IsOpen) {
            return p;
        }
    }
    return nullptr;
}

PanelBase* PanelMgr::GetPanelByName(const std::string& name) const {
    PanelBase* found = GameServices::Get().mission->FindPanel(name);
    if (!found) {
        engine::Log::Error(std::string(PanelNames::kNoPanelToOpen) + name);
    }
    return found;
}

void PanelMgr::OpenPanelByName(const std::string& name) {
    if (auto* panel = GetPanelByName(name)) {
        OpenPanel(panel, nullptr);
    }
}

void PanelMgr::OpenPanelByNameNoAnim(const std::string& name) {
    // Happens before the name is looked up, so the newest panel closes even when the name is
    // unknown.
    ClosePanel();
    if (auto* panel = GetPanelByName(name)) {
        OpenPanelNoAnim(panel, nullptr);
    }
}

void PanelMgr::OpenPanel(PanelBase* panelBase, std::function<void()> action) {
    if (!panelBase) {
        engine::Log::Error("PanelMgr::OpenPanel without a panel");
        return;
    }
    // The main panel fades whatever its own flag says.
    bool fades = panelBase->m_IsDrakOpenClose[0] || IsMainPanel(panelBase);
    // Zooming towards a panel that is already showing would leave the scene zoomed with nothing to undo it.
    if (!fades && panelBase->IsOpen) {
        return;
    }
    PopMgr* pops = PopMgr::Instance();
    if (panelBase->m_IsMoveScene) {
        pops->ScaleMoveAction(m_PanelParent());
    }
    if (fades) {
        PlayFootstep(panelBase);
        // A panel destroyed while the screen darkens is not opened, and its action does not run
        // either.
        engine::Ref<PanelBase> target(panelBase);
        ThroughBlack(delayTime, [this, target, action = std::move(action)] {
            if (auto* panel = target.Get()) {
                FinishFadedOpen(panel, action);
            }
        });
        return;
    }
    PlayFootstep(panelBase);
    // Follows the ScaleMoveAction above under the same flag. The faded path makes this call in
    // FinishFadedOpen instead, whatever the flag.
    if (panelBase->m_IsMoveScene) {
        pops->InitScaleAction(m_PanelParent());
    }
    pops->CloseAllPop();
    // Has to come before the panel is stacked, or it would close the panel being opened. The main
    // panel keeps its entry through this call, which is why Holds is asked before adding.
    CloseOtherPanel();
    if (!Holds(panelBase)) {
        m_PanelCloseStacks.emplace_back(panelBase);
    }
    PanelOpen(panelBase);
    Run(action);
}

void PanelMgr::FinishFadedOpen(PanelBase* panel, const std::function<void()>& action) {
    // Closing the other panels runs their own code, which might destroy this one; the reference
    // shows whether it survived.
    engine::Ref<PanelBase> keep(panel);
    PopMgr::Instance()->CloseAllPop();
    GameServices::Get().bagPops->CloseAllPop();
    PopMgr::Instance()->InitScaleAction(m_PanelParent());
    CloseOtherPanel();
    if (!keep) {
        return;
    }
    if (!Holds(panel)) {
        m_PanelCloseStacks.emplace_back(panel);
    }
    // A stacked panel has just been closed by CloseOtherPanel, so it opens again here. The main
    // panel was spared and may still be open, hence its own condition. Any other panel that is
    // still open is only stacked.
    if (!panel->IsOpen || IsMainPanel(panel)) {
        PanelOpen(panel);
    }
    Run(action);
}

void PanelMgr::OpenPanelNoAnim(PanelBase* PanelBase, std::function<void()> action) {
    if (!PanelBase) {
        engine::Log::Error("PanelMgr::OpenPanelNoAnim without a panel");
        return;
    }
    // Added without asking Holds and without closing others, so a panel opened twice this way has
    // two entries.
    m_PanelCloseStacks.emplace_back(PanelBase);
    PanelOpen(PanelBase);
    Run(action);
}

// Parent and position are set before Open activates the panel, so it does not appear in its old
// place first. Without a root canvas it opens where it is.
void PanelMgr::PanelOpen(PanelBase* panelBase) {
    if (auto* parent = m_PanelParent()) {
        panelBase->gameObject().SetParent(parent->GetGameObject(), false);
    }
    if (auto* rt = panelBase->rectTransform()) {
        rt->SetAnchoredPosition({0, 0});
    }
    panelBase->Open();
}

void PanelMgr::PlayFootstep(PanelBase* panelBase) {
    SoundManager* sound = SoundManager::Instance();
    if (!sound) {
        return;
    }
    // Stops the running effect even if the new panel has no step sound, so the last one does not
    // ring on.
    sound->StopEffect();
    auto* mission = dynamic_cast<MPanelBase*>(panelBase);
    if (!mission) {
        return;
    }
    switch (mission->m_EnterSound) {
    case MPanelBase::EnterSoundName::EnterSoundIndoor:
        sound->PlayEffect(std::string(PanelNames::kIndoorStep));
        break;
    case MPanelBase::EnterSoundName::EnterSoundOutdoor:
        sound->PlayEffect(std::string(PanelNames::kOutdoorStep));
        break;
    case MPanelBase::EnterSoundName::EnterSoundSnowfield:
        sound->PlayEffect(std::string(PanelNames::kSnowStep));
        break;
    case MPanelBase::EnterSoundName::EnterSoundStairs:
        sound->PlayEffect(std::string(PanelNames::kUpstairs));
        break;
    case MPanelBase::EnterSoundName::EnterSoundNone:
        break;
    }
}

void PanelMgr::ClosePanel() {
    // Clears destroyed panels off the top first: with A below two dead entries, one call still
    // closes A.
    while (!m_PanelCloseStacks.empty() && !m_PanelCloseStacks.back()) {
        m_PanelCloseStacks.pop_back();
    }
    if (m_PanelCloseStacks.empty()) {
        return;
    }
    // Copied before the pop, which destroys the entry. The panel is off the stack by the time its
    // Close runs.
    engine::Ref<PanelBase> newest = m_PanelCloseStacks.back();
    m_PanelCloseStacks.pop_back();
    if (newest->m_IsDrakOpenClose[1]) {
        ThroughBlack(delayTime, [newest] {
            if (auto* panel = newest.Get()) {
                panel->Close();
            }
        });
        return;
    }
    newest->Close();
}

void PanelMgr::ClosePanel(PanelBase* PanelBase, std::function<void()> action) {
    if (!PanelBase) {
        engine::Log::Error("PanelMgr::ClosePanel without a panel");
        return;
    }
    RemoveAll(PanelBase);
    if (PanelBase->m_IsDrakOpenClose[1]) {
        // The parameter hides the class name, so the type needs the leading ::.
        engine::Ref<::PanelBase> target(PanelBase);
        ThroughBlack(delayTime, [target, action = std::move(action)] {
            if (auto* panel = target.Get()) {
                panel->Close();
            }
            // Runs even if the panel was destroyed during the fade, unlike the action of a faded
            // open.
            Run(action);
        });
        return;
    }
    PanelBase->Close();
    Run(action);
}

void PanelMgr::ClosePanelNoAnim(PanelBase* PanelBase) {
    if (!PanelBase) {
        return;
    }
    RemoveAll(PanelBase);
    PanelBase->Close();
}

void PanelMgr::CloseOtherPanel() {
    // Null when the mission has no main panel; then no entry is spared.
    PanelBase* main = GameServices::Get().mission->FindPanel(std::string(PanelNames::kMainPanel));
    // Close() of a chapter panel may touch the stack, so walk a copy and drop entries by identity.
    std::vector<engine::Ref<PanelBase>> snapshot = m_PanelCloseStacks;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        PanelBase* panel = it->Get();
        if (!panel || panel == main) {
            continue;
        }
        panel->Close();
        RemoveAll(panel);
    }
    // The loop may have closed nothing, so destroyed entries are swept out here too.
    std::erase_if(m_PanelCloseStacks, [](const engine::Ref<PanelBase>& r) { return !r; });
}

void PanelMgr::CloseAllPanel() {
    PopMgr::Instance()->InitScaleAction(m_PanelParent());
    // Emptied before any Close runs, so a panel opened from within a Close keeps its new entry.
    // The main panel is closed as well.
    std::vector<engine::Ref<PanelBase>> snapshot = std::move(m_PanelCloseStacks);
    m_PanelCloseStacks.clear();
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        if (auto* panel = it->Get()) {
            panel->Close();
        }
    }
}
