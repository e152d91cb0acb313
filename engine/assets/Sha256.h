#pragma once
// SHA-256 of a block of bytes as 64 lower-case hex digits: the save file's
// digest. The platform supplies the implementation (OpenSSL on the desktop,
// mbedTLS in the browser, where OpenSSL does not build), chosen by the build;
// both give the same digests, so a save written by one build reads in the other.

#include <string>
#include <string_view>

namespace engine {

// Empty only when the library fails (an allocation failure); an empty
// digest matches no stored one, which is the safe side.
std::string Sha256Hex(std::string_view bytes);

// The library that computes it, for log lines.
std::string_view Sha256Provider();

} // namespace engine
