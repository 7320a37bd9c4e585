/*
 * Copies the pattern in one left-to-right pass, replacing an index in braces with that argument's
 * text; inserted text is not scanned again.
 */
#include "engine/log/text_format.h"

namespace engine {

std::string formatTextArgs(std::string_view pattern, const std::string* args, int count) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '{') {
            size_t close = pattern.find('}', i);
            // Empty braces fail this test, so {} is copied as it stands.
            if (close != std::string_view::npos && close > i + 1) {
                int index = 0;
                bool digits = true;
                for (size_t k = i + 1; k < close; ++k) {
                    if (pattern[k] < '0' || pattern[k] > '9') {
                        digits = false;
                        break;
                    }
                    index = index * 10 + (pattern[k] - '0');
                }
                if (digits && index < count) {
                    out += args[index];
                    i = close;
                    continue;
                }
            }
        }
        // An unresolved brace is copied alone and scanning resumes right after it, so "{a{0}"
        // still fills in its {0}.
        out += c;
    }
    return out;
}

}  // namespace engine
