/*
 * Turns a signature into the hex text the store keeps, compares two such texts, and draws new
 * random signatures. A failure reported by OpenSSL becomes a StoreError, so callers get a whole
 * value or none.
 */
#include "tools/project-server/SignatureDigest.h"

#include "tools/project-server/SqlDatabase.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>

namespace project_server {

std::string SignatureDigest(std::string_view signature) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(signature.data(), signature.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1)
        throw StoreError("SHA-256 is not available");
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: 0x3f becomes '3' then 'f', so 32 digest bytes give 64 lowercase
        // characters.
        text.push_back(kHex[digest[i] >> 4]);
        text.push_back(kHex[digest[i] & 0x0f]);
    }
    return text;
}

bool SameDigest(std::string_view a, std::string_view b) {
    // CRYPTO_memcmp takes a single length, so unequal sizes must be refused before it runs.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string NewSignature() {
    // 40 characters from a 32-letter alphabet: 200 random bits, inside the
    // 35 to 55 characters a game's settings accept.
    static constexpr char kAlphabet[] = "abcdefghijkmnpqrstuvwxyz23456789";
    std::array<unsigned char, 40> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        throw StoreError("no random source for a new signature");
    std::string signature;
    // 256 is a multiple of 32, so the remainder favours no letter; byte 37 picks index 5, 'f'.
    for (unsigned char byte : bytes)
        signature.push_back(kAlphabet[byte % 32]);
    return signature;
}

} // namespace project_server
