// The C++20 coroutine library under one name, wherever the standard library
// keeps it: <coroutine>, or <experimental/coroutine> in older libc++ (the
// one the WebAssembly toolchain ships), which the compiler accepts for the
// same language feature.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace tg::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace tg::coro
#else
#include <experimental/coroutine>
namespace tg::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace tg::coro
#endif
