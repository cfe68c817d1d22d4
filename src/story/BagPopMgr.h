#pragma once
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "sdk/Singleton.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class RectTransform;
}

class PopBase;

// The second pop stack, for pops flagged as bag pops: close-ups and puzzles that open over the scene,
// optionally zooming the scene towards the touch behind a black fade. Pops are held by weak handle, so
// one destroyed with its chapter simply drops out.
class BagPopMgr : public Singleton<BagPopMgr> {
    friend class SingletonCreator;
    BagPopMgr() = default;

public:
    void OnSingletonInit() override;

    void OpenBagPop(PopBase* popBase);
    void ShowPops(PopBase* popBase);
    // Behind a short black fade; the newest open pop without an argument.
    void ClosePop(PopBase* popBase);
    void ClosePop();
    // At once, without a fade: a panel switch closes everything.
    void CloseAllPop();
    // Destroys every open pop: the chapter closes.
    void ClearAll();
    void HidePopMask();
    // Destroys the pop registered under `Name` or `Name` + "(Clone)".
    void DestroyBagPop(const std::string& Name);

    // The live open pops, oldest first.
    [[nodiscard]] std::vector<PopBase*> OpenedPops() const;
    [[nodiscard]] PopBase* Registered(const std::string& name) const;
    // The root canvas's scene parent and its parent of open bag pops; null without a root canvas.
    [[nodiscard]] static engine::RectTransform* m_PanelParent();
    [[nodiscard]] static engine::RectTransform* m_PopScaleTrans();

    std::map<std::string, engine::Ref<PopBase>> m_BagPopDic;
    std::vector<engine::Ref<PopBase>> m_OpenedPops;
    float m_PanelMoveTimes = 0.7f;
    // Built paused on the scene parent and only ever rewound.
    engine::Tween m_PopScaleTweener;

private:
    void EnsureScaleTweener();
    void RewindScaleTweener();
    void ReturnScene();
    void Forget(const PopBase* pop);
    void OpenOrDrop(PopBase& pop);
};
