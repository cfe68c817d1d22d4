// The lucky wheel on the real root canvas: a video unlocks a spin, the spin draws by band and comes to
// rest on the prize's angle, pays, and the spins refill after midnight on the trusted clock.
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/AdNetworkStandIn.h"
#include "sdk/GetServerTime.h"
#include "sdk/Tools.h"
#include "shell/GameDataManager.h"
#include "support/GoldBoot.h"
#include "windows/Window_Lucky.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

using namespace goldtest;

// A draw of r and the low or high end of the angle range.
class FixedDraws : public LuckyDraws {
public:
    FixedDraws(float r, bool high) : m_r(r), m_high(high) {}
    // Ignores the seed, so the draws stay fixed whatever moment a spin seeds them with.
    void Seed(std::int64_t) override {}
    float Percent() override { return m_r; }
    // Returns hi itself, so the upper bound counts as a value that can be drawn.
    int Between(int lo, int hi) override { return m_high ? hi : lo; }

private:
    float m_r;
    bool m_high;
};

float Wrap(float a) {
    // fmod keeps the sign of its input: -30 stays -30 and becomes 330 below, while 370 gives 10.
    a = std::fmod(a, 360.f);
    return a < 0 ? a + 360.f : a;
}

// Where the disc's picture draws each prize's sector (clockwise from the top, start inclusive).
bool InDrawnSector(int prize, float rest) {
    struct Sector {
        int prize;
        float from, to;
    };
    const Sector sectors[] = {{1, 327, 32}, {6, 32, 87}, {2, 87, 150}, {5, 150, 207}, {3, 207, 270}, {4, 270, 327}};
    for (const Sector& s : sectors) {
        if (s.prize == prize) {
            // Prize 1's sector crosses the top, so its from (327) is larger than its to (32) and
            // passing either comparison is enough: 350 is above 327 and 10 is below 32, but 100 is
            // neither.
            return s.from < s.to ? rest > s.from && rest < s.to : rest > s.from || rest < s.to;
        }
    }
    return false;
}

struct Wheel : GoldBoot {
    Window_Lucky* Open() {
        auto* lucky = Window_Lucky::OpenWindow(2);
        h->StepSeconds(1);
        return lucky;
    }
    // The video, then the spin, tapped; stands still for `seconds`.
    void Spin(double seconds) {
        // The order matters: the Spin button shows only once the video has been rewarded, which
        // takes a few frames. The time is the caller's choice, 2.9 to look at a turning wheel or 8
        // to see it at rest.
        h->Tap(kLucky + "Frame/Panel/Video");
        h->StepFrames(3);
        EXPECT_TRUE(h->ReadActive(kLucky + "Frame/Panel/Spin"));
        h->Tap(kLucky + "Frame/Panel/Spin");
        h->StepSeconds(seconds);
    }
    static void SetTrustedNow(std::int64_t unixSeconds) {
        // The two values belong together: the server's time and the running time at which it was
        // taken. Setting both makes the clock read unixSeconds now and move on from there.
        Z_SDK::GetServerTime::NTPServerTime = unixSeconds;
        Z_SDK::GetServerTime::BaseRealTime = engine::Time::RealTimeSinceStartup();
    }
};

