#pragma once
// Lower-case hex of a digest's bytes: shared by the SHA-256 implementations.

#include <cstddef>
#include <string>

namespace engine {

inline std::string HexOfBytes(const unsigned char* bytes, size_t count) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(count * 2u);
    for (size_t i = 0; i < count; ++i) {
        hex.push_back(kHex[bytes[i] >> 4]);
        hex.push_back(kHex[bytes[i] & 0x0f]);
    }
    return hex;
}

} // namespace engine
