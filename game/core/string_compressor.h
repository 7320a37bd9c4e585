#pragma once
// Text packed small enough to paste into a log line: raw DEFLATE (no zlib or gzip header)
// of the UTF-8 bytes, written as Base64. DecompressString reverses it.

#include <optional>
#include <string>
#include <string_view>

namespace game {

class StringCompressor {
public:
    static std::string CompressString(std::string_view input);
    // Empty when the text is not Base64 of a complete raw DEFLATE stream; the reason is logged.
    static std::optional<std::string> DecompressString(std::string_view input);
};

}  // namespace game
