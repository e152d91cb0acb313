#pragma once
// The coroutine names routines use, from wherever the standard library keeps
// them: <coroutine> (C++20), or <experimental/coroutine> in libc++ 13, the
// browser build's, whose compiler (clang 14) looks them up there. This is the
// one place that knows; engine code says coro::coroutine_handle and so on.

#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
} // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace engine::coro
#endif