TEST(LuckyWheel, DrawsPayAndRestInTheirBand) {
    struct Case {
        float r;
        int prize;
        int gold;
    };
    // The draws sit on both sides of the band limits, and a limit belongs to the band above it:
    // 0.05 is prize 1, 0.1 already prize 2, 1 prize 4, 15 prize 5 and 25 prize 6. Prize 5 pays
    // nothing.
    const Case cases[] = {{0.05f, 1, 10}, {0.1f, 2, 5},  {0.99f, 2, 5}, {1.f, 4, 2},  {14.99f, 4, 2},
                          {15.f, 5, 0},   {24.99f, 5, 0}, {25.f, 6, 1},  {99.9f, 6, 1}};
    Wheel w;
    auto* lucky = w.Open();
    ASSERT_NE(lucky, nullptr);
    const std::uint64_t seed = engine::Random::CurrentSeed();
    for (const Case& c : cases) {
        // Each draw is run at both ends of the angle range, where a wrong range would first spill
        // into a neighbouring sector.
        for (bool high : {false, true}) {
            SCOPED_TRACE(std::to_string(c.r) + (high ? " high" : " low"));
            // Set afresh for each round, so that one spin leaves 2, the gold equals the prize
            // alone and the event is counted once.
            GameDataManager::SetLuckyCount(3);
            GameDataManager::SetGold(0);
            engine::Analytics::Clear();
            lucky->SetDraws(std::make_unique<FixedDraws>(c.r, high));
            // The window owns the draws handed to it, so a second set with the same fixed values
            // works out the expected angle.
            FixedDraws angleOnly(c.r, high);
            const int angle = Window_Lucky::StopAngle(c.prize, angleOnly);
            ASSERT_TRUE(Window_Lucky::InBand(c.prize, static_cast<float>(angle)));
            lucky->OpenShow();
            w.Spin(2.9);
            EXPECT_FALSE(w.h->ReadActive(kLucky + "Frame/Close")) << "no closing while the wheel turns";
            EXPECT_EQ(GameDataManager::LuckyCount(), 2) << "the spin is taken at the start";
            // Together with the 2.9 seconds above this makes 8, enough for the wheel to stop and
            // pay.
            w.h->StepSeconds(5.1);
            EXPECT_EQ(lucky->CurState(), Window_Lucky::State::None);
            EXPECT_EQ(lucky->GetLuckyID, c.prize);
            EXPECT_EQ(GameDataManager::Gold(), c.gold);
            const float rest = Wrap(lucky->node->LocalEulerAngles().z);
            // Measures the shorter way round the circle. A rest of 359.5 against an angle of 0
            // gives 539.5, wrapped to 179.5, less 180 is -0.5, so half a degree apart and not
            // 359.5.
            EXPECT_LE(std::fabs(Wrap(rest - static_cast<float>(angle) + 180.f) - 180.f), 1.f) << rest;
            EXPECT_TRUE(InDrawnSector(c.prize, rest)) << rest;
            EXPECT_EQ(w.h->ReadText(kFloating),
                      c.gold > 0 ? "You won " + std::to_string(c.gold) + " gold!" : "Better luck next time");
            EXPECT_EQ(GoldBoot::Events("抽奖", "抽奖", c.gold > 0 ? std::to_string(c.gold) + "金币" : "谢谢惠顾"), 1);
            EXPECT_TRUE(w.h->ReadActive(kLucky + "Frame/Close"));
            EXPECT_TRUE(w.h->ReadActive(kLucky + "Frame/Panel/Video"));
            EXPECT_EQ(w.h->ReadText(kLucky + "Frame/Panel/SpinsLeft"), "Spins left: 2");
        }
    }
    EXPECT_EQ(engine::Random::CurrentSeed(), seed) << "the game's generator is never reseeded";
    w.h->Tap(kLucky + "Frame/Close");
    EXPECT_FALSE(lucky->IsOpen);
    EXPECT_TRUE(GoldBoot::InputFree());
}

TEST(LuckyWheel, OwnDrawsFollowTheTrustedSecond) {
    LuckyDraws a;
    LuckyDraws b;
    a.Seed(1767225600);
    b.Seed(1767225600);
    // Both generators must be asked in the same order, Percent and then Between, because each draw
    // moves the sequence on.
    const float r = a.Percent();
    EXPECT_EQ(r, b.Percent());
    EXPECT_EQ(a.Between(35, 84), b.Between(35, 84));
    EXPECT_GE(r, 0.f);
    EXPECT_LE(r, 100.f);
    for (int i = 0; i < 2000; ++i) {
        const int prize1 = Window_Lucky::StopAngle(1, a);
        EXPECT_TRUE(Window_Lucky::InBand(1, static_cast<float>(prize1)));
        // 330 lies inside prize 1's drawn sector, which starts at 327, yet it must not come up as
        // a stop angle.
        EXPECT_NE(prize1, 330);
    }
}

