/*
 * Gives panel code a set of services it can call without first asking whether the real ones are
 * there. The canvas, sound and dialogue adapters forward to shared objects they look up on each
 * call. The others act as if their system were absent: they do nothing or log a warning, and
 * return fixed answers. The constructor fills the slots with these defaults, and Get fetches the
 * instance from the current engine.
 */
#include "ui/PanelServices.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "shell/LanguageManager.h"
#include "shell/SoundManager.h"
#include "ui/UIRoot.h"
#include "ui/UiServices.h"

namespace {

// The game's root canvas once it is built; before that, no parents, fades that finish at once and tips
// that are only logged.
class UIRootCanvas final : public IPanelRootCanvas {
public:
    // The canvas is looked up on every call, so forwarding starts once it exists and stops when it
    // is gone. The result can be null for two reasons: no canvas, or a canvas whose own reference
    // is empty.
    engine::RectTransform* PanelParent() override { return Root() ? Root()->m_PanelParent.Get() : nullptr; }
    engine::RectTransform* PopPanel() override { return Root() ? Root()->m_PopPanel.Get() : nullptr; }
    engine::RectTransform* PopScaleTrans() override {
        return Root() ? Root()->m_PopScaleTrans.Get() : nullptr;
    }
    engine::Image* PopCloseMask() override { return Root() ? Root()->m_PopCloseMask.Get() : nullptr; }
    engine::RectTransform* PopFg() override {
        engine::Image* fg = Root() ? Root()->m_PopFg.Get() : nullptr;
        // The canvas holds an image here while callers want its rectangle, so both the canvas and
        // the image are checked before the step across.
        return fg ? fg->rectTransform() : nullptr;
    }
    engine::GameObject* PopCloseBtn() override {
        engine::Image* button = Root() ? Root()->m_PopCloseButton.Get() : nullptr;
        return button ? button->GetGameObject() : nullptr;
    }
    engine::Vec2 FullScreenSize() override {
        // Falls back to 1136 by 640 rather than zero, so a ratio worked out from the size stays
        // usable.
        return Root() ? Root()->m_FullScreenSize : engine::Vec2{1136, 640};
    }
    float PainleAmplifyScale() override { return Root() ? Root()->m_PainleAmplifyScale : 1.5f; }
    void ShowBlack(float seconds, std::function<void()> whenBlack) override {
        if (Root()) {
            Root()->ShowBlack(seconds, std::move(whenBlack));
        } else if (whenBlack) {
            // Callers put their real work in this callback; if it were dropped without a canvas,
            // whatever waits for the black would never happen.
            whenBlack();
        }
    }
    void HideBlack(float seconds) override {
        if (Root()) {
            Root()->HideBlack(seconds, nullptr);
        }
    }
    // A missing black layer reads as not taking touches. Setting the flag then has no effect, so
    // setting true and reading back gives false.
    bool BlackTakesTouches() override {
        engine::Image* black = Root() ? Root()->m_LoadingBg.Get() : nullptr;
        return black && black->RaycastTarget();
    }
    void SetBlackTakesTouches(bool takes) override {
        if (engine::Image* black = Root() ? Root()->m_LoadingBg.Get() : nullptr) {
            black->SetRaycastTarget(takes);
        }
    }
    void ShowTop(const std::string& textId) override {
        if (Root()) {
            Root()->ShowTop(textId);
        } else {
            engine::Log::Info("top tip without a root canvas: " + textId);
        }
    }
    void ShowGameText(const std::string& textId) override {
        if (Root()) {
            // The id is turned into text here because the canvas method is given the finished
            // text, while ShowTop passes the id itself on. Without a canvas the raw id is logged.
            Root()->ShowGameText(LanguageManager::GetText(textId));
        } else {
            engine::Log::Info("game text without a root canvas: " + textId);
        }
    }

private:
    static UIRoot* Root() { return UIRoot::Instance.Get(); }
};

// The sound manager directly; the dialogue window through the slots its owner fills in UiServices.
class SharedSound final : public IPanelSound {
public:
    void PlayEffect(const std::string& name) override {
        // Without a sound manager the call is silently skipped.
        if (SoundManager* sound = SoundManager::Instance()) {
            sound->PlayEffect(name);
        }
    }
    void StopEffect() override {
        if (SoundManager* sound = SoundManager::Instance()) {
            sound->StopEffect();
        }
    }
    bool IsEffectPlaying() override { return false; }
};

class SharedChat final : public IPanelChat {
public:
    bool StartChat(const std::string& paragraphId, bool isSave, std::function<void()> onEnd) override {
        // The callback decides which slot is used, since only StartChat1 takes one. In both cases
        // true means that the call returned a non-null dialogue; a caller that gets false should
        // not count on onEnd.
        if (onEnd) {
            return UiServices::Get().StartChat1(paragraphId, std::move(onEnd), isSave, false) != nullptr;
        }
        return UiServices::Get().StartChat(paragraphId, isSave, false) != nullptr;
    }
};

class NullBag final : public IPanelBag {
public:
    // False tells the caller that no item was removed.
    bool DeleteItem(const std::string&) override { return false; }
    void CloseBagPop(const std::string&) override {}
    // Opening is the one request here that leaves a warning, since the caller expected something
    // to appear; the close calls have nothing to close.
    void OpenBagPopOf(PopBase&) override { engine::Log::Warning("no bag-pop manager to open a bag pop"); }
    void CloseNewestBagPop() override {}
    void CloseAllBagPops() override {}
};

class NullMission final : public IPanelMission {
public:
    // The answers fit together: no mission, no panel under any name, chapter 0. IsPhase1Panel
    // alone says true, and does so for every name.
    bool HasMission() override { return false; }
    PanelBase* FindPanel(const std::string&) override { return nullptr; }
    int ChapterNumber() override { return 0; }
    bool IsPhase1Panel(const std::string&) override { return true; }
};

class NullMissionScenes final : public IPanelMissionScenes {
public:
    // The callback is neither kept nor run, so work placed in it does not happen.
    void OpenMissionScene(MissionSceneBase&, std::function<void()>) override { Missing(); }
    void OpenMissionSceneNoAnim(MissionSceneBase&, std::function<void()>) override { Missing(); }
    MissionSceneBase* OpenMissionSceneByName(const std::string& name, bool) override {
        engine::Log::Warning("no mission manager to open the mission scene " + name);
        // Null is how the caller learns that no scene was opened.
        return nullptr;
    }

private:
    static void Missing() { engine::Log::Warning("no mission manager to open a mission scene"); }
};

class NullHud final : public IPanelHud {
public:
    // Callers that ask this first skip the rest; the other methods do nothing if called anyway.
    bool Exists() override { return false; }
    bool WasEverOpened() override { return false; }
    void OpenWindow() override {}
    void PlayTipsAnimation() override {}
    void ResetHandstand(engine::GameObject&, bool) override {}
};

class NullOperations final : public IPanelOperations {
public:
    void InitOperation(engine::Component&) override {}
    // Stays false even after CompleteOperationSaved, because nothing is recorded.
    bool IsOperationDone(engine::Component&) override { return false; }
    void CompleteOperationSaved(engine::Component&) override {}
};

} // namespace

// Each default is handed to its slot as a unique_ptr, so the slot owns it and putting another in
// its place frees it.
PanelServices::PanelServices()
    : root(std::make_unique<UIRootCanvas>()), sound(std::make_unique<SharedSound>()),
      chat(std::make_unique<SharedChat>()), bag(std::make_unique<NullBag>()),
      mission(std::make_unique<NullMission>()), scenes(std::make_unique<NullMissionScenes>()),
      hud(std::make_unique<NullHud>()), operations(std::make_unique<NullOperations>()) {}

PanelServices& PanelServices::Get() {
    // Needs a current engine, as the instance is looked up there on each call and not kept in a
    // static here.
    return engine::Engine::Current().Service<PanelServices>();
}
