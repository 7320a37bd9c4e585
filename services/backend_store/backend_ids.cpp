/*
 * Makes the hex ids and shortens them for logs. randomId and derivedId both pass 16 bytes through
 * hexOf, which gives 32 digits.
 */
#include "services/backend_store/backend_ids.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace backend {
namespace {

std::string hexOf(const unsigned char* bytes, size_t count) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(count * 2);
    for (size_t i = 0; i < count; ++i) {
        // High half first: byte 0xAF becomes "af".
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

}  // namespace

std::string randomId() {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1) return {};
    return hexOf(bytes, sizeof bytes);
}

std::string derivedId(std::string_view name) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(name.data(), name.size(), digest, &length, EVP_sha256(), nullptr) != 1) return {};
    // SHA-256 yields 32 bytes; the first 16 are kept, the length of a random id.
    return hexOf(digest, 16);
}

std::string redactedId(std::string_view id) {
    if (id.empty()) return {};
    // substr stops at the end, so "ab" gives "ab…".
    return std::string(id.substr(0, 4)) + "\u2026";
}

}  // namespace backend
