/*
 * Plays clips on an object and its children, moving between states by parameters or at a clip's
 * end. Bind runs once, before first use: it builds the states, finds the objects their tracks
 * animate and records each one's resting pose. AdvanceAll then calls Step on the enabled
 * animators, which takes a due transition, puts properties the new state does not animate back to
 * rest, writes the pose and fires the events passed. Writing a pose or firing an event can switch
 * this animator off or change its state, so the code checks for that after each. Sets of
 * properties are bit masks, one bit per Property.
 */
#include "platform/animation/animator.h"

#include "platform/content/load_context.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/animation/animation_library.h"
#include "platform/base/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/graphic.h"

namespace cb {

using Property = AnimationClip::Property;

namespace {

/// Bounds the end-of-clip transitions taken in one step, so that a ring of empty clips cannot
/// spin forever.
constexpr int kMaxTransitionsPerStep = 8;

// One bit per property: PositionX is 1 and RotationX, the fourth, is 8. The enum must not outgrow
// the bits of an unsigned.
constexpr unsigned Bit(Property p) { return 1u << static_cast<unsigned>(p); }
constexpr unsigned Bits(Property first, Property last) {
  unsigned bits = 0;
  for (int p = static_cast<int>(first); p <= static_cast<int>(last); ++p)
    bits |= 1u << static_cast<unsigned>(p);
  return bits;
}
// Masks for whole groups, because WritePose sets a position, rotation, scale or colour in one go.
// kPosition is 1 | 2 | 4 = 7, and kRotation is 8 | 16 | 32 = 56.
constexpr unsigned kPosition = Bits(Property::PositionX, Property::PositionZ);
constexpr unsigned kRotation = Bits(Property::RotationX, Property::RotationZ);
constexpr unsigned kScale = Bits(Property::ScaleX, Property::ScaleZ);
constexpr unsigned kColor = Bits(Property::ColorR, Property::ColorA);

/// The number in a pose's values that a property names (null for the flag and the sprite).
float* NumberOf(Vec3& position, Vec3& euler, Vec3& scale, Color& color, Property p) {
  switch (p) {
    case Property::PositionX: return &position.x;
    case Property::PositionY: return &position.y;
    case Property::PositionZ: return &position.z;
    case Property::RotationX: return &euler.x;
    case Property::RotationY: return &euler.y;
    case Property::RotationZ: return &euler.z;
    case Property::ScaleX: return &scale.x;
    case Property::ScaleY: return &scale.y;
    case Property::ScaleZ: return &scale.z;
    case Property::ColorR: return &color.r;
    case Property::ColorG: return &color.g;
    case Property::ColorB: return &color.b;
    case Property::ColorA: return &color.a;
    case Property::Active:
    case Property::Sprite: break;
  }
  return nullptr;
}

// While an animator is in this list, its `slot` is its index here; OnDisable depends on that.
std::vector<Animator*>& EnabledAnimators() {
  static std::vector<Animator*> animators;
  return animators;
}

}  // namespace

// ---- configuration and queries -----------------------------------------------------------------

void Animator::Report(const std::string& line) const {
  // Shared by all animators, so a line that would come up every frame is logged once. The owner's
  // name is part of the line, so objects of the same name share it.
  static std::set<std::string> reported;
  std::string full = "Animator on " + Owner()->name + ": " + line;
  if (reported.insert(full).second) Log(full);
}

const std::string& Animator::DefaultStateName() const {
  // Static, because the method returns a reference that must outlive the call.
  static const std::string none;
  return states.empty() ? none : states.front().name;
}

const std::string& Animator::CurrentStateName() const {
  static const std::string none;
  return current < 0 ? none : states[static_cast<std::size_t>(current)].name;
}

bool Animator::HasState(const std::string& stateName) const {
  return std::any_of(states.begin(), states.end(),
                     [&](const State& s) { return s.name == stateName; });
}

// Binds first, since there are no states to search before that. Playing the current state does not
// restart it. The objects change only at the next Step.
void Animator::Play(const std::string& stateName) {
  Bind();
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name != stateName) continue;
    if (static_cast<int>(i) != current) Enter(static_cast<int>(i));
    return;
  }
  Report("no state '" + stateName + "' to play");
}

