/*
 * Runs timed value changes kept as shared states in a list; handles refer to them weakly, so
 * configuring a tween that is gone has no effect. Each frame Advance passes the time to Step,
 * which waits out the delay, captures the start value, applies eased progress and, at the end,
 * runs the completion and the chained links. Killing only sets a flag, and the entry leaves the
 * list in a later sweep. The factories at the bottom build states from begin and apply closures
 * and add them to the current world's runner.
 */
#include "platform/scene/tween.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace cb {

float Evaluate(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    // Passes 1 on the way and comes back: at t = 0.5 it gives about 1.09, at t = 1 exactly 1. So
    // apply can receive progress above 1.
    case Ease::OutBack: {
      const float c1 = 1.70158f, c3 = c1 + 1;
      float u = t - 1;
      return 1 + c3 * u * u * u + c1 * u * u;
    }
    case Ease::InOutSine:
      return -(std::cos(mathf::kPi * t) - 1) / 2;
  }
  return t;
}

Tween& Tween::OnComplete(std::function<void()> call) {
  if (auto s = state.lock()) {
    if (!s->complete) {
      s->complete = std::move(call);
    } else {
      s->complete = [first = std::move(s->complete), second = std::move(call)] {
        first();
        second();
      };
    }
  }
  return *this;
}

// The link is a placeholder held by its predecessor and not listed in the runner. Settings,
// completions and further links given to its handle collect there until Step calls make and
// Realize hands them over.
Tween Tween::Then(std::function<Tween()> make) {
  auto s = state.lock();
  if (!s) return Tween{};
  auto link = std::make_shared<TweenState>();
  link->make = std::move(make);
  s->next.push_back(link);
  return Tween{link};
}

Tween& Tween::SetEase(Ease ease) {
  if (auto s = state.lock()) {
    s->ease = ease;
    // Remembered so that Realize replaces the made tween's ease only when one was chosen on the
    // link.
    s->easeSet = true;
  }
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (auto s = state.lock()) s->delay = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
  if (auto s = state.lock()) s->unscaled = unscaled;
  return *this;
}

void Tween::Kill() {
  auto s = state.lock();
  if (!s) return;
  s->killed = true;
  // A link that has already started stands for another state, which must be stopped as well.
  if (auto r = s->realized.lock()) r->killed = true;
}

bool Tween::IsActive() const {
  auto s = state.lock();
  if (!s || s->killed) return false;
  // A link whose tween isn't made yet counts as active; once made, that tween's killed flag
  // decides.
  if (s->make) {
    auto r = s->realized.lock();
    return !r || !r->killed;
  }
  return true;
}

Tween TweenRunner::Add(std::shared_ptr<TweenState> tween) {
  std::weak_ptr<TweenState> handle = tween;
  tweens.push_back(std::move(tween));
  return Tween{handle};
}

namespace {
bool Gone(const TweenState& t) { return !t.owner || (t.target && !*t.target); }

/// Moves what a chain link was told onto the tween it stands for.
void Realize(TweenState& link, TweenState& real) {
  // What the factory attached to its tween runs before what was attached to the link.
  if (link.complete) {
    real.complete = real.complete ? [a = std::move(real.complete), b = std::move(link.complete)] {
      a();
      b();
    } : std::move(link.complete);
  }
  for (auto& n : link.next) real.next.push_back(std::move(n));
  link.next.clear();
  if (link.easeSet) real.ease = link.ease;
  // Delays add up: 1 second set in the factory and 0.5 on the link make 1.5.
  real.delay += link.delay;
  if (link.unscaled) real.unscaled = true;
}
}  // namespace

