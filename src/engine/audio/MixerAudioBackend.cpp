// The window's audio: every voice is a decoded chunk on its own mixer channel. SDL_mixer has no pitch,
// so pitch only moves the audio system's clock here.
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/SharedLibrary.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <map>
#include <vector>

namespace engine {
namespace {

// Both the number of channels allocated at opening and the range ChunkPlaying scans, so the two
// must stay equal. A 33rd simultaneous voice is refused.
constexpr int kChannels = 32;

// SDL_mixer is opened with the first audio device, not at start-up: with its decoders and synthesizer
// it pulls in a long chain of libraries that a headless or muted run never uses.
struct MixApi {
    // decltype takes each signature from the SDL_mixer header without linking to the function
    // itself.
    decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&::Mix_GetChunk) GetChunk = nullptr;
    decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&::Mix_Init) Init = nullptr;
    decltype(&::Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&::Mix_Pause) Pause = nullptr;
    decltype(&::Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&::Mix_Playing) Playing = nullptr;
    decltype(&::Mix_Quit) Quit = nullptr;
    decltype(&::Mix_Resume) Resume = nullptr;
    decltype(&::Mix_Volume) Volume = nullptr;
    // True only if the library opened and all the functions above were found; the pointers must
    // not be called otherwise.
    bool ok = false;
};

const MixApi& Mix() {
    // Loading is tried once, on the first call, and the outcome stands for the rest of the run.
    static const MixApi api = [] {
        // Static, so the library object outlives this lambda and the pointers taken from it stay
        // usable.
        static const SharedLibrary lib({"libSDL2_mixer-2.0.so.0"});
        MixApi a;
        // The chain stops at the first missing symbol and leaves the later pointers null.
        a.ok = lib.IsOpen() &&
               lib.Load("Mix_AllocateChannels", a.AllocateChannels) &&
               lib.Load("Mix_CloseAudio", a.CloseAudio) &&
               lib.Load("Mix_FreeChunk", a.FreeChunk) &&
               lib.Load("Mix_GetChunk", a.GetChunk) &&
               lib.Load("Mix_HaltChannel", a.HaltChannel) &&
               lib.Load("Mix_Init", a.Init) &&
               lib.Load("Mix_LoadWAV_RW", a.LoadWAV_RW) &&
               lib.Load("Mix_OpenAudio", a.OpenAudio) &&
               lib.Load("Mix_Pause", a.Pause) &&
               lib.Load("Mix_PlayChannel", a.PlayChannel) &&
               lib.Load("Mix_Playing", a.Playing) &&
               lib.Load("Mix_Quit", a.Quit) &&
               lib.Load("Mix_Resume", a.Resume) &&
               lib.Load("Mix_Volume", a.Volume);
        return a;
    }();
    return api;
}

