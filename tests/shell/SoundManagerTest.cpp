// Music and effects by name against the null audio backend, which records every source call, with the
// two settings switches and the resume after an ad.
#include "shell/SoundManager.h"

#include "ShellDataSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "platform/ads/AdManager.h"
#include "shell/GameDataManager.h"

namespace {

using shelltest::SilentClip;

// The lengths matter to the tests that step time: "Long" must outlast 1.9 seconds and end before
// 2.1, and the music clips must be shorter than 4 seconds for the loop check. "Nope" and "Gone"
// must stay out of this list, as they stand for missing clips.
std::vector<shelltest::BundleFile> Clips() {
    return {SilentClip("vk_sounds", "P1_1", 3.0),      SilentClip("vk_sounds", "P1_2", 3.0),
            SilentClip("vk_sounds", "P2_1", 3.0),      SilentClip("vk_sounds", "TouchButton", 0.1),
            SilentClip("vk_sounds", "Unlocking", 0.2), SilentClip("vk_sounds", "Long", 2.0),
            SilentClip("vk_sounds", "Short", 0.1)};
}

class SoundTest : public shelltest::ShellDataTest {
protected:
    SoundTest() : ShellDataTest(Clips()) {}
    void SetUp() override {
        ShellDataTest::SetUp();
        GameDataHooks::Reset();
        GameDataManager::Init();
        sound = SoundManager::Instance();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // pointer without checking it.
        ASSERT_NE(sound, nullptr);
        sound->Init();
        // Drops whatever setup recorded, so that the first Calls() of a test holds only that
        // test's events.
        engine::AudioSystem::Get().ClearRecorded();
    }

    // What the sources were asked to do since the last call: "Play P1_1", "OneShot TouchButton", ...
    std::vector<std::string> Calls() {
        std::vector<std::string> out;
        for (const engine::AudioEvent& e : engine::AudioSystem::Get().Recorded()) {
            out.push_back(std::string(engine::AudioEventKindName(e.kind)) + " " + e.clip);
        }
        // Reading empties the record, so each expectation covers only the events since the
        // previous one. A bare Calls() in a test is there to discard them.
        engine::AudioSystem::Get().ClearRecorded();
        return out;
    }
    // Asks the source itself and leaves the record alone, so it can stand between two Calls(). A
    // paused source also reads as "silence".
    [[nodiscard]] std::string Music() const {
        return sound->m_ASBGM->IsPlaying() ? sound->m_ASBGM->Clip()->name : "silence";
    }
    using Calls_t = std::vector<std::string>;

