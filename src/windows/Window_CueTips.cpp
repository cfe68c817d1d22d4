/*
 * Turns a clue or a transformation into one title and one picture. The two update methods only
 * fetch the title's wording from their manager; both then go through ShowTip, which fills the
 * controls and also clears them.
 */
#include "windows/Window_CueTips.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/AssetBundleManager.h"
#include "story/ClueManager.h"
#include "story/TransformationManager.h"
#include "ui/WindowManager.h"

void Window_CueTips::Reflect(engine::TypeBuilder<Window_CueTips>& t) {
    t.Base<WindowBase>();
    t.Field("m_TipsText", &Window_CueTips::m_TipsText);
    t.Field("m_TipsImage", &Window_CueTips::m_TipsImage);
}

Window_CueTips* Window_CueTips::OpenWindow() {
    return WindowManager::Instance()->OpenWindow<Window_CueTips>(WindowName::Window_CueTips);
}

void Window_CueTips::Init(WindowName Name) {
    WindowBase::Init(Name);
    // Nothing of the template's own shows before the first tip.
    ShowTip("", "", -1);
}

// Without a manager the title is blank, but the picture is still looked up.
void Window_CueTips::UpdateClue(const ClueInfo& info, int mission) {
    const ClueManager* clues = ClueManager::Instance();
    ShowTip(clues ? clues->GetClueWord(info.TipsTitleName) : std::string(), info.TipsImageName, mission);
}

void Window_CueTips::UpdateTransformation(const TransformationInfo& info, int mission) {
    const TransformationManager* changes = TransformationManager::Instance();
    ShowTip(changes ? changes->GetTransformationWord(info.TipsTitleName) : std::string(), info.TipsImageName,
            mission);
}

// A negative mission or an empty picture name means that no picture is wanted, so nothing is
// loaded and no error is logged. Init relies on this with -1 to blank the window.
void Window_CueTips::ShowTip(const std::string& title, const std::string& imageName, int mission) {
    if (engine::Text* text = m_TipsText.Get()) {
        text->SetText(title);
    }
    engine::Image* picture = m_TipsImage.Get();
    if (!picture) {
        return;
    }
    std::shared_ptr<engine::Sprite> sprite;
    if (mission >= 0 && !imageName.empty()) {
        AssetBundleManager* bundles = AssetBundleManager::Instance();
        sprite = bundles ? bundles->LoadAsset<engine::Sprite>(AssetBundleManager::TexturesChapterName(mission), imageName)
                         : nullptr;
        // A missing bundle manager and a missing picture both end here as a null sprite and are
        // logged alike.
        if (!sprite) {
            engine::Log::Error("Window_CueTips: no picture \"" + imageName + "\" in " +
                               AssetBundleManager::TexturesChapterName(mission));
        }
    }
    // A missing picture leaves the frame empty rather than a blank box.
    picture->SetSprite(sprite);
    picture->gameObject().SetActive(sprite != nullptr);
}
