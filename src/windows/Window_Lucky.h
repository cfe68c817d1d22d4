#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "ui/WindowBase.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace engine {
class Button;
class Text;
class Transform;
template <typename T>
class TypeBuilder;
} // namespace engine

// The wheel's draws: its own generator, seeded with the trusted time in seconds at every draw, so the
// game's seeded generator is never touched. Tests put their own draws in.
class LuckyDraws {
public:
    virtual ~LuckyDraws() = default;
    virtual void Seed(std::int64_t seconds);
    // Uniform in [0, 100].
    virtual float Percent();
    // Uniform, both ends included.
    virtual int Between(int lo, int hi);

private:
    std::mt19937 m_generator;
};

// A prize of the wheel.
struct LuckyPrize {
    int id;
    int gold; // 0: no prize
    const char* name; // as the analytics report names it
};

// The lucky wheel: a rewarded video unlocks one spin; the spin accelerates, the prize is drawn by band
// after 3 s and the wheel eases to rest on the prize's angle, then pays. Five spins a day, refilled after
// local midnight on the trusted clock.
class Window_Lucky : public WindowBase {
public:
    enum class State { None = 0, Start = 1, Prepared = 2, End = 3 };

    static void Reflect(engine::TypeBuilder<Window_Lucky>& t);

    // Opens the wheel with the currency word of `type` (1 jade, else gold).
    static Window_Lucky* OpenWindow(int type);

    // The prize of a draw r in [0, 100], by band (0.1, 1, 15, 25).
    [[nodiscard]] static const LuckyPrize& PrizeFor(float r);
    [[nodiscard]] static const LuckyPrize& PrizeById(int id);
    // The resting angle of a prize (counter-clockwise degrees), drawn in its band.
    [[nodiscard]] static int StopAngle(int prizeId, LuckyDraws& draws);
    // Whether a resting angle lies in the prize's band of stop angles.
    [[nodiscard]] static bool InBand(int prizeId, float angle);

    void Open() override;
    void OpenShow();
    // The 1-s tick of the used-up notice.
    void StrarTimeDown();
    void Btn_LockVideo();
    void OnStartClick();
    void OnStopClick();
    void OnRandomClick();
    void RoateEnd();
    void SetType(int type);
    [[nodiscard]] float GetCurClockwiseAngle() const;

    [[nodiscard]] State CurState() const { return _state; }
    void SetCurState(State state);
    [[nodiscard]] float EndAngle() const { return _endAngle; }
    void SetEndAngle(float v);
    void SetDraws(std::unique_ptr<LuckyDraws> draws) { m_Draws = std::move(draws); }

    engine::Ref<engine::Transform> node;
    engine::Ref<engine::Button> m_BtnStart;
    engine::Ref<engine::Button> m_LockVidoBtn;
    engine::Ref<engine::Button> m_CloseBtn;
    engine::Ref<engine::Text> m_NotCountText;
    engine::Ref<engine::Text> m_SyCountText;
    // The sector labels, by prize id (index 0 is prize 1).
    std::vector<engine::Ref<engine::Text>> m_LuckyText;
    int velocity = 3000;
    int GetLuckyID = -1;
    float AcceleateTime = 1;
    float _minTime = 3;
    int m_Type = 2;

protected:
    void Update() override;

private:
    void RefreshSpins();
    void RestartTick();
    void StopTick();
    engine::Routine Tick(int generation);
    void ShowSpinsLeft(int count);
    void RefreshLabels();
    [[nodiscard]] std::string CurrencyText(std::string_view goldId, std::string_view jadeId, int amount) const;

    State _state = State::None;
    float _endAngle = 0;
    float _tmpAngle = 0;
    float _time = 0;
    float _factor = 0;
    bool m_Stopped = false;
    engine::RoutineHandle m_TickHandle;
    int m_TickGeneration = 0;
    bool m_InTick = false;
    std::unique_ptr<LuckyDraws> m_Draws = std::make_unique<LuckyDraws>();
};
