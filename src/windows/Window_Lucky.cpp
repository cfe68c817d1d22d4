/*
 * Runs a prize wheel as a small state machine that Update advances each frame. A rewarded video
 * reveals the start button, OnStartClick takes one spin from the stored count and enters Start,
 * the draw moves the state to Prepared, and End eases the disc to its target before RoateEnd pays
 * and the state is None again. The prize is fixed by the draw and kept in GetLuckyID; the angle is
 * derived from it, never the other way round. When no spins are left, a one-second routine checks
 * for the refill and brings the video button back.
 */
#include "windows/Window_Lucky.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/ads/AdManager.h"
#include "sdk/Tools.h"
#include "shell/GameAnalysis.h"
#include "shell/GameDataManager.h"
#include "shell/LanguageManager.h"
#include "shell/SoundManager.h"
#include "ui/UIRoot.h"
#include "ui/UiNames.h"
#include "ui/WindowManager.h"
#include "windows/GoldNames.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

// Bands of the draw, tested in this order, with each prize's range of stop angles. Prize 1's range is
// drawn as k in 0..59 and turned into (390 - k) mod 360, which straddles 0.
struct Band {
    // Exclusive upper limit in percent. The first band that fits wins, so each one starts where
    // the previous ended: a draw of 0.5 fails 0.1 and passes 1, giving prize 2, while 20 gives
    // prize 5.
    float below;
    int prize;
    // Whole degrees, with both ends included in the draw.
    int lo;
    int hi;
};
// The infinite last limit takes every draw from 25 up, including exactly 100. Prize 3 has no band,
// so PrizeFor does not return it.
constexpr std::array<Band, 5> kBands{{
    {0.1f, 1, 0, 59},
    {1.f, 2, 90, 144},
    {15.f, 4, 275, 324},
    {25.f, 5, 155, 204},
    {std::numeric_limits<float>::infinity(), 6, 35, 84},
}};

constexpr std::array<LuckyPrize, 6> kPrizes{{
    {1, 10, "10金币"},
    {2, 5, "5金币"},
    {3, 0, "谢谢惠顾"},
    {4, 2, "2金币"},
    {5, 0, "谢谢惠顾"},
    {6, 1, "1金币"},
}};
// Stands for "nothing drawn". Its id is below 1, which RoateEnd tests before paying, and it has
// static storage because PrizeById returns a reference to it.
constexpr LuckyPrize kNoDraw{-1, 0, ""};

std::string Word(std::string_view id) {
    return LanguageManager::GetText(std::string(id));
}

void ShowFloating(std::string_view id) {
    if (UIRoot::Instance) {
        UIRoot::Instance->ShowFloatingText(Word(id));
    }
}

template <typename T>
void SetShown(const engine::Ref<T>& part, bool shown) {
    if (auto* p = part.Get(); p && p->gameObject().ActiveSelf() != shown) {
        p->gameObject().SetActive(shown);
    }
}

float Wrap360(float angle) {
    // fmod keeps the sign of its input, so -30 stays -30 and needs the extra turn to become 330.
    float a = std::fmod(angle, 360.f);
    return a < 0 ? a + 360.f : a;
}

} // namespace

void LuckyDraws::Seed(std::int64_t seconds) {
    m_generator.seed(static_cast<std::uint32_t>(seconds));
}

float LuckyDraws::Percent() {
    // The generator's smallest value is 0 and its largest is divided by itself, so both 0 and 100
    // can come out.
    return static_cast<float>(static_cast<double>(m_generator()) / static_cast<double>(std::mt19937::max()) * 100.0);
}

int LuckyDraws::Between(int lo, int hi) {
    if (hi <= lo) {
        return lo;
    }
    // The + 1 makes hi reachable: for 90 to 144 the remainder runs over 0 to 54. The early return
    // above keeps the divisor from becoming zero or negative.
    return lo + static_cast<int>(m_generator() % static_cast<std::uint32_t>(hi - lo + 1));
}

void Window_Lucky::Reflect(engine::TypeBuilder<Window_Lucky>& t) {
    t.Base<WindowBase>();
    t.Field("node", &Window_Lucky::node);
    t.Field("m_BtnStart", &Window_Lucky::m_BtnStart);
    t.Field("m_LockVidoBtn", &Window_Lucky::m_LockVidoBtn);
    t.Field("m_CloseBtn", &Window_Lucky::m_CloseBtn);
    t.Field("m_NotCountText", &Window_Lucky::m_NotCountText);
    t.Field("m_SyCountText", &Window_Lucky::m_SyCountText);
    t.Field("m_LuckyText", &Window_Lucky::m_LuckyText);
    t.Field("velocity", &Window_Lucky::velocity);
    t.Field("AcceleateTime", &Window_Lucky::AcceleateTime);
    t.Field("_minTime", &Window_Lucky::_minTime);
    t.Method("Btn_LockVideo", &Window_Lucky::Btn_LockVideo);
    t.Method("OnStartClick", &Window_Lucky::OnStartClick);
    t.Method("OnRandomClick", &Window_Lucky::OnRandomClick);
}

