#pragma once
#include "engine/assets/Asset.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A sound as its encoded file bytes (WAV or Ogg) plus what is known without decoding it: the exact
// length, the sample rate and the channel count. Backends decode the bytes when they play.
class AudioClip final : public Asset {
public:
    enum class Format { Wav, Ogg };

    [[nodiscard]] AssetKind Kind() const override { return AssetKind::AudioClip; }

    // Reads the header to learn the length. Null, with a log line naming `where`, for bytes that are
    // neither a WAV nor an Ogg stream we can measure.
    [[nodiscard]] static std::shared_ptr<AudioClip> FromBytes(std::string clipName, std::string bytes,
                                                              std::string_view where = {});
    // A silent 8 kHz mono WAV of the given length (tests, placeholders).
    [[nodiscard]] static std::shared_ptr<AudioClip> Silence(std::string clipName, double seconds);

    [[nodiscard]] Format GetFormat() const { return m_format; }
    // Seconds; exact for WAV (frames / rate) and Ogg (last granule position / rate).
    [[nodiscard]] double Length() const { return m_length; }
    [[nodiscard]] int Frequency() const { return m_frequency; }
    [[nodiscard]] int Channels() const { return m_channels; }
    // Sample frames per channel.
    [[nodiscard]] std::int64_t Samples() const { return m_samples; }
    [[nodiscard]] const std::string& Bytes() const { return m_bytes; }

private:
    bool ReadWav(std::string& why);
    bool ReadOgg(std::string& why);

    std::string m_bytes;
    Format m_format = Format::Wav;
    double m_length = 0;
    int m_frequency = 0;
    int m_channels = 0;
    std::int64_t m_samples = 0;
};

} // namespace engine