    SoundManager* sound = nullptr;
};

TEST_F(SoundTest, MusicSwitchesOnlyToAnotherClipAndLoops) {
    sound->PlayBGM("P1_1");
    EXPECT_EQ(Calls(), Calls_t{"Play P1_1"});
    EXPECT_TRUE(sound->m_ASBGM->Loop());
    // Moves the position to about 1.0, so the later check for more than 0.9 would catch a restart
    // from 0.
    h.StepSeconds(1.0);
    sound->PlayBGM("P1_1");
    sound->PlayBGM(SoundName::P1_1);
    EXPECT_EQ(Calls(), Calls_t{}) << "the same music goes on without a restart";
    EXPECT_GT(sound->m_ASBGM->Time(), 0.9);

    sound->PlayBGM("P1_2");
    EXPECT_EQ(Calls(), Calls_t{"Play P1_2"});
    // The clip lasts 3 seconds, so after 4 it would have fallen silent without the loop.
    h.StepSeconds(4.0);
    EXPECT_EQ(Music(), "P1_2") << "music loops";
}

TEST_F(SoundTest, WithMusicOffAClipIsRememberedForWhenItComesBackOn) {
    sound->PlayBGM("P1_1");
    sound->SetMusicOn(false);
    // The empty default keeps a setting that was never written from passing as "False".
    EXPECT_EQ(GameDataManager::GetSetttingData("OpenSoundBg", ""), "False");
    EXPECT_EQ(Music(), "silence");
    sound->PlayBGM("P2_1"); // walking into another place while music is off
    EXPECT_EQ(Music(), "silence");
    Calls();

    sound->SetMusicOn(true);
    EXPECT_EQ(Calls(), Calls_t{"Play P2_1"}) << "the new place's music, from the start";
    EXPECT_EQ(Music(), "P2_1");

    sound->SetMusicOn(false);
    sound->SetMusicOn(true);
    // With no other clip asked for in between, switching back on resumes the paused one instead of
    // playing it anew.
    EXPECT_EQ(Calls(), (Calls_t{"Pause P2_1", "Resume P2_1"}));
}

TEST_F(SoundTest, EffectsOffSilenceEveryEffectButNotTheMusic) {
    // No time is stepped in this test, so this 2-second effect is still sounding at the
    // EffectIsPlay check.
    sound->PlayEffect("Long");
    sound->SetEffectsOn(false);
    EXPECT_EQ(GameDataManager::GetSetttingData("OpenSound", ""), "False");
    EXPECT_TRUE(sound->EffectIsPlay()) << "what already sounds finishes";
    Calls();
    sound->PlayEffect("TouchButton");
    sound->PlayEffect(SoundName::Unlocking);
    sound->PlayEffectNoSuccession("Short");
    sound->PlayEffectNoSuccession(SoundName::TouchButton);
    sound->PlayButtonEffect();
    sound->PlayBGM("P1_1");
    EXPECT_EQ(Calls(), Calls_t{"Play P1_1"});

    sound->SetEffectsOn(true);
    sound->PlayButtonEffect();
    sound->PlayEffect(SoundName::Unlocking);
    EXPECT_EQ(Calls(), (Calls_t{"OneShot TouchButton", "OneShot Unlocking"}));
}

TEST_F(SoundTest, EffectsOverlapUnlessTheyMustNotFollowOneAnother) {
    sound->PlayEffect("Long");
    sound->PlayEffect("Short"); // overlaps
    // Refused because earlier effects still sound, hence only two events below.
    sound->PlayEffectNoSuccession("Short");
    EXPECT_EQ(Calls(), (Calls_t{"OneShot Long", "OneShot Short"}));
    // At 1.9 seconds "Short" has long ended and "Long" has 0.1 left; the next step of 0.2 takes it
    // past its end.
    h.StepSeconds(1.9);
    sound->PlayEffectNoSuccession("Short");
    EXPECT_EQ(Calls(), Calls_t{}) << "the long one still sounds";
    h.StepSeconds(0.2);
    EXPECT_FALSE(sound->EffectIsPlay());
    sound->PlayEffectNoSuccession("Short");
    EXPECT_EQ(Calls(), Calls_t{"OneShot Short"});

    sound->PlayEffect("Long");
    // Follows the start with no step between, so only the stop can explain the silence.
    sound->StopEffect();
    EXPECT_FALSE(sound->EffectIsPlay());
}

TEST_F(SoundTest, AMissingClipChangesNothingAndIsLookedUpOnce) {
    sound->PlayBGM("P1_1");
    Calls();
    sound->PlayBGM("Nope");
    sound->PlayBGM("Nope");
    EXPECT_EQ(Music(), "P1_1") << "the current music goes on";
    EXPECT_EQ(Calls(), Calls_t{});
    EXPECT_EQ(h.Log().Count("sound \"Nope\" is not in vk_sounds"), 1) << "the miss is remembered";

    // Removes the "Nope" message, so the single miss counted below is that of "Gone"; a lookup of
    // the empty name would make it two.
    h.Log().Clear();
    sound->PlayEffect("");
    sound->PlayEffect("Gone");
    EXPECT_EQ(Calls(), Calls_t{});
    EXPECT_EQ(h.Log().Count("is not in vk_sounds"), 1) << "an empty name is not looked up at all";
}

// The ad front runs AdManager::OnAdClose when a rewarded video or an interstitial has closed; Init set it.
TEST_F(SoundTest, MusicComesBackWhenAnAdCloses) {
    ASSERT_TRUE(AdManager::OnAdClose);
    struct Case {
        const char* name;
        bool musicOn;
        const char* after;
    };
    for (const Case& c : {Case{"music on", true, "P1_1"}, Case{"music off", false, "silence"}}) {
        SCOPED_TRACE(c.name);
        sound->SetMusicOn(c.musicOn);
        sound->PlayBGM("P1_1");
        // Without this pause the first case would find the music playing whether or not the hook
        // did anything.
        sound->PauseBGM(); // the ad took the screen
        h.StepSeconds(0.5);
        h.Log().Clear();
        AdManager::OnAdClose();
        EXPECT_TRUE(h.Log().Contains("广告关闭了 播放背景音乐"));
        EXPECT_EQ(Music(), c.after);
    }
    // The last case left music off; switching it on brings back P1_1, which that case had asked
    // for.
    sound->SetMusicOn(true);
    EXPECT_EQ(Music(), "P1_1");
    Calls();
    AdManager::OnAdClose(); // music already playing: it goes on without a restart
    EXPECT_EQ(Calls(), Calls_t{});

    // From here on sound must not be used, which rules out Music(); Calls() still works because it
    // reads only the audio system.
    engine::GameObject::Destroy(sound);
    h.StepFrames(1);
    AdManager::OnAdClose(); // the hook outlives the manager harmlessly
    EXPECT_EQ(Calls(), Calls_t{});
}

} // namespace
