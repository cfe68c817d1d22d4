#pragma once
#include "engine/core/Engine.h"
#include "engine/core/Math.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class GameObject;
class Component;
class Image;
class RectTransform;
} // namespace engine

class MissionSceneBase;
class PanelBase;
class PopBase;

// What the panels and pop-ups need of the root canvas. The default slot serves the game's UIRoot; tests
// may install their own.
class IPanelRootCanvas {
public:
    virtual ~IPanelRootCanvas() = default;
    [[nodiscard]] virtual engine::RectTransform* PanelParent() = 0;
    [[nodiscard]] virtual engine::RectTransform* PopPanel() = 0;
    [[nodiscard]] virtual engine::RectTransform* PopScaleTrans() = 0;
    [[nodiscard]] virtual engine::Image* PopCloseMask() = 0;
    [[nodiscard]] virtual engine::RectTransform* PopFg() = 0;
    [[nodiscard]] virtual engine::GameObject* PopCloseBtn() = 0;
    [[nodiscard]] virtual engine::Vec2 FullScreenSize() = 0;
    [[nodiscard]] virtual float PainleAmplifyScale() = 0;
    // Fades the black layer in over `seconds`, then runs `whenBlack`; touches stay blocked meanwhile.
    virtual void ShowBlack(float seconds, std::function<void()> whenBlack) = 0;
    virtual void HideBlack(float seconds) = 0;
    // Whether the black layer takes touches (and so blocks all input).
    [[nodiscard]] virtual bool BlackTakesTouches() = 0;
    virtual void SetBlackTakesTouches(bool takes) = 0;
    virtual void ShowTop(const std::string& textId) = 0;
    // The language text of `textId` in the full-screen game text.
    virtual void ShowGameText(const std::string& textId) = 0;
};

// The effect channel of the sound manager.
class IPanelSound {
public:
    virtual ~IPanelSound() = default;
    virtual void PlayEffect(const std::string& name) = 0;
    virtual void StopEffect() = 0;
    [[nodiscard]] virtual bool IsEffectPlaying() = 0;
};

// Dialogues. Returns whether a dialogue started; `onEnd` runs when it ends (never when refused).
class IPanelChat {
public:
    virtual ~IPanelChat() = default;
    virtual bool StartChat(const std::string& paragraphId, bool isSave, std::function<void()> onEnd) = 0;
};

// The bag window and the bag-pop manager.
class IPanelBag {
public:
    virtual ~IPanelBag() = default;
    virtual bool DeleteItem(const std::string& itemName) = 0;
    virtual void CloseBagPop(const std::string& itemName) = 0;
    virtual void OpenBagPopOf(PopBase& pop) = 0;
    virtual void CloseNewestBagPop() = 0;
    virtual void CloseAllBagPops() = 0;
};

// The mission in play: its panel table and chapter.
class IPanelMission {
public:
    virtual ~IPanelMission() = default;
    [[nodiscard]] virtual bool HasMission() = 0;
    [[nodiscard]] virtual PanelBase* FindPanel(const std::string& name) = 0;
    [[nodiscard]] virtual int ChapterNumber() = 0;
    [[nodiscard]] virtual bool IsPhase1Panel(const std::string& panelName) = 0;
};

// The mission manager's switching of whole mission scenes, one on show at a time.
class IPanelMissionScenes {
public:
    virtual ~IPanelMissionScenes() = default;
    // Behind a black fade when the scene asks for one, else as OpenMissionSceneNoAnim.
    virtual void OpenMissionScene(MissionSceneBase& scene, std::function<void()> action) = 0;
    virtual void OpenMissionSceneNoAnim(MissionSceneBase& scene, std::function<void()> action) = 0;
    // The scene of that name in the open chapter, opened; null (logged) when there is none.
    virtual MissionSceneBase* OpenMissionSceneByName(const std::string& name, bool isAnim) = 0;
};

// The configured operations of a bag pop's object.
class IPanelOperations {
public:
    virtual ~IPanelOperations() = default;
    virtual void InitOperation(engine::Component& operation) = 0;
    // The operation's value is 1 (done).
    [[nodiscard]] virtual bool IsOperationDone(engine::Component& operation) = 0;
    // Completes the operation as if clicked, saving it.
    virtual void CompleteOperationSaved(engine::Component& operation) = 0;
};

// The in-scene controls window and the upside-down control of a panel.
class IPanelHud {
public:
    virtual ~IPanelHud() = default;
    [[nodiscard]] virtual bool Exists() = 0;
    [[nodiscard]] virtual bool WasEverOpened() = 0;
    virtual void OpenWindow() = 0;
    virtual void PlayTipsAnimation() = 0;
    virtual void ResetHandstand(engine::GameObject& overturn, bool isHide) = 0;
};

// The neighbours of this area, one set per engine run. Each slot holds a null stand-in until its owner
// installs the real one; tests install their fixtures.
class PanelServices final : public engine::EngineService {
public:
    PanelServices();
    [[nodiscard]] static PanelServices& Get();

    std::unique_ptr<IPanelRootCanvas> root;
    std::unique_ptr<IPanelSound> sound;
    std::unique_ptr<IPanelChat> chat;
    std::unique_ptr<IPanelBag> bag;
    std::unique_ptr<IPanelMission> mission;
    std::unique_ptr<IPanelMissionScenes> scenes;
    std::unique_ptr<IPanelHud> hud;
    std::unique_ptr<IPanelOperations> operations;
};
