/*
 * Keeps the planner's scene references, picks, day totals and running tweens in one window class.
 * Reflect registers the scene references, sprite lists and button handlers by name, while the
 * private part carries the state of the day in progress. Other code can read that state through
 * the small const accessors but changes it through the handlers.
 */
#pragma once
#include "engine/assets/Asset.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "story/ScheduleItem.h"
#include "ui/WindowBase.h"

#include <array>
#include <vector>

namespace engine {
class Animator;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Sprite;
class Text;
template <typename T>
class TypeBuilder;
} // namespace engine
class PlayFrameBySprites;

// The day planner: a zig-zag path of usable activities, a board with a forenoon and an afternoon slot,
// and the animated day that rolls and reveals the attribute points of each half.
class Window_Schedule : public WindowBase {
public:
    using Sprites = ScheduleItem::Sprites;
    static void Reflect(engine::TypeBuilder<Window_Schedule>& t);

    using WindowBase::Init;
    void Init(WindowName Name) override;
    void Open() override;
    // Leaves through the day's end, or refuses during the first tutorial day.
    void Close() override;

    // Takes a schedule id, from 2 up, not a position in Rows().
    void Btn_TouchTriggerClick(int index);
    // Takes a slot: 0 for the forenoon, 1 for the afternoon.
    void OnClickChoose(int index);
    void BtnReset();
    void BtnArrange();
    void CloseSchedule();
    void ContinueGame();
    void BtnExitArrange(bool isTouch);
    void ForenoonBeginSound();
    void AfternoonBeginSound();
    // Takes a phase from 0 to 3; other values show the day's totals.
    void UpdateDayChange(int type);

    // The path's rows, in position order (positions 2 and up).
    [[nodiscard]] const std::vector<engine::Ref<engine::RectTransform>>& Rows() const { return m_ScheduleList; }
    [[nodiscard]] int ForenoonIndex() const { return m_ForenoonIndex; }
    [[nodiscard]] int AfternoonIndex() const { return m_AfternoonIndex; }
    // Totals by attribute: communication, observe, memory, inference.
    [[nodiscard]] const std::array<int, 4>& DayPoints() const { return m_ScheduleVaule; }
    [[nodiscard]] bool IsMoving() const { return m_IsMove; }

    engine::Ref<engine::GameObject> m_ScheduleItem;
    engine::Ref<engine::RectTransform> m_LayoutTans;
    std::vector<engine::Ref<ScheduleItem>> m_HighlightUpDown;
    std::vector<engine::Ref<engine::RectTransform>> m_UpDownTrans;
    std::vector<engine::Ref<engine::Image>> m_ChooseLight;
    engine::Ref<engine::Image> m_ScheduleImage;
    engine::Ref<engine::Image> m_ScheduleTitleImage;
    Sprites m_ScheduleSprite;
    // Slot chosen by hand, or -1 when m_AutoChoose decides.
    int m_ChooseIndex = -1;
    // Slot for the next automatic pick; goes from 0 to 1 after the first and back on reset.
    int m_AutoChoose = 0;
    // The first entry is the colour the board returns to when a choice is cancelled.
    std::vector<engine::Color> m_color;
    engine::Ref<engine::ScrollRect> m_ScrollRect;
    engine::Ref<engine::RectTransform> m_ArrangeTrans;
    std::vector<engine::Ref<engine::RectTransform>> m_MoveTrans;
    engine::Ref<engine::Animator> m_Animator;
    std::vector<engine::Ref<engine::GameObject>> m_ScheduleObject;
    Sprites m_PropertySprite;
    Sprites m_ValueSprite;
    Sprites m_BgSprite;
    engine::Ref<engine::Text> m_TitleText;
    engine::Ref<engine::Image> m_BgImage;
    engine::Ref<engine::Text> m_SubtitleText;
    // Two frames per schedule id, at 2 * id and 2 * id + 1.
    Sprites m_PlayerSprite;
    engine::Ref<PlayFrameBySprites> m_Player;
    // Seconds a board half takes to slide in or out.
    float m_MoveTimes = 0.5f;

protected:
    void Update() override;

private:
    void UpdateInit();
    void CancelChoose();
    void UpdateDay(int type);
    void ShowScheduleObject(int index);
    void UpdateScheduleInfo(const ScheduleInfo* info, bool isAdd);
    void Settle();
    void ShowBadge(size_t badge, int icon, int value);
    void SlideHalves(bool in, std::function<void()> done);
    void SetAnimatorSpeed(float speed);
    [[nodiscard]] ScheduleInfo* HalfDayInfo(int type);
    [[nodiscard]] static bool InTutorial();

    std::vector<engine::Ref<engine::RectTransform>> m_ScheduleList;
    std::array<int, 4> m_ScheduleVaule{};
    // Digits shown while a half rolls, one per badge; only the first four badges spin.
    std::array<int, 4> m_IsRandomVaule{};
    // Schedule ids of the picks; -1 means empty and is played as the idle entry.
    int m_ForenoonIndex = -1;
    int m_AfternoonIndex = -1;
    int m_DayType = 0;
    // Set while a row's copy is in flight, to refuse further taps.
    bool m_IsMove = false;
    bool m_IsRandomNumber = false;
    // Seconds until the next digit change.
    float m_WaitTime = 0.1f;
    // Kept so the endless light pulses can be killed; one per slot.
    std::array<engine::Tween, 2> m_lightTween;
    engine::Tween m_boardTween;
};
