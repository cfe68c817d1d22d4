// The window's audio: every voice is a decoded chunk on its own mixer channel. SDL_mixer has no pitch,
// so pitch only moves the audio system's clock here.
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <map>
#include <vector>

namespace engine {
namespace {

constexpr int kChannels = 32;

class MixerAudioBackend final : public AudioBackend {
public:
    MixerAudioBackend() = default;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;
    ~MixerAudioBackend() override {
        Mix_HaltChannel(-1);
        for (auto& [clip, c] : m_chunks) {
            Mix_FreeChunk(c.chunk);
        }
        for (Mix_Chunk* c : m_retired) {
            Mix_FreeChunk(c);
        }
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    [[nodiscard]] std::string_view Name() const override { return "sdl_mixer"; }

    bool Start(std::uint64_t voice, const std::shared_ptr<AudioClip>& clip, float volume,
               bool loop) override {
        Mix_Chunk* chunk = ChunkFor(clip);
        if (!chunk) {
            return false;
        }
        int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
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
        Mix_Volume(ch, ToMixVolume(volume));
        return true;
    }

    void Stop(std::uint64_t voice) override {
        if (auto ch = Channel(voice)) {
            Mix_HaltChannel(*ch);
            m_channelOf.erase(voice);
        }
    }
    void Pause(std::uint64_t voice) override {
        if (auto ch = Channel(voice)) {
            Mix_Pause(*ch);
        }
    }
    void Resume(std::uint64_t voice) override {
        if (auto ch = Channel(voice)) {
            Mix_Resume(*ch);
        }
    }
    void SetVolume(std::uint64_t voice, float volume) override {
        if (auto ch = Channel(voice)) {
            Mix_Volume(*ch, ToMixVolume(volume));
        }
    }
    [[nodiscard]] std::optional<bool> DevicePlaying(std::uint64_t voice) const override {
        auto ch = Channel(voice);
        return ch && Mix_Playing(*ch) != 0;
    }
    void Record(const AudioEvent&) override {}

    void Pump() override {
        std::erase_if(m_channelOf, [](const auto& kv) { return Mix_Playing(kv.second) == 0; });
        // Chunks of clips nobody holds any more, and that no channel plays, are freed.
        for (auto it = m_chunks.begin(); it != m_chunks.end();) {
            if (it->second.clip.expired() && !ChunkPlaying(it->second.chunk)) {
                Mix_FreeChunk(it->second.chunk);
                it = m_chunks.erase(it);
            } else {
                ++it;
            }
        }
        std::erase_if(m_retired, [](Mix_Chunk* c) {
            if (ChunkPlaying(c)) {
                return false;
            }
            Mix_FreeChunk(c);
            return true;
        });
    }

private:
    struct CachedChunk {
        std::weak_ptr<AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
    };

    static int ToMixVolume(float v) {
        return static_cast<int>(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f);
    }

    [[nodiscard]] std::optional<int> Channel(std::uint64_t voice) const {
        auto it = m_channelOf.find(voice);
        return it == m_channelOf.end() ? std::nullopt : std::optional<int>(it->second);
    }

    [[nodiscard]] static bool ChunkPlaying(Mix_Chunk* chunk) {
        for (int ch = 0; ch < kChannels; ++ch) {
            if (Mix_Playing(ch) && Mix_GetChunk(ch) == chunk) {
                return true;
            }
        }
        return false;
    }

    Mix_Chunk* ChunkFor(const std::shared_ptr<AudioClip>& clip) {
        auto it = m_chunks.find(clip.get());
        if (it != m_chunks.end() && !it->second.clip.expired()) {
            return it->second.chunk;
        }
        const std::string& bytes = clip->Bytes();
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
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

    std::map<const AudioClip*, CachedChunk> m_chunks;
    std::map<std::uint64_t, int> m_channelOf;
    std::vector<Mix_Chunk*> m_retired;
    bool m_warnedFull = false;
};

} // namespace

std::unique_ptr<AudioBackend> OpenMixerBackend(std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        why = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::make_unique<MixerAudioBackend>();
}

} // namespace engine
