#pragma once
// Tweens: timed changes of a value over a duration, advanced by the frame loop on scaled time
// (or real time when asked). A tween captures its start value when it starts, ends exactly on
// its end value, and calls its completion once. Chains read as "then ... then":
//
//   Tweens::Scale(button, {0, 0, 0}, 0.5f).Then([&] { return Tweens::Move(...); })
//                                       .OnComplete([&] { ... });
//
// Every tween belongs to a scene object (the object moved, or the owner of the component it
// changes), through which it can be paused and killed; it ends silently when that object or its
// target is destroyed. A paused tween never completes.

#include <functional>
#include <memory>
#include <vector>

#include "platform/base/math.h"
#include "platform/base/object.h"

namespace cb {

class SceneObject;
class Transform;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack, InOutSine };
float Evaluate(Ease ease, float t);

struct TweenState;

/// A handle to a tween for configuring it while it runs; it does not keep the tween alive.
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::weak_ptr<TweenState> s) : state(std::move(s)) {}

  Tween& OnComplete(std::function<void()> call);
  /// Starts the tween made by `next` when this one completes, with the time left over.
  Tween Then(std::function<Tween()> next);
  Tween& SetEase(Ease ease);
  /// Seconds to wait before starting.
  Tween& SetDelay(float seconds);
  /// Runs on real time, also while the time scale is 0.
  Tween& SetUnscaled(bool unscaled = true);
  void Kill();
  bool IsActive() const;

 private:
  friend class TweenRunner;
  std::weak_ptr<TweenState> state;
};

struct TweenState {
  Ref<SceneObject> owner;
  std::shared_ptr<Object*> target;  ///< Read as gone when the target is freed.
  float duration = 0;
  float delay = 0;
  float elapsed = 0;
  bool started = false;
  bool paused = false;
  bool killed = false;
  bool unscaled = false;
  Ease ease = Ease::OutQuad;
  std::function<void()> begin;       ///< Captures the start value.
  std::function<void(float)> apply;  ///< Applies eased progress 0..1.
  std::function<void()> complete;
  std::vector<std::shared_ptr<TweenState>> next;  ///< Links started when this completes.

  // A link of a chain stands for a tween that is made when its predecessor completes.
  std::function<Tween()> make;
  std::weak_ptr<TweenState> realized;
  bool easeSet = false;
};

/// The tweens of a world; owned by the World and advanced once per frame.
class TweenRunner {
 public:
  Tween Add(std::shared_ptr<TweenState> tween);
  /// Advances every tween by `scaledDelta` (or `realDelta` for unscaled ones).
  void Advance(float scaledDelta, float realDelta);
  /// Every tween that belongs to `owner` (what moves it and its components' values).
  void Kill(const SceneObject* owner);
  /// Brings every tween of `owner` to its end now, with its completion and the links it
  /// starts: what an object would look like once its animations are over.
  void Finish(const SceneObject* owner);
  /// Brings every tween of the world to its end now, as Finish does for one owner: whatever is
  /// on its way somewhere arrives, and what its arrival does is done. Paused tweens stay.
  void FinishAll();
  void Pause(const SceneObject* owner);
  void Play(const SceneObject* owner);
  /// Tweens that belong to `owner` and are not finished.
  int CountOf(const SceneObject* owner) const;
  std::size_t Count() const { return tweens.size(); }

 private:
  /// Advances one tween; returns the time left over when it completes, or a negative number.
  float Step(TweenState& tween, float delta);
  /// Finishes the tweens `pick` chooses, with the ones their completions start.
  template <class Pick>
  void FinishWhere(Pick pick);
  static constexpr int kFinishRounds = 32;
  std::vector<std::shared_ptr<TweenState>> tweens;
};

/// The tweens the game uses. Durations are seconds.
namespace Tweens {
Tween Move(Transform& t, Vec3 to, float duration);
Tween LocalMove(Transform& t, Vec3 to, float duration);
Tween MoveX(Transform& t, float to, float duration);
Tween MoveY(Transform& t, float to, float duration);
Tween LocalMoveX(Transform& t, float to, float duration);
Tween LocalMoveY(Transform& t, float to, float duration);
/// To the world rotation `toEuler` (degrees), each angle the shortest way round.
Tween Rotate(Transform& t, Vec3 toEuler, float duration);
Tween LocalRotate(Transform& t, Vec3 toEuler, float duration);
/// By `byEuler` degrees added to the current world rotation (a full turn turns fully).
Tween RotateBy(Transform& t, Vec3 byEuler, float duration);
Tween Scale(Transform& t, Vec3 to, float duration);
Tween Scale(Transform& t, float to, float duration);
/// A tween of any value: `get` reads the start value when the tween starts, `set` writes it.
/// `target` is the component or object whose destruction ends the tween.
template <class V>
Tween Value(SceneObject& owner, const Object& target, std::function<V()> get,
            std::function<void(V)> set, V to, float duration);
/// A tween that only waits (a chain's pause).
Tween Wait(SceneObject& owner, float duration);
}  // namespace Tweens

namespace detail {
TweenRunner& CurrentTweenRunner();
std::shared_ptr<TweenState> NewTween(SceneObject& owner, const Object& target, float duration);
inline Vec3 LerpValue(Vec3 a, Vec3 b, float t) { return Vec3::Lerp(a, b, t); }
inline Color LerpValue(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
inline float LerpValue(float a, float b, float t) { return mathf::Lerp(a, b, t); }
inline Vec2 LerpValue(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
}  // namespace detail

template <class V>
Tween Tweens::Value(SceneObject& owner, const Object& target, std::function<V()> get,
                    std::function<void(V)> set, V to, float duration) {
  auto tween = detail::NewTween(owner, target, duration);
  auto from = std::make_shared<V>();
  tween->begin = [from, get] { *from = get(); };
  tween->apply = [from, set, to](float t) { set(detail::LerpValue(*from, to, t)); };
  return detail::CurrentTweenRunner().Add(std::move(tween));
}

}  // namespace cb
