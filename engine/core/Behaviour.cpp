/*
 * Forwards a behaviour's requests to its world: enabling and liveness go to the life cycle,
 * routines and named calls to the scheduler. The enabled flag is the only state changed directly
 * here. Names are matched per behaviour, since the behaviour is passed along with them.
 */
#include "engine/core/Behaviour.h"

#include "private/WorldInternals.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <fmt/format.h>

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Stored before Refresh, which is given this behaviour and has to see the new value.
    enabled_ = enabled;
    WorldInternals::LifecycleOf(GetWorld()).Refresh(*this);
}

bool Behaviour::IsLive() const {
    return WorldInternals::LifecycleOf(GetWorld()).IsLive(*this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    return GetWorld().GetScheduler().Start(*this, std::move(routine));
}

RoutineHandle Behaviour::StartRoutine(std::string_view methodName) {
    const MethodEntry* entry = Type().Methods.Find(methodName);
    // A registered method that isn't a routine is refused like an unknown name: an error is logged
    // and the caller gets an empty handle.
    if (!entry || !entry->IsRoutine()) {
        Log::Error(fmt::format("Routine '{}' couldn't be started: '{}' has no such routine", methodName,
                               Type().Name));
        return {};
    }
    // Passing the name on is what lets StopRoutine(methodName) find this routine later.
    return GetWorld().GetScheduler().Start(*this, entry->MakeRoutine(*this), std::string(methodName));
}

void Behaviour::StopRoutine(const RoutineHandle& routine) {
    GetWorld().GetScheduler().Stop(routine);
}

void Behaviour::StopRoutine(std::string_view methodName) {
    GetWorld().GetScheduler().StopNamed(*this, methodName);
}

void Behaviour::StopAllRoutines() {
    GetWorld().GetScheduler().StopAll(*this);
}

void Behaviour::CallLater(std::string_view methodName, double delay) {
    // The negative period marks a call that doesn't repeat.
    GetWorld().GetScheduler().CallLater(*this, methodName, delay, -1.0);
}

void Behaviour::CallEvery(std::string_view methodName, double delay, double period) {
    // A negative period would turn this into a single call, so it is raised to 0: a period of -2.0
    // still repeats.
    GetWorld().GetScheduler().CallLater(*this, methodName, delay, period < 0.0 ? 0.0 : period);
}

void Behaviour::CancelCalls() {
    GetWorld().GetScheduler().CancelAllCalls(*this);
}

void Behaviour::CancelCalls(std::string_view methodName) {
    GetWorld().GetScheduler().CancelCalls(*this, methodName);
}

bool Behaviour::IsCallPending(std::string_view methodName) const {
    return GetWorld().GetScheduler().IsCallPending(*this, methodName);
}

} // namespace engine