Window_Lucky* Window_Lucky::OpenWindow(int type) {
    auto* lucky = WindowManager::Instance()->OpenWindow<Window_Lucky>(WindowName::Window_Lucky);
    if (lucky) {
        // This has to follow the opening, because Open puts m_Type back to 2.
        lucky->SetType(type);
    }
    return lucky;
}

const LuckyPrize& Window_Lucky::PrizeFor(float r) {
    for (const Band& band : kBands) {
        if (r < band.below) {
            return PrizeById(band.prize);
        }
    }
    // Reached only by NaN or positive infinity, as neither is below the last limit.
    return PrizeById(kBands.back().prize);
}

const LuckyPrize& Window_Lucky::PrizeById(int id) {
    for (const LuckyPrize& prize : kPrizes) {
        if (prize.id == id) {
            return prize;
        }
    }
    return kNoDraw;
}

int Window_Lucky::StopAngle(int prizeId, LuckyDraws& draws) {
    for (const Band& band : kBands) {
        if (band.prize == prizeId) {
            const int drawn = draws.Between(band.lo, band.hi);
            // Prize 1's sector crosses zero, so a plain lo to hi range cannot describe it. A draw
            // of 0 gives 30, 30 gives 0, 31 gives 359 and 59 gives 331.
            return prizeId == 1 ? (390 - drawn) % 360 : drawn;
        }
    }
    return 0;
}

bool Window_Lucky::InBand(int prizeId, float angle) {
    const float a = Wrap360(angle);
    for (const Band& band : kBands) {
        if (band.prize == prizeId) {
            if (prizeId == 1) {
                // The same sector as in StopAngle, written as two pieces around zero: -725 wraps
                // to 355 and lies inside, 180 does not.
                return a >= 331.f || a <= 30.f;
            }
            return a >= static_cast<float>(band.lo) && a <= static_cast<float>(band.hi);
        }
    }
    return false;
}

void Window_Lucky::SetCurState(State state) {
    _state = state;
    // Start alone changes the buttons. Hiding the close button too keeps it out of reach until
    // RoateEnd shows it again.
    if (state == State::Start) {
        SetShown(m_BtnStart, false);
        SetShown(m_LockVidoBtn, false);
        SetShown(m_CloseBtn, false);
    }
}

void Window_Lucky::SetEndAngle(float v) {
    // The target is a clockwise angle, so its negative sign turns the disc counter-clockwise, the
    // way it already spins with a positive velocity. Easing starts between 0 and 360, so at least
    // two full turns follow. For v = 100 the target is -820; the disc ends at 820 degrees, which
    // is 100.
    _endAngle = -720.f - std::fmod(std::fabs(v), 360.f);
}

void Window_Lucky::Open() {
    WindowBase::Open();
    // Opening again while the wheel turns only brings it to the front: a started spin always pays.
    if (_state != State::None) {
        return;
    }
    SoundManager::Effect(std::string(UiNames::kTouchButton));
    m_Type = 2;
    RefreshLabels();
    // The refill check comes before OpenShow, which picks its layout from the stored count.
    RefreshSpins();
    OpenShow();
    if (auto* button = m_LockVidoBtn.Get()) {
        if (auto* child = button->gameObject().Find(std::string(GoldNames::kVideoButtonText))) {
            if (auto* label = child->GetComponent<engine::Text>()) {
                label->SetText(Word(GoldNames::kWatchVideo));
            }
        }
    }
}

void Window_Lucky::RefreshSpins() {
    const std::int64_t now = Z_SDK::Tools::GetNowTimeStamp();
    // The count is left alone until the stored time is reached. The new time is saved with the
    // full count, so the refill does not repeat before then.
    if (now >= GameDataManager::LuckyTime()) {
        GameDataManager::SetLuckyCount(GameDataManager::BaseLuckyCount);
        GameDataManager::SetLuckyTime(static_cast<int>(Z_SDK::Tools::GetNow24TimeStamp(true)));
    }
}

