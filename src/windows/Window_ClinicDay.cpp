// The office's days: day and night look, the change to night, sleep, the day advance and chapter ends.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/CameraFilters.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/Log.h"
#include "shell/Config_RoleData.h"
#include "shell/DataMgr.h"
#include "shell/GameDataManager.h"
#include "shell/SoundManager.h"
#include "story/ChatEndItem.h"
#include "story/MissionNames.h"
#include "ui/GameServices.h"
#include "ui/UIRoot.h"
#include "ui/WindowManager.h"
#include "windows/Window_Calendar.h"
#include "windows/Window_Clinic.h"
#include "windows/Window_Dossier.h"

namespace {

// Chapters of the game; the last days of content come from it.
constexpr int kChapters = 7;
// Comes to 17 with seven chapters. The day counter starts at 0, so this is the day shown as 18,
// and 17 % 3 is 2, one of the days on which OnClickSleep asks for the stamp.
constexpr int kEndOfContentDay = 3 * kChapters - 4;

engine::TvArtefactFilter* Artefact() {
    return UIRoot::Instance ? UIRoot::Instance->m_Artefact.Get() : nullptr;
}

void Filter(bool on) {
    if (auto* f = Artefact()) {
        // The fade goes back to 0 before the switch, so the filter neither starts nor stays behind
        // with a half-finished value.
        f->SetFade(0);
        f->SetEnabled(on);
    }
}

} // namespace

bool Window_Clinic::IsNight() const {
    // Night is not a field of the window but a saved flag for each day, such as "IsArrange4".
    // Raising the day counter therefore brings the morning back by itself, because the new day has
    // its own key.
    return DataMgr::IsDoGame("IsArrange" + std::to_string(GameDataManager::GetCurrentDay()));
}

void Window_Clinic::SetBg(int index, float alpha) {
    // An index past the list or an empty reference is ignored. The index must not be negative,
    // since only the upper end is checked.
    if (index < static_cast<int>(m_BgImage.size())) {
        if (auto* bg = m_BgImage[static_cast<size_t>(index)].Get()) {
            bg->SetAlpha(alpha);
        }
    }
}

void Window_Clinic::ShowButton(int index, bool shown) {
    if (index < static_cast<int>(m_buttions.size())) {
        if (auto* b = m_buttions[static_cast<size_t>(index)].Get()) {
            b->gameObject().SetActive(shown);
        }
    }
}

// Background 0 is the day, 1 the night and 2 the sleep picture. All three are cleared first, so a
// fade that left one partly visible cannot show through the chosen one.
void Window_Clinic::UpdateButton() {
    for (int i = 0; i < 3; ++i) {
        SetBg(i, 0);
    }
    const bool night = IsNight();
    SetBg(night ? 1 : 0, 1);
    ShowButton(0, !night);
    ShowButton(4, !night);
    ShowButton(1, night);
}

void Window_Clinic::UpdateDate() {
    if (auto* date = m_DateText.Get()) {
        // The stored day counts from 0, the date on the desk from 1.
        date->SetText(std::to_string(GameDataManager::GetCurrentDay() + 1));
    }
    UpdateSurplusDay();
}

void Window_Clinic::UpdateSurplusDay() {
    Config_RoleData* roles = GameDataManager::ConfigRoleData();
    const auto* role = roles ? roles->GetRoleByChapter(GameDataManager::LastMaxMission()) : nullptr;
    auto* text = m_SurplusText.Get();
    if (!role || !text) {
        return;
    }
    // With EndDay 6 and the counter at 5 this gives 1, and the number turns red: the next sleep
    // raises the counter to 6, which is where DayAdvance ends the chapter.
    const int left = role->EndDay - GameDataManager::GetCurrentDay();
    text->SetText(std::to_string(left));
    text->SetColor(left == 1 ? engine::Color::From255(241, 73, 93) : engine::Color::From255(50, 50, 50));
}

void Window_Clinic::UpDateSurplus() {
    if (auto* group = m_SurplusObject.Get()) {
        group->SetActive(DataMgr::IsDoGame("ShowEndDay"));
    }
}

// Takes two seconds with touch locked: the night picture and the filter's fade rise together in
// the first, and the fade falls back in the second. UpdateButton then sets the final look from
// IsNight, so the day's "IsArrange" flag must be saved by that time or the day picture returns.
void Window_Clinic::ChangeNightAnim() {
    SetCanUITouch(false);
    Filter(true);
    if (m_BgImage.size() > 1) {
        if (auto* night = m_BgImage[1].Get()) {
            engine::Fade(*night, 1, 1.f).SetTarget(this);
        }
    }
    if (auto* f = Artefact()) {
        engine::To([f] { return f->Fade(); }, [f](float v) { f->SetFade(v); }, 1.f, 1.f)
            .SetTarget(this)
            .OnComplete([this, f] {
                engine::To([f] { return f->Fade(); }, [f](float v) { f->SetFade(v); }, 0.f, 1.f).SetTarget(this);
            });
    }
    DelayAction(2.f, [this] {
        Filter(false);
        SetCanUITouch(true);
        UpdateButton();
    });
}

