#pragma once
// One injected fault, written "[N*]KIND[:ARGUMENT]":
//   delay:MS          answer normally after MS milliseconds
//   hang              accept the request and never answer (until the server stops)
//   close-mid-body    send the headers and half the body, then close the connection
//   status:CODE       answer with that HTTP status and a small HTML error page
//   word:TEXT         answer 200 with exactly TEXT (an error word, an HTML page, anything)
//   huge[:BYTES]      answer 200 with a body of BYTES (K, M and G allowed; 64M by default)
// A leading "N*" limits the fault to the next N requests; without it the
// fault stays until cleared.

#include "engine/base/Status.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace project_server {

enum class FaultKind { Delay, Hang, CloseMidBody, Status, Word, HugeBody };

struct Fault {
    FaultKind Kind = FaultKind::Delay;
    int64_t Amount = 0; // milliseconds, status code or bytes, by kind
    std::string Text;   // the word
    int32_t Uses = -1;  // requests left; -1 for every request
    bool operator==(const Fault&) const = default;
};

inline constexpr int64_t kDefaultHugeBody = int64_t{64} << 20;
inline constexpr int64_t kMaxHugeBody = int64_t{4} << 30;
inline constexpr int64_t kMaxDelayMs = 600'000;

// Fails, with the reason, for a spec that is not one of the above.
engine::Result<Fault> ParseFault(std::string_view spec);
std::string DescribeFault(const Fault& fault);

} // namespace project_server
