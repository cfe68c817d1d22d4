/*
 * Shows one clue close-up at a time, by emptying the holder and then building the template named
 * by the clue inside it.
 */
#include "windows/Window_Cue.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "shell/AssetBundleManager.h"
#include "story/ClueManager.h"
#include "ui/PopBase.h"
#include "ui/WindowManager.h"

#include <string>
#include <vector>

void Window_Cue::Reflect(engine::TypeBuilder<Window_Cue>& t) {
    t.Base<WindowBase>();
    t.Field("m_ShowClueParent", &Window_Cue::m_ShowClueParent);
}

Window_Cue* Window_Cue::OpenWindow() {
    return WindowManager::Instance()->OpenWindow<Window_Cue>(WindowName::Window_Cue);
}

void Window_Cue::ShowCue(const ClueInfo& info, int mission) {
    engine::RectTransform* holder = m_ShowClueParent.Get();
    if (!holder) {
        engine::Log::Error("Window_Cue: no holder for the close-up");
        return;
    }
    holder->gameObject().DestroyChildren(true);
    const std::string ref = AssetBundleManager::PrefabChapterName(mission) + ":" + info.CloseUp;
    engine::InstantiateOptions at;
    at.parent = &holder->gameObject();
    at.localPosition = engine::Vec3{0, 0, 0};
    at.localScale = engine::Vec3{1, 1, 1};
    // An empty name is caught before the lookup, as the reference would end at its colon. It leads
    // to the same error as a template that could not be made.
    engine::GameObject* closeUp = info.CloseUp.empty() ? nullptr : engine::AssetDatabase::Get().Instantiate(ref, at);
    if (!closeUp) {
        engine::Log::Error("Window_Cue: clue " + std::to_string(info.ID) + " has no close-up at " + ref);
        return;
    }
    // The close-up's own component is given its template name as the single argument; a template
    // without a PopBase is simply shown.
    if (auto* pop = closeUp->GetComponent<PopBase>()) {
        pop->Init(std::vector<std::string>{info.CloseUp});
    }
    closeUp->SetAsLastSibling();
}
