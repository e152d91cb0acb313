#pragma once
// A reply body that refuses to grow past its cap. Transports append each
// piece as it arrives (a chunked body included, whose length nobody announced),
// so an endless or oversized reply stops costing memory at the cap instead of
// after it has been read whole.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class CappedBody {
public:
    explicit CappedBody(size_t cap) : cap_(cap) {}

    // Keeps the piece and returns true, or keeps nothing more, marks the body
    // as over its cap and returns false.
    bool Append(std::string_view piece) {
        if (exceeded_ || piece.size() > cap_ - text_.size()) {
            exceeded_ = true;
            return false;
        }
        text_.append(piece);
        return true;
    }

    bool Exceeded() const { return exceeded_; }
    size_t Size() const { return text_.size(); }
    size_t Cap() const { return cap_; }
    std::string Take() { return std::move(text_); }

    // The error text of a reply that went over its cap.
    static std::string TooLargeText(size_t cap);

private:
    size_t cap_;
    std::string text_;
    bool exceeded_ = false;
};

} // namespace engine
