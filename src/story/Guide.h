#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/EventHandlers.h"
#include "engine/input/ExecuteEvents.h"
#include "engine/input/PointerEventData.h"
#include "engine/tween/Tween.h"
#include "ui/GameBase.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Image;
class Material;
class RectTransform;
class Text;
template <typename T>
class TypeBuilder;
} // namespace engine

// The tutorial overlay on the root canvas: darkens the screen but for a spotlight on the next thing to
// press, with a bobbing finger and a title line. Only a click inside the spotlight counts: it saves the
// step's key in the game save and goes on to the object under the spotlight marked for the step.
//
//     Guide::Instance->InitClick("0_001", hintButton, 40, "PickupHint", next, "NoviceGuide", false);
class Guide : public GameBase, public engine::IPointerClickHandler {
public:
    static void Reflect(engine::TypeBuilder<Guide>& t);

    static inline engine::Ref<Guide> Instance;

    // Start-up: takes the overlay's own material, fits the overlay to the full screen and hides it.
    void Init() override;

    // A step on a target object; nothing when the part flag `isGuideName` is already saved.
    void InitClick(const std::string& title, const engine::RectTransform* tra, float Radius,
                   const std::string& guideName, Action FinishCallBack, const std::string& isGuideName,
                   bool IsReverse);
    // A step at a point in overlay coordinates.
    void InitClick(const std::string& title, engine::Vec2 Pos, float Radius, const std::string& guideName,
                   Action FinishCallBack, bool IsReverse);

    // The centre of the target's rect in overlay coordinates.
    [[nodiscard]] engine::Vec2 UIPointConvert(const engine::RectTransform* target) const;
    // The screen point lies within the click radius of the spotlight centre.
    [[nodiscard]] bool ChargeEventIn(engine::Vec2 Pos) const;

    void OnPointerClick(engine::PointerEventData& e) override;
    // The first object under the pointer (the overlay aside) marked for the current step gets the
    // click of kind H, after the step completes. False when there is no such object.
    template <typename H>
    bool PassClickEvent(engine::PointerEventData& e, void (H::*handler)(engine::PointerEventData&));

    void Complete();
    // Asks whether to leave the tutorial part.
    void BreakGuid();
    // Leaves the tutorial part: saves its flag, hides the overlay and the break button.
    void BreakAppare();

    [[nodiscard]] const std::string& GuideName() const { return m_GuideName; }
    [[nodiscard]] engine::Vec2 TargetPos() const { return m_TargetPos; }
    [[nodiscard]] float TargetRadius() const { return m_TargetRadius; }

    engine::Ref<engine::RectTransform> m_FingerTrans;
    engine::Ref<engine::RectTransform> mPos;
    engine::Ref<engine::Image> m_FingerImage;
    engine::Ref<engine::RectTransform> m_Trans;
    std::shared_ptr<engine::Material> m_Material;
    engine::Ref<engine::Text> m_text;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The target of the current step under the pointer, or null.
    [[nodiscard]] engine::GameObject* FindTarget(engine::Vec2 screen) const;
    void StopAnimations();

    float m_TargetRadius = 100;
    engine::Vec2 m_TargetPos{65, 0};
    std::string m_OperationName;
    Action m_FinishCallBack;
    engine::Tween m_Tweener;
    std::string m_GuideName;
};

template <typename H>
bool Guide::PassClickEvent(engine::PointerEventData& e, void (H::*handler)(engine::PointerEventData&)) {
    engine::Ref<engine::GameObject> target = FindTarget(e.position);
    if (!target) {
        return false;
    }
    Complete();
    if (target) {
        engine::ExecuteEvents::Execute<H>(target.Get(), [&](H& h) { (h.*handler)(e); });
    }
    return true;
}
