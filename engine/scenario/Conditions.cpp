/*
 * Answers one scenario condition at a time. Evaluate picks the check for the condition's kind; the
 * check finds its subject in the world, the log or the data folder and returns Error when there is
 * nothing to judge. Checks on a value turn it into Json and go through Compared, which uses
 * Compare for the outcome and describes the value found; the others decide directly. Negation is
 * applied last, in Evaluate, so the checks themselves ignore it.
 */
#include "engine/scenario/Conditions.h"

#include "engine/assets/Resources.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/media/AudioMixer.h"
#include "engine/media/AudioSource.h"
#include "engine/scenario/private/JsonPath.h"
#include "engine/scenario/private/ScriptTokens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/TextLabel.h"

#include <fmt/format.h>

#include <cmath>
#include <system_error>

namespace engine::scenario {

namespace {

using State = CheckResult::State;

CheckResult Error(std::string found) {
    return {State::Error, std::move(found)};
}

// The value is described even when the check holds, since a negated condition turns that into a
// failure that has to name it.
CheckResult Compared(const Json& found, const Condition& c) {
    return {Compare(found, c.Op, c.Expected, c.Tolerance) ? State::Holds : State::Fails,
            DescribeValue(found)};
}

CheckResult CheckActive(const Condition& c, const World& world) {
    const SceneObject* object = world.Find(c.Target);
    if (!object) return Error("no object at this path");
    const bool active = object->IsActive();
    std::string found = active                   ? "active"
                        : object->IsSwitchedOn() ? "inactive (a parent is inactive)"
                                                 : "inactive";
    // Inactive is a kind of its own, not a negated Active, so both answers are decided here.
    const bool holds = c.What == Condition::Kind::Active ? active : !active;
    return {holds ? State::Holds : State::Fails, std::move(found)};
}

CheckResult CheckText(const Condition& c, const World& world) {
    const SceneObject* object = world.Find(c.Target);
    if (!object) return Error("no object at this path");
    // An object with both kinds of label is judged by its TextLabel alone.
    if (const TextLabel* text = object->Get<TextLabel>()) return Compared(Json(text->Value), c);
    // What the player reads: the text without its tags.
    if (const auto* rich = object->Get<RichTextLabel>()) return Compared(Json(ShownText(rich->Value)), c);
    return Error("the object has no Text");
}

CheckResult CheckFill(const Condition& c, const World& world) {
    const SceneObject* object = world.Find(c.Target);
    if (!object) return Error("no object at this path");
    const Image* image = object->Get<Image>();
    if (!image) return Error("the object has no Image");
    return Compared(Json(FloatToJsonNumber(image->FillAmount())), c);
}

CheckResult CheckField(const Condition& c, const World& world) {
    const SceneObject* object = world.Find(c.Target);
    if (!object) return Error("no object at this path");
    // Only the first dot separates type from field: "Stats.best.score" gives the type "Stats" and
    // the field "best.score", whose remaining dot is left to FindMember.
    const size_t dot = c.Member.find('.');
    const std::string typeName = c.Member.substr(0, dot);
    const std::string field = c.Member.substr(dot + 1);
    const Component* component = object->GetByTypeName(typeName);
    if (!component) return Error(fmt::format("the object has no {} component", typeName));
    if (!component->Type().WriteFields) return Error(fmt::format("{} has no readable fields", typeName));
    Json fields;
    component->Type().WriteFields(*component, fields);
    const Json* value = FindMember(fields, field);
    if (!value) {
        // Listing the names that do exist lets a misspelt field be corrected from the message
        // alone.
        std::string names;
        for (const auto& item : fields.items())
            names += (names.empty() ? "" : ", ") + item.key();
        return Error(fmt::format("{} has no plain field '{}' (it has: {})", typeName, field,
                                 names.empty() ? "none" : names));
    }
    return Compared(*value, c);
}

// Having no active scene is a plain failure, not an error, so a negated check for a named scene
// holds before one is loaded.
CheckResult CheckScene(const Condition& c, const World& world) {
    const std::string& active = world.Scenes().ActiveScene().Name;
    return {active == c.Target ? State::Holds : State::Fails,
            active.empty() ? std::string("no active scene") : "the scene " + DescribeValue(Json(active))};
}

// The oldest line containing the text is the one reported. ScenarioRunner keeps its own lines out
// of this list; otherwise the note it writes for a step, which quotes the step, could satisfy the
// check by itself.
CheckResult CheckLog(const Condition& c, const std::vector<LogLine>& lines) {
    for (const LogLine& line : lines) {
        if (line.Text.find(c.Target) != std::string::npos)
            return {State::Holds,
                    fmt::format("the line [{}] {}", LogLevelName(line.Level), Quote(line.Text))};
    }
    return {State::Fails, "no line containing it"};
}

// Absence is a proper answer here, so it fails rather than errs and `not` can hold. The error_code
// overload reports file system trouble without throwing, and that counts as absence too.
CheckResult CheckFile(const Condition& c, const std::filesystem::path& folder) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(folder / c.Target, ec)) return {State::Holds, "the file"};
    return {State::Fails, "no such file in the data folder"};
}

// Unlike CheckFile, a missing file is an error, as there is no value to compare. A `wait until`
// still keeps trying, because the runner's CheckNow only asks whether the outcome is Holds.
CheckResult CheckJson(const Condition& c, const std::filesystem::path& folder) {
    const FileRead read = ReadWholeFile(folder / c.Target, RecordFileLimit);
    if (!read)
        return Error(read.FailedAs(FileProblem::Missing) ? "no such file in the data folder"
                                                         : "the file " + read.Reason());
    const auto json = ParseJson(*read);
    if (!json) return Error("a file that is not JSON: " + json.Reason());
    const Json* value = FindMember(*json, c.Member);
    if (!value) return Error(fmt::format("no member '{}'", c.Member));
    return Compared(*value, c);
}

