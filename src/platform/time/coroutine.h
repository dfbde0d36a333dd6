#pragma once
// The coroutine library's names as cb::coro: the standard ones, or those of the Coroutines TS
// where the standard library has only those (the WebAssembly compiler's libc++).

#if __has_include(<coroutine>)
#include <coroutine>
namespace cb::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace cb::coro
#else
#include <experimental/coroutine>
namespace cb::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace cb::coro
#endif
