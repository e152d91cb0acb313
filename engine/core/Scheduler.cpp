#include "engine/core/Scheduler.h"

#include "private/Lifecycle.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine {

void Scheduler::AttachLifecycle(Lifecycle& lifecycle) {
    lifecycle_ = &lifecycle;
}

BehaviourState& Scheduler::StateOf(const Behaviour& owner) const {
    return lifecycle_->StateOf(owner);
}

Scheduler::Scheduler(const Time& time) : time_(time), frames_(time.FrameCountRef()) {}

Scheduler::~Scheduler() {
    for (auto& slot : routines_) {
        if (slot.Active && slot.Handle) slot.Handle.destroy();
    }
}

uint32_t Scheduler::AllocateRoutine() {
    if (!freeRoutines_.empty()) {
        const uint32_t slot = freeRoutines_.back();
        freeRoutines_.pop_back();
        return slot;
    }
    routines_.emplace_back();
    infos_.emplace_back();
    return static_cast<uint32_t>(routines_.size() - 1);
}

bool Scheduler::Valid(uint32_t slot, uint32_t generation) const {
    return slot < routines_.size() && routines_[slot].Active && routines_[slot].Generation == generation;
}

bool Scheduler::IsRunning(uint32_t slot, uint32_t generation) const {
    return Valid(slot, generation);
}

RoutineHandle Scheduler::Start(Behaviour& owner, Routine routine, std::string name) {
    if (!routine.Valid()) return {};
    if (!owner.Owner().IsActive() || owner.Owner().IsDestroying()) {
        Log::Error(fmt::format("Routine couldn't be started because the object '{}' is inactive",
                               owner.Owner().Name()));
        return {};
    }
    const uint32_t slot = AllocateRoutine();
    auto handle = routine.Release();
    handle.promise().Owner = this;
    handle.promise().Slot = slot;
    handle.promise().Generation = routines_[slot].Generation;
    RoutineState& s = routines_[slot];
    RoutineInfo& info = infos_[slot];
    s.Handle = handle;
    info.Owner = &owner;
    info.Name = std::move(name);
    info.ParentSlot = kNone;
    s.Active = true;
    const uint32_t generation = s.Generation;
    StateOf(owner).RoutineSlots.push_back(slot);
    ++runningCount_;
    Resume(slot);
    return RoutineHandle(this, slot, generation);
}

void Scheduler::Resume(uint32_t slot) {
    const Routine::Handle routine = routines_[slot].Handle;
    if (ResumeOnce(routine)) frames_.Add({routine, slot, routine.promise().Generation});
}

bool Scheduler::ResumeOnce(Routine::Handle routine) {
    // The frame stays put while the routine runs: only the scheduler destroys
    // it, and not while it is running.
    Routine::promise_type& promise = routine.promise();
    promise.Step = RoutineStep::Running;
    routine.resume();
    // A routine that left this step is suspended, so it has not ended.
    if (promise.Step == RoutineStep::WaitsOneFrame && !promise.StopRequested) [[likely]]
        return true;
    AfterOtherSuspension(routine);
    return false;
}

void Scheduler::AfterOtherSuspension(Routine::Handle routine) {
    Routine::promise_type& promise = routine.promise();
    if (promise.StopRequested || routine.done()) {
        Finish(promise.Slot, !promise.StopRequested);
        return;
    }
    promise.Step = RoutineStep::Suspended; // its awaitable filed the wait
}

void Scheduler::Finish(uint32_t slot, bool resumeParent) {
    RoutineState& s = routines_[slot];
    RoutineInfo& info = infos_[slot];
    auto handle = s.Handle;
    Behaviour* owner = info.Owner;
    const uint32_t parent = info.ParentSlot;
    const uint32_t parentGeneration = info.ParentGeneration;
    const std::string name = std::move(info.Name);
    s.Active = false;
    s.Handle = {};
    info.Owner = nullptr;
    info.Name.clear();
    info.ParentSlot = kNone;
    ++s.Generation;
    freeRoutines_.push_back(slot);
    --runningCount_;
    std::erase(StateOf(*owner).RoutineSlots, slot);

    std::exception_ptr failure = handle.promise().Failure;
    handle.destroy();
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            Log::Error(fmt::format("Routine {}on '{}' failed: {}", name.empty() ? "" : "'" + name + "' ",
                                   owner->Owner().Name(), e.what()));
        } catch (...) {
            Log::Error(fmt::format("Routine on '{}' failed", owner->Owner().Name()));
        }
    }
    if (parent == kNone || !Valid(parent, parentGeneration)) return;
    if (resumeParent && !IsMidResume(parent)) {
        Resume(parent);
    } else {
        // A stopped child lets its parent go on, on the next frame rather than
        // inside whatever code stopped it.
        frames_.Add({routines_[parent].Handle, parent, parentGeneration});
    }
}

