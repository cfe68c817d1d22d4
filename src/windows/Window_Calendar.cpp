/*
 * Draws a month page of story days, answers taps on its cells, and fills the small page-turn
 * window with two consecutive day numbers. The month page is repainted from GameDataManager at
 * each opening, before the base window opens. Cell indexes and the current day count from zero,
 * while shown numbers and EndDay count from one, hence the +1 and -1 throughout. A tap reads the
 * game data again and either starts a chat or shows a text at the top.
 */
#include "windows/Window_Calendar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/core/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/Config_RoleData.h"
#include "shell/GameDataManager.h"
#include "shell/LanguageManager.h"
#include "ui/GameServices.h"
#include "ui/UIRoot.h"
#include "ui/WindowManager.h"

#include <string>

namespace {

// The search resumes behind the inserted text, so a `to` that contains `from` cannot loop. `from`
// must not be empty: an empty string matches at every position and the loop would not end.
std::string Replace(std::string s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) {
        s.replace(at, from.size(), to);
    }
    return s;
}

// The local calendar year, padded to three digits: 7 becomes "007", while a four-digit year stays
// as it is.
std::string ThisYear() {
    std::string year = std::to_string(engine::WallClock::ToLocal(engine::WallClock::NowUtcMs()).year);
    return year.size() < 3 ? std::string(3 - year.size(), '0') + year : year;
}

// The lookup goes by LastMaxMission, not by the LastMission that marks the chapter's last day in
// UpdateDate. Callers must expect null, for one when there is no role table.
const Config_RoleData::RoleInfo* PatientInPlay() {
    const Config_RoleData* roles = GameDataManager::ConfigRoleData();
    return roles ? roles->GetRoleByChapter(GameDataManager::LastMaxMission()) : nullptr;
}

// A colour list shorter than the index asked for gives white instead of a read past its end.
engine::Color ColorAt(const std::vector<engine::Color>& colors, size_t i) {
    return i < colors.size() ? colors[i] : engine::Color::White();
}

} // namespace

void Window_Calendar::Reflect(engine::TypeBuilder<Window_Calendar>& t) {
    t.Base<WindowBase>();
    t.Field("m_DateImage", &Window_Calendar::m_DateImage);
    t.Field("m_Color", &Window_Calendar::m_Color);
    t.Field("m_NumberColor", &Window_Calendar::m_NumberColor);
    t.Field("m_YearText", &Window_Calendar::m_YearText);
    t.Field("m_EndImage", &Window_Calendar::m_EndImage);
    t.Method("Btn_TouchTriggerClick", &Window_Calendar::Btn_TouchTriggerClick);
}

void Window_Calendar::Init(WindowName Name) {
    WindowBase::Init(Name);
    // Until a patient's end day is placed the marker would point at an arbitrary cell.
    if (m_EndImage) {
        m_EndImage->GetGameObject()->SetActive(false);
    }
    for (size_t i = 0; i < m_DateImage.size(); ++i) {
        engine::Image* cell = m_DateImage[i].Get();
        if (auto* button = cell ? cell->GetGameObject()->GetComponent<engine::Button>() : nullptr) {
            // The index is captured by value because the listener runs long after the loop. Cell
            // 4, which shows 5, reports 4.
            const int index = static_cast<int>(i);
            button->onClick.AddListener([this, index] { Btn_TouchTriggerClick(index); });
        }
    }
}

void Window_Calendar::Open() {
    UpdateDate();
    WindowBase::Open();
    if (engine::Text* year = m_YearText.Get()) {
        // Only the [num] placeholder is filled; a text without it is shown unchanged.
        year->SetText(Replace(LanguageManager::GetText("C_001"), "[num]", ThisYear()));
    }
}

void Window_Calendar::Close() { WindowBase::Close(); }

