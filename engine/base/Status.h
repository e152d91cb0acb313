#pragma once
// The one shape of a failure across the engine's and kit's interfaces: a call
// that can fail returns a Status (ok, or a reason), and a call that also
// produces something returns a Result<T> (a value, or a reason). The reason
// is the text that is logged or shown, unchanged from what the call always
// said; tests and scenarios match on it.
//
// Where callers tell failures apart (a missing file from an unreadable one),
// the failure also carries a kind: Result<T, FileProblem>. Where a failure
// carries more than that (an HTTP reply's status and body), the value holds
// it, so no distinction a caller uses is lost.
//
// Reading the value of a failed Result, or the reason of an ok one, is a
// programmer error: it stops through the assert handler with a message, never
// reads an empty optional.
//
// std::expected would be the standard spelling, but it is C++23 and the
// browser build's library lacks it; this is the small subset we use.

#include "engine/base/Assert.h"

#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace engine {

// The kind of a failure that has no kinds to tell apart.
enum class NoKind { Failed };

// A failure's reason (and kind), spelled at the return:
// `return Failure("no such file");`, `return Failure(FileProblem::Missing, "does not exist");`
template <class Kind = NoKind> struct Failure {
    Kind Is;
    std::string Reason;

    explicit Failure(std::string reason)
        requires std::is_same_v<Kind, NoKind>
        : Is(NoKind::Failed), Reason(std::move(reason)) {}
    Failure(Kind kind, std::string reason) : Is(kind), Reason(std::move(reason)) {}
};
Failure(std::string) -> Failure<NoKind>;
Failure(const char*) -> Failure<NoKind>;
template <class Kind, class Text> Failure(Kind, Text) -> Failure<Kind>;

template <class T, class Kind = NoKind> class [[nodiscard]] Result {
    static_assert(!std::is_reference_v<T>, "a Result holds its value");

public:
    Result(T value) : value_(std::move(value)) {}
    // Anything the value can be made from ("text" for a Result<std::string>).
    template <class U>
        requires(std::is_constructible_v<T, U &&> && !std::is_same_v<std::remove_cvref_t<U>, T> &&
                 !std::is_same_v<std::remove_cvref_t<U>, Failure<Kind>> &&
                 !std::is_same_v<std::remove_cvref_t<U>, Result>)
    Result(U&& value) : value_(std::forward<U>(value)) {}
    Result(Failure<Kind> failure) : kind_(failure.Is), reason_(std::move(failure.Reason)) {}

    bool IsOk() const { return value_.has_value(); }
    explicit operator bool() const { return value_.has_value(); }

    T& Value() & {
        ENGINE_ASSERT(value_.has_value(), "the value of a failed result was read");
        return *value_;
    }
    const T& Value() const& {
        ENGINE_ASSERT(value_.has_value(), "the value of a failed result was read");
        return *value_;
    }
    T&& Value() && {
        ENGINE_ASSERT(value_.has_value(), "the value of a failed result was read");
        return std::move(*value_);
    }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }
    T& operator*() & { return Value(); }
    const T& operator*() const& { return Value(); }

    // The value, or `fallback` when the call failed (a failure the caller
    // has no use for, or has logged already).
    T ValueOr(T fallback) const& { return value_ ? *value_ : std::move(fallback); }
    T ValueOr(T fallback) && { return value_ ? std::move(*value_) : std::move(fallback); }

    const std::string& Reason() const {
        ENGINE_ASSERT(!value_.has_value(), "the reason of a result that did not fail was read");
        return reason_;
    }
    Kind FailedAs() const {
        ENGINE_ASSERT(!value_.has_value(), "the kind of a result that did not fail was read");
        return kind_;
    }
    // Whether the call failed with this kind (false when it succeeded).
    bool FailedAs(Kind kind) const { return !value_.has_value() && kind_ == kind; }

private:
    std::optional<T> value_;
    Kind kind_{};
    std::string reason_;
};

// The outcome of a call that produces nothing but can fail.
struct Done {};
using Status = Result<Done>;

inline Status Ok() { return Done{}; }

} // namespace engine
