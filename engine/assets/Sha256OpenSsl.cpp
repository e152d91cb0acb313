// SHA-256 through OpenSSL's EVP interface (the desktop and headless builds).

#include "engine/assets/Sha256.h"
#include "engine/assets/Sha256Hex.h"

#include <openssl/evp.h>

#include <array>
#include <memory>

namespace engine {

std::string Sha256Hex(std::string_view bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    // The deleter frees the context on every return path, including a failed step.
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // Short-circuiting stops at the first failure, so a null context never reaches the digest
    // calls.
    const bool ok = context && EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) == 1 &&
                    EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) == 1 &&
                    EVP_DigestFinal_ex(context.get(), digest.data(), &length) == 1;
    if (!ok) return {};
    // Only the first `length` bytes were written: 32 for SHA-256, giving 64 hex characters.
    return HexOfBytes(digest.data(), length);
}

std::string_view Sha256Provider() {
    return "OpenSSL";
}

} // namespace engine
