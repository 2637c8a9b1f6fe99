#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/routines/async_operation.h"
#include "engine/routines/coroutine.h"

namespace engine {

class Routine;

// What a suspended routine waits for; the scheduler tests it each routine phase.
struct RoutineWait {
  enum class Kind { None, NextFrame, Seconds, RealSeconds, Condition, Routine, Async };
  Kind kind = Kind::None;
  int64_t frame = 0;  // frame in which the wait began; never resumes in that frame
  double start = 0;   // clock reading when the wait began
  double seconds = 0;
  std::function<bool()> condition;
  uint64_t routine = 0;
  AsyncOperationPtr async;
};

// Identifies a running routine; stays valid (and reads as not running) after it ends.
struct RoutineRef {
  uint64_t id = 0;
  bool IsRunning() const;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineRef a, RoutineRef b) { return a.id == b.id; }
};

// The return type of a routine coroutine. It does nothing until started on a
// host component, which runs it at once up to its first wait.
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr error;
    uint64_t pendingChild = 0;  // a child routine started by co_await Routine
    Routine get_return_object() { return Routine(co::coroutine_handle<promise_type>::from_promise(*this)); }
    co::suspend_always initial_suspend() noexcept { return {}; }
    co::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = co::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }

  // co_await on a not-started routine: start it on the same host, wait for its end.
  struct ChildAwaiter;
  ChildAwaiter operator co_await() &&;

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// ---- waits (use with co_await inside a routine) ----

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Scaled game seconds: resumes in the first routine phase at which the scaled
// time since the wait began is at least `seconds`.
struct WaitSeconds {
  double seconds;
  explicit WaitSeconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitRealSeconds {
  double seconds;
  explicit WaitRealSeconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> condition;
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

struct WaitRoutine {
  RoutineRef target;
  explicit WaitRoutine(RoutineRef r) : target(r) {}
  bool await_ready() const noexcept { return !target.IsRunning(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitAsync {
  AsyncOperationPtr op;
  explicit WaitAsync(AsyncOperationPtr o) : op(std::move(o)) {}
  bool await_ready() const noexcept { return !op || op->isDone; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

inline WaitRoutine operator co_await(RoutineRef r) { return WaitRoutine(r); }
inline WaitAsync operator co_await(AsyncOperationPtr op) { return WaitAsync(std::move(op)); }

struct Routine::ChildAwaiter {
  Routine child;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};
inline Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this)}; }

}  // namespace engine
