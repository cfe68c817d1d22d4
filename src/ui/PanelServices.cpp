#include "ui/PanelServices.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

class NullRoot final : public IPanelRootCanvas {
public:
    engine::RectTransform* PanelParent() override { return nullptr; }
    engine::RectTransform* PopPanel() override { return nullptr; }
    engine::RectTransform* PopScaleTrans() override { return nullptr; }
    engine::Image* PopCloseMask() override { return nullptr; }
    engine::RectTransform* PopFg() override { return nullptr; }
    engine::GameObject* PopCloseBtn() override { return nullptr; }
    engine::Vec2 FullScreenSize() override { return {1136, 640}; }
    float PainleAmplifyScale() override { return 1.5f; }
    void ShowBlack(float, std::function<void()> whenBlack) override {
        if (whenBlack) {
            whenBlack();
        }
    }
    void HideBlack(float) override {}
    void ShowTop(const std::string& textId) override {
        engine::Log::Info("top tip without a root canvas: " + textId);
    }
    void ShowGameText(const std::string& textId) override {
        engine::Log::Info("game text without a root canvas: " + textId);
    }
};

class NullSound final : public IPanelSound {
public:
    void PlayEffect(const std::string&) override {}
    void StopEffect() override {}
    bool IsEffectPlaying() override { return false; }
};

class NullChat final : public IPanelChat {
public:
    bool StartChat(const std::string& paragraphId, bool, std::function<void()>) override {
        engine::Log::Warning("no dialogue window for the paragraph " + paragraphId);
        return false;
    }
};

class NullBag final : public IPanelBag {
public:
    bool DeleteItem(const std::string&) override { return false; }
    void CloseBagPop(const std::string&) override {}
    void OpenBagPopOf(PopBase&) override { engine::Log::Warning("no bag-pop manager to open a bag pop"); }
    void CloseNewestBagPop() override {}
    void CloseAllBagPops() override {}
};

class NullMission final : public IPanelMission {
public:
    bool HasMission() override { return false; }
    PanelBase* FindPanel(const std::string&) override { return nullptr; }
    int ChapterNumber() override { return 0; }
    bool IsPhase1Panel(const std::string&) override { return true; }
};

class NullHud final : public IPanelHud {
public:
    bool Exists() override { return false; }
    bool WasEverOpened() override { return false; }
    void OpenWindow() override {}
    void PlayTipsAnimation() override {}
    void ResetHandstand(engine::GameObject&, bool) override {}
};

class NullOperations final : public IPanelOperations {
public:
    void InitOperation(engine::Component&) override {}
    bool IsOperationDone(engine::Component&) override { return false; }
    void CompleteOperationSaved(engine::Component&) override {}
};

} // namespace

PanelServices::PanelServices()
    : root(std::make_unique<NullRoot>()), sound(std::make_unique<NullSound>()),
      chat(std::make_unique<NullChat>()), bag(std::make_unique<NullBag>()),
      mission(std::make_unique<NullMission>()), hud(std::make_unique<NullHud>()),
      operations(std::make_unique<NullOperations>()) {}

PanelServices& PanelServices::Get() {
    return engine::Engine::Current().Service<PanelServices>();
}