void Window_Lucky::ShowSpinsLeft(int count) {
    if (auto* text = m_SyCountText.Get()) {
        text->SetText(Word(GoldNames::kLuckyLeft) + std::to_string(count));
    }
}

void Window_Lucky::OpenShow() {
    _state = State::None;
    // The start button is hidden in both layouts; it appears only after a rewarded video.
    if (GameDataManager::LuckyCount() <= 0) {
        if (auto* notice = m_NotCountText.Get()) {
            notice->SetText(Word(GoldNames::kLuckyUsedUp));
        }
        SetShown(m_NotCountText, true);
        SetShown(m_LockVidoBtn, false);
        SetShown(m_BtnStart, false);
        SetShown(m_SyCountText, false);
        // The routine starts before the direct call because StrarTimeDown may find a refill, stop
        // the routine and call OpenShow again. In the reverse order a tick would keep running
        // beside the refilled layout. The nested call finds a positive count and takes the other
        // branch, so it goes no deeper.
        RestartTick();
        StrarTimeDown();
        return;
    }
    SetShown(m_NotCountText, false);
    SetShown(m_LockVidoBtn, true);
    SetShown(m_BtnStart, false);
    SetShown(m_SyCountText, true);
    ShowSpinsLeft(GameDataManager::LuckyCount());
}

void Window_Lucky::StopTick() {
    ++m_TickGeneration; // a tick that is running now ends when it returns
    // A routine that is in the middle of its own tick is not stopped from inside; the raised
    // generation makes its loop end instead.
    if (m_TickHandle && !m_InTick) {
        StopRoutine(m_TickHandle);
    }
    m_TickHandle = {};
}

void Window_Lucky::RestartTick() {
    StopTick();
    if (GetGameObject()->ActiveInHierarchy()) {
        // StopTick has already raised the generation, so the new routine carries the current
        // number and older ones no longer match.
        m_TickHandle = StartRoutine(Tick(m_TickGeneration));
    }
}

engine::Routine Window_Lucky::Tick(int generation) {
    while (generation == m_TickGeneration) {
        co_await engine::WaitSeconds{1.f};
        // The generation can change during the wait, so it is checked again before the window is
        // touched.
        if (generation != m_TickGeneration) {
            co_return;
        }
        m_InTick = true;
        StrarTimeDown();
        m_InTick = false;
    }
}

void Window_Lucky::StrarTimeDown() {
    if (auto* notice = m_NotCountText.Get()) {
        notice->SetText(Word(GoldNames::kLuckyUsedUp));
    }
    SetShown(m_NotCountText, true);
    RefreshSpins();
    if (GameDataManager::LuckyCount() > 0) {
        StopTick();
        OpenShow();
    }
}

void Window_Lucky::Btn_LockVideo() {
    SoundManager::Effect(std::string(UiNames::kTouchButton));
    AdManager* ads = AdManager::Instance.Get();
    if (!ads || !ads->IsRewardAdOk(ADTYPE::A_Auto)) {
        ShowFloating(GoldNames::kLuckyAdNotReady);
        return;
    }
    // The advert finishes later, so the callback holds a Ref and looks the window up again instead
    // of using this.
    engine::Ref<Window_Lucky> self(this);
    ads->ShowRewardAd(
        [self](bool isRewarded) {
            // Without a reward the buttons stay as they were and the video can be tried again.
            if (!isRewarded) {
                ShowFloating(GoldNames::kLuckyAdFailed);
                return;
            }
            if (auto* lucky = self.Get()) {
                SetShown(lucky->m_LockVidoBtn, false);
                SetShown(lucky->m_BtnStart, true);
            }
        },
        ADTYPE::A_Auto);
}

void Window_Lucky::OnStartClick() {
    SoundManager::Effect(std::string(UiNames::kTouchButton));
    if (_state != State::None) {
        return;
    }
    const int left = GameDataManager::LuckyCount() - 1;
    // The spin is charged here, not when the prize is paid, so the stored count is already lower
    // while the wheel turns.
    GameDataManager::SetLuckyCount(left);
    if (left >= 0) {
        ShowSpinsLeft(left);
    }
    SetCurState(State::Start);
    // Acceleration, the draw and the earliest stop are all measured from this zero.
    _time = 0;
    m_Stopped = false;
}