void Scheduler::Kill(uint32_t slot) {
    RoutineState& s = routines_[slot];
    if (!s.Active) return;
    if (IsMidResume(slot)) {
        s.Handle.promise().StopRequested = true; // ends when it next suspends
        return;
    }
    Finish(slot, false);
}

void Scheduler::Stop(const RoutineHandle& handle) {
    if (Valid(handle.Slot(), handle.Generation())) Kill(handle.Slot());
}

void Scheduler::StopNamed(Behaviour& owner, std::string_view name) {
    const auto slots = StateOf(owner).RoutineSlots;
    for (uint32_t slot : slots) {
        if (routines_[slot].Active && infos_[slot].Owner == &owner && infos_[slot].Name == name) {
            Kill(slot);
        }
    }
}

void Scheduler::StopAll(Behaviour& owner) {
    const auto slots = StateOf(owner).RoutineSlots;
    // Parents and children die together: cut the links first so no parent is resumed.
    for (uint32_t slot : slots)
        infos_[slot].ParentSlot = kNone;
    for (uint32_t slot : slots) {
        if (routines_[slot].Active && infos_[slot].Owner == &owner) Kill(slot);
    }
}

bool Scheduler::AwaitChild(uint32_t parentSlot, Routine child) {
    Behaviour& owner = *infos_[parentSlot].Owner;
    const uint32_t parentGeneration = routines_[parentSlot].Generation;
    RoutineHandle started = Start(owner, std::move(child));
    if (!started.IsRunning()) return false; // finished at once (or could not start): go on
    infos_[started.Slot()].ParentSlot = parentSlot;
    infos_[started.Slot()].ParentGeneration = parentGeneration;
    return true;
}

void Scheduler::WaitGame(uint32_t slot, double seconds) {
    if (seconds <= 0.0) return WaitFrame(slot);
    gameTimers_.Push(time_.GameTime() + seconds, slot, routines_[slot].Generation);
}

void Scheduler::WaitReal(uint32_t slot, double seconds) {
    if (seconds <= 0.0) return WaitFrame(slot);
    realTimers_.Push(time_.RealTime() + seconds, slot, routines_[slot].Generation);
}

void Scheduler::WaitCondition(uint32_t slot, std::function<bool()> condition) {
    conditions_.push_back({slot, routines_[slot].Generation, time_.FrameCount(), std::move(condition)});
}

void Scheduler::CallLater(Behaviour& owner, std::string_view method, double delay, double period) {
    const MethodEntry* entry = owner.Type().Methods.Find(method);
    if (!entry || entry->IsRoutine() || entry->Kind != ArgumentKind::None) {
        Log::Error(fmt::format("CallLater: {}.{} is not a registered method; nothing is called.",
                               owner.Type().Name, method));
        return;
    }
    if (std::isnan(delay) || std::isnan(period)) {
        Log::Error(fmt::format("{}.{} cannot be scheduled: its delay or period is not a number",
                               owner.Type().Name, method));
        return;
    }
    // A repeating call catches up within a frame, once per period that
    // passed; a period too short to move its due time would never let the
    // frame end. Zero keeps its meaning: once every frame.
    if (period > 0.0 && period < time_.PhysicsStep()) {
        Log::Warning(fmt::format("CallEvery: {}.{} every {} s is raised to one physics step ({} s)",
                                 owner.Type().Name, method, period, time_.PhysicsStep()));
        period = time_.PhysicsStep();
    }
    uint32_t slot;
    if (!freeInvokes_.empty()) {
        slot = freeInvokes_.back();
        freeInvokes_.pop_back();
    } else {
        invokes_.emplace_back();
        slot = static_cast<uint32_t>(invokes_.size() - 1);
    }
    InvokeSlot& s = invokes_[slot];
    s.Owner = &owner;
    s.Method = std::string(method);
    s.Entry = entry;
    s.Period = period;
    s.Active = true;
    StateOf(owner).CallSlots.push_back(slot);
    if (delay <= 0.0) {
        zeroDelayInvokes_.push_back({slot, s.Generation, time_.FrameCount()});
    } else {
        gameTimers_.Push(time_.GameTime() + delay, slot | kInvokeBit, s.Generation);
    }
}

