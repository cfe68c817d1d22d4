#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>
#include <map>
#include <string>

namespace engine {
template <typename T>
class TypeBuilder;
}

// A developer panel of buttons, from the built-in template "TindrelDebugPanel": a grid of named buttons
// over the screen and a close button. The template is laid out for a 1136 x 640 screen; on first
// activation the grid cells, their spacing and the close button grow or shrink with the real screen.
//
//   auto* panel = TindrelDebugPanel::ShowTindrelDebugPanel();
//   panel->SetInitAction([] { TindrelDebugPanel::AddBtn("Reward", [] { Z_SDK::Test::Btn_ShowRewardAd(); });
//   });
class TindrelDebugPanel : public engine::Component {
public:
    using Action = std::function<void()>;

    // The panel shown last.
    static inline engine::Ref<TindrelDebugPanel> self;

    engine::Ref<engine::GameObject> m_BtnParent;
    engine::Ref<engine::GameObject> m_BtnItem;
    Action m_initAction;
    // Buttons by name.
    std::map<std::string, engine::Ref<engine::GameObject>> btns;

    // Null (and a log line) when the template is missing or lacks its parts.
    static TindrelDebugPanel* ShowTindrelDebugPanel();
    // Run when the panel is first activated, in the frame after ShowTindrelDebugPanel; it adds the
    // buttons.
    void SetInitAction(Action action);
    // Adds a button to the panel shown last. An empty name is keyed by the number of buttons so far.
    // Names are unique: a taken name (or no panel) logs and adds nothing, and gives false.
    static bool AddBtn(const std::string& btnName, Action clickAction);
    void Btn_Close();

    // Screen size to design size: screen height / 640 on a landscape screen, else width / 1136.
    [[nodiscard]] static float ScaleFactor(int screenWidth, int screenHeight);

    static void Reflect(engine::TypeBuilder<TindrelDebugPanel>& t);

protected:
    void Start() override;
};