// Maps voice ids to mixer channels, and clips to decoded chunks that several voices can share.
// Start finds or decodes the chunk and takes a free channel; Stop and Pump drop the mapping again.
// An instance expects the device to be open already, as OpenMixerBackend leaves it, and closes it
// in its destructor.
class MixerAudioBackend final : public AudioBackend {
public:
    MixerAudioBackend() = default;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;
    ~MixerAudioBackend() override {
        // Halts all channels first, since the chunks freed next may still be playing. The rest
        // undoes the opening in reverse: device, decoders, SDL audio.
        Mix().HaltChannel(-1);
        for (auto& [clip, c] : m_chunks) {
            Mix().FreeChunk(c.chunk);
        }
        for (Mix_Chunk* c : m_retired) {
            Mix().FreeChunk(c);
        }
        Mix().CloseAudio();
        Mix().Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    [[nodiscard]] std::string_view Name() const override { return "sdl_mixer"; }

    bool Start(std::uint64_t voice, const std::shared_ptr<AudioClip>& clip, float volume,
               bool loop) override {
        Mix_Chunk* chunk = ChunkFor(clip);
        if (!chunk) {
            return false;
        }
        // The first -1 asks for any free channel. The last argument counts extra repeats, so 0
        // plays once and -1 loops until halted.
        int ch = Mix().PlayChannel(-1, chunk, loop ? -1 : 0);
        if (ch < 0) {
            if (!m_warnedFull) {
                Log::Warning(std::string("every audio channel is busy; '") + clip->name + "' is not played");
                m_warnedFull = true;
            }
            return false;
        }
        // A channel that ended since the last pump may have been handed out again; its old voice is over.
        std::erase_if(m_channelOf, [ch](const auto& kv) { return kv.second == ch; });
        m_channelOf[voice] = ch;
        // A channel keeps the volume of its previous sound, so each start has to set it.
        Mix().Volume(ch, ToMixVolume(volume));
        return true;
    }

    void Stop(std::uint64_t voice) override {
        if (auto ch = Channel(voice)) {
            Mix().HaltChannel(*ch);
            m_channelOf.erase(voice);
        }
    }
    void Pause(std::uint64_t voice) override {
        if (auto ch = Channel(voice)) {
            Mix().Pause(*ch);
        }
    }
    void Resume(std::uint64_t voice) override {
        if (auto ch = Channel(voice)) {
            Mix().Resume(*ch);
        }
    }
    void SetVolume(std::uint64_t voice, float volume) override {
        if (auto ch = Channel(voice)) {
            Mix().Volume(*ch, ToMixVolume(volume));
        }
    }
    [[nodiscard]] std::optional<bool> DevicePlaying(std::uint64_t voice) const override {
        auto ch = Channel(voice);
        // The result always holds a value: a voice without a channel reads as finished, and the
        // audio system then ends it unless it loops.
        return ch && Mix().Playing(*ch) != 0;
    }
    void Record(const AudioEvent&) override {}

    void Pump() override {
        // Forgetting finished voices keeps a late Stop or SetVolume from reaching a channel that
        // now plays something else. Paused channels count as playing and stay.
        std::erase_if(m_channelOf, [](const auto& kv) { return Mix().Playing(kv.second) == 0; });
        // Chunks of clips nobody holds any more, and that no channel plays, are freed.
        for (auto it = m_chunks.begin(); it != m_chunks.end();) {
            // A clip can be released while its sound still runs, and Mix_FreeChunk would cut that
            // sound off.
            if (it->second.clip.expired() && !ChunkPlaying(it->second.chunk)) {
                Mix().FreeChunk(it->second.chunk);
                it = m_chunks.erase(it);
            } else {
                ++it;
            }
        }
        std::erase_if(m_retired, [](Mix_Chunk* c) {
            if (ChunkPlaying(c)) {
                return false;
            }
            Mix().FreeChunk(c);
            return true;
        });
    }

private:
    struct CachedChunk {
        // Weak, so the cache keeps no clip alive, and its expiry tells a dead clip from a new one
        // at the same address.
        std::weak_ptr<AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
    };

    static int ToMixVolume(float v) {
        // Adding 0.5 before the cast rounds to the nearest step: with a maximum of 128, 0.7 gives
        // 89.6, then 90.1, then 90.
        return static_cast<int>(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f);
    }

    [[nodiscard]] std::optional<int> Channel(std::uint64_t voice) const {
        auto it = m_channelOf.find(voice);
        return it == m_channelOf.end() ? std::nullopt : std::optional<int>(it->second);
    }

    [[nodiscard]] static bool ChunkPlaying(Mix_Chunk* chunk) {
        for (int ch = 0; ch < kChannels; ++ch) {
            // Mix_GetChunk can still return the last chunk of a channel that has stopped, so
            // Playing is asked first.
            if (Mix().Playing(ch) && Mix().GetChunk(ch) == chunk) {
                return true;
            }
        }
        return false;
    }

    // Reuses the cached chunk while its clip lives, and otherwise decodes the clip's bytes. A
    // failure is not cached, so the next Start of that clip decodes and logs again.
    Mix_Chunk* ChunkFor(const std::shared_ptr<AudioClip>& clip) {
        auto it = m_chunks.find(clip.get());
        if (it != m_chunks.end() && !it->second.clip.expired()) {
            return it->second.chunk;
        }
        const std::string& bytes = clip->Bytes();
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        // The 1 makes the loader close the stream, even when decoding fails. The chunk has its own
        // samples and no longer needs the clip's bytes.
        Mix_Chunk* chunk = rw ? Mix().LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk) {
            Log::Error("audio clip '" + clip->name + "' cannot be decoded (" + Mix_GetError() +
                       "); it is not played");
            return nullptr;
        }
        if (it != m_chunks.end()) {
            // A new clip at the address of a freed one; the old chunk goes once no channel plays it.
            m_retired.push_back(it->second.chunk);
            m_chunks.erase(it);
        }
        m_chunks[clip.get()] = CachedChunk{clip, chunk};
        return chunk;
    }

    // Keyed by address for lookup only; the clip may be gone, so the key must not be dereferenced.
    std::map<const AudioClip*, CachedChunk> m_chunks;
    std::map<std::uint64_t, int> m_channelOf;
    std::vector<Mix_Chunk*> m_retired;
    bool m_warnedFull = false;
};

} // namespace

// On failure returns null with the reason in `why`, after undoing the steps already taken.
std::unique_ptr<AudioBackend> OpenMixerBackend(std::string& why) {
    if (!Mix().ok) {
        why = "SDL_mixer cannot be loaded";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    Mix().Init(MIX_INIT_OGG);
    if (Mix().OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // Read before the shutdown calls below, which could replace the message. Mix_GetError is a
        // macro for SDL_GetError, so MixApi needs no entry for it.
        why = Mix_GetError();
        Mix().Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix().AllocateChannels(kChannels);
    return std::make_unique<MixerAudioBackend>();
}

} // namespace engine