void Scheduler::ReleaseInvoke(uint32_t slot) {
    InvokeSlot& s = invokes_[slot];
    if (!s.Active) return;
    std::erase(StateOf(*s.Owner).CallSlots, slot);
    s.Active = false;
    s.Owner = nullptr;
    s.Entry = nullptr;
    s.Method.clear();
    ++s.Generation;
    freeInvokes_.push_back(slot);
}

void Scheduler::CancelCalls(Behaviour& owner, std::string_view method) {
    const auto slots = StateOf(owner).CallSlots;
    for (uint32_t slot : slots) {
        if (invokes_[slot].Method == method) ReleaseInvoke(slot);
    }
}

void Scheduler::CancelAllCalls(Behaviour& owner) {
    const auto slots = StateOf(owner).CallSlots;
    for (uint32_t slot : slots)
        ReleaseInvoke(slot);
}

bool Scheduler::IsCallPending(const Behaviour& owner, std::string_view method) const {
    for (uint32_t slot : StateOf(owner).CallSlots) {
        if (invokes_[slot].Method == method) return true;
    }
    return false;
}

void Scheduler::FireInvoke(uint32_t slot, double due) {
    InvokeSlot& s = invokes_[slot];
    Behaviour* owner = s.Owner;
    const MethodEntry* entry = s.Entry;
    if (s.Period < 0.0) {
        ReleaseInvoke(slot); // before the call, so the method may invoke itself again
    } else if (s.Period == 0.0) {
        zeroDelayInvokes_.push_back({slot, s.Generation, time_.FrameCount()});
    } else {
        // From the previous due time, so a repeating call does not drift with frame lengths.
        gameTimers_.Push(due + s.Period, slot | kInvokeBit, s.Generation);
    }
    try {
        entry->Call(*owner, Argument{});
    } catch (const std::exception& e) {
        Log::Error(fmt::format("Invoked method {}.{} failed: {}", owner->Type().Name, entry->Name, e.what()));
    }
}

void Scheduler::ResumeFrameWaiters() {
    // A matching generation means the routine is still active: ending one
    // moves its slot's generation on. Nothing is mid-resume between two
    // resumes of this loop (the routine phase is never re-entered), so that
    // needs no check here.
    frames_.ResumeDue([this](FrameWait wait) {
        return routines_[wait.Slot].Generation == wait.Generation && ResumeOnce(wait.Coroutine);
    });
}

void Scheduler::RunDue() {
    const int64_t frame = time_.FrameCount();

    // One-frame waits registered before this frame. Waits registered from here
    // to the end of the phase are due next frame.
    ResumeFrameWaiters();

    // Game-time waits and delayed calls.
    const double gameTime = time_.GameTime();
    while (gameTimers_.HasDue(gameTime)) {
        const TimerEntry entry = gameTimers_.Pop();
        if (entry.Slot & kInvokeBit) {
            const uint32_t slot = entry.Slot & ~kInvokeBit;
            if (invokes_[slot].Active && invokes_[slot].Generation == entry.Generation)
                FireInvoke(slot, entry.Due);
        } else if (Valid(entry.Slot, entry.Generation) && !IsMidResume(entry.Slot)) {
            Resume(entry.Slot);
        }
    }

    // Real-time waits.
    const double realTime = time_.RealTime();
    while (realTimers_.HasDue(realTime)) {
        const TimerEntry entry = realTimers_.Pop();
        if (Valid(entry.Slot, entry.Generation) && !IsMidResume(entry.Slot)) Resume(entry.Slot);
    }

    // Conditions and operations, checked once per frame.
    if (!conditions_.empty()) {
        auto checking = std::move(conditions_);
        conditions_.clear();
        for (auto& wait : checking) {
            if (!Valid(wait.Slot, wait.Generation)) continue;
            if (wait.Frame < frame && wait.Condition()) {
                if (Valid(wait.Slot, wait.Generation) && !IsMidResume(wait.Slot)) Resume(wait.Slot);
            } else {
                conditions_.push_back(std::move(wait));
            }
        }
    }

    // Delayed calls with no delay, one frame after they were asked for.
    if (!zeroDelayInvokes_.empty()) {
        auto due = std::move(zeroDelayInvokes_);
        zeroDelayInvokes_.clear();
        for (const InvokeWait& wait : due) {
            if (wait.Frame >= frame) {
                zeroDelayInvokes_.push_back(wait);
            } else if (invokes_[wait.Slot].Active && invokes_[wait.Slot].Generation == wait.Generation) {
                FireInvoke(wait.Slot, gameTime);
            }
        }
    }
    frames_.EndPhase();
}

} // namespace engine
