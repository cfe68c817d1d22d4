/*
 * Builds a panel of named buttons by instantiating a template and cloning its item object once per
 * button. ShowTindrelDebugPanel checks the template, attaches the component and records it in the
 * static self, which AddBtn uses to find its target. The caller then sets an init action, which
 * Start runs before scaling the layout to the screen.
 */
#include "sdk/TindrelDebugPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "sdk/SdkHostNames.h"

namespace {

// Gives null both when the path is missing and when the object there has no Button, so the caller
// needs one test.
engine::Button* ButtonAt(engine::GameObject* root, std::string_view path) {
    engine::GameObject* g = root->Find(path);
    return g ? g->GetComponent<engine::Button>() : nullptr;
}

} // namespace

TindrelDebugPanel* TindrelDebugPanel::ShowTindrelDebugPanel() {
    const std::string source(Z_SDK::kDebugPanelTemplate);
    engine::GameObject* root = engine::Resources::Instantiate(source);
    if (!root) {
        return nullptr;
    }
    engine::GameObject* group = root->Find(Z_SDK::kDebugPanelBtnGroup);
    engine::GameObject* item = root->Find(Z_SDK::kDebugPanelBtnItem);
    // The parts are checked before the component is added, so a panel that exists has had both its
    // grid and its item. On failure the instantiated root is destroyed, or it would stay in the
    // scene.
    if (!group || !group->GetComponent<engine::GridLayoutGroup>() || !item) {
        engine::Log::Error("TindrelDebugPanel: template " + source + " lacks " +
                           std::string(Z_SDK::kDebugPanelBtnGroup) + " (a grid) or " +
                           std::string(Z_SDK::kDebugPanelBtnItem) + "; no panel");
        engine::GameObject::Destroy(root);
        return nullptr;
    }
    auto* panel = root->AddComponent<TindrelDebugPanel>();
    // A later panel replaces this reference, so AddBtn calls, even from an older panel's init
    // action, go to the newest one.
    self = panel;
    panel->m_BtnItem = item;
    panel->m_BtnParent = group;
    if (engine::Button* close = ButtonAt(root, Z_SDK::kDebugPanelBtnClose)) {
        close->onClick.AddListener(engine::Delegate<>::Bind(panel, &TindrelDebugPanel::Btn_Close));
    } else {
        engine::Log::Warning("TindrelDebugPanel: no close button at " +
                             std::string(Z_SDK::kDebugPanelBtnClose));
    }
    return panel;
}

// Only stores the action. Start is what runs it, so it has to be set before then.
void TindrelDebugPanel::SetInitAction(Action action) {
    m_initAction = std::move(action);
}

bool TindrelDebugPanel::AddBtn(const std::string& btnName, Action clickAction) {
    TindrelDebugPanel* panel = self.Get();
    // The panel and its parts are tested on every call because AddBtn is static and can be called
    // with no panel open.
    if (!panel || !panel->m_BtnItem || !panel->m_BtnParent) {
        engine::Log::Warning("TindrelDebugPanel: no panel for the button '" + btnName + "'");
        return false;
    }
    // With two buttons present, an empty name gets the key "2", but the label set below remains
    // empty. A button already named "2" would make this call fail.
    const std::string key = btnName.empty() ? std::to_string(panel->btns.size()) : btnName;
    if (panel->btns.count(key)) {
        engine::Log::Warning("TindrelDebugPanel: a button named '" + key + "' exists already; not added");
        return false;
    }
    engine::InstantiateOptions opt;
    opt.parent = panel->m_BtnParent.Get();
    engine::GameObject* btn = engine::Templates::Clone(panel->m_BtnItem.Get(), opt);
    if (!btn) {
        return false;
    }
    btn->SetName(key);
    panel->btns[key] = btn;
    if (auto* text = btn->GetComponentInChildren<engine::Text>(true)) {
        text->SetText(btnName);
    }
    // A button with no action is still added and reported as true; it just has no listener from
    // here.
    if (clickAction) {
        if (auto* button = btn->GetComponent<engine::Button>()) {
            button->onClick.AddListener(std::function<void()>(std::move(clickAction)));
        }
    }
    btn->SetActive(true);
    return true;
}

void TindrelDebugPanel::Btn_Close() {
    engine::GameObject::Destroy(GetGameObject());
}

// Takes the height ratio only when the screen is strictly wider than high, so a square screen uses
// the width. A 2272 x 1280 screen gives 1280 / 640 = 2.
float TindrelDebugPanel::ScaleFactor(int screenWidth, int screenHeight) {
    if (screenWidth > screenHeight) {
        return static_cast<float>(screenHeight) / Z_SDK::kDesignHeight;
    }
    return static_cast<float>(screenWidth) / Z_SDK::kDesignWidth;
}

void TindrelDebugPanel::Start() {
    if (m_initAction) {
        m_initAction();
    }
    const float f = ScaleFactor(engine::Application::ScreenWidth(), engine::Application::ScreenHeight());
    if (engine::GameObject* group = m_BtnParent.Get()) {
        if (auto* grid = group->GetComponent<engine::GridLayoutGroup>()) {
            // Cell size and spacing take the same factor, which keeps the grid's proportions. The
            // factor multiplies the current values, so running this twice would scale twice.
            grid->SetCellSize(grid->CellSize() * f);
            grid->SetSpacing(grid->Spacing() * f);
        }
    }
    if (engine::GameObject* close = GetGameObject()->Find(Z_SDK::kDebugPanelBtnClose)) {
        close->transform().SetLocalScale(close->transform().LocalScale() * f);
    }
}

void TindrelDebugPanel::Reflect(engine::TypeBuilder<TindrelDebugPanel>& t) {
    t.Field("m_BtnParent", &TindrelDebugPanel::m_BtnParent);
    t.Field("m_BtnItem", &TindrelDebugPanel::m_BtnItem);
    t.Method("Btn_Close", &TindrelDebugPanel::Btn_Close);
}