// Both name and kind must match, so a bool cannot be set as a trigger. The result also indexes
// `parameters`, which Bind sizes to match the controller's list.
int Animator::ParameterIndex(const std::string& name, AnimatorController::ParameterKind kind,
                             const char* what) const {
  if (controllerData) {
    const auto& all = controllerData->parameters;
    for (std::size_t i = 0; i < all.size(); ++i)
      if (all[i].name == name && all[i].kind == kind) return static_cast<int>(i);
  }
  Report(std::string("no ") + what + " parameter '" + name + "'");
  return -1;
}

// The trigger stays set until a transition uses it up, or until ResetTrigger, Rebind or the
// object's deactivation clears it.
void Animator::SetTrigger(const std::string& name) {
  Bind();
  if (int i = ParameterIndex(name, AnimatorController::ParameterKind::Trigger, "trigger"); i >= 0)
    parameters[static_cast<std::size_t>(i)] = true;
}

void Animator::ResetTrigger(const std::string& name) {
  Bind();
  if (int i = ParameterIndex(name, AnimatorController::ParameterKind::Trigger, "trigger"); i >= 0)
    parameters[static_cast<std::size_t>(i)] = false;
}

void Animator::SetBool(const std::string& name, bool value) {
  Bind();
  if (int i = ParameterIndex(name, AnimatorController::ParameterKind::Bool, "bool"); i >= 0)
    parameters[static_cast<std::size_t>(i)] = value;
}

bool Animator::GetBool(const std::string& name) const {
  int i = ParameterIndex(name, AnimatorController::ParameterKind::Bool, "bool");
  return i >= 0 && parameters[static_cast<std::size_t>(i)];
}

// ---- binding -----------------------------------------------------------------------------------

void Animator::Bind() {
  if (bound) return;
  // Set before the work starts, so a nested call returns at once instead of adding the states
  // twice.
  bound = true;
  if (controller.IsSet()) controllerData = AnimationLibrary::Controller(controller.name);
  // Must come before the resting poses are read, because AddState is what fills `targets`.
  for (auto& s : PlayedStates()) AddState(std::move(s.name), std::move(s.clip));
  if (controllerData) parameters.assign(controllerData->parameters.size(), false);
  for (Target& t : targets) {
    t.rest = ReadPose(t);
    // ReadPose copies its angles from `rest`, which is not filled yet, so the first angles have to
    // come from the transform.
    t.rest.euler = t.object->transform.LocalEulerAngles();
  }
  if (!states.empty()) Enter(0);
  // Nothing has been animated yet, so the objects are already at rest.
  restorePending = false;
}

// A set controller wins and the list of clips is then ignored. Without one, each set clip becomes
// a state under its own name. It does not need Bind, so CheckBindings can use it too.
std::vector<AnimatorController::State> Animator::PlayedStates() const {
  std::vector<AnimatorController::State> played;
  if (controller.IsSet()) {
    if (auto data = AnimationLibrary::Controller(controller.name)) played = data->states;
  } else {
    for (const AnimationRef& c : clips)
      if (c.IsSet()) played.push_back({c.name, AnimationLibrary::Clip(c.name)});
  }
  return played;
}

void Animator::CheckBindings(LoadContext& context) const {
  for (const auto& state : PlayedStates())
    if (state.clip)
      for (const auto& e : state.clip->events)
        if (!Owner()->HasOperation(e.call))
          context.Error("clip '" + state.clip->name + "' calls '" + e.call +
                        "', which nothing on the object has");
}

// Returns an index rather than a pointer, because adding a target can move the others in memory.
int Animator::TargetOf(SceneObject& object) {
  for (std::size_t i = 0; i < targets.size(); ++i)
    if (targets[i].object.Get() == &object) return static_cast<int>(i);
  Target t;
  t.object = &object;
  t.renderer = object.GetComponent<Renderer>();
  t.spriteRenderer = object.GetComponent<SpriteRenderer>();
  t.graphic = object.GetComponent<Graphic>();
  targets.push_back(std::move(t));
  return static_cast<int>(targets.size()) - 1;
}

