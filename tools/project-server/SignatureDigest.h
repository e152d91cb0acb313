#pragma once
// Signatures are credentials: the store keeps only their SHA-256 digest (hex)
// and a request's signature is compared by digest in constant time. Game
// signatures are long random texts, so an unsalted digest can still be looked
// up (the creative-list request names no project, only a signature).

#include <string>
#include <string_view>

namespace project_server {

std::string SignatureDigest(std::string_view signature);
bool SameDigest(std::string_view a, std::string_view b);

// A new random signature for a project created without one.
std::string NewSignature();

} // namespace project_server