CheckResult CheckMixer(const Condition& c, World& world) {
    const auto mixer = world.Assets().Load<AudioMixer>(c.Target);
    if (!mixer) return Error("no audio mixer at this resource path");
    float decibels = 0.0f;
    if (!mixer->GetFloat(c.Member, decibels)) {
        std::string names;
        for (const auto& group : mixer->Groups()) {
            // Groups without a volume parameter are left out, as they have no name to offer.
            if (!group.VolumeParameter.empty()) names += (names.empty() ? "" : ", ") + group.VolumeParameter;
        }
        return Error(fmt::format("the mixer exposes no parameter '{}' (it has: {})", c.Member,
                                 names.empty() ? "none" : names));
    }
    return Compared(Json(FloatToJsonNumber(decibels)), c);
}

// Tries its sources in order: the real output if there is one, then silence for a paused clip,
// then the engine's own gain. A stopped source is an error before any of them, so a negated volume
// check cannot pass just because nothing plays.
CheckResult CheckVolume(const Condition& c, const CheckContext& context) {
    const SceneObject* object = context.GameWorld.Find(c.Target);
    if (!object) return Error("no object at this path");
    const AudioSource* source = object->Get<AudioSource>();
    if (!source) return Error("the object has no AudioSource");
    if (source->State() == PlayState::Stopped) return Error("its clip is not playing");
    float volume = 0.0f;
    std::string where;
    // Both tests are needed: the runner passes the address of its hook even when the hook is
    // empty, and calling an empty std::function throws.
    if (context.OutputVolume && *context.OutputVolume) {
        const auto played = (*context.OutputVolume)(*source, &where);
        // With no volume returned, the query has put the reason in `where`.
        if (!played) return Error(where);
        volume = *played;
    } else if (source->Paused()) {
        // A paused clip is not heard, whatever it will play at once resumed.
        where = fmt::format("paused, set to {}", FloatToJsonNumber(source->EffectiveGain()));
    } else {
        volume = source->EffectiveGain(); // 0 while audio is held
        where = source->Held() ? "held" : "playing";
    }
    CheckResult result = Compared(Json(FloatToJsonNumber(volume)), c);
    // Added after the comparison, so the note on where the volume was read affects only the
    // message.
    result.Found += " (" + where + ")";
    return result;
}

} // namespace

// Two numbers are compared as doubles, and only == and != use the tolerance: with 0.05, a found
// 0.98 equals 1, yet 0.98 >= 1 is still false. Any other pair, including a number against a
// string, goes to the second switch, where Contains needs two strings and is case-sensitive.
bool Compare(const Json& found, CompareOp op, const Json& expected, double tolerance) {
    if (found.is_number() && expected.is_number()) {
        const double a = found.get<double>();
        const double b = expected.get<double>();
        switch (op) {
        case CompareOp::Equal:
            return std::abs(a - b) <= tolerance;
        case CompareOp::NotEqual:
            return std::abs(a - b) > tolerance;
        case CompareOp::Less:
            return a < b;
        case CompareOp::LessEqual:
            return a <= b;
        case CompareOp::Greater:
            return a > b;
        case CompareOp::GreaterEqual:
            return a >= b;
        case CompareOp::Contains:
            // Contains looks inside strings; a number holds no text to search.
            return false;
        }
        return false;
    }
    switch (op) {
    case CompareOp::Equal:
        return found == expected;
    case CompareOp::NotEqual:
        return found != expected;
    case CompareOp::Contains:
        return found.is_string() && expected.is_string() &&
               found.get<std::string>().find(expected.get<std::string>()) != std::string::npos;
    default:
        return false; // ordering is for numbers; the parser refuses other literals
    }
}

// Every kind needs a case here: without one the result keeps its default, Fails, which a negated
// condition would turn into Holds.
CheckResult Evaluate(const Condition& condition, const CheckContext& context) {
    CheckResult result;
    switch (condition.What) {
    case Condition::Kind::Active:
    case Condition::Kind::Inactive:
        result = CheckActive(condition, context.GameWorld);
        break;
    case Condition::Kind::Text:
        result = CheckText(condition, context.GameWorld);
        break;
    case Condition::Kind::Fill:
        result = CheckFill(condition, context.GameWorld);
        break;
    case Condition::Kind::Field:
        result = CheckField(condition, context.GameWorld);
        break;
    case Condition::Kind::Log:
        result = CheckLog(condition, context.LogLines);
        break;
    case Condition::Kind::File:
        result = CheckFile(condition, context.DataFolder);
        break;
    case Condition::Kind::JsonFile:
        result = CheckJson(condition, context.DataFolder);
        break;
    case Condition::Kind::Mixer:
        result = CheckMixer(condition, context.GameWorld);
        break;
    case Condition::Kind::Volume:
        result = CheckVolume(condition, context);
        break;
    case Condition::Kind::Scene:
        result = CheckScene(condition, context.GameWorld);
        break;
    }
    // Only the outcome flips; Found still tells what the game showed, which is what a failed
    // `expect not` has to report.
    if (condition.Negated && result.Outcome != State::Error)
        result.Outcome = result.Outcome == State::Holds ? State::Fails : State::Holds;
    return result;
}

} // namespace engine::scenario
