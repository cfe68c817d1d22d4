#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "ui/WindowBase.h"

#include <vector>

namespace engine {
class Image;
class Text;
template <typename T>
class TypeBuilder;
} // namespace engine

// A month page of story days: today, the last day of the chapter in play and the patient's end day.
class Window_Calendar : public WindowBase {
public:
    static void Reflect(engine::TypeBuilder<Window_Calendar>& t);

    using WindowBase::Init;
    void Init(WindowName Name) override;
    void Open() override;
    void Close() override;

    void Btn_TouchTriggerClick(int index);

    std::vector<engine::Ref<engine::Image>> m_DateImage; // cell i is day i, shown i + 1
    std::vector<engine::Color> m_Color;                  // [0] any day, [1] today
    std::vector<engine::Color> m_NumberColor;            // [0] normal, [1] first two of each week, [2] today
    engine::Ref<engine::Text> m_YearText;
    engine::Ref<engine::Image> m_EndImage;

private:
    void UpdateDate();
};

// The page turn shown while the black layer lifts after a sleep: the old day and the new one. Its
// template's page-turn animation closes it at its end.
class Window_CalendarAnim : public WindowBase {
public:
    static void Reflect(engine::TypeBuilder<Window_CalendarAnim>& t);

    static Window_CalendarAnim* OpenWindow();
    static Window_CalendarAnim* GetWindow();
    static void CloseWindow();

    void SetText(int number);

    engine::Ref<engine::Text> m_CurrText;
    engine::Ref<engine::Text> m_NextText;
};