void Animator::AddState(std::string name, std::shared_ptr<const AnimationClip> clip) {
  State state{std::move(name), std::move(clip), {}};
  static const std::vector<AnimationClip::Track> none;
  // Both choices are const vectors, so this is a reference and not a copy. That matters because
  // the addresses of the tracks are stored below. A state without a clip gets no tracks but still
  // exists and can be entered.
  for (const AnimationClip::Track& track : state.clip ? state.clip->tracks : none) {
    SceneObject* object = track.path.empty() ? Owner() : Owner()->FindChild(track.path);
    const std::string where = "clip '" + state.clip->name + "' animates '" + track.path + "'";
    if (!object) {
      Report(where + ", which is not there");
      continue;
    }
    const int target = TargetOf(*object);
    // Valid only until the next TargetOf call, which may move `targets`.
    const Target& t = targets[static_cast<std::size_t>(target)];
    // Either a renderer or a graphic can carry the colour. A track that cannot be bound is left
    // out and the rest of the clip still plays.
    if ((Bit(track.property) & kColor) && !t.renderer && !t.graphic) {
      Report(where + ", whose colour has no renderer");
      continue;
    }
    if (track.property == Property::Sprite && !t.spriteRenderer) {
      Report(where + ", whose sprite has no sprite renderer");
      continue;
    }
    auto uses = std::find_if(state.targets.begin(), state.targets.end(),
                             [&](const TargetTracks& u) { return u.target == target; });
    // One entry per object and state, so Apply can gather all its tracks into one pose and write
    // it once.
    if (uses == state.targets.end()) {
      state.targets.push_back(TargetTracks{target, {}, 0});
      uses = state.targets.end() - 1;
    }
    // The pointer stays good because the state shares ownership of the clip that holds the track.
    uses->tracks.push_back(&track);
    uses->animated |= Bit(track.property);
    // The target's mask joins those of all states, while the one above covers this state alone.
    // RestoreOthers works with the difference.
    targets[static_cast<std::size_t>(target)].animated |= Bit(track.property);
  }
  states.push_back(std::move(state));
}

// ---- poses -------------------------------------------------------------------------------------

Animator::Pose Animator::ReadPose(const Target& target) const {
  Pose pose;
  const SceneObject& o = *target.object;
  pose.position = o.transform.LocalPosition();
  // Euler angles read back from a rotation may come out as another triple for the same turn;
  // axes no track animates keep their resting angles instead.
  pose.euler = target.rest.euler;
  pose.scale = o.transform.LocalScale();
  // WritePose picks in the same order, renderer before graphic, so a colour goes back to where it
  // was read.
  if (const Renderer* r = target.renderer.Get()) pose.color = r->color;
  else if (const Graphic* g = target.graphic.Get()) pose.color = g->color;
  if (const SpriteRenderer* s = target.spriteRenderer.Get()) pose.sprite = s->sprite;
  pose.active = o.ActiveSelf();
  return pose;
}

// A group is written whole if one of its bits is set, so `pose` must hold good values for the
// other components too. Apply and Restore ensure that by starting from ReadPose.
void Animator::WritePose(Target& target, const Pose& pose, unsigned properties) {
  SceneObject* o = target.object.Get();
  if (!o) return;
  if (properties & kPosition) o->transform.SetLocalPosition(pose.position);
  if (properties & kRotation) o->transform.SetLocalRotation(Quat::Euler(pose.euler));
  if (properties & kScale) o->transform.SetLocalScale(pose.scale);
  if (properties & kColor) {
    if (Renderer* r = target.renderer.Get()) r->color = pose.color;
    else if (Graphic* g = target.graphic.Get()) g->color = pose.color;
  }
  if (SpriteRenderer* s = target.spriteRenderer.Get(); s && (properties & Bit(Property::Sprite)))
    s->sprite = pose.sprite;
  // Last: it may switch this very animator off.
  if (properties & Bit(Property::Active)) o->SetActive(pose.active);
}

void Animator::Restore(Target& target, unsigned properties) {
  if (!properties || !target.object) return;
  // Starts from the present pose so that only the properties asked for change. To restore
  // position.x alone, y and z are written back as they are now.
  Pose pose = ReadPose(target);
  Pose rest = target.rest;
  for (int p = 0; p < AnimationClip::kPropertyCount; ++p) {
    const Property property = static_cast<Property>(p);
    if (!(properties & Bit(property))) continue;
    if (float* v = NumberOf(pose.position, pose.euler, pose.scale, pose.color, property))
      *v = *NumberOf(rest.position, rest.euler, rest.scale, rest.color, property);
  }
  if (properties & Bit(Property::Sprite)) pose.sprite = rest.sprite;
  if (properties & Bit(Property::Active)) pose.active = rest.active;
  WritePose(target, pose, properties);
}

