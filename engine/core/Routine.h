#pragma once
// Routines: C++20 coroutines that run on a behaviour, resumed by the engine
// once per frame at most, and ended with their behaviour.
//
//     Routine Fade() {
//         co_await WaitGameSeconds{1.0};      // game time: stretches with the time scale
//         co_await WaitRealSeconds{2}; // real time: ignores the time scale
//         co_await NextFrame{};               // resumes on the next frame
//         co_await WaitFor{[&] { return done; }};
//         co_await loadOperation;             // any Operation (scene load, request)
//         co_await Other();                   // runs another routine to its end
//     }
//
// A routine starts when a behaviour starts it and runs at once up to its first
// wait. A wait registered in frame N resumes in frame N+1 at the earliest, in
// the routine phase of the frame (after update hooks).

#include "engine/core/RoutineFrames.h"

#include "engine/core/CoroutineSupport.h"
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace engine {

class Scheduler;

// Something a routine can wait for: a background scene load, a web request.
class Operation {
public:
    virtual ~Operation() = default;
    virtual bool IsDone() const = 0;
    virtual float Progress() const { return IsDone() ? 1.0f : 0.0f; }
};

// Where a started routine stands. It lives in the routine's coroutine frame,
// which every resume touches anyway.
enum class RoutineStep : uint8_t {
    Suspended,
    Running,       // on the stack now: not to be resumed again until it suspends
    WaitsOneFrame, // suspended on a one-frame wait, which the scheduler files
};

class Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct promise_type {
        Scheduler* Owner = nullptr; // set when the routine is started
        uint32_t Slot = 0;
        uint32_t Generation = 0;
        std::exception_ptr Failure;
        // A one-frame wait only sets the step; the scheduler files the wait once
        // the routine has handed control back, so the commonest wait costs the
        // routine one store.
        RoutineStep Step = RoutineStep::Suspended;
        bool StopRequested = false; // stopped while running: it ends when it next suspends

        static void* operator new(std::size_t size) { return AllocateRoutineFrame(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { FreeRoutineFrame(frame, size); }

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { Failure = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    // Hands the coroutine to the scheduler, which destroys it from then on.
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it as a child on the same behaviour; the awaiting
    // routine continues when the child ends (or is stopped).
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// A started routine; reads as not running once it ended or was stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(Scheduler* scheduler, uint32_t slot, uint32_t generation)
        : scheduler_(scheduler), slot_(slot), generation_(generation) {}
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    uint32_t Slot() const { return slot_; }
    uint32_t Generation() const { return generation_; }

private:
    Scheduler* scheduler_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

struct WaitGameSeconds {
    double Seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

struct WaitRealSeconds {
    double Seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept {
        routine.promise().Step = RoutineStep::WaitsOneFrame;
    }
    void await_resume() const noexcept {}
};

// Resumes on the first frame the condition holds (checked once per frame; at
// once when it already holds). Wait while something holds with WaitFor{[&] { return !busy; }}.
struct WaitFor {
    std::function<bool()> Condition;
    bool await_ready() const { return Condition(); }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

// co_await on a shared async operation.
struct WaitOperation {
    std::shared_ptr<Operation> Target;
    bool await_ready() const { return !Target || Target->IsDone(); }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

template <class Op>
requires std::is_base_of_v<Operation, Op>
    WaitOperation operator co_await(const std::shared_ptr<Op>& operation) {
    return WaitOperation{operation};
}

} // namespace engine
