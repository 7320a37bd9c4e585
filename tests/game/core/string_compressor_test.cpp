/*
 * Checks the text compressor both against fixed outputs and by round trip. CompressString() packs
 * text as raw DEFLATE and writes it as Base64; DecompressString() reverses both steps and returns
 * no value, with one logged error, for input it cannot read.
 */
#include "game/core/string_compressor.h"

#include "engine/log/log.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(StringCompressor, AnEmptyTextBecomesAnEmptyRawDeflateStreamAndComesBackEmpty) {
    std::string packed = StringCompressor::CompressString("");
    EXPECT_EQ(packed, "AwA=");
    std::optional<std::string> back = StringCompressor::DecompressString(packed);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, "");
}

TEST(StringCompressor, CompressedTextIsBase64OfRawDeflateWithoutAnyHeader) {
    // Known answers from an independent raw DEFLATE writer at the same level.
    EXPECT_EQ(StringCompressor::CompressString("hello"), "y0jNyckHAA==");
    EXPECT_EQ(StringCompressor::CompressString("\xC5\x9E candy \xF0\x9F\x8D\xAC"), "OzpPITkxL6VS4cP83jUA");
}

TEST(StringCompressor, EveryTextComesBackUnchanged) {
    std::string large;
    for (int i = 0; i < 20000; ++i) large += "{\"room\":" + std::to_string(i % 97) + "},";
    std::string binaryish;
    // Stepping by 7919 modulo 251 runs through all values from 0 to 250, so the text holds zero
    // bytes and invalid UTF-8.
    for (int i = 0; i < 5000; ++i) binaryish += char((i * 7919) % 251);
    for (const std::string& text :
         {std::string("a"), std::string("ab"), std::string("abc"),
          std::string("{\"interDelay\":130,\"name\":\"Şeker\"}"), large, binaryish}) {
        std::optional<std::string> back =
            StringCompressor::DecompressString(StringCompressor::CompressString(text));
        ASSERT_TRUE(back) << text.size();
        EXPECT_EQ(*back, text);
    }
    EXPECT_LT(StringCompressor::CompressString(large).size(), large.size() / 10);
}

TEST(StringCompressor, TextThatIsNotACompressedStreamIsRefusedAndLogged) {
    std::string truncated = StringCompressor::CompressString(std::string(3000, 'x') + "tail");
    // Rounds half the length down to a multiple of 4, for example 50 to 25 to 24, so the Base64
    // stays well formed and only the compressed stream is cut short.
    truncated = truncated.substr(0, truncated.size() / 2 / 4 * 4);
    for (const std::string& bad : {std::string("not base64!"), std::string("AwA"), std::string("A=wA"),
                                   std::string("////"), truncated}) {
        engine::LogCapture log;
        EXPECT_FALSE(StringCompressor::DecompressString(bad)) << bad;
        EXPECT_EQ(log.countAtLevel(engine::LogLevel::Error), 1) << bad;
    }
}

}  // namespace
}  // namespace game
