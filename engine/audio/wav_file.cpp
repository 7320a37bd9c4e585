/*
 * Walks the file's chunks to collect the format and the sample bytes, refuses encodings it cannot
 * read, turns the first one or two channels into stereo floats and interpolates them to the
 * requested rate. Each failure returns early with the error set and no samples. The sample reader
 * does no checks of its own: it relies on the decoder having accepted the bit depth and passing
 * only whole frames.
 */
#include "engine/audio/wav_file.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace engine {
namespace {

// Assembles the value byte by byte, so neither the host's byte order nor the alignment of the
// pointer matters.
uint32_t le32(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return uint32_t(u[0]) | uint32_t(u[1]) << 8 | uint32_t(u[2]) << 16 | uint32_t(u[3]) << 24;
}
uint16_t le16(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return uint16_t(u[0] | u[1] << 8);
}

constexpr uint16_t kIntegerPcm = 1, kFloatPcm = 3, kExtensible = 0xFFFE;

struct Format {
    uint16_t encoding = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
};

// One sample of the data as a float in [-1, 1].
float sampleAt(const char* p, const Format& f) {
    switch (f.bits) {
        // 8-bit samples are unsigned with silence at 128: 0 gives -1 and 255 gives about 0.992.
        case 8: return (float(static_cast<unsigned char>(*p)) - 128.f) / 128.f;
        case 16: return float(int16_t(le16(p))) / 32768.f;
        case 24: {
            const auto* u = reinterpret_cast<const unsigned char*>(p);
            // The three bytes in the high end of 32 bits keep the sign.
            int32_t v = int32_t(uint32_t(u[0]) << 8 | uint32_t(u[1]) << 16 | uint32_t(u[2]) << 24);
            // Bytes 00 00 40 become 0x40000000, which divided by 2^31 is 0.5.
            return float(double(v) / 2147483648.0);
        }
        case 32:
            if (f.encoding == kFloatPcm) {
                uint32_t bits = le32(p);
                float v;
                std::memcpy(&v, &bits, sizeof v);
                return v;
            }
            return float(double(int32_t(le32(p))) / 2147483648.0);
        case 64: {
            uint64_t bits = uint64_t(le32(p)) | uint64_t(le32(p + 4)) << 32;
            double v;
            std::memcpy(&v, &bits, sizeof v);
            return float(v);
        }
    }
    return 0;
}

}  // namespace

WavSamples decodeWav(std::string_view bytes, int rate) {
    WavSamples out;
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        out.error = "not a RIFF WAVE file";
        return out;
    }
    Format format;
    std::string_view data;
    bool haveData = false;
    // Needs room for a whole 8-byte chunk header; chunks other than the two below are stepped
    // over.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        std::string_view id = bytes.substr(at, 4);
        size_t size = le32(bytes.data() + at + 4);
        size_t body = at + 8;
        size_t available = std::min(size, bytes.size() - body);  // a cut file keeps what it has
        if (id == "fmt " && available >= 16) {
            const char* p = bytes.data() + body;
            // Encoding, channels, rate and bits sit at offsets 0, 2, 4 and 14. The stored byte
            // rate and block size between them are skipped, since the frame size is worked out
            // below.
            format = {le16(p), le16(p + 2), int(le32(p + 4)), le16(p + 14)};
            // The extensible header keeps the real encoding in the first two bytes of its
            // sub-format at offset 24, hence the 26 bytes.
            if (format.encoding == kExtensible && available >= 26) format.encoding = le16(p + 24);
        } else if (id == "data") {
            data = bytes.substr(body, available);
            haveData = true;
        }
        // A chunk at 12 with size 5 has its body at 20, so the next one starts at 26, not 25.
        at = body + size + (size & 1);  // chunks are padded to an even size
    }
    // Also stops a format chunk that declares zero channels, which would make frameBytes zero and
    // the division below invalid.
    if (format.channels == 0) {
        out.error = "no format chunk";
        return out;
    }
    if (!haveData) {
        out.error = "no data chunk";
        return out;
    }
    const bool integer = format.encoding == kIntegerPcm &&
                         (format.bits == 8 || format.bits == 16 || format.bits == 24 || format.bits == 32);
    const bool floating = format.encoding == kFloatPcm && (format.bits == 32 || format.bits == 64);
    if (!integer && !floating) {
        out.error = "encoding " + std::to_string(format.encoding) + " at " + std::to_string(format.bits) +
                    " bits is not plain PCM";
        return out;
    }
    if (format.rate <= 0 || rate <= 0) {
        out.error = "a sample rate of " + std::to_string(format.rate);
        return out;
    }
    const size_t sampleBytes = size_t(format.bits / 8);
    const size_t frameBytes = sampleBytes * size_t(format.channels);
    // Rounds down, dropping a partial last frame: 10 bytes of 16-bit stereo give 2 frames.
    const size_t frames = data.size() / frameBytes;
    // The source as stereo frames, then resampled to `rate`.
    std::vector<float> source(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        const char* frame = data.data() + i * frameBytes;
        float left = sampleAt(frame, format);
        float right = format.channels > 1 ? sampleAt(frame + sampleBytes, format) : left;
        source[i * 2] = left, source[i * 2 + 1] = right;
    }
    // Empty data counts as read, without an error. It has to leave here, because frames - 1 below
    // would wrap around.
    if (format.rate == rate || frames == 0) {
        out.stereo = std::move(source);
        return out;
    }
    // From 22050 to 44100, 100 frames become 200 with a step of 0.5; output frame 3 reads position
    // 1.5, halfway between source frames 1 and 2.
    const size_t outFrames = size_t(double(frames) * rate / format.rate);
    const double step = double(format.rate) / rate;
    out.stereo.resize(outFrames * 2);
    for (size_t i = 0; i < outFrames; ++i) {
        double position = double(i) * step;
        // Clamping repeats the last frame past the end: position 99.5 of 100 frames uses frame 99
        // for both ends.
        size_t a = std::min(size_t(position), frames - 1), b = std::min(a + 1, frames - 1);
        float t = float(position - double(a));
        for (int c = 0; c < 2; ++c)
            out.stereo[i * 2 + size_t(c)] = source[a * 2 + size_t(c)] * (1 - t) + source[b * 2 + size_t(c)] * t;
    }
    return out;
}

}  // namespace engine