// Undoes what other states may have left behind. If the states together animate position.x and
// alpha, and this one only position.x, alpha returns to rest.
void Animator::RestoreOthers(int state) {
  const State& s = states[static_cast<std::size_t>(state)];
  // Restoring an active flag can switch this animator off, hence the check on each round.
  for (std::size_t t = 0; t < targets.size() && IsActiveAndEnabled(); ++t) {
    unsigned own = 0;
    for (const TargetTracks& u : s.targets)
      if (u.target == static_cast<int>(t)) own = u.animated;
    Restore(targets[t], targets[t].animated & ~own);
  }
}

void Animator::Apply(const State& state) {
  const float at = static_cast<float>(time);
  for (const TargetTracks& u : state.targets) {
    Target& target = targets[static_cast<std::size_t>(u.target)];
    if (!target.object) continue;
    Pose pose = ReadPose(target);
    for (const AnimationClip::Track* track : u.tracks) {
      // These two are handled first because NumberOf returns null for them, and its result is used
      // unchecked below.
      if (track->property == Property::Sprite)
        pose.sprite = track->SpriteAt(at);
      else if (track->property == Property::Active)
        pose.active = track->Evaluate(at) > 0.5f;
      else
        *NumberOf(pose.position, pose.euler, pose.scale, pose.color, track->property) =
            track->Evaluate(at);
    }
    WritePose(target, pose, u.animated);
    // The write may have run OnDisable, which can have put the animator back to its first state;
    // further targets must not get the old pose.
    if (!IsActiveAndEnabled()) return;
  }
}

// ---- states ------------------------------------------------------------------------------------

void Animator::Enter(int state) {
  // Changes only the bookkeeping, not the objects. `entered` makes the next step include events at
  // time 0, and the raised `changes` lets FireEvents notice that a handler switched state. Step
  // does the pending restore, or its caller clears the flag after restoring itself.
  current = state;
  time = 0;
  entered = true;
  ended = false;
  restorePending = true;
  ++changes;
}

void Animator::Rebind() {
  Bind();
  // Everything is put back to rest here, which is why the pending restore is dropped at the end.
  for (Target& t : targets) Restore(t, t.animated);
  std::fill(parameters.begin(), parameters.end(), false);
  if (!states.empty()) Enter(0);
  restorePending = false;
}

int Animator::ParameterTransition() {
  if (!controllerData) return -1;
  const auto& all = controllerData->parameters;
  // The first match in the controller's order wins. A trigger is used up only by the transition
  // taken, so one that leads out of another state leaves it set.
  for (const auto& t : controllerData->transitions) {
    using When = AnimatorController::Transition::When;
    // A negative `from` matches any state except the target itself. Without that exception, a bool
    // that stays true would enter the same state again on every step.
    if (t.when == When::End || (t.from >= 0 && t.from != current) ||
        (t.from < 0 && t.to == current))
      continue;
    const auto p = static_cast<std::size_t>(
        std::find_if(all.begin(), all.end(), [&](const auto& q) { return q.name == t.parameter; }) -
        all.begin());
    if (t.when == When::Trigger && parameters[p]) {
      parameters[p] = false;
      return t.to;
    }
    if (t.when == When::Bool && parameters[p] == t.value) return t.to;
  }
  return -1;
}

int Animator::EndTransition() const {
  if (!controllerData) return -1;
  // `current` is never negative here, so a transition from any state, whose `from` is negative,
  // does not match.
  for (const auto& t : controllerData->transitions)
    if (t.when == AnimatorController::Transition::When::End && t.from == current) return t.to;
  return -1;
}

bool Animator::FireEvents(const AnimationClip& clip, double from, double span, bool inclusive) {
  // The events whose time is in the range from `low` to `high`, each end open or closed.
  std::vector<const AnimationClip::Event*> due;
  auto collect = [&](double low, bool lowClosed, double high, bool highClosed) {
    for (const auto& e : clip.events)
      if ((lowClosed ? e.time >= low : e.time > low) &&
          (highClosed ? e.time <= high : e.time < high))
        due.push_back(&e);
  };
  const double length = clip.length;
  // Ends at the clip's length, so a held clip, whose `from` equals the length, fires nothing more.
  // On the first step `inclusive` lets an event at 0 fire, even in a clip of length 0.
  if (!clip.loop || length <= 0) {
    collect(from, inclusive, std::min(from + span, length), true);
  } else if (span >= length) {
    // A step longer than the clip passes every event; each fires once, in the order they come.
    collect(from, inclusive, length, true);
    // Only one of the two ranges includes `from`, so an event there is not fired twice. Length 1,
    // from 0.25, span 3: after 0.25 up to 1, then 0 up to and including 0.25.
    collect(0, true, from, !inclusive);
  } else if (from + span < length) {
    collect(from, inclusive, from + span, true);
  } else {
    // The step wraps round. Length 2, from 1.9, span 0.3: events after 1.9 up to 2, then from 0 to
    // 0.2.
    collect(from, inclusive, length, true);
    collect(0, true, from + span - length, true);
  }
  const std::uint64_t before = changes;
  for (const AnimationClip::Event* e : due) {
    if (!Owner()->SendMessage(e->call, e->argument))
      Report("clip '" + clip.name + "' calls '" + e->call + "', which nothing here has");
    // A handler may have called Play or Rebind, or switched the animator off. The remaining events
    // belong to the state that was left, so they are dropped.
    if (changes != before || !IsActiveAndEnabled()) return false;
  }
  return true;
}

