/*
 * Keeps a corridor panel's scroll position between visits and moves a foreground layer along with
 * it. Open restores the saved position, or a computed start, and then calls the view's
 * OnValueChanged by hand so that the foreground follows; Close saves the position. Scroll events
 * reach CorridorScrollView first, which shifts the foreground and passes the value on to the
 * panel, where the first real movement completes the hand hint.
 */
#include "ui/MSlidePanelBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/ui/ScrollRect.h"
#include "shell/DataMgr.h"
#include "ui/PanelNames.h"
#include "ui/UIRoot.h"
#include "ui/GameServices.h"

void CorridorScrollView::Reflect(engine::TypeBuilder<CorridorScrollView>& t) {
    t.Base<GameBase>();
    t.Field("scrollRect", &CorridorScrollView::scrollRect);
    t.Field("m_FgGroup", &CorridorScrollView::m_FgGroup);
    t.Field("m_Base", &CorridorScrollView::m_Base);
    t.Method("OnValueChanged", &CorridorScrollView::OnValueChanged);
}

void CorridorScrollView::Init() {
    GameBase::Init();
}

void CorridorScrollView::OnValueChanged(engine::Vec2 vec2) {
    auto* scroll = scrollRect.Get();
    if (scroll && scroll->Content()) {
        if (auto* fg = m_FgGroup.Get()) {
            engine::Vec2 p = fg->AnchoredPosition();
            // Content at x -100 puts the foreground at -130; its y stays as it was.
            fg->SetAnchoredPosition({scroll->Content()->AnchoredPosition().x * 1.3f, p.y});
        }
    }
    if (auto* owner = m_Base.Get()) {
        owner->OnValueChanged(vec2);
    }
}

void MSlidePanelBase::Reflect(engine::TypeBuilder<MSlidePanelBase>& t) {
    t.Base<MPanelBase>();
    t.Field("m_handeItem", &MSlidePanelBase::m_handeItem);
    t.Field("m_ScrollRect", &MSlidePanelBase::m_ScrollRect);
    t.Method("OnValueChanged", &MSlidePanelBase::OnValueChanged);
}

void MSlidePanelBase::Init() {
    MPanelBase::Init();
}

void MSlidePanelBase::Open() {
    MPanelBase::Open();
    auto* view = m_ScrollRect.Get();
    engine::ScrollRect* scroll = view ? view->scrollRect.Get() : nullptr;
    engine::RectTransform* content = scroll ? scroll->Content() : nullptr;
    if (!content) {
        return;
    }
    // Both sides in canvas units: the content width is, and so must the screen width be.
    const UIRoot* root = UIRoot::Instance.Get();
    const float screenWidth = root ? root->m_FullScreenSize.x : 1136.f; // the design width
    // Content 2000 wide on a screen 1136 wide gives 1000 - 568 = 432. With centred anchors and
    // pivot, that brings the left edges together. It counts only while no position has been saved.
    const float defaultX = content->Width() / 2 - screenWidth / 2;
    const float x = DataMgr::GetFloat(m_OperationName + std::string(PanelNames::kScrollSuffix), defaultX);
    content->SetAnchoredPosition({x, 0});
    // The value passed is 0, below the limit in the panel's OnValueChanged, so the foreground is
    // placed without completing the hand hint.
    view->OnValueChanged({0, 0});
}

void MSlidePanelBase::Close() {
    PanelBase::Close();
    auto* view = m_ScrollRect.Get();
    engine::ScrollRect* scroll = view ? view->scrollRect.Get() : nullptr;
    if (scroll && scroll->Content()) {
        DataMgr::SaveFloat(m_OperationName + std::string(PanelNames::kScrollSuffix),
                           scroll->Content()->AnchoredPosition().x);
    }
}

void MSlidePanelBase::OnValueChanged(engine::Vec2 vec2) {
    auto* hint = m_handeItem.Get();
    if (!hint || vec2.x <= 0.01f) {
        return;
    }
    auto& operations = *GameServices::Get().operations;
    // Scrolling can report many values, so a hint already done is not completed and saved again.
    if (!operations.IsOperationDone(*hint)) {
        operations.CompleteOperationSaved(*hint);
    }
}
