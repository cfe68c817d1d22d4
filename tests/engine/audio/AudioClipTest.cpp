/*
 * Builds small WAV and Ogg streams byte by byte and checks the format, channels, rate, frame count
 * and length that AudioClip::FromBytes reads from them. Le underlies the builders: Chunk and Wav
 * lay out RIFF files from a WavSpec, while OggPage wraps the packets of VorbisId and OpusHead. The
 * sample data is filler, because the expected results follow from headers and sizes alone. Streams
 * that must fail are parsed under a LogRecorder made beforehand, so that the line logged with the
 * null result is caught.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using engine::AudioClip;

// Appends the lowest bytes of v, least significant first: 44100 (0xAC44) in 4 bytes becomes 44 AC
// 00 00. Higher bytes are dropped, and bytes must not exceed 8, since shifting by 64 or more is
// undefined.
void Le(std::string& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
}

// The size field comes from claimedSize, not from the body, so a test can announce more data than
// it supplies. The pad byte is not part of that size: "abc" with size 3 takes 4 + 4 + 3 + 1 = 12
// bytes.
std::string Chunk(const std::string& id, const std::string& body, std::uint32_t claimedSize) {
    std::string c = id;
    Le(c, claimedSize, 4);
    c += body;
    if (body.size() % 2) {
        c.push_back('\0'); // RIFF pads odd chunks
    }
    return c;
}

struct WavSpec {
    std::uint16_t format = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 8000;
    std::uint16_t bits = 8;
    std::uint32_t dataBytes = 0;
    std::uint32_t claimedDataBytes = 0; // 0: the real size
    bool extensible = false;            // format goes into the sub-format of a 0xFFFE header
    // Negative leaves the fact chunk out; 0 still writes one.
    std::int64_t factFrames = -1;
    bool oddChunkFirst = false;
    bool withData = true;
};

std::string Wav(const WavSpec& s) {
    // Bits round up to whole bytes per sample: 24-bit stereo gives 2 * 3 = 6, 4-bit mono 1 * 1 =
    // 1.
    std::uint16_t blockAlign = static_cast<std::uint16_t>(s.channels * ((s.bits + 7) / 8));
    std::string fmt;
    Le(fmt, s.extensible ? 0xFFFE : s.format, 2);
    Le(fmt, s.channels, 2);
    Le(fmt, s.rate, 4);
    Le(fmt, s.rate * blockAlign, 4);
    Le(fmt, blockAlign, 2);
    Le(fmt, s.bits, 2);
    if (s.extensible) {
        // Counts what follows this field: 2 for the valid bits, 4 for the mask and 16 for the
        // GUID, whose first 2 bytes carry the format.
        Le(fmt, 22, 2);     // extension size
        Le(fmt, s.bits, 2); // valid bits
        Le(fmt, 3, 4);      // channel mask
        Le(fmt, s.format, 2);
        // The literal holds zero bytes, so its length must be given or the string would end at the
        // first one.
        fmt +=
            std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14); // rest of the GUID
    }
    std::string body = "WAVE" + Chunk("fmt ", fmt, static_cast<std::uint32_t>(fmt.size()));
    if (s.oddChunkFirst) {
        body += Chunk("LIST", "abc", 3);
    }
    if (s.factFrames >= 0) {
        std::string fact;
        Le(fact, static_cast<std::uint64_t>(s.factFrames), 4);
        body += Chunk("fact", fact, 4);
    }
    if (s.withData) {
        body += Chunk("data", std::string(s.dataBytes, '\0'),
                      s.claimedDataBytes ? s.claimedDataBytes : s.dataBytes);
    }
    std::string riff = "RIFF";
    // Counts "WAVE" and the chunks, but not the 8 bytes of "RIFF" and this field.
    Le(riff, body.size(), 4);
    return riff + body;
}

struct WavCase {
    const char* what;
    WavSpec spec;
    double seconds; // < 0: the clip does not read
    std::int64_t frames;
};

WavSpec Spec(std::uint16_t format, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
             std::uint32_t dataBytes) {
    WavSpec s;
    s.format = format;
    s.channels = channels;
    s.rate = rate;
    s.bits = bits;
    s.dataBytes = dataBytes;
    return s;
}

template <typename F>
WavSpec With(WavSpec s, F change) {
    change(s);
    return s;
}

// For uncompressed data, frames are data bytes / block align: 24000 * 6 bytes of 24-bit stereo
// make 24000 frames, 0.5 s at 48000 Hz. Where the chunk claims 88200 bytes but holds 44100, the
// bytes present count, giving 22050 frames. In the compressed rows only the fact chunk can give
// the frame count.
TEST(AudioClipWav, LengthIsFramesOverRate) {
    const WavCase cases[] = {
        // Spec(format, channels, rate, bits, data bytes)
        {"16-bit stereo", Spec(1, 2, 44100, 16, 44100 * 4), 1.0, 44100},
        {"8-bit mono", Spec(1, 1, 8000, 8, 2000), 0.25, 2000},
        {"float samples", Spec(3, 1, 1000, 32, 250 * 4), 0.25, 250},
        {"odd chunk before the data",
         With(Spec(1, 1, 22050, 16, 22050 * 2), [](WavSpec& s) { s.oddChunkFirst = true; }), 1.0, 22050},
        {"extensible 24-bit", With(Spec(1, 2, 48000, 24, 24000 * 6), [](WavSpec& s) { s.extensible = true; }),
         0.5, 24000},
        {"data cut short", With(Spec(1, 1, 44100, 16, 44100), [](WavSpec& s) { s.claimedDataBytes = 88200; }),
         0.5, 22050},
        {"compressed with a sample count",
         With(Spec(2, 1, 22050, 4, 100), [](WavSpec& s) { s.factFrames = 11025; }), 0.5, 11025},
        {"compressed without a sample count", Spec(2, 1, 22050, 4, 100), -1, 0},
        {"no data chunk", With(Spec(1, 1, 8000, 8, 0), [](WavSpec& s) { s.withData = false; }), -1, 0},
        {"zero sample rate", Spec(1, 1, 0, 8, 10), -1, 0},
    };
    for (const WavCase& c : cases) {
        SCOPED_TRACE(c.what);
        const WavSpec& spec = c.spec;
        engine::LogRecorder log;
        auto clip = AudioClip::FromBytes("Clip", Wav(spec), "test");
        if (c.seconds < 0) {
            EXPECT_EQ(clip, nullptr);
            EXPECT_TRUE(log.Contains("audio clip 'Clip' in test cannot be read"));
            continue;
        }
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->GetFormat(), AudioClip::Format::Wav);
        EXPECT_DOUBLE_EQ(clip->Length(), c.seconds);
        EXPECT_EQ(clip->Samples(), c.frames);
        EXPECT_EQ(clip->Channels(), spec.channels);
        EXPECT_TRUE(log.UnexpectedErrors().empty());
    }
}

// Ogg pages as the container spells them (the parser does not check CRCs, so they stay zero).
std::string OggPage(std::uint8_t flags, std::uint64_t granule, std::uint32_t serial, std::uint32_t seq,
                    const std::string& packet) {
    std::string p = "OggS";
    p.push_back('\0'); // version
    p.push_back(static_cast<char>(flags));
    Le(p, granule, 8);
    Le(p, serial, 4);
    Le(p, seq, 4);
    Le(p, 0, 4); // CRC
    size_t left = packet.size();
    std::string lacing;
    // Splits the packet length into lacing values; one below 255 ends the packet. 300 gives 255,
    // 45, exactly 255 gives 255, 0, and an empty packet gives a single 0, hence a loop that runs
    // at least once.
    do {
        size_t n = std::min<size_t>(left, 255);
        lacing.push_back(static_cast<char>(n));
        left -= n;
    } while (left > 0 || static_cast<unsigned char>(lacing.back()) == 255);
    // The count is one byte, which limits a packet to 254 * 255 + 254 = 65024 bytes.
    p.push_back(static_cast<char>(lacing.size()));
    return p + lacing + packet;
}

std::string VorbisId(std::uint8_t channels, std::uint32_t rate) {
    std::string h = "\x01vorbis";
    Le(h, 0, 4); // version
    h.push_back(static_cast<char>(channels));
    Le(h, rate, 4);
    h.append(12, '\0'); // bit rates
    h.push_back('\xB8');
    h.push_back('\x01');
    return h;
}

std::string OpusHead(std::uint8_t channels, std::uint16_t preSkip) {
    std::string h = "OpusHead";
    h.push_back('\x01');
    h.push_back(static_cast<char>(channels));
    Le(h, preSkip, 2);
    Le(h, 48000, 4); // input rate: informative only
    Le(h, 0, 2);     // gain
    h.push_back('\0');
    return h;
}

// The last granule with the first page's serial decides: 66150 / 44100 = 1.5 s. The page of serial
// 9 has a larger granule and must not win, and the junk must not end the search.
TEST(AudioClipOgg, LengthIsTheLastGranuleOfTheFirstStream) {
    std::string vorbis = OggPage(0x02, 0, 7, 0, VorbisId(2, 44100)) +
                         OggPage(0, 0, 7, 1, "\x03vorbis comments") +
                         OggPage(0, 22050, 7, 2, std::string(300, 'a')) +
                         OggPage(0, 99999, 9, 0, "another stream") + // interleaved: not ours
                         "junk between pages" + OggPage(0x04, 66150, 7, 3, std::string(40, 'b'));
    auto v = AudioClip::FromBytes("Vorbis", vorbis);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->GetFormat(), AudioClip::Format::Ogg);
    EXPECT_EQ(v->Frequency(), 44100);
    EXPECT_EQ(v->Channels(), 2);
    EXPECT_EQ(v->Samples(), 66150);
    EXPECT_DOUBLE_EQ(v->Length(), 1.5);

    // Opus counts 48 kHz samples and starts after its pre-skip.
    std::string opus = OggPage(0x02, 0, 1, 0, OpusHead(1, 312)) + OggPage(0, 0, 1, 1, "OpusTags") +
                       OggPage(0x04, 48000 + 312, 1, 2, std::string(10, 'c'));
    auto o = AudioClip::FromBytes("Opus", opus);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->Frequency(), 48000);
    // (48312 - 312) / 48000 = 1; with the pre-skip left in, the result would be 1.0065.
    EXPECT_DOUBLE_EQ(o->Length(), 1.0);
}

TEST(AudioClipBytes, UnknownOrBrokenStreamsReadNullWithALogLine) {
    const std::string cases[] = {
        "ID3 this is no format we read",
        std::string("RIFF\x04\x00\x00\x00WAVE", 12),
        OggPage(0x02, 0, 1, 0, "\x01theora not audio"),
        std::string("OggS\0\0", 6), // a page header cut off
        "",
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes);
        engine::LogRecorder log;
        EXPECT_EQ(AudioClip::FromBytes("Bad", bytes, "bundle x"), nullptr);
        EXPECT_TRUE(log.Contains("audio clip 'Bad' in bundle x cannot be read"));
    }
}

// Silent clips carry a complete WAV stream, so their bytes can go through FromBytes like those of
// a file.
TEST(AudioClipSilence, IsARealWavOfTheAskedLength) {
    auto s = AudioClip::Silence("Quiet", 0.375);
    ASSERT_TRUE(s);
    EXPECT_DOUBLE_EQ(s->Length(), 0.375);
    EXPECT_EQ(s->Bytes().substr(0, 4), "RIFF");
    // Reading the bytes back gives the same clip.
    auto again = AudioClip::FromBytes("Again", s->Bytes());
    ASSERT_TRUE(again);
    EXPECT_DOUBLE_EQ(again->Length(), 0.375);
}

} // namespace