void Window_Lucky::OnStopClick() {
    m_Stopped = true;
    // The seed comes first, then the percent, then the angle. Changing this order changes the
    // result for a given seed.
    m_Draws->Seed(Z_SDK::Tools::GetNowTimeStamp());
    const LuckyPrize& prize = PrizeFor(m_Draws->Percent());
    GetLuckyID = prize.id;
    SetEndAngle(static_cast<float>(StopAngle(prize.id, *m_Draws)));
    _state = State::Prepared;
}

void Window_Lucky::OnRandomClick() {
    SetEndAngle(static_cast<float>(m_Draws->Between(0, 360)));
    _state = State::Prepared;
}

float Window_Lucky::GetCurClockwiseAngle() const {
    const auto* disc = node.Get();
    // Engine angles grow counter-clockwise: z = 90 becomes 270, and z = 0 gives 360, which wraps
    // to 0.
    return disc ? Wrap360(360.f - disc->LocalEulerAngles().z) : 0.f;
}

void Window_Lucky::Update() {
    if (_state == State::None) {
        return;
    }
    const float dt = engine::Time::DeltaTime();
    _time += dt;
    auto* disc = node.Get();
    if (_state == State::Start || _state == State::Prepared) {
        // Speed rises linearly and then holds. With the default fields it is 1500 degrees per
        // second after half a second and 3000 from one second on.
        _factor = std::min(_time / AcceleateTime, 1.f);
        if (disc) {
            disc->Rotate({0, 0, static_cast<float>(velocity) * _factor * dt});
        }
    } else if (_state == State::End) {
        // Each frame covers a share of the remaining way, 16% at 0.1 s. The cap at 1 makes a frame
        // of 0.625 s or longer land on the target instead of passing it.
        _tmpAngle += (_endAngle - _tmpAngle) * std::min(1.6f * dt, 1.f);
        if (disc) {
            disc->SetLocalEulerAngles({0, 0, -_tmpAngle});
        }
        // Easing only approaches its target, so one degree away counts as arrived.
        if (std::fabs(_tmpAngle - _endAngle) <= 1.f) {
            _state = State::None;
            RoateEnd();
            return;
        }
    }
    // The prize is drawn 3 s after the start.
    if (_state == State::Start && !m_Stopped && _time >= 3.f) {
        OnStopClick();
    }
    // With the default _minTime of 3 the draw and this step usually fall in the same frame. At
    // exactly 3 s the strict comparison waits for the next one.
    if (_state == State::Prepared && _time > _minTime) {
        _state = State::End;
        // Easing begins at the disc's present angle, so the picture does not jump.
        _tmpAngle = GetCurClockwiseAngle();
    }
}

void Window_Lucky::RoateEnd() {
    SetShown(m_CloseBtn, true);
    if (GameDataManager::LuckyCount() <= 0) {
        SetShown(m_BtnStart, false);
        SetShown(m_LockVidoBtn, false);
        SetShown(m_SyCountText, false);
        // StrarTimeDown is not called directly here, so the used-up notice appears with the first
        // tick, a second later.
        RestartTick();
    } else {
        SetShown(m_LockVidoBtn, true);
        ShowSpinsLeft(GameDataManager::LuckyCount());
    }
    const LuckyPrize& prize = PrizeById(GetLuckyID);
    if (prize.id < 1) {
        return;
    }
    if (prize.gold > 0) {
        GameDataManager::SetGold(GameDataManager::Gold() + prize.gold);
        if (UIRoot::Instance) {
            UIRoot::Instance->ShowFloatingText(CurrencyText(GoldNames::kWinGold, GoldNames::kWinJade, prize.gold));
        }
    } else {
        ShowFloating(GoldNames::kNoPrize);
    }
    GameAnalysis::LuckyEvent(prize.name);
}

std::string Window_Lucky::CurrencyText(std::string_view goldId, std::string_view jadeId, int amount) const {
    return engine::ReplaceAll(Word(m_Type == 1 ? jadeId : goldId), GoldNames::kNum, std::to_string(amount));
}

void Window_Lucky::SetType(int type) {
    m_Type = type;
    RefreshLabels();
}

void Window_Lucky::RefreshLabels() {
    for (size_t i = 0; i < m_LuckyText.size(); ++i) {
        auto* label = m_LuckyText[i].Get();
        if (!label) {
            continue;
        }
        // Labels are stored from index 0 and prize ids start at 1. A missing label is skipped
        // without shifting the others.
        const LuckyPrize& prize = PrizeById(static_cast<int>(i) + 1);
        label->SetText(prize.gold > 0 ? CurrencyText(GoldNames::kSectorGold, GoldNames::kSectorJade, prize.gold)
                                      : Word(GoldNames::kNoPrizeSector));
    }
}
