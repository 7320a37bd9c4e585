/*
 * Builds WAV files in memory, byte by byte, and checks what decodeWav makes of them. The small
 * writers append little-endian numbers, wav() puts the chunks together from them, and each test
 * varies one part of the layout: the sample format, the rate, or a piece that is missing or cut
 * off. Decoded clips come out as interleaved stereo floats at the requested rate, or as an error
 * text with no samples.
 */
#include "engine/audio/wav_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace engine {
namespace {

// Appends the low byte first, as RIFF requires: 0x1234 becomes 0x34, 0x12.
void put16(std::string& s, uint16_t v) {
    s += char(v & 0xFF), s += char(v >> 8);
}
void put32(std::string& s, uint32_t v) {
    put16(s, uint16_t(v & 0xFFFF)), put16(s, uint16_t(v >> 16));
}

// A WAV file of `data` with the given format; `extensible` wraps the encoding in the extended
// header, `before` goes between the format and the data chunks.
std::string wav(uint16_t encoding, int channels, int rate, int bits, const std::string& data, bool extensible = false,
                const std::string& before = "") {
    std::string fmt;
    // In the extended form this field holds the marker 0xFFFE, and the real encoding moves into
    // the sub-format below.
    put16(fmt, extensible ? 0xFFFE : encoding);
    put16(fmt, uint16_t(channels));
    put32(fmt, uint32_t(rate));
    // Bytes per second: 48000 Hz, two channels and 16 bits give 192000. The next field is the same
    // product for one frame, here 4.
    put32(fmt, uint32_t(rate * channels * bits / 8));
    put16(fmt, uint16_t(channels * bits / 8));
    put16(fmt, uint16_t(bits));
    if (extensible) {
        // The extension's size in bytes: 2 for the valid bits, 4 for the speaker mask and 16 for
        // the sub-format.
        put16(fmt, 22);
        put16(fmt, uint16_t(bits));
        put32(fmt, 3);
        put16(fmt, encoding);
        fmt += std::string(14, '\0');  // the rest of the sub-format's GUID
    }
    std::string body = "WAVEfmt ";
    put32(body, uint32_t(fmt.size()));
    body += fmt + before + "data";
    put32(body, uint32_t(data.size()));
    body += data;
    std::string file = "RIFF";
    // The RIFF size counts from "WAVE" on, so it leaves out the eight bytes of tag and size before
    // it.
    put32(file, uint32_t(body.size()));
    return file + body;
}

std::string int16s(std::vector<int16_t> values) {
    std::string s;
    for (int16_t v : values) put16(s, uint16_t(v));
    return s;
}

TEST(WavFile, each_plain_pcm_format_reads_as_stereo_floats) {
    float quarter = 0.25f, minusHalf = -0.5f;
    std::string floats(8, '\0');
    std::memcpy(floats.data(), &quarter, 4);
    std::memcpy(floats.data() + 4, &minusHalf, 4);
    double eighth = 0.125;
    std::string doubles(8, '\0');
    std::memcpy(doubles.data(), &eighth, 8);
    std::string list = "LIST";  // an odd-sized chunk is padded to an even size
    put32(list, 3);
    list += "abc";
    list += '\0';
    struct Case {
        const char* what;
        std::string file;
        std::vector<float> stereo;
    };
    // Integers are scaled by their half range: 16384 / 32768 = 0.5 for 16 bits, and (192 - 128) /
    // 128 = 0.5 for unsigned 8 bits. The 24-bit bytes 00 00 C0 read as -4194304, which over
    // 8388608 is -0.5.
    const Case cases[] = {
        {"16-bit mono plays on both sides", wav(1, 1, 48000, 16, int16s({16384, -32768})), {0.5f, 0.5f, -1, -1}},
        {"16-bit stereo", wav(1, 2, 48000, 16, int16s({8192, -8192})), {0.25f, -0.25f}},
        {"8-bit is unsigned", wav(1, 1, 48000, 8, std::string{char(192), char(0)}), {0.5f, 0.5f, -1, -1}},
        {"24-bit keeps the sign", wav(1, 1, 48000, 24, std::string{'\0', '\0', char(0xC0)}), {-0.5f, -0.5f}},
        {"32-bit float stereo", wav(3, 2, 48000, 32, floats), {0.25f, -0.5f}},
        {"64-bit float", wav(3, 1, 48000, 64, doubles), {0.125f, 0.125f}},
        {"extensible 16-bit", wav(1, 1, 48000, 16, int16s({16384}), true), {0.5f, 0.5f}},
        {"three channels keep the first two", wav(1, 3, 48000, 16, int16s({8192, 16384, 32767})), {0.25f, 0.5f}},
        {"a padded chunk before the data", wav(1, 1, 48000, 16, int16s({16384}), false, list), {0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WavSamples s = decodeWav(c.file, 48000);
        EXPECT_EQ(s.error, "");
        ASSERT_EQ(s.stereo.size(), c.stereo.size());
        for (size_t i = 0; i < s.stereo.size(); ++i) EXPECT_NEAR(s.stereo[i], c.stereo[i], 1e-6) << i;
    }
}

TEST(WavFile, a_clip_at_another_rate_is_resampled_to_the_same_length_in_time) {
    // 22050 Hz to 44100 Hz: twice the frames, each new one halfway between its neighbours.
    WavSamples s = decodeWav(wav(1, 1, 22050, 16, int16s({0, 16384, 0, -16384})), 44100);
    ASSERT_EQ(s.stereo.size(), 16u);
    // The left side alone is compared. The last new frame has no right-hand neighbour to blend
    // with, so it repeats -0.5.
    const float left[] = {0, 0.25f, 0.5f, 0.25f, 0, -0.25f, -0.5f, -0.5f};
    for (size_t i = 0; i < 8; ++i) EXPECT_NEAR(s.stereo[i * 2], left[i], 1e-6) << i;
    // A second of the generated coin at 44.1 kHz is a second at 48 kHz.
    std::string second = int16s(std::vector<int16_t>(44100, 1000));
    // 44100 mono frames become 48000 stereo ones, thus 96000 floats.
    EXPECT_EQ(decodeWav(wav(1, 1, 44100, 16, second), 48000).stereo.size(), 2u * 48000u);
}

TEST(WavFile, what_is_not_a_plain_pcm_wav_is_refused_with_the_reason) {
    std::string noData = wav(1, 1, 48000, 16, "");
    // Eight bytes are the chunk's tag and size. The RIFF size in front still counts them.
    noData.resize(noData.size() - 8);  // drops the (empty) data chunk
    const std::pair<std::string, std::string> cases[] = {
        {"RIFF1234AVI LIST", "not a RIFF WAVE file"},
        {"", "not a RIFF WAVE file"},
        {noData, "no data chunk"},
        {wav(2, 1, 48000, 4, int16s({1, 2})), "encoding 2 at 4 bits is not plain PCM"},
        {wav(1, 1, 48000, 12, int16s({1, 2})), "encoding 1 at 12 bits is not plain PCM"},
        {wav(1, 1, 0, 16, int16s({1, 2})), "a sample rate of 0"},
    };
    for (const auto& [file, reason] : cases) {
        WavSamples s = decodeWav(file, 48000);
        EXPECT_EQ(s.error, reason);
        EXPECT_TRUE(s.stereo.empty());
    }
    // A file cut short keeps the whole frames it holds.
    std::string cut = wav(1, 1, 48000, 16, int16s({16384, 16384, 16384}));
    // Five of six data bytes remain: two whole 16-bit frames and half a third. The half is
    // dropped, and two mono frames make four floats.
    cut.resize(cut.size() - 1);
    EXPECT_EQ(decodeWav(cut, 48000).stereo.size(), 4u);
}

}  // namespace
}  // namespace engine
