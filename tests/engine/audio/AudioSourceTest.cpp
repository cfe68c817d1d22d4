// Audio sources on the null backend, driven by stepped frames of 1/60 s.
#include "engine/audio/AudioSource.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/FixtureBundles.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using engine::AudioClip;
using engine::AudioEvent;
using engine::AudioSource;
using engine::AudioSystem;
using Kind = AudioEvent::Kind;

// Gives each test an engine, an object named "Speaker" and a source on it. The harness is declared
// first, so it is up before the clips and SetUp's object are made, and it goes down last. go and
// source are plain pointers that do not keep their targets alive: after go is destroyed and a
// frame has passed, neither may be used.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        go = engine::GameObject::Create("Speaker");
        source = go->AddComponent<AudioSource>();
    }
    [[nodiscard]] size_t Voices() const { return AudioSystem::Get().VoiceCount(); }
    [[nodiscard]] const std::vector<AudioEvent>& Recorded() const { return AudioSystem::Get().Recorded(); }

    engine::testing::Harness h;
    engine::GameObject* go = nullptr;
    AudioSource* source = nullptr;
    std::shared_ptr<AudioClip> half = AudioClip::Silence("Half", 0.5); // 30 frames
    std::shared_ptr<AudioClip> music = AudioClip::Silence("Music", 1.0);
};

TEST_F(AudioSourceTest, HeadlessRunsOnTheNullBackend) {
    EXPECT_EQ(AudioSystem::Get().BackendName(), "null");
}

TEST_F(AudioSourceTest, RecordsEveryCallWithClipSourceAndGameTime) {
    // Six frames of 1/60 s put the first calls at 0.1 s and the later ones at 0.2 s.
    h.StepFrames(6); // game time 0.1 s
    source->SetClip(music);
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(half, 0.5f);
    h.StepFrames(6);
    source->Pause();
    source->UnPause();
    source->Stop();

    struct Row {
        Kind kind;
        const char* clip;
        double time;
        float volume;
        bool loop;
    };
    // Pause, UnPause and Stop each record a single event under the main clip's name, although a
    // one-shot sounds too. Their loop flag is false even while the source loops.
    const Row expected[] = {
        {Kind::Play, "Music", 0.1, 1.f, true},   {Kind::OneShot, "Half", 0.1, 0.5f, false},
        {Kind::Pause, "Music", 0.2, 1.f, false}, {Kind::Resume, "Music", 0.2, 1.f, false},
        {Kind::Stop, "Music", 0.2, 1.f, false},
    };
    const auto& got = Recorded();
    // Must stop the test on a wrong count, since the loop indexes expected by the length of got.
    ASSERT_EQ(got.size(), std::size(expected));
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(std::string(engine::AudioEventKindName(expected[i].kind)));
        EXPECT_EQ(got[i].kind, expected[i].kind);
        EXPECT_EQ(got[i].clip, expected[i].clip);
        EXPECT_EQ(got[i].source, "Speaker");
        EXPECT_NEAR(got[i].gameTime, expected[i].time, 1e-4);
        EXPECT_FLOAT_EQ(got[i].volume, expected[i].volume);
        EXPECT_EQ(got[i].loop, expected[i].loop);
    }
}

// The clip lasts 30 frames and the checks fall at 29 and 31, so the result does not hang on how an
// end that meets a frame exactly is rounded.
TEST_F(AudioSourceTest, OneShotsOverlapAndKeepTheSourcePlayingUntilTheLastEnds) {
    source->PlayOneShot(half);
    h.StepFrames(12);
    source->PlayOneShot(half); // starts while the first still sounds
    EXPECT_EQ(Voices(), 2u);
    h.StepFrames(17); // first at 29 frames: still sounding
    EXPECT_EQ(Voices(), 2u);
    EXPECT_TRUE(source->IsPlaying());
    h.StepFrames(2); // first at 31 frames: over; second at 19
    EXPECT_EQ(Voices(), 1u);
    EXPECT_TRUE(source->IsPlaying());
    h.StepFrames(12); // second at 31 frames: over
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Voices(), 0u);
}

TEST_F(AudioSourceTest, StopEndsTheMainClipAndEveryOneShot) {
    source->SetClip(music);
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(half);
    source->PlayOneShot(half);
    // One voice for the main clip and one for each one-shot.
    ASSERT_EQ(Voices(), 3u);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Voices(), 0u);
}

// Only unpaused frames use up the clip: 15 before the pause and 13 after make 28 of 30, and 3 more
// make 31. The 120 frames between them would outlast it four times.
TEST_F(AudioSourceTest, PauseHoldsThePlaceAndUnPauseGoesOn) {
    source->PlayOneShot(half);
    h.StepFrames(15);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    h.StepFrames(120);
    // A paused voice still counts as a voice, although IsPlaying() is false.
    EXPECT_EQ(Voices(), 1u) << "a paused one-shot does not run out";
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    h.StepFrames(13);
    EXPECT_TRUE(source->IsPlaying());
    h.StepFrames(3);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ALoopingClipNeverRunsOut) {
    source->SetClip(AudioClip::Silence("Short", 0.25));
    source->SetLoop(true);
    source->Play();
    // 100 frames are about 1.67 s, more than six rounds of the clip, yet Time() must stay within
    // one round.
    h.StepFrames(100);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_LT(source->Time(), 0.25);
}