TEST(LuckyWheel, AFailedVideoUnlocksNothingAndUsesNoSpin) {
    Wheel w;
    auto* lucky = w.Open();
    ASSERT_NE(lucky, nullptr);
    EXPECT_EQ(GameDataManager::LuckyCount(), 5);
    // First failure: a video is there but is closed without a reward. The second, further down,
    // has no video ready and shows a different message. Both must leave the video button up and
    // the count at 5.
    engine::AdNetworkStandIn::Get().QueueResult(engine::AdNetworkStandIn::Result::Closed);
    w.h->Tap(kLucky + "Frame/Panel/Video");
    w.h->StepSeconds(0.5);
    EXPECT_EQ(w.h->ReadText(kFloating), "The video isn't ready or didn't play.");
    EXPECT_TRUE(w.h->ReadActive(kLucky + "Frame/Panel/Video"));
    EXPECT_FALSE(w.h->ReadActive(kLucky + "Frame/Panel/Spin"));
    EXPECT_EQ(GameDataManager::LuckyCount(), 5);
    engine::AdNetworkStandIn::Get().SetReady("", engine::AdNetworkStandIn::Kind::Rewarded, false);
    w.h->Tap(kLucky + "Frame/Panel/Video");
    w.h->StepSeconds(0.5);
    EXPECT_EQ(w.h->ReadText(kFloating), "The video isn't ready yet.");
    EXPECT_FALSE(w.h->ReadActive(kLucky + "Frame/Panel/Spin"));
    EXPECT_EQ(GameDataManager::LuckyCount(), 5);
}

// The last spin of the day: the used-up notice ticks, and the tick after local midnight refills.
TEST(LuckyWheel, TheLastSpinTicksUntilTheMidnightRefill) {
    Wheel w;
    const std::int64_t midnight = 1767225600 + 86400; // 2026-01-02 00:00 UTC, the harness's zone
    // Twenty seconds leave room for the opening, the 8-second spin, the first tick and the
    // reopening, about 11 seconds in all, before midnight comes.
    Wheel::SetTrustedNow(midnight - 20);
    GameDataManager::SetLuckyCount(1);
    // Worked out from the trusted clock, so it has to come after SetTrustedNow. The refill moment
    // is one second past the next midnight.
    GameDataManager::SetLuckyTime(static_cast<int>(Z_SDK::Tools::GetNow24TimeStamp(true)));
    ASSERT_EQ(GameDataManager::LuckyTime(), midnight + 1);
    auto* lucky = w.Open();
    ASSERT_NE(lucky, nullptr);
    lucky->SetDraws(std::make_unique<FixedDraws>(50.f, false));
    w.Spin(8);
    EXPECT_EQ(lucky->CurState(), Window_Lucky::State::None);
    EXPECT_EQ(GameDataManager::LuckyCount(), 0);
    EXPECT_FALSE(w.h->ReadActive(kLucky + "Frame/Panel/Video"));
    EXPECT_FALSE(w.h->ReadActive(kLucky + "Frame/Panel/Spin"));
    EXPECT_FALSE(w.h->ReadActive(kLucky + "Frame/Panel/SpinsLeft"));
    // The ticks come a second apart, so 1.1 seconds is sure to contain one.
    w.h->StepSeconds(1.1);
    EXPECT_TRUE(w.h->ReadActive(kLucky + "Frame/Panel/Notice")) << "the notice comes with the first tick";
    EXPECT_EQ(w.h->ReadText(kLucky + "Frame/Panel/Notice"), "No spins left today (refills at midnight).");

    // Closed and opened again before midnight: still used up.
    w.h->Tap(kLucky + "Frame/Close");
    w.Open();
    EXPECT_EQ(GameDataManager::LuckyCount(), 0);
    EXPECT_TRUE(w.h->ReadActive(kLucky + "Frame/Panel/Notice"));
    EXPECT_FALSE(w.h->ReadActive(kLucky + "Frame/Panel/Video"));

    // The ticks carry on past midnight; the first one after it refills.
    while (Z_SDK::Tools::GetNowTimeStamp() < midnight + 1) {
        EXPECT_EQ(GameDataManager::LuckyCount(), 0);
        w.h->StepSeconds(1);
    }
    w.h->StepSeconds(1.1);
    EXPECT_EQ(GameDataManager::LuckyCount(), 5);
    // The next refill moves on by one day of 86400 seconds, keeping the extra second.
    EXPECT_EQ(GameDataManager::LuckyTime(), midnight + 86400 + 1);
    // The refill must also reach the saved settings, or a restart would bring back the used-up
    // count.
    EXPECT_EQ(GoldBoot::SettingOnDisk("LuckyCount"), "5");
    EXPECT_FALSE(w.h->ReadActive(kLucky + "Frame/Panel/Notice"));
    EXPECT_TRUE(w.h->ReadActive(kLucky + "Frame/Panel/Video"));
    EXPECT_EQ(w.h->ReadText(kLucky + "Frame/Panel/SpinsLeft"), "Spins left: 5");
    EXPECT_TRUE(GoldBoot::InputFree());
}

} // namespace