float TweenRunner::Step(TweenState& t, float delta) {
  if (t.delay > 0) {
    // A delta of 0.5 against a delay of 0.3 ends the wait and leaves 0.2 for the tween itself.
    float used = std::min(t.delay, delta);
    t.delay -= used;
    delta -= used;
    if (t.delay > 0) return -1;
  }
  if (!t.started) {
    t.started = true;
    // The start value is captured only now, after the delay, so changes made during the wait
    // count.
    if (t.begin) t.begin();
  }
  t.elapsed += delta;
  // A duration of 0 fails this test at once, which also keeps the division below from dividing by
  // 0.
  if (t.elapsed < t.duration) {
    t.apply(Evaluate(t.ease, t.elapsed / t.duration));
    return -1;
  }
  if (t.apply) t.apply(1.0f);
  float leftover = t.elapsed - t.duration;
  t.killed = true;  // finished: it is removed and never completes again
  if (t.complete) t.complete();
  for (auto& link : t.next) {
    if (link->killed) continue;
    Tween made = link->make();
    auto real = made.state.lock();
    if (!real) continue;
    link->realized = real;
    Realize(*link, *real);
    if (real->killed || Gone(*real)) continue;
    // The made tween is already listed; give it the time this one did not need.
    Step(*real, leftover);
  }
  return leftover;
}

void TweenRunner::Advance(float scaledDelta, float realDelta) {
  // Tweens added during the loop wait for the next frame, except chain links, which Step has
  // already given their leftover time.
  const std::size_t count = tweens.size();
  for (std::size_t i = 0; i < count; ++i) {
    auto t = tweens[i];  // keeps it alive through its own completion call
    if (t->killed || t->paused || Gone(*t)) continue;
    float delta = t->unscaled ? realDelta : scaledDelta;
    // With a time scale of 0, scaled tweens stand still; not even their begin is called.
    if (delta <= 0) continue;
    Step(*t, delta);
  }
  std::erase_if(tweens, [](const std::shared_ptr<TweenState>& t) { return t->killed || Gone(*t); });
}

void TweenRunner::Kill(const SceneObject* owner) {
  for (auto& t : tweens)
    if (t->owner.Get() == owner) t->killed = true;
}

template <class Pick>
void TweenRunner::FinishWhere(Pick pick) {
  // Completions may start further tweens (a chain's next link, a settling slide); they finish
  // too, up to a bound that only a tween restarting itself forever would reach.
  for (int round = 0; round < kFinishRounds; ++round) {
    bool finished = false;
    for (std::size_t i = 0; i < tweens.size(); ++i) {
      auto t = tweens[i];
      if (!pick(*t) || t->killed || t->paused || Gone(*t)) continue;
      // Covers the whole wait and run with at least 1 second over, which flows on into the links:
      // a delay of 0.5 and a duration of 2 give a step of 3.5.
      Step(*t, t->delay + t->duration + 1);
      finished = true;
    }
    if (!finished) break;
  }
  std::erase_if(tweens, [](const std::shared_ptr<TweenState>& t) { return t->killed || Gone(*t); });
}

void TweenRunner::Finish(const SceneObject* owner) {
  FinishWhere([owner](const TweenState& t) { return t.owner.Get() == owner; });
}

void TweenRunner::FinishAll() {
  FinishWhere([](const TweenState&) { return true; });
}

// The flag sits on the tweens listed now, so one added later for the same owner isn't paused.
void TweenRunner::Pause(const SceneObject* owner) {
  for (auto& t : tweens)
    if (t->owner.Get() == owner) t->paused = true;
}

void TweenRunner::Play(const SceneObject* owner) {
  for (auto& t : tweens)
    if (t->owner.Get() == owner) t->paused = false;
}

int TweenRunner::CountOf(const SceneObject* owner) const {
  return static_cast<int>(std::count_if(tweens.begin(), tweens.end(), [&](const auto& t) {
    return t->owner.Get() == owner && !t->killed && !Gone(*t);
  }));
}

namespace detail {
TweenRunner& CurrentTweenRunner() { return World::Current().Tweens(); }

std::shared_ptr<TweenState> NewTween(SceneObject& owner, const Object& target, float duration) {
  auto t = std::make_shared<TweenState>();
  t->owner = &owner;
  t->target = target.Cell();
  t->duration = std::max(0.0f, duration);
  return t;
}
}  // namespace detail