// A clip sounds for its length divided by the pitch: 30 / 2 = 15, 30 / 1 = 30 and 30 / 0.5 = 60
// frames. Each case looks one frame before that and one after.
TEST_F(AudioSourceTest, PitchChangesHowLongAClipSounds) {
    struct Case {
        float pitch;
        int stillPlayingAt;
        int overAt;
    };
    const Case cases[] = {{2.f, 14, 16}, {1.f, 29, 31}, {0.5f, 59, 61}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        source->Stop();
        source->SetPitch(c.pitch);
        source->PlayOneShot(half);
        h.StepFrames(c.stillPlayingAt);
        EXPECT_TRUE(source->IsPlaying());
        h.StepFrames(c.overAt - c.stillPlayingAt);
        EXPECT_FALSE(source->IsPlaying());
    }
}

TEST_F(AudioSourceTest, PlayRestartsAndADifferentClipStopsTheOldOne) {
    source->SetClip(music);
    source->Play();
    h.StepFrames(30);
    EXPECT_NEAR(source->Time(), 0.5, 1e-3);
    source->Play();
    // No frame has been stepped since the restart, so the time is exactly 0.
    EXPECT_EQ(source->Time(), 0);
    EXPECT_TRUE(source->IsPlaying());

    source->SetClip(music); // the same clip changes nothing
    EXPECT_TRUE(source->IsPlaying());
    source->PlayOneShot(half);
    source->SetClip(AudioClip::Silence("Other", 1.0));
    // Changing the clip ends the voice of the old one and does not start the new one.
    EXPECT_EQ(Voices(), 1u) << "only the one-shot goes on";
    EXPECT_TRUE(source->IsPlaying());

    // Play without a clip plays nothing and ends the main clip.
    source->SetClip(nullptr);
    source->Play();
    // The voice left is the one-shot, as no frame has been stepped since it began.
    EXPECT_EQ(Voices(), 1u);
}

// The recorded volume is the source's volume times the call's scale times the listener's volume,
// or 0 when muted: 0.5 * 0.5, then 0, then 0.5 * 1 * 0.5. It is fixed at the call, so later
// changes leave earlier entries alone. A muted one-shot is still recorded.
TEST_F(AudioSourceTest, VolumeMuteAndListenerScaleWhatPlays) {
    source->SetVolume(0.5f);
    source->PlayOneShot(half, 0.5f);
    source->SetMute(true);
    source->PlayOneShot(half);
    source->SetMute(false);
    engine::AudioListener::SetVolume(0.5f);
    source->PlayOneShot(half);
    const auto& got = Recorded();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_FLOAT_EQ(got[0].volume, 0.25f);
    EXPECT_FLOAT_EQ(got[1].volume, 0.f);
    EXPECT_FLOAT_EQ(got[2].volume, 0.25f);
}

TEST_F(AudioSourceTest, NothingToPlayOrADisabledSourceIsLoggedAndPlaysNothing) {
    source->PlayOneShot(nullptr);
    EXPECT_TRUE(h.Log().Contains("has no clip"));
    source->SetClip(music);
    source->Play();
    go->SetActive(false); // switching the object off silences it
    EXPECT_EQ(Voices(), 0u);
    source->Play();
    source->PlayOneShot(half);
    EXPECT_TRUE(h.Log().Contains("is disabled"));
    EXPECT_EQ(Voices(), 0u);
    // Refused calls leave no record, and neither does the silencing by SetActive(false).
    EXPECT_EQ(Recorded().size(), 1u); // only the Play while it was on
}

TEST_F(AudioSourceTest, DestroyingASourceMidSoundLeavesNoVoiceBehind) {
    source->SetClip(music);
    source->Play();
    source->PlayOneShot(half);
    engine::GameObject::Destroy(go);
    // Destroy is deferred, so the voices are counted only after frames have run.
    h.StepFrames(2);
    EXPECT_EQ(Voices(), 0u);
    // Steps past the point where both clips would have ended, to give any leftover use of the
    // source a chance to show.
    h.StepFrames(60);
}

