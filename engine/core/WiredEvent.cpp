/*
 * Turns call lists from scene data into resolved calls and runs them when the event is raised.
 * ReadWiredEvent checks each JSON entry, finds its target object and hands it to AddCall, which
 * picks the receiving component once. Raise then looks the method up again by name on that
 * receiver and goes through CallMethod, which converts the argument.
 */
#include "engine/core/WiredEvent.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/SceneFieldReader.h"

#include <fmt/format.h>

namespace engine {

bool WiredEvent::AddCall(SceneObject& target, std::string_view componentType, std::string method,
                         Argument value) {
    const auto& components = target.Components();
    // The first component in the object's order that has the method receives the call; an empty
    // componentType accepts any component.
    for (const auto& c : components) {
        if (!componentType.empty() && c->Type().Name != componentType) continue;
        if (c->Type().Methods.Find(method)) {
            calls_.push_back(
                {Ref<SceneObject>(&target), Ref<Component>(c.get()), std::move(method), std::move(value)});
            return true;
        }
    }
    // Tried only after the components, so a component's own "SetSwitchedOn" wins. The bool check
    // matters because Raise reads the value with std::get<bool>, which throws on any other kind.
    if (componentType.empty() && method == "SetSwitchedOn" && KindOf(value) == ArgumentKind::Bool) {
        calls_.push_back({Ref<SceneObject>(&target), nullptr, std::move(method), std::move(value)});
        return true;
    }
    Log::Warning(fmt::format("Wired call '{}' has no receiver on '{}'{}", method, target.Path(),
                             componentType.empty() ? "" : fmt::format(" ({})", componentType)));
    return false;
}

void WiredEvent::Raise() {
    // Index loop: a call may wire further calls onto this event.
    for (size_t i = 0; i < calls_.size(); ++i) {
        // Copied, because a call that appends to calls_ may reallocate the vector and leave a
        // reference dangling.
        const WiredCall call = calls_[i];
        SceneObject* target = call.Target.Get();
        if (!target) continue;
        if (!call.Receiver) {
            target->SetSwitchedOn(std::get<bool>(call.Value));
            continue;
        }
        Component* receiver = call.Receiver.Get();
        if (!receiver) continue;
        if (const MethodEntry* entry = receiver->Type().Methods.Find(call.Method)) {
            CallMethod(*entry, *receiver, call.Value);
        }
    }
    listeners_.Raise();
}

namespace {

Argument ArgumentFromJson(const Json& json) {
    if (json.is_boolean()) return json.get<bool>();
    // Must come before the is_number test, which is also true for integers: 3 becomes an int, 3.0
    // a float.
    if (json.is_number_integer()) return json.get<int>();
    if (json.is_number()) return json.get<float>();
    if (json.is_string()) return json.get<std::string>();
    return {};
}

} // namespace

void ReadWiredEvent(const Json& json, WiredEvent& event, ObjectResolver& resolver, std::string_view field) {
    // Null means nothing is wired. Otherwise calls are appended to those the event already has,
    // and a malformed entry is skipped without losing the rest.
    if (json.is_null()) return;
    if (!json.is_array()) {
        Log::Warning(fmt::format("{}: {} is not a list of calls", resolver.Describe(), field));
        return;
    }
    for (const auto& call : json) {
        if (!call.is_object() || !call.contains("target") || !call.contains("method") ||
            !call["method"].is_string()) {
            Log::Warning(
                fmt::format("{}: a wired call needs \"target\" and \"method\"", resolver.Describe()));
            continue;
        }
        Json target = call["target"];
        // A plain string is shorthand for the object form: "Door" is read as {"object": "Door"}.
        if (target.is_string()) target = Json{{"object", target}};
        SceneObject* object = ReadObjectPath(target, resolver, field);
        if (!object) continue;
        const std::string component = call.contains("component") && call["component"].is_string()
                                          ? call["component"].get<std::string>()
                                          : "";
        event.AddCall(*object, component, call["method"].get<std::string>(),
                      call.contains("argument") ? ArgumentFromJson(call["argument"]) : Argument{});
    }
}

} // namespace engine
