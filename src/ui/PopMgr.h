#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "sdk/Singleton.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class RectTransform;
}

class PopBase;

// The stack of open pops over the zoomed scene: registry by object name, the dimming close mask and the
// frame, the scene zoom that panel switches use too, and the close-ups made from the chapter bundle.
class PopMgr : public Singleton<PopMgr> {
    friend class SingletonCreator;
    PopMgr() = default;

public:
    void OpenPop(PopBase* popBase);
    void ClosePop();
    void ClosePop(PopBase* popBase);
    // False while the tutorial keeps its newest pop open (and that pop's dialogue starts).
    [[nodiscard]] bool IsClosePop();
    void CloseAllPop();
    void ClearAll();
    // A fresh close-up from the chapter's template bundle, opened; null when the template is missing.
    PopBase* OpenBagPop(const std::string& BagPopName);
    void DestroyBagPop(const std::string& Name);
    void ShowPops(bool MaskEnable, engine::Vec2 Size);
    void HidePopMask();
    void ScaleMoveAction(engine::RectTransform* panelParent);
    void InitScaleAction(engine::RectTransform* panelParent);

    // The live open pops, oldest first.
    [[nodiscard]] std::vector<PopBase*> OpenedPops() const;
    [[nodiscard]] PopBase* Registered(const std::string& name) const;

    std::map<std::string, engine::Ref<PopBase>> m_PopDic;
    std::vector<engine::Ref<PopBase>> m_OpenedPops;
    engine::Tween m_PopScaleTweener;
    float m_PanelMoveTimes = 0.7f;

private:
    void EnsurePopIn();
    void ReturnScene();
    void FadeMaskIn();
    void Forget(const PopBase* pop);
    engine::Vec3 m_PopScaleRest{1, 1, 1};
};
