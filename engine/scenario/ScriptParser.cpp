/*
 * Turns the text of a scenario script into a list of Step records, gathering an error for each
 * line it cannot read instead of stopping at the first. ParseScript cuts the text into lines and
 * has each one tokenized; ParseStep looks the first word up in StepTable and hands the LineParser
 * to that row's function, which takes the remaining tokens in order and fills the Step. Anything
 * malformed throws a SyntaxError, which ParseScript catches per line and stores with the line
 * number. Good steps stay in the result beside the errors, so a caller must look at Errors before
 * using the steps. Only the wording and its ranges are judged here, not whether an object, scene
 * or file exists.
 */
#include "engine/scenario/ScriptParser.h"

#include "engine/assets/Resources.h"
#include "engine/scenario/private/JsonPath.h"
#include "engine/scenario/private/ScriptTokens.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <stdexcept>

namespace engine::scenario {

namespace {

// Seconds a `wait until` gets when the line has no `within`.
constexpr double DefaultWaitLimit = 10.0;
// The longest any one step may wait or hold, and its length in frames at 60
// a second: a longer wait is a typo (or a hostile script) that would spin a
// headless run for ever.
constexpr double LongestWait = 3600.0;
// 3600 s times 60 frames. It is a long long so that a parsed count is compared at full width
// before it is narrowed to the step's int.
constexpr long long MostFrames = 216000;
// The simulated screen's sides, in pixels: from one pixel to a large texture's size.
constexpr int LargestScreenSide = 16384;
// The fastest the game clock may be made to run.
constexpr double FastestTimeScale = 100.0;

// Carries only the message, because the code that throws it does not know its line; ParseScript
// adds the number when it catches it. Throw this type for a malformed step: another exception type
// would pass that catch and end the whole parse.
struct SyntaxError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Refuses a wait or hold longer than a session can sit through.
void CheckWaitLength(double seconds, std::string_view what, std::string_view text) {
    // The limit itself is allowed: 3600 s passes, 3601 s is refused.
    if (seconds > LongestWait)
        throw SyntaxError(
            fmt::format("{} must be at most {:g} s (an hour), got '{}'", what, LongestWait, text));
}

// Reads one line's tokens front to back; every Take* throws a SyntaxError
// that names what was expected.
class LineParser {
public:
    // Keeps a reference, not a copy, so the token list must outlive the parser and stay unchanged
    // while it reads.
    explicit LineParser(const std::vector<Token>& tokens) : tokens_(tokens) {}

    bool AtEnd() const { return next_ >= tokens_.size(); }
    const Token* Peek() const { return AtEnd() ? nullptr : &tokens_[next_]; }
    // Matches unquoted tokens only, so quoting a word makes it plain text: a bare `not` negates a
    // check, a quoted one does not.
    bool PeekWord(std::string_view word) const {
        const Token* t = Peek();
        return t && !t->Quoted && t->Text == word;
    }
    // Reads an optional keyword. When the next token is something else, or the line is over,
    // nothing is consumed and the caller can try another word.
    bool TakeWordIf(std::string_view word) {
        if (!PeekWord(word)) return false;
        ++next_;
        return true;
    }

