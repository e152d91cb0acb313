#include "engine/core/Routine.h"

#include "engine/core/Scheduler.h"

namespace engine {

bool Routine::await_suspend(Handle parent) {
    auto& promise = parent.promise();
    return promise.Owner->AwaitChild(promise.Slot, std::move(*this));
}

bool RoutineHandle::IsRunning() const {
    return scheduler_ && scheduler_->IsRunning(slot_, generation_);
}

void WaitForSeconds::await_suspend(Routine::Handle routine) const {
    routine.promise().Owner->WaitGame(routine.promise().Slot, Seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle routine) const {
    routine.promise().Owner->WaitReal(routine.promise().Slot, Seconds);
}

void WaitUntil::await_suspend(Routine::Handle routine) const {
    routine.promise().Owner->WaitCondition(routine.promise().Slot, Condition);
}

void WaitWhile::await_suspend(Routine::Handle routine) const {
    routine.promise().Owner->WaitCondition(routine.promise().Slot,
                                           [condition = Condition] { return !condition(); });
}

void WaitForOperation::await_suspend(Routine::Handle routine) const {
    routine.promise().Owner->WaitCondition(routine.promise().Slot,
                                           [operation = Operation] { return operation->IsDone(); });
}

} // namespace engine