void Window_Clinic::OnClickSleep() {
    SoundManager::Effect("TouchButton");
    // Zero or more means a sleep is already running; a second click would advance the day twice.
    if (m_SleepAt >= 0) {
        return;
    }
    const int day = GameDataManager::GetCurrentDay();
    const bool stamped = DataMgr::IsNegotiate(GameDataManager::LastMaxMission());
    // After the last stamped day there is nothing to sleep towards: the closing window opens and
    // the day counter stays as it is.
    if (day >= kEndOfContentDay && stamped) {
        if (auto* ui = UIRoot::Instance.Get()) {
            ui->ShowBlack(1.f, [] {
                WindowManager::Instance()->OpenWindowBase(WindowName::Window_Advance);
                if (auto* root = UIRoot::Instance.Get()) {
                    root->HideBlack(1.f, nullptr);
                }
            }, "");
        } else {
            WindowManager::Instance()->OpenWindowBase(WindowName::Window_Advance);
        }
        return;
    }
    // Days 2, 5, 8 and so on need the chapter's stamp. Day 4 gives 4 % 3 = 1 and sleeps at once;
    // day 5 gives 2, so without the stamp the chat starts instead and no sleep begins.
    if (day % 3 != 2 || stamped) {
        SleepSequence();
        return;
    }
    GameServices::Get().chat->StartChat("Dz_001", nullptr, false, false);
}

// A chain of delayed steps with touch locked throughout: fade to the sleep picture, black screen,
// calendar page, DayAdvance, SleepFinish. m_SleepAt is set by hand at each step and does not run
// between them.
void Window_Clinic::SleepSequence() {
    m_SleepAt = 0;
    auto* ui = UIRoot::Instance.Get();
    if (ui) {
        ui->CloseBreakButton();
    }
    SetCanUITouch(false);
    if (m_BgImage.size() > 2) {
        if (auto* sleep = m_BgImage[2].Get()) {
            engine::Fade(*sleep, 1, 2.f).SetTarget(this);
        }
    }
    DelayAction(2.f, [this] {
        m_SleepAt = 2;
        // Handed to the black screen, or called directly when there is no root canvas, so the day
        // still advances without one.
        auto under = [this] {
            m_SleepAt = 3;
            SetBg(1, 0);
            SetBg(2, 0);
            SetBg(0, 1);
            SoundManager::Effect("Sleeping");
            DelayAction(2.f, [this] {
                m_SleepAt = 5;
                if (Window_CalendarAnim* page = Window_CalendarAnim::OpenWindow()) {
                    // The counter is raised only later, in DayAdvance, so the sum here is the
                    // value it will have after this sleep.
                    page->SetText(GameDataManager::GetCurrentDay() + 1);
                }
                Log::i("CalendarAnim " + std::to_string(GameDataManager::GetCurrentDay() + 1));
                if (auto* root = UIRoot::Instance.Get()) {
                    root->HideBlack(1.f, nullptr);
                }
                DelayAction(1.f, [this] { DayAdvance(); });
            });
        };
        if (auto* root = UIRoot::Instance.Get()) {
            root->ShowBlack(1.f, under, "");
        } else {
            under();
        }
    });
}

// Everything a sleep changes is saved here in one step, so a game closed later keeps a whole day.
void Window_Clinic::DayAdvance() {
    m_SleepAt = 6;
    const int chapter = GameDataManager::LastMaxMission();
    const int day = GameDataManager::GetCurrentDay() + 1;
    GameDataManager::SetCurrentDay(day);
    Window_Dossier* file = m_Window_Dossier.Get();
    const SectionData* section = file ? file->Section(chapter) : nullptr;
    Config_RoleData* roles = GameDataManager::ConfigRoleData();
    const auto* role = section && roles ? roles->GetRoleInfoById(section->m_PatientName) : nullptr;
    int dayChapter = chapter;
    if (!role) {
        // Without a dossier, section or role the day still counts, but the chapter cannot end in
        // this sleep.
        engine::Log::Error("Window_Clinic: no patient for chapter " + std::to_string(chapter) + " (" +
               (section ? section->m_PatientName : std::string("no section")) + "): a plain day");
    } else if (day >= role->EndDay) {
        // The flag goes first because UpDateSurplus reads it to hide the group. Ending chapter 2
        // then saves "M2P2Over" both in that chapter's save and in the game's, and chapter 3
        // becomes the last mission.
        DataMgr::DeleteGameData("ShowEndDay");
        UpDateSurplus();
        const std::string over = "M" + std::to_string(chapter) + "P2Over";
        SaveDoInChapter(chapter, over);
        DataMgr::SaveDoGame(over);
        GameDataManager::SetLastMission(chapter + 1);
        if (GameDataManager::LastMission() == 1) {
            if (auto* ui = UIRoot::Instance.Get()) {
                ui->CloseBreakButton();
            }
            DataMgr::SaveDoGame("NoviceGuide2");
        }
        // The day mark below belongs to the chapter that now begins: if chapter 2 ends on day 6,
        // "VKMDay6" goes to chapter 3.
        dayChapter = GameDataManager::LastMission();
        if (file) {
            file->SetChooseIndex(dayChapter);
        }
    }
    SaveDoInChapter(dayChapter, "VKMDay" + std::to_string(day));
    DelayAction(2.f, [this] { SleepFinish(); });
}

void Window_Clinic::SleepFinish() {
    // Frees OnClickSleep again. The refreshes that follow read the new day, so they must come
    // after DayAdvance.
    m_SleepAt = -1;
    SetCanUITouch(true);
    UpDateMail();
    UpdateDate();
    UpdateButton();
    ShowPhoneRing();
    if (!DataMgr::IsDoGame("NoviceGuide2") && !DataMgr::IsDoGame("PickUpRest")) {
        PickUpRest();
    }
}