    // The reference points into the token list, not into the parser, so it stays valid after later
    // takes; ParseWait relies on that.
    const Token& Take(std::string_view what) {
        if (AtEnd()) throw SyntaxError(fmt::format("missing {}", what));
        return tokens_[next_++];
    }
    // For words that are part of the syntax, such as verbs, operators and kinds of check. A quoted
    // token is refused even when its text would match.
    std::string TakeWord(std::string_view what) {
        const Token& t = Take(what);
        if (t.Quoted)
            throw SyntaxError(fmt::format("expected {}, got the quoted text {}", what, Quote(t.Text)));
        return t.Text;
    }
    // For names and paths, quoted or bare. Keywords get no special treatment here: in `wait until
    // log within 5s` the word `within` becomes the text to look for, and the left-over `5s` is
    // then reported. The result is never empty, which lets callers use front() and back() on it.
    std::string TakeText(std::string_view what) {
        const Token& t = Take(what);
        if (t.Text.empty()) throw SyntaxError(fmt::format("{} is empty", what));
        return t.Text;
    }
    double TakeNumber(std::string_view what) {
        const Token& t = Take(what);
        // A quoted token is not even tried as a number, so "5" in quotes is refused where 5 is
        // accepted. The other numeric readers follow the same rule.
        const auto value = t.Quoted ? std::nullopt : ParseNumber(t.Text);
        if (!value) throw SyntaxError(fmt::format("{} must be a number, got '{}'", what, t.Text));
        return *value;
    }
    // Accepts lengths above 0 and up to LongestWait, in seconds. ParseWait does not use it, since
    // there the word after the amount decides what the amount means.
    double TakeDuration(std::string_view what) {
        const Token& t = Take(what);
        const auto value = t.Quoted ? std::nullopt : ParseDuration(t.Text);
        if (!value)
            throw SyntaxError(
                fmt::format("{} must be a duration such as 1.5s or 500ms, got '{}'", what, t.Text));
        if (*value <= 0.0) throw SyntaxError(fmt::format("{} must be longer than 0", what));
        CheckWaitLength(*value, what, t.Text);
        return *value;
    }
    // A screen side in pixels; its float copy in the step holds every allowed value exactly.
    int TakeScreenSide(std::string_view what) {
        const Token& t = Take(what);
        const auto value = t.Quoted ? std::nullopt : ParseInteger(t.Text);
        if (!value || *value < 1 || *value > LargestScreenSide)
            throw SyntaxError(fmt::format("{} must be a whole number from 1 to {}, got '{}'", what,
                                          LargestScreenSide, t.Text));
        return static_cast<int>(*value);
    }
    // Unlike the numeric readers this ignores quoting, so a key name may be written either way.
    Key TakeKey() {
        const Token& t = Take("a key name (W, Space, Escape...)");
        const auto key = KeyFromName(t.Text);
        if (!key) throw SyntaxError(fmt::format("unknown key '{}'", t.Text));
        return *key;
    }
    // Separate from TakeNumber because stick, look, pointer and slider values are parsed as floats
    // from the start.
    float TakeFloat(std::string_view what) {
        const Token& t = Take(what);
        const auto value = t.Quoted ? std::nullopt : ParseFloat(t.Text);
        if (!value) throw SyntaxError(fmt::format("{} must be a number, got '{}'", what, t.Text));
        return *value;
    }
    glm::vec2 TakeVector(std::string_view x, std::string_view y) {
        const float a = TakeFloat(x);
        const float b = TakeFloat(y);
        return {a, b};
    }
    std::string TakeDataFile() {
        const std::string name = TakeText("a data file name");
        if (!IsDataFileName(name))
            throw SyntaxError(fmt::format(
                "'{}' is not a file inside the data folder (use a relative path without '..')", name));
        return name;
    }
    // A literal to compare with or write: a quoted text, true/false, or a number.
    Json TakeValue() {
        const Token& t = Take("a value");
        if (t.Quoted) return Json(t.Text);
        if (t.Text == "true") return Json(true);
        if (t.Text == "false") return Json(false);
        // Whole numbers are tried before general ones so that 3 is held as an integer, not a
        // floating value; `edit json` stores this same value in its step. Quoted "3" and "true"
        // have already returned as texts above.
        if (const auto whole = ParseInteger(t.Text)) return Json(*whole);
        if (const auto number = ParseNumber(t.Text)) return Json(*number);
        throw SyntaxError(fmt::format("expected a number, true, false or a quoted text, got '{}'", t.Text));
    }
    // Picks the argument's type from how it is written: 5 gives an int, 2.5 a float, true a bool,
    // and anything quoted a text. There is no conversion to another type later in this parser, so
    // the spelling in the script decides which alternative the call receives.
    Argument TakeArgument() {
        const Token& t = Take("an argument");
        if (t.Quoted) return t.Text;
        if (t.Text == "true") return true;
        if (t.Text == "false") return false;
        if (const auto whole = ParseInteger(t.Text)) {
            // A whole number outside the int range is an error and does not fall through to the
            // float branch, where it could silently lose digits.
            if (*whole < std::numeric_limits<int>::min() || *whole > std::numeric_limits<int>::max())
                throw SyntaxError(
                    fmt::format("the argument {} does not fit a whole-number argument", t.Text));
            return static_cast<int>(*whole);
        }
        if (const auto number = ParseNumber(t.Text)) {
            // Checked on the double, because converting a value beyond the float range is
            // undefined behaviour.
            if (std::abs(*number) > std::numeric_limits<float>::max())
                throw SyntaxError(fmt::format("the argument {} does not fit a number argument", t.Text));
            return static_cast<float>(*number);
        }
        throw SyntaxError(
            fmt::format("the argument must be a number, true, false or a quoted text, got '{}'", t.Text));
    }
    // Catches left-over words. Peek cannot be null in the message, as it is only reached when a
    // token remains.
    void ExpectEnd() {
        if (!AtEnd()) throw SyntaxError(fmt::format("unexpected '{}' at the end of the step", Peek()->Text));
    }

private:
    // Owned by the caller; in ParseScript it is the current line's token list.
    const std::vector<Token>& tokens_;
    // Index of the next unread token, equal to the list's size at the end. Only Take and
    // TakeWordIf move it, and it never goes back.
    size_t next_ = 0;
};

// With textOnly the ordering operators are refused at once, with a message listing the ones that
// work on text.
CompareOp TakeOp(LineParser& p, bool textOnly) {
    const std::string op = p.TakeWord("a comparison (==, !=, <, <=, >, >=, contains)");
    if (op == "==") return CompareOp::Equal;
    if (op == "!=") return CompareOp::NotEqual;
    if (op == "contains") return CompareOp::Contains;
    if (!textOnly) {
        if (op == "<") return CompareOp::Less;
        if (op == "<=") return CompareOp::LessEqual;
        if (op == ">") return CompareOp::Greater;
        if (op == ">=") return CompareOp::GreaterEqual;
    }
    throw SyntaxError(textOnly ? fmt::format("unknown comparison '{}' for text (use ==, != or contains)", op)
                               : fmt::format("unknown comparison '{}'", op));
}

// The operator and literal of a comparing condition, checked against each
// other so `contains 3` or `< "abc"` is refused before the run.
void TakeComparison(LineParser& p, Condition& c, bool numberOnly) {
    // Both parts are read before either is judged, since each rule below depends on the pair. With
    // numberOnly, `contains` can never pass: a text fails the number check and a number fails the
    // check for quoted text.
    c.Op = TakeOp(p, false);
    c.Expected = p.TakeValue();
    if (numberOnly && !c.Expected.is_number())
        throw SyntaxError(
            fmt::format("expected a number to compare with, got {}", DescribeValue(c.Expected)));
    if (c.Op == CompareOp::Contains && !c.Expected.is_string())
        throw SyntaxError("contains needs a quoted text");
    const bool ordering = c.Op == CompareOp::Less || c.Op == CompareOp::LessEqual ||
                          c.Op == CompareOp::Greater || c.Op == CompareOp::GreaterEqual;
    if (ordering && !c.Expected.is_number()) throw SyntaxError("<, <=, > and >= compare numbers only");
    // Without this word the Condition keeps its default tolerance of 1e-6. Zero is accepted and
    // asks for an exact match.
    if (p.TakeWordIf("tolerance")) {
        if (!c.Expected.is_number()) throw SyntaxError("a tolerance applies to numbers only");
        c.Tolerance = p.TakeNumber("the tolerance");
        if (c.Tolerance < 0.0) throw SyntaxError("the tolerance cannot be negative");
    }
}

// Reads an optional `not`, the kind of check and then that kind's own operands, stopping at the
// first token it does not need. The rest is left for the caller: ParseWait looks for `within`
// there, while after `expect` ParseStep reports it.
Condition TakeCondition(LineParser& p) {
    Condition c;
    c.Negated = p.TakeWordIf("not");
    const std::string kind = p.TakeWord(
        "what to check (active, inactive, text, fill, field, log, file, json, mixer, volume, scene)");
    if (kind == "active" || kind == "inactive") {
        c.What = kind == "active" ? Condition::Kind::Active : Condition::Kind::Inactive;
        c.Target = p.TakeText("an object path");
    } else if (kind == "text") {
        c.What = Condition::Kind::Text;
        c.Target = p.TakeText("an object path");
        c.Op = TakeOp(p, true);
        // Take is used instead of TakeText so that an empty text can be compared with. The token
        // always becomes a text, so a bare 5 is compared as "5", not as a number.
        const Token& t = p.Take("the text to compare with");
        c.Expected = Json(t.Text);
    } else if (kind == "fill") {
        c.What = Condition::Kind::Fill;
        c.Target = p.TakeText("an object path");
        TakeComparison(p, c, true);
    } else if (kind == "field") {
        c.What = Condition::Kind::Field;
        c.Target = p.TakeText("an object path");
        c.Member = p.TakeText("a field as Type.Field");
        // Needs at least one dot that is neither first nor last: `Player.Health` and
        // `Player.Stats.Health` pass, `Health`, `.Health` and `Player.` do not.
        if (c.Member.find('.') == std::string::npos || c.Member.front() == '.' || c.Member.back() == '.')
            throw SyntaxError(fmt::format("a field is named Type.Field, got '{}'", c.Member));
        TakeComparison(p, c, false);
    } else if (kind == "log") {
        c.What = Condition::Kind::Log;
        c.Target = p.TakeText("the text a log line contains");
    } else if (kind == "file") {
        c.What = Condition::Kind::File;
        c.Target = p.TakeDataFile();
    } else if (kind == "json") {
        c.What = Condition::Kind::JsonFile;
        c.Target = p.TakeDataFile();
        c.Member = p.TakeText("a JSON member path such as Coins or PlayersData.0.Name");
        TakeComparison(p, c, false);
    } else if (kind == "mixer") {
        c.What = Condition::Kind::Mixer;
        c.Target = p.TakeText("an audio mixer's resource path");
        c.Member = p.TakeText("the name of a parameter the mixer exposes");
        TakeComparison(p, c, true);
    } else if (kind == "scene") {
        c.What = Condition::Kind::Scene;
        c.Target = p.TakeText("a scene name");
    } else if (kind == "volume") {
        c.What = Condition::Kind::Volume;
        c.Target = p.TakeText("an object path");
        TakeComparison(p, c, true);
    } else {
        throw SyntaxError(fmt::format("unknown check '{}'", kind));
    }
    return c;
}

// Handles three forms: `until` with a condition, a count followed by `frames` or `frame`, and a
// length of time, optionally followed by `real`. The amount is taken before its unit is known, so
// it is only interpreted after the next word has been looked at: in `wait 10 frames` the 10 is a
// whole count, in `wait 2 real` the 2 is seconds.
void ParseWait(LineParser& p, Step& s) {
    if (p.TakeWordIf("until")) {
        s.Kind = StepKind::WaitFor;
        s.Check = TakeCondition(p);
        s.Seconds = p.TakeWordIf("within") ? p.TakeDuration("the time limit") : DefaultWaitLimit;
        return;
    }
    const Token& amount = p.Take("how long to wait");
    // Must come before the duration is parsed, or a frame count would be judged as a length of
    // time.
    if (p.TakeWordIf("frames") || p.TakeWordIf("frame")) {
        const auto frames = amount.Quoted ? std::nullopt : ParseInteger(amount.Text);
        if (!frames || *frames <= 0)
            throw SyntaxError(
                fmt::format("the frame count must be a whole number above 0, got '{}'", amount.Text));
        // Also keeps the cast to int below within range.
        if (*frames > MostFrames)
            throw SyntaxError(fmt::format("the frame count must be at most {} (an hour of frames), got '{}'",
                                          MostFrames, amount.Text));
        s.Kind = StepKind::WaitFrames;
        s.Frames = static_cast<int>(*frames);
        return;
    }
    const auto seconds = amount.Quoted ? std::nullopt : ParseDuration(amount.Text);
    if (!seconds)
        throw SyntaxError(
            fmt::format("the wait must be a duration such as 0.5s, 500ms, '2 real' or '10 frames', got '{}'",
                        amount.Text));
    if (*seconds <= 0.0) throw SyntaxError("the wait must be longer than 0");
    CheckWaitLength(*seconds, "the wait", amount.Text);
    s.Seconds = *seconds;
    // Game time is the default. It follows the time scale, so `real` is the form that keeps its
    // length when the game is slowed or stopped.
    s.Kind = p.TakeWordIf("real") ? StepKind::WaitReal : StepKind::WaitGame;
}

// The stick's deflection, as `move` and `stick` take it.
glm::vec2 TakeStickVector(LineParser& p) {
    const glm::vec2 v = p.TakeVector("the stick's x", "the stick's y");
    // Each axis is limited on its own, ends included, so the diagonal 1 1 is accepted although its
    // length is about 1.41.
    if (std::abs(v.x) > 1.0f || std::abs(v.y) > 1.0f)
        throw SyntaxError("the stick's x and y go from -1 to 1");
    return v;
}

// The second word of a two-word step (`edit json`, `dialog answer`), which has only one form.
void TakeSubWord(LineParser& p, std::string_view verb, std::string_view word) {
    // The expected word doubles as the description in the error, so a line that ends too early
    // reports, for example, "missing json".
    const std::string what = p.TakeWord(word);
    if (what != word) throw SyntaxError(fmt::format("{} takes {}, got '{}'", verb, word, what));
}

void ParseExpect(LineParser& p, Step& s) {
    s.Kind = StepKind::Expect;
    s.Check = TakeCondition(p);
}

void ParseClick(LineParser& p, Step& s) {
    s.Kind = StepKind::Click;
    s.Target = p.TakeText("an object path");
}

void ParsePress(LineParser& p, Step& s) {
    s.Kind = StepKind::Press;
    s.KeyValue = p.TakeKey();
}

void ParseRelease(LineParser& p, Step& s) {
    s.Kind = StepKind::Release;
    s.KeyValue = p.TakeKey();
}

void ParseKeyTap(LineParser& p, Step& s) {
    s.Kind = StepKind::KeyTap;
    s.KeyValue = p.TakeKey();
}

void ParseHold(LineParser& p, Step& s) {
    s.Kind = StepKind::Hold;
    s.KeyValue = p.TakeKey();
    s.Seconds = p.TakeDuration("how long to hold");
}

void ParseMove(LineParser& p, Step& s) {
    s.Vector = TakeStickVector(p);
    s.Kind = StepKind::Move;
    // `move 0 1` only sets the stick, while `move 0 1 for 2s` becomes a different kind of step
    // that ends with the stick back at rest.
    if (p.TakeWordIf("for")) {
        s.Kind = StepKind::MoveFor;
        s.Seconds = p.TakeDuration("how long to move");
    }
}

void ParseTouch(LineParser& p, Step& s) {
    s.Kind = StepKind::Touch;
    s.Target = p.TakeText("a touch button's control name");
}

void ParseStick(LineParser& p, Step& s) {
    s.Kind = StepKind::StickFor;
    s.Vector = TakeStickVector(p);
    // `for` is required here, unlike in `move`: there is no step kind that leaves the on-screen
    // stick held.
    if (!p.TakeWordIf("for")) throw SyntaxError("say how long to hold the stick: stick X Y for 2s");
    s.Seconds = p.TakeDuration("how long to hold the stick");
}

void ParseLook(LineParser& p, Step& s) {
    s.Kind = StepKind::Look;
    s.Vector = p.TakeVector("the look motion's x", "the look motion's y");
}

void ParsePointer(LineParser& p, Step& s) {
    const std::string what = p.TakeWord("down, move or up");
    if (what == "down")
        s.Kind = StepKind::PointerDown;
    else if (what == "move")
        s.Kind = StepKind::PointerMove;
    else if (what == "up")
        s.Kind = StepKind::PointerUp;
    else
        throw SyntaxError(fmt::format("pointer takes down, move or up, got '{}'", what));
    // All three forms need a position, `up` included.
    s.Vector = p.TakeVector("the pointer's x", "the pointer's y");
}

void ParseTap(LineParser& p, Step& s) {
    s.Kind = StepKind::Tap;
    s.Vector = p.TakeVector("the tap's x", "the tap's y");
}

void ParseScreen(LineParser& p, Step& s) {
    s.Kind = StepKind::Screen;
    const int width = p.TakeScreenSide("the screen width");
    const int height = p.TakeScreenSide("the screen height");
    s.Vector = {static_cast<float>(width), static_cast<float>(height)};
}

void ParseScene(LineParser& p, Step& s) {
    s.Kind = StepKind::ChangeScene;
    s.Target = p.TakeText("a scene name");
}

void ParseCall(LineParser& p, Step& s) {
    s.Kind = StepKind::Call;
    s.Target = p.TakeText("an object path");
    s.Name = p.TakeText("a method name");
    // The argument is optional; without one Arg keeps its default-constructed value.
    if (!p.AtEnd()) s.Arg = p.TakeArgument();
}

void ParseTimeScale(LineParser& p, Step& s) {
    s.Kind = StepKind::TimeScale;
    s.Amount = p.TakeNumber("the time scale");
    // Zero is allowed and stops the game clock. A later game-time wait then fails in the runner
    // once the clock has stood still for its stall limit.
    if (s.Amount < 0.0) throw SyntaxError("the time scale cannot be negative");
    if (s.Amount > FastestTimeScale)
        throw SyntaxError(fmt::format("the time scale goes from 0 to {:g}", FastestTimeScale));
}

void ParseEdit(LineParser& p, Step& s) {
    TakeSubWord(p, "edit", "json");
    s.Kind = StepKind::EditJson;
    s.Target = p.TakeDataFile();
    s.Member = p.TakeText("a JSON member path");
    // TakeWord refuses a quoted "=", so the sign has to stand as a bare token of its own.
    if (p.TakeWord("=") != "=") throw SyntaxError("expected '=' before the new value");
    s.Value = p.TakeValue();
}

void ParseSet(LineParser& p, Step& s) {
    s.Kind = StepKind::SetSlider;
    s.Target = p.TakeText("a slider's path");
    // Read as a float and then widened to the step's double, so 0.1 is stored as the float nearest
    // to it, about 0.1000000015. The slider's own range is not known here and is not checked.
    s.Amount = p.TakeFloat("the value to set");
}

void ParseSelect(LineParser& p, Step& s) {
    s.Kind = StepKind::Select;
    s.Target = p.TakeText("a drop-down's path");
    const Token& t = p.Take("the option's index");
    const auto index = t.Quoted ? std::nullopt : ParseInteger(t.Text);
    // The number of options is unknown while parsing, so only the sign and the int range are
    // checked; the upper bound keeps the cast below exact.
    if (!index || *index < 0 || *index > std::numeric_limits<int>::max())
        throw SyntaxError(fmt::format("the option's index must be a whole number from 0, got '{}'", t.Text));
    s.Index = static_cast<int>(*index);
}

void ParseScreenshot(LineParser& p, Step& s) {
    s.Kind = StepKind::Screenshot;
    s.Target = p.TakeText("an image file name");
    // Confined like data files: a script passed around must not overwrite files elsewhere.
    if (!IsDataFileName(s.Target))
        throw SyntaxError(fmt::format(
            "'{}' must be a relative path without '..' (screenshots go under the working folder)", s.Target));
}

void ParseDialog(LineParser& p, Step& s) {
    TakeSubWord(p, "dialog", "answer");
    s.Kind = StepKind::AnswerDialog;
    const Token& button = p.Take("a button: its number from 0, or its label");
    // Quoting separates the two forms: a bare 2 is the button with index 2, a quoted "2" is the
    // button labelled 2. A bare word that is not a whole number, such as OK, is also taken as a
    // label.
    const auto index = button.Quoted ? std::nullopt : ParseInteger(button.Text);
    if (index) {
        if (*index < 0 || *index > std::numeric_limits<int>::max())
            throw SyntaxError(fmt::format("a button number counts from 0, got '{}'", button.Text));
        s.Arg = static_cast<int>(*index);
    } else {
        if (button.Text.empty()) throw SyntaxError("the button's label is empty");
        s.Arg = button.Text;
    }
}

void ParseAd(LineParser& p, Step& s) {
    const std::string what = p.TakeWord("close or reward");
    if (what == "close")
        s.Kind = StepKind::AdClose;
    else if (what == "reward")
        s.Kind = StepKind::AdReward;
    else
        throw SyntaxError(fmt::format("ad takes close or reward, got '{}'", what));
}

// Every step's first word and the function that reads the rest of its line:
// a new step is one row here, its kind in Script.h and its run in the runner.
struct StepSyntax {
    // Compared exactly, case included, with the line's first word. Verbs must be unique, because
    // the search stops at the first matching row.
    std::string_view Verb;
    // Called after the verb has been consumed. It must set the step's Kind, which otherwise stays
    // Expect, and may leave surplus tokens unread, since ParseStep reports them.
    void (*Parse)(LineParser&, Step&);
};

// Holds string literals and plain function addresses, so it can be constexpr. The order of the
// rows has no effect on the result.
constexpr StepSyntax StepTable[] = {
    {"wait", ParseWait},
    {"expect", ParseExpect},
    {"click", ParseClick},
    {"press", ParsePress},
    {"release", ParseRelease},
    {"key", ParseKeyTap},
    {"hold", ParseHold},
    {"move", ParseMove},
    {"touch", ParseTouch},
    {"stick", ParseStick},
    {"look", ParseLook},
    {"pointer", ParsePointer},
    {"tap", ParseTap},
    {"screen", ParseScreen},
    {"scene", ParseScene},
    {"call", ParseCall},
    {"timescale", ParseTimeScale},
    {"edit", ParseEdit},
    {"set", ParseSet},
    {"select", ParseSelect},
    {"screenshot", ParseScreenshot},
    {"dialog", ParseDialog},
    {"ad", ParseAd},
};

void ParseStep(LineParser& p, Step& s) {
    const std::string verb = p.TakeWord("a step");
    const auto* syntax = std::find_if(std::begin(StepTable), std::end(StepTable),
                                      [&verb](const StepSyntax& row) { return row.Verb == verb; });
    if (syntax == std::end(StepTable)) throw SyntaxError(fmt::format("unknown step '{}'", verb));
    syntax->Parse(p, s);
    // Done once here for every verb, so no step function has to check its own end of line: `click
    // A B` fails with "unexpected 'B'".
    p.ExpectEnd();
}

} // namespace

// Judges the name by its text alone, so the file need not exist. It guards the data files of
// checks and edits as well as screenshot names.
bool IsDataFileName(std::string_view name) {
    if (name.empty()) return false;
    const std::filesystem::path path(name);
    // The root checks are needed besides is_absolute because on Windows `C:save.json` and
    // `\save.json` are not absolute, yet they lead away from the folder they would be joined to.
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
    for (const auto& part : path) {
        // Compares whole path components, so `a..b.json` is fine while `saves/../a.json` is
        // refused, even though it would end up inside the folder again.
        if (part == "..") return false;
    }
    return true;
}

ParseResult ParseScript(std::string_view text) {
    ParseResult result;
    int lineNumber = 0;
    size_t start = 0;
    // The comparison is <= so that empty text, or the empty rest after a final newline, still gets
    // one pass. It yields an empty line, and the break at the bottom then ends the loop.
    while (start <= text.size()) {
        const size_t end = text.find('\n', start);
        const std::string_view line =
            text.substr(start, end == std::string_view::npos ? text.size() - start : end - start);
        // Counted before anything can be skipped, so blank lines and comments keep the reported
        // numbers in step with the script. The first line is 1.
        ++lineNumber;
        TokenizedLine tokens = TokenizeLine(line);
        // A line that could not be tokenized gets this one error and is not parsed. A line with
        // neither an error nor tokens adds nothing.
        if (!tokens.Error.empty()) {
            result.Errors.push_back({lineNumber, tokens.Error});
        } else if (!tokens.Tokens.empty()) {
            Step step;
            step.Line = lineNumber;
            // Moves the text only; the tokens stay in place, because the parser below refers to
            // them.
            step.Text = std::move(tokens.Text);
            try {
                LineParser parser(tokens.Tokens);
                ParseStep(parser, step);
                // Reached only when the whole line was read, so a half-filled step never gets into
                // the script.
                result.Value.Steps.push_back(std::move(step));
            } catch (const SyntaxError& error) {
                result.Errors.push_back({lineNumber, error.what()});
            }
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return result;
}

ParseResult LoadScript(const std::filesystem::path& file) {
    const auto text = ReadFileText(file, NoFileLimit);
    if (!text) {
        ParseResult result;
        result.Errors.push_back({0, "the script cannot be read"});
        return result;
    }
    return ParseScript(*text);
}

} // namespace engine::scenario
