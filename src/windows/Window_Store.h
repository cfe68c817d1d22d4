#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "ui/WindowBase.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
class GameObject;
class ScrollRect;
class Text;
template <typename T>
class TypeBuilder;
} // namespace engine

// The gold store: the gold total and two ways to free gold, a rewarded video and rating the game. The
// offers run in the confirm dialog.
class Window_Store : public WindowBase {
public:
    static void Reflect(engine::TypeBuilder<Window_Store>& t);

    // Opens the store (made on first use); null with an error line when its template is missing.
    static Window_Store* OpenWindow();
    // The store when it was ever opened, else null (silently).
    [[nodiscard]] static Window_Store* GetWindow();

    void Open() override;
    void Close() override;

    void RefreshTotalGold();
    void Btn_FreeGold();
    void Btn_Appraise();
    // Developer button.
    void addGold();
    // The end of each light animation: the next one is picked at random.
    void LightActionEnd();
    void HideFreeGold() {}
    void HideAppraise() {}
    void OnClickGif() {}
    void Btn_DeleteInfos() {}

    engine::Ref<engine::Text> m_TitleText;
    engine::Ref<engine::Text> m_GoldCount;
    engine::Ref<engine::Text> m_BtnFreeGoldText;
    // The language the labels were last set for; 0 before the first opening.
    int m_NowLanguage = 0;
    engine::Vec2 initPos{0, 0};
    engine::Ref<engine::Text> m_freeText;
    engine::Ref<engine::GameObject> m_freeObject;
    engine::Ref<engine::Text> m_showTipText;
    engine::Ref<engine::Animator> m_LightAni;
    std::vector<std::string> m_LigAnimName;
    engine::Ref<engine::ScrollRect> m_ScrollRect;

private:
    bool m_ServerTimeAsked = false;
};
