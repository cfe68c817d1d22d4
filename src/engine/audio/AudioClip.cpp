/*
 * Measures a sound from its container headers without decoding any audio. FromBytes stores the
 * bytes in a new clip, picks the WAV or Ogg reader by the leading magic, and drops the clip with a
 * log line when that reader reports a reason. Both readers fill the rate, channels and sample
 * frames, and derive the length as frames divided by rate. Silence builds a small WAV in memory
 * and sends it through the same path.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

#include <cmath>
#include <optional>

namespace engine {
namespace {

// The caller must have checked that four bytes exist at `at`. Going through unsigned char keeps
// bytes of 0x80 and up from sign-extending into the higher bits. Bytes 40 1F 00 00 give 0x1F40,
// 8000.
std::uint32_t Le32(std::string_view b, size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24);
}

std::uint16_t Le16(std::string_view b, size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      (static_cast<unsigned char>(b[at + 1]) << 8));
}

std::uint64_t Le64(std::string_view b, size_t at) {
    return static_cast<std::uint64_t>(Le32(b, at)) | (static_cast<std::uint64_t>(Le32(b, at + 4)) << 32);
}

// Writes the low `bytes` bytes of v, lowest first; `bytes` may be at most 4, the width of v.
void PutLe(std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
}

constexpr std::uint16_t kWavPcm = 1;
constexpr std::uint16_t kWavFloat = 3;
constexpr std::uint16_t kWavALaw = 6;
constexpr std::uint16_t kWavMuLaw = 7;
constexpr std::uint16_t kWavExtensible = 0xFFFE;

struct OggPage {
    size_t bodyStart = 0;
    size_t bodySize = 0;
    size_t next = 0;
    std::uint64_t granule = 0;
    std::uint32_t serial = 0;
};

// The page at `at`, when a whole one starts there.
std::optional<OggPage> ReadPage(std::string_view b, size_t at) {
    // 27 bytes is the fixed page header; its last byte counts the entries of the segment table
    // that follows.
    if (at + 27 > b.size() || b.compare(at, 4, "OggS") != 0) {
        return std::nullopt;
    }
    size_t segments = static_cast<unsigned char>(b[at + 26]);
    if (at + 27 + segments > b.size()) {
        return std::nullopt;
    }
    // The body size is the sum of the table. With a page at 0 and two segments of 255 and 10, the
    // body starts at 29, holds 265 bytes, and the next page is at 294.
    size_t body = 0;
    for (size_t i = 0; i < segments; ++i) {
        body += static_cast<unsigned char>(b[at + 27 + i]);
    }
    OggPage p;
    p.bodyStart = at + 27 + segments;
    p.bodySize = body;
    p.next = p.bodyStart + body;
    p.granule = Le64(b, at + 6);
    p.serial = Le32(b, at + 14);
    if (p.next > b.size()) {
        return std::nullopt;
    }
    return p;
}

} // namespace

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string clipName, std::string bytes,
                                                std::string_view where) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(clipName);
    clip->m_bytes = std::move(bytes);
    std::string why;
    bool ok = false;
    // Taken after the move, so the view looks into the bytes the clip now owns.
    std::string_view b = clip->m_bytes;
    if (b.size() >= 12 && b.compare(0, 4, "RIFF") == 0 && b.compare(8, 4, "WAVE") == 0) {
        clip->m_format = Format::Wav;
        ok = clip->ReadWav(why);
    } else if (b.size() >= 4 && b.compare(0, 4, "OggS") == 0) {
        clip->m_format = Format::Ogg;
        ok = clip->ReadOgg(why);
    } else {
        why = "neither a WAV nor an Ogg file";
    }
    if (!ok) {
        Log::Error("audio clip '" + clip->name + "'" + (where.empty() ? "" : " in " + std::string(where)) +
                   " cannot be read: " + why + "; it reads null");
        return nullptr;
    }
    return clip;
}

// Walks the RIFF chunks from offset 12, behind the magic, the file size and "WAVE". The walk ends
// at the data chunk, so the format and fact chunks count only when they come before it.
bool AudioClip::ReadWav(std::string& why) {
    std::string_view b = m_bytes;
    std::optional<std::uint16_t> format;
    std::uint16_t blockAlign = 0;
    std::optional<std::uint32_t> factFrames;
    std::optional<std::uint64_t> dataSize;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        std::string_view id = b.substr(at, 4);
        std::uint64_t size = Le32(b, at + 4);
        size_t body = at + 8;
        std::uint64_t available = b.size() - body;
        if (id == "fmt ") {
            if (size < 16 || available < 16) {
                why = "its format chunk is too short";
                return false;
            }
            format = Le16(b, body);
            m_channels = Le16(b, body + 2);
            m_frequency = static_cast<int>(Le32(b, body + 4));
            blockAlign = Le16(b, body + 12);
            if (*format == kWavExtensible && size >= 26 && available >= 26) {
                format = Le16(b, body + 24); // the sub-format GUID starts with the plain format code
            }
        } else if (id == "fact" && size >= 4 && available >= 4) {
            factFrames = Le32(b, body);
        } else if (id == "data") {
            // A streamed or cut-off file claims more than it holds: count what is there.
            dataSize = std::min(size, available);
            break;
        }
        // Chunks are padded to an even size, so one of 5 bytes advances by 6. Capping at what is
        // available keeps `at` within the file and ends the loop on an oversized claim.
        at = body + static_cast<size_t>(std::min(size + (size & 1), available));
    }
    if (!format) {
        why = "it has no format chunk";
        return false;
    }
    if (!dataSize) {
        why = "it has no data chunk";
        return false;
    }
    // The length divides by the rate. A rate too large for int turns negative in the cast and is
    // refused here as well.
    if (m_frequency <= 0 || m_channels <= 0) {
        why = "its sample rate or channel count is zero";
        return false;
    }
    bool plain = *format == kWavPcm || *format == kWavFloat || *format == kWavALaw || *format == kWavMuLaw;
    // In these encodings a block is one sample frame: 176400 data bytes of 16-bit stereo, 4 bytes
    // a block, make 44100 frames, one second at 44.1 kHz. Other encodings pack several frames into
    // a block, so they need the count from the fact chunk.
    if (plain && blockAlign > 0) {
        m_samples = static_cast<std::int64_t>(*dataSize / blockAlign);
    } else if (factFrames) {
        m_samples = *factFrames;
    } else {
        why = "its encoding " + std::to_string(*format) + " gives no sample count";
        return false;
    }
    m_length = static_cast<double>(m_samples) / m_frequency;
    return true;
}

// Takes rate and channels from the identification header on the first page, then walks the
// remaining pages for the final granule position.
bool AudioClip::ReadOgg(std::string& why) {
    std::string_view b = m_bytes;
    auto first = ReadPage(b, 0);
    if (!first) {
        why = "its first Ogg page is cut off";
        return false;
    }
    std::string_view head = b.substr(first->bodyStart, first->bodySize);
    std::uint64_t preSkip = 0;
    // A type byte, "vorbis" and a 4-byte version put the channel count at 11 and the rate at 12 to
    // 15, hence the minimum of 16 bytes.
    if (head.size() >= 16 && head.compare(0, 7, "\x01vorbis") == 0) {
        m_channels = static_cast<unsigned char>(head[11]);
        m_frequency = static_cast<int>(Le32(head, 12));
    } else if (head.size() >= 19 && head.compare(0, 8, "OpusHead") == 0) {
        m_channels = static_cast<unsigned char>(head[9]);
        preSkip = Le16(head, 10);
        m_frequency = 48000; // Opus granules always count 48 kHz samples
    } else {
        why = "its stream is neither Vorbis nor Opus";
        return false;
    }
    if (m_frequency <= 0 || m_channels <= 0) {
        why = "its sample rate or channel count is zero";
        return false;
    }
    // The last page of the first stream carries the total sample count in its granule position.
    std::uint64_t lastGranule = 0;
    size_t at = 0;
    while (at < b.size()) {
        auto page = ReadPage(b, at);
        if (!page) {
            // On damaged bytes, look for the next page magic. Starting at `at + 1` guarantees
            // progress, and a cut-off last page leaves the granule of the page before it.
            size_t again = b.find("OggS", at + 1);
            if (again == std::string_view::npos) {
                break;
            }
            at = again;
            continue;
        }
        // Pages of other multiplexed streams are skipped by serial. A granule of all ones means
        // that no packet ends on the page, so it holds no position.
        if (page->serial == first->serial && page->granule != ~std::uint64_t{0}) {
            lastGranule = page->granule;
        }
        at = page->next;
    }
    // Opus counts its pre-skip in the granule although it is not played: 48312 less 312 is 48000
    // samples, one second. The comparison keeps the unsigned subtraction from wrapping on a very
    // short stream.
    m_samples = static_cast<std::int64_t>(lastGranule > preSkip ? lastGranule - preSkip : 0);
    m_length = static_cast<double>(m_samples) / m_frequency;
    return true;
}

std::shared_ptr<AudioClip> AudioClip::Silence(std::string clipName, double seconds) {
    constexpr std::uint32_t kRate = 8000;
    // One byte per frame, so this is also the data size; 0.5 s gives 4000. Negative lengths become
    // 0, and others round to the nearest 1/8000 s.
    auto frames = static_cast<std::uint32_t>(std::llround(std::max(0.0, seconds) * kRate));
    std::string wav = "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36.
    PutLe(wav, 36 + frames, 4);
    wav += "WAVEfmt ";
    PutLe(wav, 16, 4);
    PutLe(wav, kWavPcm, 2);
    PutLe(wav, 1, 2);     // mono
    PutLe(wav, kRate, 4); // sample rate
    PutLe(wav, kRate, 4); // byte rate
    PutLe(wav, 1, 2);     // block align
    PutLe(wav, 8, 2);     // bits per sample
    wav += "data";
    PutLe(wav, frames, 4);
    wav.append(frames, static_cast<char>(0x80)); // 8-bit PCM is unsigned: 0x80 is silence
    return FromBytes(std::move(clipName), std::move(wav));
}

} // namespace engine