void Animator::Step(float seconds) {
  if (current < 0) return;
  // Set when Enter ran outside Step, as from Play or OnDisable; the objects still show the earlier
  // state.
  if (restorePending) {
    restorePending = false;
    RestoreOthers(current);
  }
  // At most one parameter transition is taken per step, and before time advances, so the new state
  // gets the full span.
  if (int next = ParameterTransition(); next >= 0) {
    Enter(next);
    restorePending = false;
    RestoreOthers(next);
  }
  double span = seconds;
  for (int hop = 0; hop < kMaxTransitionsPerStep && IsActiveAndEnabled(); ++hop) {
    const State& state = states[static_cast<std::size_t>(current)];
    // A state without a clip has no end, so only a parameter transition or Play leaves it.
    if (!state.clip) return;
    const AnimationClip& clip = *state.clip;
    const double from = time;
    // Read and cleared before events fire, because a handler that enters a state sets it again for
    // the next step.
    const bool inclusive = entered;
    entered = false;
    double leftover = 0;
    if (clip.loop && clip.length > 0) {
      time = std::fmod(from + span, static_cast<double>(clip.length));
    } else if (from + span >= clip.length) {
      // Length 1.5, from 1.4, span 0.3: the time stops at 1.5 and 0.2 is left for the next state.
      // A clip already at its end passes here on each step, so its end transition is looked up
      // again.
      leftover = from + span - clip.length;
      time = clip.length;
      ended = true;
    } else {
      time = from + span;
    }
    // Written before the events fire, so handlers see the pose of this moment.
    Apply(state);
    if (!IsActiveAndEnabled() || !FireEvents(clip, from, span, inclusive) || !ended) return;
    const int next = EndTransition();
    if (next < 0) return;
    // The time past the end carries into the next state, so that chains keep their timing.
    Enter(next);
    restorePending = false;
    RestoreOthers(next);
    span = leftover;
  }
}

// ---- the list of enabled animators -------------------------------------------------------------

void Animator::OnEnable() {
  // The first enabling records the resting poses, unless an earlier call has already bound the
  // animator.
  Bind();
  slot = static_cast<int>(EnabledAnimators().size());
  EnabledAnimators().push_back(this);
}

void Animator::OnDisable() {
  // Leaves a hole instead of erasing, because AdvanceAll may be walking the list by index right
  // now.
  EnabledAnimators()[static_cast<std::size_t>(slot)] = nullptr;
  slot = -1;
  // If only the component is disabled, the state, time and parameters are kept and playing resumes
  // from there. If the object is inactive, it starts over from the first state, and the next step
  // restores the rest.
  if (!Owner()->ActiveInHierarchy()) {
    std::fill(parameters.begin(), parameters.end(), false);
    if (!states.empty()) Enter(0);
  }
}

void Animator::AdvanceAll(float seconds) {
  auto& list = EnabledAnimators();
  // Animators enabled during the walk start next frame; disabled ones leave a hole.
  const std::size_t count = list.size();
  // Indexes the list anew each round, since an animator enabled by a step can make the vector grow
  // and move.
  for (std::size_t i = 0; i < count; ++i)
    if (Animator* a = list[i]) a->Step(seconds);
  std::erase(list, nullptr);
  // Closing the holes shifts the animators behind them, so each slot is set again; a stale one
  // would make OnDisable clear another animator's place.
  for (std::size_t i = 0; i < list.size(); ++i) list[i]->slot = static_cast<int>(i);
}

}  // namespace cb
