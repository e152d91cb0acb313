/*
 * Splits tagged text into styled runs in one pass from left to right. Characters gather in
 * pending_ under the style in force; an accepted tag first flushes them as a run, then changes
 * bold_, colors_ or sizes_. A '<' that opens no valid tag is kept as a character and reading goes
 * on right after it, so bad markup never fails. ShownText uses the same reader, so it drops
 * exactly the tags that ParseRichText obeys.
 */
#include "engine/ui/RichText.h"

#include <glm/vec3.hpp>

#include <algorithm>
#include <optional>

namespace engine {

namespace {

// Longer than any tag this parser knows; a '<' with no '>' within it is text.
constexpr size_t MaxTagLength = 32;

struct NamedColor {
    std::string_view Name;
    glm::vec4 Value;
};
constexpr NamedColor NamedColors[] = {
    {"black", {0.0f, 0.0f, 0.0f, 1.0f}},   {"white", {1.0f, 1.0f, 1.0f, 1.0f}},
    {"grey", {0.5f, 0.5f, 0.5f, 1.0f}},    {"gray", {0.5f, 0.5f, 0.5f, 1.0f}},
    {"red", {1.0f, 0.0f, 0.0f, 1.0f}},     {"green", {0.0f, 1.0f, 0.0f, 1.0f}},
    {"blue", {0.0f, 0.0f, 1.0f, 1.0f}},    {"yellow", {1.0f, 1.0f, 0.0f, 1.0f}},
    {"orange", {1.0f, 0.65f, 0.0f, 1.0f}}, {"cyan", {0.0f, 1.0f, 1.0f, 1.0f}},
    {"magenta", {1.0f, 0.0f, 1.0f, 1.0f}},
};

// Changes ASCII letters only, so UTF-8 bytes pass through and the length stays the same; Apply
// relies on that when it cuts values out of the original body by position.
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Accepts a '#' value or a colour name, either one optionally in double quotes. #FF8800 reads as
// 1, 136/255 (about 0.53) and 0, and alpha stays at 1 because only eight digits set it.
std::optional<glm::vec4> ReadColor(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value.front() == '#') {
        const std::string_view digits = value.substr(1);
        if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
        glm::vec4 color{1.0f};
        for (size_t channel = 0; channel < digits.size() / 2; ++channel) {
            const int high = HexDigit(digits[2 * channel]);
            const int low = HexDigit(digits[2 * channel + 1]);
            if (high < 0 || low < 0) return std::nullopt;
            color[static_cast<int>(channel)] = static_cast<float>(high * 16 + low) / 255.0f;
        }
        return color;
    }
    const std::string name = Lower(value);
    for (const NamedColor& named : NamedColors)
        if (named.Name == name) return named.Value;
    return std::nullopt;
}

// A plain decimal (up to four digits, an optional fraction of up to three) within range.
std::optional<float> ReadSize(std::string_view value) {
    const size_t point = value.find('.');
    const std::string_view whole = value.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? "" : value.substr(point + 1);
    if (whole.empty() || whole.size() > 4 || fraction.size() > 3) return std::nullopt;
    // "12." is refused here and ".5" just above, so a point needs digits on both sides.
    if (point != std::string_view::npos && fraction.empty()) return std::nullopt;
    float size = 0.0f;
    for (char c : whole) {
        if (c < '0' || c > '9') return std::nullopt;
        size = size * 10.0f + static_cast<float>(c - '0');
    }
    float scale = 0.1f;
    for (char c : fraction) {
        if (c < '0' || c > '9') return std::nullopt;
        // Each fraction digit weighs a tenth of the one before: "12.5" is 12 plus 5 times 0.1.
        size += scale * static_cast<float>(c - '0');
        scale *= 0.1f;
    }
    // Zero is refused, 500 passes and 500.5 does not.
    if (!(size > 0.0f) || size > MaxRichTextSize) return std::nullopt;
    return size;
}

// Good for a single text: Read moves the finished runs out and leaves any open styles behind, so
// each parse makes a new reader.
class RichTextReader {
public:
    RichTextReader(const glm::vec4& color, float size) : baseColor_(color), baseSize_(size) {}

