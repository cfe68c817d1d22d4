#include "story/BagPopMgr.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "story/StoryPartNames.h"
#include "ui/PanelNames.h"
#include "ui/PopBase.h"
#include "ui/PopMgr.h"
#include "ui/UIRoot.h"

#include <algorithm>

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
    std::vector<PopBase*> out;
    for (const auto& ref : m_OpenedPops) {
        if (PopBase* pop = ref.Get()) {
            out.push_back(pop);
        }
    }
    return out;
}

PopBase* BagPopMgr::Registered(const std::string& name) const {
    auto it = m_BagPopDic.find(name);
    return it == m_BagPopDic.end() ? nullptr : it->second.Get();
}

bool BagPopMgr::IsListed(const PopBase* pop) const {
    return std::any_of(m_OpenedPops.begin(), m_OpenedPops.end(),
                       [pop](const engine::Ref<PopBase>& r) { return r.Get() == pop; });
}

void BagPopMgr::Forget(const PopBase* pop) {
    std::erase_if(m_OpenedPops, [pop](const engine::Ref<PopBase>& r) { return !r || r.Get() == pop; });
    std::erase_if(m_BagPopDic,
                  [pop](const auto& entry) { return !entry.second || entry.second.Get() == pop; });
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
        popBase->Open();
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
        if (PopBase* shown = pop.Get()) {
            shown->Open();
        }
    });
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
            const bool listed = self.IsListed(closing);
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
    // A pop's Close may reach back into this manager: walk a copy of the handles.
    std::vector<engine::Ref<PopBase>> snapshot = m_OpenedPops;
    for (auto& ref : snapshot) {
        if (PopBase* pop = ref.Get()) {
            pop->Close();
        }
    }
    m_OpenedPops.clear();
    m_BagPopDic.clear();
    RewindScaleTweener();
    ReturnScene();
}

void BagPopMgr::ClearAll() {
    RewindScaleTweener();
    for (auto& ref : m_OpenedPops) {
        if (PopBase* pop = ref.Get()) {
            engine::GameObject::Destroy(pop->GetGameObject());
        }
    }
    m_OpenedPops.clear();
    m_BagPopDic.clear();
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
        std::erase_if(m_OpenedPops, [p](const engine::Ref<PopBase>& r) { return !r || r.Get() == p; });
        engine::GameObject::Destroy(p->GetGameObject());
    }
}
