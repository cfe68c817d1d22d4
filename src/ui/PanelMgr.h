#pragma once
#include "engine/core/Ref.h"
#include "sdk/Singleton.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class RectTransform;
}

class PanelBase;

// The stack of open scene panels and the switches between them. "MainPanel" is never closed by a switch.
class PanelMgr : public Singleton<PanelMgr> {
    friend class SingletonCreator;
    PanelMgr() = default;

public:
    [[nodiscard]] PanelBase* GetCurrentPanel() const;
    // Null, with an error line, for a name the mission's panel table lacks.
    [[nodiscard]] PanelBase* GetPanelByName(const std::string& name) const;
    void OpenPanelByName(const std::string& name);
    void OpenPanelByNameNoAnim(const std::string& name);
    void OpenPanel(PanelBase* panelBase, std::function<void()> action);
    void OpenPanelNoAnim(PanelBase* PanelBase, std::function<void()> action);
    void PanelOpen(PanelBase* panelBase);
    void PlayFootstep(PanelBase* panelBase);
    void ClosePanel();
    void ClosePanel(PanelBase* PanelBase, std::function<void()> action);
    void ClosePanelNoAnim(PanelBase* PanelBase);
    void CloseOtherPanel();
    void CloseAllPanel();

    [[nodiscard]] engine::RectTransform* m_PanelParent() const;
    // The live stacked panels, oldest first.
    [[nodiscard]] std::vector<PanelBase*> Stack() const;

    std::vector<engine::Ref<PanelBase>> m_PanelCloseStacks;
    float delayTime = 0.5f;

private:
    [[nodiscard]] bool Holds(const PanelBase* panel) const;
    void RemoveAll(const PanelBase* panel);
    void FinishFadedOpen(PanelBase* panel, const std::function<void()>& action);
};