    std::vector<StyledRun> Read(std::string_view text) {
        for (size_t at = 0; at < text.size();) {
            if (text[at] == '<') {
                const size_t end = TagEnd(text, at);
                if (end != std::string_view::npos && Apply(text.substr(at + 1, end - at - 1))) {
                    at = end + 1;
                    continue;
                }
            }
            // Going byte by byte is enough, since no byte of a multi-byte UTF-8 character equals
            // '<' or '>'.
            pending_ += text[at++];
        }
        Flush();
        return std::move(runs_);
    }

private:
    // The '>' closing a tag opened at `open`, if one comes before another '<' and within reach.
    static size_t TagEnd(std::string_view text, size_t open) {
        // Leaves room for a body of up to MaxTagLength characters plus the closing '>'.
        const size_t limit = std::min(text.size(), open + 2 + MaxTagLength);
        for (size_t i = open + 1; i < limit; ++i) {
            if (text[i] == '>') return i;
            // In "<<b>" the first '<' thus becomes text and the second still opens a tag.
            if (text[i] == '<') break;
        }
        return std::string_view::npos;
    }

    // Carries out a tag; false, changing nothing, when it is not one.
    bool Apply(std::string_view body) {
        const std::string tag = Lower(body);
        if (tag == "b") {
            // Text gathered so far belongs to the old style, so each branch flushes before it
            // changes the style, and only once the tag is known to be valid.
            Flush();
            // Bold is counted rather than switched, so "<b><b>" needs two closing tags.
            ++bold_;
        } else if (tag == "/b") {
            if (bold_ == 0) return false;
            Flush();
            --bold_;
        } else if (tag == "/color") {
            if (colors_.empty()) return false;
            Flush();
            colors_.pop_back();
        } else if (tag == "/size") {
            if (sizes_.empty()) return false;
            Flush();
            sizes_.pop_back();
        } else if (tag.starts_with("color=")) {
            // The value keeps its case for the reader; hex digits and names accept either.
            const auto color = ReadColor(body.substr(6));
            if (!color) return false;
            Flush();
            colors_.push_back(*color);
        } else if (tag.starts_with("size=")) {
            const auto size = ReadSize(body.substr(5));
            if (!size) return false;
            Flush();
            sizes_.push_back(*size);
        } else {
            return false;
        }
        return true;
    }

    // Ends the pending text as a run in the current style; does nothing when no text is waiting.
    void Flush() {
        if (pending_.empty()) return;
        StyledRun run;
        run.Color = baseColor_;
        // Only the innermost colour counts. Its alpha is scaled by the label's: 0.5 in a label at
        // 0.5 gives 0.25.
        if (!colors_.empty())
            run.Color = glm::vec4(glm::vec3(colors_.back()), colors_.back().a * baseColor_.a);
        run.Size = sizes_.empty() ? baseSize_ : sizes_.back();
        run.Bold = bold_ > 0;
        // Tags that leave the style unchanged do not split the text: "a<b></b>b" yields one run,
        // "ab".
        if (!runs_.empty() && runs_.back().Color == run.Color && runs_.back().Size == run.Size &&
            runs_.back().Bold == run.Bold) {
            runs_.back().Text += pending_;
        } else {
            run.Text = std::move(pending_);
            runs_.push_back(std::move(run));
        }
        // After the move above, the string's content is unspecified, so it must be cleared before
        // reuse.
        pending_.clear();
    }

    glm::vec4 baseColor_;
    float baseSize_;
    std::vector<glm::vec4> colors_;
    std::vector<float> sizes_;
    int bold_ = 0;
    std::string pending_;
    std::vector<StyledRun> runs_;
};

} // namespace

std::vector<StyledRun> ParseRichText(std::string_view text, const glm::vec4& color, float size) {
    return RichTextReader(color, size).Read(text);
}

std::string ShownText(std::string_view text) {
    std::string shown;
    // The colour and size passed here are arbitrary; they do not affect which tags are recognised.
    for (const StyledRun& run : ParseRichText(text, glm::vec4(1.0f), 1.0f))
        shown += run.Text;
    return shown;
}

} // namespace engine
