// SHA-256 through mbedTLS's crypto library (the browser build, where OpenSSL
// does not build for WebAssembly).

#include "engine/assets/Sha256.h"
#include "engine/assets/Sha256Hex.h"

#include <mbedtls/sha256.h>

#include <array>

namespace engine {

std::string Sha256Hex(std::string_view bytes) {
    std::array<unsigned char, 32> digest{};
    // The last argument 0 asks for SHA-256 rather than SHA-224.
    if (mbedtls_sha256_ret(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest.data(), 0) !=
        0)
        return {};
    return HexOfBytes(digest.data(), digest.size());
}

std::string_view Sha256Provider() {
    return "mbedTLS";
}

} // namespace engine
