#pragma once
// Resumes routines and fires delayed and repeating calls, once per frame, in
// the routine phase (see FrameLoop.h). Waiting is cheap to leave pending:
// timed waits live in heaps, so a frame with nothing due costs a comparison.
//
// Within the phase, in this order: routines waiting one frame; game-time waits
// and delayed calls whose time has come (by due time, then by scheduling
// order); real-time waits; routines waiting on a condition or operation. A
// wait never completes in the frame it was registered in.

#include "engine/core/FrameWaits.h"
#include "engine/core/Routine.h"
#include "engine/core/TimerQueue.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Behaviour;
class Lifecycle;
class Time;
struct BehaviourState;
struct MethodEntry;

class Scheduler {
public:
    explicit Scheduler(const Time& time);
    // The life cycle keeps each behaviour's routine and call slots.
    void AttachLifecycle(Lifecycle& lifecycle);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Starts a routine on a behaviour and runs it up to its first wait. A
    // routine cannot start on a behaviour whose object is inactive (an error is
    // logged and the routine is dropped).
    RoutineHandle Start(Behaviour& owner, Routine routine, std::string name = {});
    void Stop(const RoutineHandle& handle);
    // Stops every running routine that was started under this name on the owner.
    void StopNamed(Behaviour& owner, std::string_view name);
    void StopAll(Behaviour& owner);
    bool IsRunning(uint32_t slot, uint32_t generation) const;
    size_t RunningCount() const { return runningCount_; }

    // Delayed (period < 0) or repeating calls of a named method of the owner.
    void CallLater(Behaviour& owner, std::string_view method, double delay, double period);
    void CancelCalls(Behaviour& owner, std::string_view method);
    void CancelAllCalls(Behaviour& owner);
    bool IsCallPending(const Behaviour& owner, std::string_view method) const;

    // The routine phase of a frame.
    void RunDue();

    // Called by the awaitables of Routine.h.
    void WaitGame(uint32_t slot, double seconds);
    void WaitReal(uint32_t slot, double seconds);
    // The suspending routine's own one-frame wait (a game or real wait of no time).
    void WaitFrame(uint32_t slot) { routines_[slot].Handle.promise().Step = RoutineStep::WaitsOneFrame; }
    void WaitCondition(uint32_t slot, std::function<bool()> condition);
    bool AwaitChild(uint32_t parentSlot, Routine child);

private:
    // What a resume checks first, kept small and apart from the rest so the
    // routine phase walks dense memory. The per-resume flags are in the
    // routine's promise (RoutineStep).
    struct RoutineState {
        Routine::Handle Handle;
        uint32_t Generation = 1;
        bool Active = false;
    };
    struct RoutineInfo {
        Behaviour* Owner = nullptr;
        std::string Name;
        uint32_t ParentSlot = kNone;
        uint32_t ParentGeneration = 0;
    };
    struct InvokeSlot {
        Behaviour* Owner = nullptr;
        std::string Method;
        const MethodEntry* Entry = nullptr;
        double Period = -1.0;
        uint32_t Generation = 1;
        bool Active = false;
    };
    struct ConditionWait {
        uint32_t Slot;
        uint32_t Generation;
        int64_t Frame;
        std::function<bool()> Condition;
    };
    struct InvokeWait {
        uint32_t Slot;
        uint32_t Generation;
        int64_t Frame;
    };
    static constexpr uint32_t kNone = 0xffffffffu;
    static constexpr uint32_t kInvokeBit = 0x80000000u;

    uint32_t AllocateRoutine();
    void Resume(uint32_t slot);
    // Runs the routine up to its next wait; returns whether that wait is one
    // frame long (the caller files it).
    bool ResumeOnce(Routine::Handle routine);
    [[gnu::noinline]] void AfterOtherSuspension(Routine::Handle routine);
    bool IsMidResume(uint32_t slot) const {
        return routines_[slot].Handle.promise().Step == RoutineStep::Running;
    }
    // Apart from the rest of the phase, so the resume loop keeps its state in registers.
    [[gnu::noinline]] void ResumeFrameWaiters();
    void Finish(uint32_t slot, bool resumeParent);
    void Kill(uint32_t slot);
    bool Valid(uint32_t slot, uint32_t generation) const;
    void FireInvoke(uint32_t slot, double due);
    void ReleaseInvoke(uint32_t slot);

    BehaviourState& StateOf(const Behaviour& owner) const;

    const Time& time_;
    Lifecycle* lifecycle_ = nullptr;
    std::vector<RoutineState> routines_;
    std::vector<RoutineInfo> infos_;
    std::vector<uint32_t> freeRoutines_;
    std::vector<InvokeSlot> invokes_;
    std::vector<uint32_t> freeInvokes_;
    size_t runningCount_ = 0;

    FrameWaits frames_;
    std::vector<ConditionWait> conditions_;
    std::vector<InvokeWait> zeroDelayInvokes_;
    TimerQueue gameTimers_;
    TimerQueue realTimers_;
    std::vector<TimerEntry> deferred_;
};

} // namespace engine
