/*
 * Turns the text form of an injected fault into a Fault and back. ParseFault takes off an optional
 * use count, splits the rest at the first colon and checks the argument by kind, so a Fault it
 * returns is within the limits set in the header. DescribeFault writes a form that ParseFault
 * reads back to an equal value.
 */
#include "tools/project-server/Fault.h"

#include <charconv>

namespace project_server {
namespace {

// The whole text has to be a number: "1500ms" fails because characters remain, and "-5" parses but
// fails the sign test. On failure `value` may already have been changed.
bool ParseCount(std::string_view text, int64_t& value) {
    if (text.empty()) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= 0;
}

bool ParseBytes(std::string_view text, int64_t& value) {
    int64_t unit = 1;
    if (!text.empty()) {
        switch (text.back()) {
        case 'K':
        case 'k':
            unit = int64_t{1} << 10;
            break;
        case 'M':
        case 'm':
            unit = int64_t{1} << 20;
            break;
        case 'G':
        case 'g':
            unit = int64_t{1} << 30;
            break;
        default:
            break;
        }
        if (unit != 1) text.remove_suffix(1);
    }
    // Dividing the limit, instead of multiplying the value first, keeps the product from
    // overflowing. For "4G" the bound is 4, so 4 passes and "5G" fails; "64M" becomes 64 * 1048576
    // = 67108864.
    if (!ParseCount(text, value) || value > kMaxHugeBody / unit) return false;
    value *= unit;
    return true;
}

} // namespace

engine::Result<Fault> ParseFault(std::string_view spec) {
    Fault fault;
    // A star counts as a use limit only when nothing but digits stands before it, so the one in
    // "word:2*3" stays part of the text.
    if (auto star = spec.find('*');
        star != std::string_view::npos && star > 0 &&
        spec.substr(0, star).find_first_not_of("0123456789") == std::string_view::npos) {
        int64_t uses = 0;
        if (!ParseCount(spec.substr(0, star), uses) || uses < 1 || uses > 1'000'000)
            return engine::Failure("the count before '*' must be from 1 to 1000000");
        fault.Uses = static_cast<int32_t>(uses);
        spec.remove_prefix(star + 1);
    }
    // Only the first colon separates, so "word:a:b" answers "a:b". Without a colon the whole spec
    // is the kind.
    const auto colon = spec.find(':');
    const std::string_view kind = spec.substr(0, colon);
    const bool hasArgument = colon != std::string_view::npos;
    const std::string_view argument = hasArgument ? spec.substr(colon + 1) : std::string_view();

    // A bare "delay" arrives with an empty argument, which ParseCount refuses.
    if (kind == "delay") {
        fault.Kind = FaultKind::Delay;
        if (!ParseCount(argument, fault.Amount) || fault.Amount > kMaxDelayMs)
            return engine::Failure("delay takes milliseconds, up to 600000: delay:1500");
    } else if (kind == "hang" && !hasArgument) {
        fault.Kind = FaultKind::Hang;
    } else if (kind == "close-mid-body" && !hasArgument) {
        fault.Kind = FaultKind::CloseMidBody;
    } else if (kind == "status") {
        fault.Kind = FaultKind::Status;
        if (!ParseCount(argument, fault.Amount) || fault.Amount < 200 || fault.Amount > 599)
            return engine::Failure("status takes an HTTP status from 200 to 599: status:500");
    } else if (kind == "word") {
        fault.Kind = FaultKind::Word;
        fault.Text = std::string(argument);
        // "word:" with nothing after the colon is accepted and means an empty answer; only a
        // missing colon fails.
        if (!hasArgument) return engine::Failure("word takes the text to answer: word:Sorry");
    } else if (kind == "huge") {
        fault.Kind = FaultKind::HugeBody;
        fault.Amount = kDefaultHugeBody;
        if (hasArgument && !ParseBytes(argument, fault.Amount))
            return engine::Failure("huge takes a size in bytes (K, M or G allowed) up to 4G: huge:64M");
    } else {
        return engine::Failure("unknown fault '" + std::string(spec) +
                          "': use delay:MS, hang, close-mid-body, status:CODE, word:TEXT or huge[:BYTES]");
    }
    return fault;
}

// Sizes come out in plain bytes, so "3*huge:64M" is described as "3*huge:67108864". The unlimited
// count of -1 gets no prefix.
std::string DescribeFault(const Fault& fault) {
    std::string text = fault.Uses > 0 ? std::to_string(fault.Uses) + "*" : std::string();
    switch (fault.Kind) {
    case FaultKind::Delay:
        return text + "delay:" + std::to_string(fault.Amount);
    case FaultKind::Hang:
        return text + "hang";
    case FaultKind::CloseMidBody:
        return text + "close-mid-body";
    case FaultKind::Status:
        return text + "status:" + std::to_string(fault.Amount);
    case FaultKind::Word:
        return text + "word:" + fault.Text;
    case FaultKind::HugeBody:
        return text + "huge:" + std::to_string(fault.Amount);
    }
    return text;
}

} // namespace project_server