TEST(AudioSourceFromBundle, TemplateSourcePlaysOnAwakeForItsClipLength) {
    const auto& fx = vktest::BasicBundles();
    ASSERT_TRUE(fx.Ok()) << fx.Output();
    engine::testing::Harness h(vktest::WithAssets(fx.AssetsDir()));
    // Loaded before the template, whose clip field refers into this bundle.
    engine::AssetDatabase::Get().LoadBundle("fx_basic");
    auto* go = engine::Templates::InstantiateText(
        R"({"name": "Jukebox", "components": [{"type": "AudioSource",
            "fields": {"clip": "fx_basic:beep", "playOnAwake": true, "volume": 0.8}}]})",
        "inline");
    ASSERT_TRUE(go);
    auto* source = go->GetComponent<AudioSource>();
    ASSERT_TRUE(source);
    const auto& rec = AudioSystem::Get().Recorded();
    // No frame has been stepped yet, so play-on-awake must act while the template is being
    // instantiated.
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0].kind, Kind::Play);
    EXPECT_EQ(rec[0].clip, "Beep");
    EXPECT_EQ(rec[0].source, "Jukebox(Clone)");
    EXPECT_FLOAT_EQ(rec[0].volume, 0.8f);
    h.StepFrames(14); // Beep is 0.25 s: 15 frames
    EXPECT_TRUE(source->IsPlaying());
    h.StepFrames(2);
    EXPECT_FALSE(source->IsPlaying());
}

TEST(AudioBackendChoice, FallsBackToTheNullBackendWithOneLogLine) {
    struct Case {
        const char* what;
        const char* var;
        const char* value;
        int lines;
    };
    // No device can open under a driver name SDL does not know; VK_AUDIO=null asks for no device at all.
    const Case cases[] = {
        {"no device", "SDL_AUDIODRIVER", "vk_no_such_driver", 1},
        {"forced", "VK_AUDIO", "null", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setenv(c.var, c.value, 1);
        engine::LogRecorder log;
        auto backend = AudioSystem::OpenBackend(true);
        // Unset before the first ASSERT, which returns from the test on failure and would leave
        // the variable set for later tests.
        unsetenv(c.var);
        ASSERT_TRUE(backend);
        EXPECT_EQ(backend->Name(), "null");
        EXPECT_EQ(log.Count("no audio device"), c.lines);
    }
}

} // namespace

// SDL's dummy driver takes audio and drops it, so the mixer backend runs for real without a device.
TEST(MixerBackend, PlaysPausesAndStopsVoicesOnTheDummyDriver) {
    // The variable is needed only while the backend opens, and is unset before the test can skip
    // or fail.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string why;
    auto mixer = engine::OpenMixerBackend(why);
    unsetenv("SDL_AUDIODRIVER");
    if (!mixer) {
        GTEST_SKIP() << "no dummy audio driver here: " << why;
    }
    engine::testing::Harness h;
    AudioSystem& audio = AudioSystem::Get();
    // Replaces the backend after the harness is up and before the source plays. The audio system
    // takes ownership, so mixer must not be used from here on.
    audio.UseBackend(std::move(mixer));
    EXPECT_EQ(audio.BackendName(), "sdl_mixer");
    EXPECT_TRUE(audio.Recorded().empty()) << "only the null backend records";

    auto* go = engine::GameObject::Create("Speaker");
    auto* source = go->AddComponent<AudioSource>();
    // Both clips are far longer than the few frames stepped, so the voices should end only through
    // Stop().
    source->SetClip(AudioClip::Silence("Long", 30.0));
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(AudioClip::Silence("Blip", 10.0));
    h.StepFrames(2);
    EXPECT_EQ(audio.VoiceCount(), 2u);
    EXPECT_TRUE(source->IsPlaying());
    source->Pause();
    h.StepFrames(1);
    EXPECT_FALSE(source->IsPlaying());
    source->UnPause();
    // Changing the volume of sounding voices must not end them.
    source->SetVolume(0.3f);
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    h.StepFrames(1);
    EXPECT_EQ(audio.VoiceCount(), 0u);

    // A WAV whose encoding (0x55, MP3 inside RIFF) the mixer cannot decode plays nothing and says so.
    auto le = [](std::string& out, unsigned v, int n) {
        for (int i = 0; i < n; ++i) {
            out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        }
    };
    std::string fmt, wav = "WAVEfmt ";
    le(fmt, 0x55, 2); // encoding
    le(fmt, 1, 2);    // channels
    le(fmt, 8000, 4); // sample rate
    le(fmt, 1000, 4); // byte rate
    le(fmt, 1, 2);    // block align
    le(fmt, 0, 2);    // bits per sample
    // The size of fmt: 2 + 2 + 4 + 4 + 2 + 2 bytes.
    le(wav, 16, 4);
    wav += fmt + "fact";
    le(wav, 4, 4);
    le(wav, 800, 4); // sample frames: 0.1 s
    wav += "data";
    le(wav, 10, 4);
    wav += std::string(10, '\x55');
    std::string riff = "RIFF";
    // wav already begins with "WAVE", so its 58 bytes are just what the RIFF size has to count.
    le(riff, static_cast<unsigned>(wav.size()), 4);
    auto odd = AudioClip::FromBytes("Odd", riff + wav);
    // The clip reads well because the fact chunk gives its frame count without decoding; the
    // failure comes only when the mixer has to play it.
    ASSERT_TRUE(odd);
    source->PlayOneShot(odd);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(h.Log().Contains("'Odd' cannot be decoded"));
}
