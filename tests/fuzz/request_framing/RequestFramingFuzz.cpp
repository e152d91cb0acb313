// Arbitrary bytes as the first bytes of a connection, framed as the
// connection front frames them before any request thread sees them. Small
// limits, so they are reached. Beyond crashes it checks what the front relies
// on: a request's length lies within the bytes and the limits, ends a header
// block where one ends, and stays the same when more bytes follow (the next
// request's beginning never changes where this one ends).

#include "tools/project-server/RequestFraming.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr size_t kMaxHeader = 256;
constexpr size_t kMaxBody = 128;

void Check(bool holds) {
    if (!holds) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    using project_server::Framing;
    const auto framed = project_server::FrameRequest(bytes, kMaxHeader, kMaxBody);
    switch (framed.State) {
    case Framing::Incomplete:
        Check(framed.Length == 0);
        break;
    case Framing::TooLarge:
        Check(bytes.size() > kMaxHeader);
        break;
    case Framing::HeadersOnly:
        Check(framed.Length >= 4 && framed.Length <= kMaxHeader && framed.Length <= bytes.size());
        Check(bytes.substr(framed.Length - 4, 4) == "\r\n\r\n");
        break;
    case Framing::Complete: {
        Check(framed.Length >= 4 && framed.Length <= bytes.size() && framed.Length <= kMaxHeader + kMaxBody);
        const std::string longer = std::string(bytes) + "GET / HTTP/1.1\r\n\r\n";
        const auto again = project_server::FrameRequest(longer, kMaxHeader, kMaxBody);
        Check(again.State == Framing::Complete && again.Length == framed.Length);
        break;
    }
    }
    return 0;
}
