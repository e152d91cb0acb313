// The platform's SHA-256 (OpenSSL on the desktop, mbedTLS in the browser)
// against the standard's own vectors, so both builds give the same digests.

#include "engine/assets/Sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Sha256, GivesTheStandardDigests) {
    struct Case {
        std::string Input;
        const char* Digest;
    };
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
        // Bytes beyond ASCII and a zero byte are hashed as they are.
        {std::string("caf\xc3\xa9\0!", 7), "1c22dbc207f681d1eb4648a48ec96050084bb41b77fabf9c07cb28ef7608efe1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::Sha256Hex(c.Input), c.Digest) << c.Input.substr(0, 16);
    EXPECT_FALSE(engine::Sha256Provider().empty());
}

} // namespace
