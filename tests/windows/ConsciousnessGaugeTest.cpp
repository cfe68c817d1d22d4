// The score gauge on the real boot: the show's timeline with a queue, a tap on the gauge, the close,
// and the dissolve that hides it.
#include "engine/core/Transform.h"
#include "engine/render/ImageEffects.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "support/DialogueBoot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using dialoguetest::DialogueBoot;
using dialoguetest::kGauge;

const std::string kNumber = kGauge + "Gauge/Bg/Number";

Window_Consciousness* OpenGauge() {
    Window_Consciousness* gauge = Window_Consciousness::OpenWindow();
    // A function that returns a value can't use ASSERT_NE, because that macro returns without one.
    // The callers therefore repeat the check with ASSERT before they use the pointer.
    EXPECT_NE(gauge, nullptr);
    return gauge;
}

float Dissolve() {
    auto* image = Window_Consciousness::GetWindow()->m_ConsciousnessImage.Get();
    // Gives -1 when there is no image, no material or no dissolve value on it, which can't be
    // mistaken for the fully hidden 1. The window has to exist, since GetWindow is dereferenced.
    return image && image->GetMaterial() ? image->GetMaterial()->GetFloat(engine::effects::kDissolve, -1) : -1;
}

TEST(ConsciousnessGauge, TwoQueuedValuesShowOneAfterTheOther) {
    DialogueBoot b;
    Window_Consciousness* gauge = OpenGauge();
    ASSERT_NE(gauge, nullptr);
    // Sets the starting value without queueing a show, so the count that follows runs from 30.
    gauge->SetConsciousness(30);
    gauge->ShowConsciousness(50);
    b.h->StepSeconds(1.05);
    gauge->ShowConsciousness(40); // during the count: waits
    struct Sample {
        double at;
        const char* text;
    };
    double now = 1.05;
    // A value takes 4.5 s, with its count between the first and second second. At 2.05 s the 50 is
    // reached, at 4.55 s the second show has begun but still reads 50, and by 9.05 s it has ended
    // on 40.
    for (const Sample& s : {Sample{2.05, "50"}, Sample{4.55, "50"}, Sample{9.05, "40"}}) {
        b.h->StepSeconds(s.at - now);
        now = s.at;
        SCOPED_TRACE(s.at);
        EXPECT_EQ(b.h->ReadText(kNumber), s.text);
    }
    EXPECT_EQ(gauge->Score(), 40);
    EXPECT_TRUE(gauge->Queue().empty());
    EXPECT_TRUE(gauge->IsOpen) << "after the last value the gauge stays open, faded out";
    EXPECT_FLOAT_EQ(Dissolve(), 1.0f);
    EXPECT_FLOAT_EQ(b.h->ReadAlpha(kGauge + "Gauge/Bg"), 0.0f);
}

TEST(ConsciousnessGauge, TextAtTheStartOfEachSecond) {
    DialogueBoot b;
    Window_Consciousness* gauge = OpenGauge();
    ASSERT_NE(gauge, nullptr);
    gauge->SetConsciousness(30);
    gauge->ShowConsciousness(50);
    gauge->ShowConsciousness(20);
    // 0 s: the old value; 1 s: the count begins; 2 s: at 50; 4.5 s: the fall starts from 50; 9 s: at 20.
    const std::vector<std::pair<double, std::string>> samples{{0, "30"}, {1, "30"}, {2, "50"}, {4.5, "50"}, {9, "20"}};
    double now = 0;
    // One frame lets the first show begin, so the sample at 0 s reads a running gauge. The later
    // samples keep this one-frame lead.
    b.h->StepFrames(1);
    for (const auto& [at, text] : samples) {
        b.h->StepSeconds(at - now);
        now = at;
        SCOPED_TRACE(at);
        EXPECT_EQ(b.h->ReadText(kNumber), text);
    }
    EXPECT_EQ(b.h->ReadColor(kNumber), gauge->m_Color[1]) << "the last value fell";
    // A scale of -1 on x mirrors the arrow, which together with the colour marks a falling value,
    // here from 50 to 20.
    EXPECT_FLOAT_EQ(gauge->m_ArrowTrans->transform().LocalScale().x, -1.0f);
}

TEST(ConsciousnessGauge, ATapEndsTheValueOnShowAndTheNextShows) {
    DialogueBoot b;
    Window_Consciousness* gauge = OpenGauge();
    ASSERT_NE(gauge, nullptr);
    gauge->SetConsciousness(30);
    gauge->ShowConsciousness(50);
    // Half-way through the count from 30 to 50, so the tap has something to cut short.
    b.h->StepSeconds(1.5);
    gauge->ShowConsciousness(60);
    b.h->Tap(kGauge + "Gauge/Bg/Plate");
    EXPECT_EQ(gauge->Queue().size(), 1u);
    // The tap settles the score on the value's end, 50, not on the number reached so far. The 60
    // is still queued at this point.
    EXPECT_EQ(gauge->Score(), 50);
    b.h->StepSeconds(2.2);
    // The number has arrived, but the show still counts as running, since it holds the value for a
    // while before fading.
    EXPECT_TRUE(gauge->IsCounting());
    EXPECT_EQ(b.h->ReadText(kNumber), "60");
    // A value after the last one shows normally.
    b.h->StepSeconds(3);
    gauge->ShowConsciousness(70);
    b.h->StepSeconds(2.2);
    EXPECT_EQ(b.h->ReadText(kNumber), "70");
}

TEST(ConsciousnessGauge, CloseEmptiesTheQueueAndDissolvesAtOnce) {
    DialogueBoot b;
    Window_Consciousness* gauge = OpenGauge();
    ASSERT_NE(gauge, nullptr);
    gauge->ShowConsciousness(50);
    gauge->ShowConsciousness(60);
    b.h->StepSeconds(1.5);
    // Proves the gauge was visible before the close, so the full dissolve below is the work of
    // Close. No time is stepped after Close, which must therefore finish at once.
    EXPECT_LT(Dissolve(), 1.0f);
    gauge->Close();
    EXPECT_TRUE(gauge->Queue().empty());
    EXPECT_FALSE(gauge->IsCounting());
    EXPECT_FLOAT_EQ(Dissolve(), 1.0f);
    EXPECT_FLOAT_EQ(b.h->ReadAlpha(kGauge + "Gauge/Bg"), 0.0f);
    EXPECT_FALSE(gauge->IsOpen);
}

TEST(Dissolve, DrawsAlphaTimesOneMinusTheFactor) {
    engine::Material m;
    EXPECT_FLOAT_EQ(engine::effects::DissolveCoverage(nullptr), 1.0f);
    EXPECT_FLOAT_EQ(engine::effects::DissolveCoverage(&m), 1.0f) << "no dissolve on the material";
    // Coverage is one minus the factor, held between 0 and 1: 0.25 gives 0.75, while 1.5 would
    // give -0.5 and ends at 0, and -1 would give 2 and ends at 1.
    for (const auto& [factor, coverage] :
         std::vector<std::pair<float, float>>{{0, 1}, {0.25f, 0.75f}, {1, 0}, {1.5f, 0}, {-1, 1}}) {
        m.SetFloat(engine::effects::kDissolve, factor);
        EXPECT_FLOAT_EQ(engine::effects::DissolveCoverage(&m), coverage) << factor;
    }
}

} // namespace