namespace Tweens {
namespace {
// The transform's owner is also the target, so Gone stops the tween once that object is freed,
// before the closures use their reference to t again.
Tween TransformValue(Transform& t, std::function<Vec3()> get, std::function<void(Vec3)> set,
                     Vec3 to, float duration) {
  return Value<Vec3>(t.Owner(), t.Owner(), std::move(get), std::move(set), to, duration);
}
}  // namespace

Tween Move(Transform& t, Vec3 to, float duration) {
  return TransformValue(
      t, [&t] { return t.Position(); }, [&t](Vec3 v) { t.SetPosition(v); }, to, duration);
}

Tween LocalMove(Transform& t, Vec3 to, float duration) {
  return TransformValue(
      t, [&t] { return t.LocalPosition(); }, [&t](Vec3 v) { t.SetLocalPosition(v); }, to, duration);
}

namespace {
/// One axis (0 x, 1 y) of the world or local position.
Tween AxisTween(Transform& t, int axis, bool local, float to, float duration) {
  auto get = [&t, local] { return local ? t.LocalPosition() : t.Position(); };
  return Value<float>(
      t.Owner(), t.Owner(), [get, axis] { return axis == 0 ? get().x : get().y; },
      [&t, get, axis, local](float v) {
        // Read again at each step so that just one axis changes; MoveX and MoveY can run together
        // on one transform.
        Vec3 p = get();
        (axis == 0 ? p.x : p.y) = v;
        local ? t.SetLocalPosition(p) : t.SetPosition(p);
      },
      to, duration);
}
}  // namespace

Tween MoveX(Transform& t, float to, float duration) { return AxisTween(t, 0, false, to, duration); }
Tween MoveY(Transform& t, float to, float duration) { return AxisTween(t, 1, false, to, duration); }
Tween LocalMoveX(Transform& t, float to, float duration) {
  return AxisTween(t, 0, true, to, duration);
}
Tween LocalMoveY(Transform& t, float to, float duration) {
  return AxisTween(t, 1, true, to, duration);
}

namespace {
/// Euler angles from `from` to `to`, each the shortest way round, or `to` added when relative.
Tween EulerTween(Transform& t, bool local, Vec3 angles, bool relative, float duration) {
  auto get = [&t, local] { return local ? t.LocalEulerAngles() : t.EulerAngles(); };
  auto set = [&t, local](Vec3 e) { local ? t.SetLocalEulerAngles(e) : t.SetEulerAngles(e); };
  auto tween = detail::NewTween(t.Owner(), t.Owner(), duration);
  // begin and apply each hold a copy of these pointers and so share the values captured at the
  // start.
  auto from = std::make_shared<Vec3>();
  auto delta = std::make_shared<Vec3>();
  // From 350 to 10 degrees the shortest way is 20, not -340. A relative turn of 360 is taken as it
  // stands and goes all the way round.
  tween->begin = [=] {
    *from = get();
    *delta = relative
                 ? angles
                 : Vec3{mathf::DeltaAngle(from->x, angles.x), mathf::DeltaAngle(from->y, angles.y),
                        mathf::DeltaAngle(from->z, angles.z)};
  };
  tween->apply = [=](float k) { set(*from + *delta * k); };
  return detail::CurrentTweenRunner().Add(std::move(tween));
}
}  // namespace

Tween Rotate(Transform& t, Vec3 toEuler, float duration) {
  return EulerTween(t, false, toEuler, false, duration);
}

Tween LocalRotate(Transform& t, Vec3 toEuler, float duration) {
  return EulerTween(t, true, toEuler, false, duration);
}

Tween RotateBy(Transform& t, Vec3 byEuler, float duration) {
  return EulerTween(t, false, byEuler, true, duration);
}

Tween Scale(Transform& t, Vec3 to, float duration) {
  return TransformValue(
      t, [&t] { return t.LocalScale(); }, [&t](Vec3 v) { t.SetLocalScale(v); }, to, duration);
}

Tween Scale(Transform& t, float to, float duration) { return Scale(t, Vec3{to, to, to}, duration); }

Tween Wait(SceneObject& owner, float duration) {
  auto tween = detail::NewTween(owner, owner, duration);
  // Step calls apply while the time runs, so a pure wait needs an empty one.
  tween->apply = [](float) {};
  return detail::CurrentTweenRunner().Add(std::move(tween));
}
}  // namespace Tweens

}  // namespace cb
