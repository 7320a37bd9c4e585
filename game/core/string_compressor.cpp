/*
 * Turns text into a single printable string and back: deflate then Base64 one way, Base64 then
 * inflate the other. Both directions run zlib over a fixed stack buffer and append each filled
 * part to a growing string, so the buffer size does not limit the text. Each call sets up and ends
 * its own zlib stream, so calls share no state. Failures are logged; compressing then returns an
 * empty string and decompressing returns nullopt.
 */
#include "game/core/string_compressor.h"

#include "engine/log/log.h"

#include <zlib.h>

#include <array>
#include <cstdint>

namespace game {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Raw DEFLATE: negative window bits leave out the zlib header and checksum.
constexpr int kRawWindowBits = -15;
// The balanced level: near the smallest output at a fraction of the slowest level's cost.
constexpr int kOptimalLevel = 6;
constexpr size_t kChunk = 16 * 1024;

std::string toBase64(const std::string& bytes) {
    std::string out;
    // Every started group of three bytes takes four symbols: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Adding to `i` rather than subtracting from size() keeps the unsigned comparison right for
    // inputs shorter than two bytes. The uint8_t casts keep bytes above 127 from spreading their
    // sign bit over the whole group.
    for (; i + 2 < bytes.size(); i += 3) {
        uint32_t n =
            uint32_t(uint8_t(bytes[i])) << 16 | uint32_t(uint8_t(bytes[i + 1])) << 8 | uint8_t(bytes[i + 2]);
        out += kAlphabet[n >> 18 & 63];
        out += kAlphabet[n >> 12 & 63];
        out += kAlphabet[n >> 6 & 63];
        out += kAlphabet[n & 63];
    }
    // One or two bytes remain, padded with zero bits and '=': "M" gives "TQ==" and "Ma" gives
    // "TWE=".
    size_t rest = bytes.size() - i;
    if (rest > 0) {
        uint32_t n = uint32_t(uint8_t(bytes[i])) << 16;
        if (rest == 2) n |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        out += kAlphabet[n >> 18 & 63];
        out += kAlphabet[n >> 12 & 63];
        out += rest == 2 ? kAlphabet[n >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> fromBase64(std::string_view text) {
    std::array<int8_t, 256> value;
    value.fill(-1);
    for (int i = 0; i < 64; ++i) value[uint8_t(kAlphabet[i])] = int8_t(i);

    std::string out;
    uint32_t bits = 0;
    int count = 0;
    int padding = 0;
    size_t symbols = 0;
    for (char c : text) {
        // White space is skipped and not counted, so text wrapped over several lines still
        // decodes.
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        ++symbols;
        if (c == '=') {
            ++padding;
            continue;
        }
        int8_t v = value[uint8_t(c)];
        // Padding may only end the text, so a data symbol after '=' is refused just like one
        // outside the alphabet.
        if (v < 0 || padding > 0) return std::nullopt;
        bits = bits << 6 | uint32_t(v);
        if (++count == 4) {
            out += char(bits >> 16 & 0xFF);
            out += char(bits >> 8 & 0xFF);
            out += char(bits & 0xFF);
            bits = 0;
            count = 0;
        }
    }
    // Padding has to complete the last group exactly. Without any, the multiple-of-four test
    // already ensures that `count` is 0 here.
    if (symbols % 4 != 0 || padding > 2 || (padding > 0 && count + padding != 4)) return std::nullopt;
    // Two symbols carry 12 bits, of which the low 4 are filler: "TQ" gives 19 << 6 | 16 = 1232,
    // and 1232 >> 4 is 77, "M". Three symbols carry 18 bits with 2 of filler.
    if (count == 2) out += char(bits >> 4 & 0xFF);
    if (count == 3) {
        out += char(bits >> 10 & 0xFF);
        out += char(bits >> 2 & 0xFF);
    }
    return out;
}

}  // namespace

std::string StringCompressor::CompressString(std::string_view input) {
    z_stream stream{};
    if (deflateInit2(&stream, kOptimalLevel, Z_DEFLATED, kRawWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        engine::log::error("StringCompressor: the compressor could not start");
        return {};
    }
    std::string packed;
    std::array<unsigned char, kChunk> buffer;
    // zlib's input pointer is not const by default, but deflate only reads through it.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    stream.avail_in = uInt(input.size());
    int status = Z_OK;
    // With Z_FINISH, deflate returns Z_OK while it still needs output room and Z_STREAM_END once
    // done. Empty input also produces a short stream, so an empty result means failure.
    while (status == Z_OK) {
        stream.next_out = buffer.data();
        stream.avail_out = uInt(buffer.size());
        status = deflate(&stream, Z_FINISH);
        packed.append(reinterpret_cast<const char*>(buffer.data()), buffer.size() - stream.avail_out);
    }
    deflateEnd(&stream);
    if (status != Z_STREAM_END) {
        engine::log::error("StringCompressor: compressing failed");
        return {};
    }
    return toBase64(packed);
}

std::optional<std::string> StringCompressor::DecompressString(std::string_view input) {
    std::optional<std::string> packed = fromBase64(input);
    if (!packed) {
        engine::log::error("StringCompressor: the text is not Base64");
        return std::nullopt;
    }
    z_stream stream{};
    if (inflateInit2(&stream, kRawWindowBits) != Z_OK) {
        engine::log::error("StringCompressor: the decompressor could not start");
        return std::nullopt;
    }
    std::string text;
    std::array<unsigned char, kChunk> buffer;
    stream.next_in = reinterpret_cast<Bytef*>(packed->data());
    stream.avail_in = uInt(packed->size());
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = buffer.data();
        stream.avail_out = uInt(buffer.size());
        status = inflate(&stream, Z_NO_FLUSH);
        text.append(reinterpret_cast<const char*>(buffer.data()), buffer.size() - stream.avail_out);
        // Input used up with output room to spare means the stream was cut off. A full buffer
        // proves nothing, as more output may be waiting, so the loop goes on.
        if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) status = Z_BUF_ERROR;
    }
    inflateEnd(&stream);
    // Text unpacked before an error is dropped; the caller gets the whole text or nothing.
    if (status != Z_STREAM_END) {
        engine::log::error("StringCompressor: the text is not a complete DEFLATE stream");
        return std::nullopt;
    }
    return text;
}

}  // namespace game
