#include "story/BagPopMgr.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "story/StoryPartNames.h"
#include "ui/PanelNames.h"
#include "ui/PopBase.h"
#include "ui/PopMgr.h"
#include "ui/PopStack.h"
#include "ui/UIRoot.h"

using namespace StoryPartNames;

namespace {

// The root canvas's black layer; without a root canvas the fade is over at once.
void ShowBlack(float seconds, std::function<void()> whenBlack) {
    if (UIRoot* root = UIRoot::Instance.Get()) {
        root->ShowBlack(seconds, std::move(whenBlack));
    } else if (whenBlack) {
        whenBlack();
    }
}

void HideBlack(float seconds) {
    if (UIRoot* root = UIRoot::Instance.Get()) {
        root->HideBlack(seconds, nullptr);
    }
}

} // namespace

void BagPopMgr::OnSingletonInit() {
    EnsureScaleTweener();
}

engine::RectTransform* BagPopMgr::m_PanelParent() {
    UIRoot* root = UIRoot::Instance.Get();
    return root ? root->m_PanelParent.Get() : nullptr;
}

engine::RectTransform* BagPopMgr::m_PopScaleTrans() {
    UIRoot* root = UIRoot::Instance.Get();
    return root ? root->m_BagPopScaleTrans.Get() : nullptr;
}

std::vector<PopBase*> BagPopMgr::OpenedPops() const {
    return PopStack::Live(m_OpenedPops);
}

PopBase* BagPopMgr::Registered(const std::string& name) const {
    return PopStack::Find(m_BagPopDic, name);
}

void BagPopMgr::Forget(const PopBase* pop) {
    PopStack::Forget(m_OpenedPops, m_BagPopDic, pop);
}

void BagPopMgr::EnsureScaleTweener() {
    // The tween dies with the scene parent it was made on: a new root canvas gets a new one.
    if (m_PopScaleTweener.IsActive()) {
        return;
    }
    engine::RectTransform* parent = m_PanelParent();
    if (!parent) {
        return;
    }
    m_PopScaleTweener = engine::ScaleTo(*parent, kBagPopZoomScale, kBagPopZoomSeconds)
                            .SetEase(engine::Ease::Linear)
                            .SetAutoKill(false);
    m_PopScaleTweener.Pause();
}

void BagPopMgr::RewindScaleTweener() {
    EnsureScaleTweener();
    m_PopScaleTweener.Rewind();
}

void BagPopMgr::HidePopMask() {
    RewindScaleTweener();
}

void BagPopMgr::ReturnScene() {
    if (engine::RectTransform* parent = m_PanelParent()) {
        engine::MoveLocal(*parent, {0, 0, 0}, m_PanelMoveTimes);
        engine::ScaleTo(*parent, 1.f, m_PanelMoveTimes);
    }
}

void BagPopMgr::OpenBagPop(PopBase* popBase) {
    if (!popBase) {
        engine::Log::Error("BagPopMgr::OpenBagPop without a pop");
        return;
    }
    const std::string name = popBase->gameObject().Name();
    PopBase* registered = Registered(name);
    if (registered && registered != popBase) {
        // The other pop gives way at once, so the name always leads to the pop that shows and a close
        // of the newest reaches it.
        engine::Log::Error(std::string(PanelNames::kSamePopName) + name);
        Forget(registered);
        registered->Close();
        registered = nullptr;
    }
    if (!registered) {
        m_BagPopDic[name] = popBase;
        if (engine::RectTransform* layer = m_PopScaleTrans()) {
            popBase->gameObject().SetParent(layer->GetGameObject(), false);
        }
        m_OpenedPops.emplace_back(popBase);
    }
    ShowPops(popBase);
}

void BagPopMgr::ShowPops(PopBase* popBase) {
    if (!popBase) {
        return;
    }
    if (!popBase->m_IsMoveScene) {
        OpenOrDrop(*popBase);
        return;
    }
    engine::RectTransform* parent = m_PanelParent();
    PopMgr::Instance()->ScaleMoveAction(parent);
    engine::Ref<engine::RectTransform> scene(parent);
    engine::Ref<PopBase> pop(popBase);
    ShowBlack(kMoveSceneBlackIn, [scene, pop] {
        if (engine::RectTransform* p = scene.Get()) {
            // The zoom ends under the black; its tweens must not overwrite the reset afterwards.
            engine::KillTweens(p);
            p->SetLocalScale({1, 1, 1});
            p->SetAnchoredPosition({0, 0});
        }
        HideBlack(kMoveSceneBlackOut);
        // A pop closed, replaced or cleared during the fade stays shut: shown unlisted, nothing could
        // close it.
        BagPopMgr& self = *Instance();
        if (PopBase* shown = pop.Get(); shown && PopStack::IsListed(self.m_OpenedPops, shown)) {
            self.OpenOrDrop(*shown);
        }
    });
}

void BagPopMgr::OpenOrDrop(PopBase& pop) {
    engine::Ref<PopBase> alive(&pop);
    pop.Open();
    if (!alive || pop.m_IsOpen || !PopStack::IsListed(m_OpenedPops, &pop)) {
        return;
    }
    // Refused (all done, wrong way up): it never showed, so it must not stay the newest, or the next
    // close would take it instead of the pop on the screen.
    Forget(&pop);
    if (engine::GameObject* home = pop.m_InitTransform.Get()) {
        pop.gameObject().SetParent(home, false);
    }
}

void BagPopMgr::ClosePop(PopBase* popBase) {
    if (!popBase) {
        return;
    }
    engine::Ref<PopBase> pop(popBase);
    ShowBlack(kCloseBlackIn, [pop] {
        HideBlack(kCloseBlackOut);
        BagPopMgr& self = *Instance();
        if (self.OpenedPops().size() == 1) {
            self.ReturnScene();
        }
        PopBase* closing = pop.Get();
        if (!closing) {
            self.Forget(nullptr);
        } else {
            const bool listed = PopStack::IsListed(self.m_OpenedPops, closing);
            closing->Close();
            if (listed) {
                self.Forget(closing);
            }
        }
        if (self.OpenedPops().empty()) {
            self.RewindScaleTweener();
        }
    });
}

void BagPopMgr::ClosePop() {
    std::vector<PopBase*> open = OpenedPops();
    if (open.empty()) {
        RewindScaleTweener();
        engine::Log::Warning(PanelNames::kNoPopToClose);
        return;
    }
    ClosePop(open.back());
}

void BagPopMgr::CloseAllPop() {
    PopStack::CloseAll(m_OpenedPops, m_BagPopDic);
    RewindScaleTweener();
    ReturnScene();
}

void BagPopMgr::ClearAll() {
    RewindScaleTweener();
    PopStack::DestroyAll(m_OpenedPops, m_BagPopDic);
    ReturnScene();
}

void BagPopMgr::DestroyBagPop(const std::string& Name) {
    auto it = m_BagPopDic.find(Name);
    if (it == m_BagPopDic.end()) {
        it = m_BagPopDic.find(Name + std::string(PanelNames::kCloneSuffix));
    }
    if (it == m_BagPopDic.end()) {
        engine::Log::Warning(std::string(kUnknownBagPop) + Name);
        return;
    }
    engine::Ref<PopBase> pop = it->second;
    m_BagPopDic.erase(it);
    if (PopBase* p = pop.Get()) {
        Forget(p);
        engine::GameObject::Destroy(p->GetGameObject());
    }
}
