/*
 * Runs coroutines in step with the frames. Start takes over a routine's frame and runs it to its
 * first wait; each wait records in the shared RoutineState what to wait for and which coroutine to
 * resume, and ResumeDue later compares that with the clock. A nested routine shares its parent's
 * state, so the scheduler sees one entry per chain. Finished or stopped entries are destroyed only
 * in Reap.
 */
#include "platform/time/routine.h"

#include <algorithm>

#include "platform/time/time.h"

namespace cb {

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle) handle.destroy();
    handle = other.handle;
    other.handle = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle) handle.destroy();
}

bool Routine::Awaiter::await_suspend(Handle parent) noexcept {
  // With the shared state, a wait inside the child makes the child the resume point, while the
  // root stays the outermost routine.
  child.promise().state = parent.promise().state;
  child.promise().continuation = parent;
  child.promise().runningInline = true;
  child.resume();
  if (child.done()) return false;
  child.promise().runningInline = false;
  return true;
}

namespace detail {
bool SuspendRoutine(Routine::Handle h, WaitKind kind, double seconds) {
  RoutineState* state = h.promise().state;
  if (!state) return false;
  state->resumePoint = h;
  state->wait = kind;
  state->frame = Time::FrameCount();
  if (kind == WaitKind::ScaledSeconds) state->until = Time::TimeSinceStart() + seconds;
  if (kind == WaitKind::RealSeconds) state->until = Time::UnscaledTime() + seconds;
  return true;
}
}  // namespace detail

RoutineScheduler::~RoutineScheduler() {
  for (auto& s : states)
    if (s->root) s->root.destroy();
}

void RoutineScheduler::Start(Component* owner, Routine routine) {
  auto state = std::make_unique<RoutineState>();
  state->owner = owner;
  state->root = routine.Release();
  state->root.promise().state = state.get();
  state->resumePoint = state->root;
  // The state lives on the heap, so this reference survives the list growing when the resumed
  // routine starts others.
  RoutineState& s = *state;
  states.push_back(std::move(state));
  Resume(s);
  // Only a routine that ended at once leaves something to clear.
  if (s.root.done() || s.stopped) Reap();
}

void RoutineScheduler::StopAll(const Component* owner) {
  for (auto& s : states)
    if (s->owner == owner) s->stopped = true;
  Reap();
}

void RoutineScheduler::Resume(RoutineState& state) {
  state.wait = WaitKind::None;
  state.running = true;
  ++busy;
  state.resumePoint.resume();
  --busy;
  state.running = false;
}

void RoutineScheduler::ResumeDue() {
  // Routines started while resuming wait at least until the next call.
  const std::size_t count = states.size();
  ++busy;
  for (std::size_t i = 0; i < count; ++i) {
    RoutineState& s = *states[i];
    if (s.stopped || s.root.done()) continue;
    bool due = false;
    switch (s.wait) {
      case WaitKind::None: due = false; break;
      case WaitKind::NextFrame: due = Time::FrameCount() > s.frame; break;
      case WaitKind::ScaledSeconds:
        // The frame test makes even a wait of 0 seconds last until a later frame; the 1e-9 absorbs
        // rounding in summed times.
        due = Time::FrameCount() > s.frame && Time::TimeSinceStart() >= s.until - 1e-9;
        break;
      case WaitKind::RealSeconds:
        due = Time::FrameCount() > s.frame && Time::UnscaledTime() >= s.until - 1e-9;
        break;
    }
    if (due) Resume(s);
  }
  --busy;
  Reap();
}

void RoutineScheduler::Reap() {
  // A routine may call StopAll or Start while it runs, and destroying its frame then would pull it
  // from under the executing code. The outermost caller reaps once the count is back at 0.
  if (busy > 0) return;
  std::erase_if(states, [](const std::unique_ptr<RoutineState>& s) {
    if (s->running) return false;
    if (!s->stopped && !s->root.done()) return false;
    s->root.destroy();
    return true;
  });
}

std::size_t RoutineScheduler::Count() const { return states.size(); }

}  // namespace cb
