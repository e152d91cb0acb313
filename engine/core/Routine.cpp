/*
 * Connects co_await to the scheduler: each wait finds its owner and slot in the suspended
 * routine's promise and registers there what should resume it.
 */
#include "engine/core/Routine.h"

#include "engine/core/Scheduler.h"

namespace engine {

bool Routine::await_suspend(Handle parent) {
    auto& promise = parent.promise();
    // Ownership of the child moves to the scheduler. Returning false resumes the parent at once.
    return promise.Owner->AwaitChild(promise.Slot, std::move(*this));
}

bool RoutineHandle::IsRunning() const {
    return scheduler_ && scheduler_->IsRunning(slot_, generation_);
}

void WaitGameSeconds::await_suspend(Routine::Handle routine) const {
    routine.promise().Owner->WaitGame(routine.promise().Slot, Seconds);
}

void WaitRealSeconds::await_suspend(Routine::Handle routine) const {
    routine.promise().Owner->WaitReal(routine.promise().Slot, Seconds);
}

void WaitFor::await_suspend(Routine::Handle routine) const {
    routine.promise().Owner->WaitCondition(routine.promise().Slot, Condition);
}

void WaitOperation::await_suspend(Routine::Handle routine) const {
    // The captured shared pointer keeps the operation alive while the condition is held.
    routine.promise().Owner->WaitCondition(routine.promise().Slot,
                                           [operation = Target] { return operation->IsDone(); });
}

} // namespace engine