void Window_Calendar::UpdateDate() {
    const int lastMission = GameDataManager::LastMission();
    const int today = GameDataManager::GetCurrentDay();
    engine::Log::Info("calendar: chapter " + std::to_string(lastMission) + ", day " + std::to_string(today));
    if (const auto* role = PatientInPlay()) {
        // The marker moves only onto a cell the page has.
        const int end = role->EndDay - 1;
        // The range is tested before the cast to size_t: EndDay 9 picks cell 8, while EndDay 0
        // gives -1, which the cast would turn into a huge index.
        engine::Image* cell = end >= 0 && end < static_cast<int>(m_DateImage.size())
                                  ? m_DateImage[static_cast<size_t>(end)].Get()
                                  : nullptr;
        if (cell && m_EndImage) {
            m_EndImage->rectTransform()->SetAnchoredPosition(cell->rectTransform()->AnchoredPosition());
            m_EndImage->GetGameObject()->SetActive(true);
        } else if (m_EndImage) {
            engine::Log::Warning("calendar: no cell for the end day " + std::to_string(role->EndDay) +
                                 ", the end marker stays");
        }
    }
    for (size_t i = 0; i < m_DateImage.size(); ++i) {
        engine::Image* cell = m_DateImage[i].Get();
        if (!cell) {
            continue;
        }
        const int day = static_cast<int>(i);
        engine::GameObject* child = cell->GetGameObject()->Find("Text");
        engine::Text* number = child ? child->GetComponent<engine::Text>() : nullptr;
        if (number) {
            number->SetText(std::to_string(day + 1));
            // The first two columns of each row of seven get their own colour: indexes 0, 1, 7 and
            // 8, shown as 1, 2, 8 and 9.
            number->SetColor(ColorAt(m_NumberColor, day % 7 < 2 ? 1 : 0));
            // A chapter spans three days, so chapter 2 marks the cell that shows 6 as its last
            // day.
            const bool lastDay = 3 * lastMission == day + 1;
            number->SetFontStyle(lastDay ? engine::FontStyle::BoldAndItalic : engine::FontStyle::Italic);
            if (auto* outline = child->GetComponent<engine::Outline>()) {
                outline->SetEnabled(lastDay);
            }
        }
        if (day == today) {
            if (number) {
                // Set after the column colour, so today's colour wins.
                number->SetColor(ColorAt(m_NumberColor, 2));
            }
            cell->SetColor(ColorAt(m_Color, 1));
        } else {
            // Also resets the cell that was today at an earlier opening.
            cell->SetColor(ColorAt(m_Color, 0));
        }
    }
}

void Window_Calendar::Btn_TouchTriggerClick(int index) {
    const auto* role = PatientInPlay();
    if (!role) {
        return;
    }
    const int today = GameDataManager::GetCurrentDay();
    UIRoot* root = UIRoot::Instance.Get();
    // Holds only when the tapped cell is today and today is the end day: with today at 8 and
    // EndDay 9, only index 8 passes. It must come before the plain test for today, which the same
    // tap would also meet.
    if (role->EndDay == today + 1 && role->EndDay == index + 1) {
        engine::Log::Info("最后天");
        GameServices::Get().chat->StartChat("Dz_003", nullptr, false, false);
    } else if (index == today) {
        engine::Log::Info("当天");
        if (root) {
            root->ShowTop("C_011");
        }
    } else if (root) {
        std::string text = LanguageManager::GetText("C_012");
        text = Replace(Replace(text, "[num]", ThisYear()), "[name]", std::to_string(index + 1));
        root->ShowTopText(text);
    }
}

void Window_CalendarAnim::Reflect(engine::TypeBuilder<Window_CalendarAnim>& t) {
    t.Base<WindowBase>();
    t.Field("m_CurrText", &Window_CalendarAnim::m_CurrText);
    t.Field("m_NextText", &Window_CalendarAnim::m_NextText);
}

Window_CalendarAnim* Window_CalendarAnim::OpenWindow() {
    return WindowManager::Instance()->OpenWindow<Window_CalendarAnim>(WindowName::Window_CalendarAnim);
}

Window_CalendarAnim* Window_CalendarAnim::GetWindow() {
    return WindowManager::Instance()->GetWindow<Window_CalendarAnim>(WindowName::Window_CalendarAnim);
}

void Window_CalendarAnim::CloseWindow() { WindowManager::Instance()->CloseWindow(WindowName::Window_CalendarAnim); }

// `number` is the old day as shown, so 4 gives the pair 4 and 5.
void Window_CalendarAnim::SetText(int number) {
    if (engine::Text* curr = m_CurrText.Get()) {
        curr->SetText(std::to_string(number));
    }
    if (engine::Text* next = m_NextText.Get()) {
        next->SetText(std::to_string(number + 1));
    }
}
