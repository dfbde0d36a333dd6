#pragma once
// Plays animation states on a scene object and its children. The states come from a controller
// (states, and transitions on triggers, bools and the end of a once-clip) or, without one, from a
// plain list of clips; either way a state is named like its clip and the first is the resting
// state. The animation system steps every enabled animator once per frame on scaled time.
//
// A disabled animator holds its pose: it writes nothing until it is enabled again, and then goes
// on where it was. Deactivating its object sends it back to the start of its resting state.
// The values its states animate are captured as the resting pose when it is first enabled;
// Rebind puts them back. Entering a state puts back the values that other states animate and
// this one does not, so that no state inherits another's leftovers.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/animation/animator_controller.h"
#include "platform/base/math.h"
#include "platform/content/assets.h"
#include "platform/scene/component.h"

namespace cb {

class Renderer;
class SpriteRenderer;
class Graphic;

class Animator : public Component {
 public:
  /// The controller of states and transitions (a name in assets/animations).
  AnimationRef controller;
  /// The states when there is no controller, each named like its clip.
  std::vector<AnimationRef> clips;

  /// Goes to the state named `stateName` from its start; nothing changes when it is the current
  /// state already (so calling it every frame lets the state play).
  void Play(const std::string& stateName);
  /// Sets a trigger, which stays set until a transition uses it up.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  /// Puts every animated value back to its resting pose and restarts the resting state, with
  /// every parameter cleared; works while disabled.
  void Rebind();

  /// The resting state's name ("" without states).
  const std::string& DefaultStateName() const;
  /// The current state's name ("" without states).
  const std::string& CurrentStateName() const;
  bool HasState(const std::string& stateName) const;
  /// Seconds into the current state (at most its length for a once-clip).
  double StateTime() const { return time; }
  /// The current state's once-clip has reached its end.
  bool StateEnded() const { return ended; }

  void OnEnable() override;
  void OnDisable() override;
  /// An event of a clip it plays that no behaviour of its object answers is reported.
  void CheckBindings(LoadContext& context) const override;

  CB_REFLECT(Animator) {
    r.Field("controller", &Animator::controller);
    r.Field("clips", &Animator::clips);
    r.Method("Play", &Animator::Play);
    r.Method("SetTrigger", &Animator::SetTrigger);
    r.Method("Rebind", &Animator::Rebind);
  }

 private:
  friend class AnimationSystem;

  /// The animatable values of one object.
  struct Pose {
    Vec3 position, euler, scale;
    Color color;
    SpriteRef sprite;
    bool active = true;
  };
  /// An object some state animates, with its resting pose.
  struct Target {
    Ref<SceneObject> object;
    Ref<Renderer> renderer;
    Ref<SpriteRenderer> spriteRenderer;
    /// A user-interface object's colour, when it has no renderer.
    Ref<Graphic> graphic;
    Pose rest;
    /// Property bits that any state animates.
    unsigned animated = 0;
  };
  /// The tracks of one state's clip that animate one target.
  struct TargetTracks {
    int target = 0;
    std::vector<const AnimationClip::Track*> tracks;
    unsigned animated = 0;
  };
  struct State {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    std::vector<TargetTracks> targets;
  };

  /// Steps every enabled animator by `seconds`.
  static void AdvanceAll(float seconds);
  void Step(float seconds);
  /// Resolves the states' tracks to objects and captures the resting pose (once).
  void Bind();
  /// The states it plays (a clip is null when its file is missing or wrong): the controller's,
  /// else one per clip.
  std::vector<AnimatorController::State> PlayedStates() const;
  void AddState(std::string name, std::shared_ptr<const AnimationClip> clip);
  int TargetOf(SceneObject& object);
  void Enter(int state);
  /// Puts back the values other states animate and `state` does not.
  void RestoreOthers(int state);
  void Restore(Target& target, unsigned properties);
  void Apply(const State& state);
  /// Fires the events the step from `from` over `span` seconds passes; false when one of them
  /// changed the state or switched the animator off.
  bool FireEvents(const AnimationClip& clip, double from, double span, bool inclusive);
  /// The state a parameter transition leads to from the current one, or -1.
  int ParameterTransition();
  int EndTransition() const;
  int ParameterIndex(const std::string& name, AnimatorController::ParameterKind kind,
                     const char* what) const;
  Pose ReadPose(const Target& target) const;
  void WritePose(Target& target, const Pose& pose, unsigned properties);
  void Report(const std::string& line) const;

  bool bound = false;
  std::shared_ptr<const AnimatorController> controllerData;
  std::vector<State> states;
  std::vector<Target> targets;
  /// One value per parameter of the controller (a set trigger reads true).
  std::vector<bool> parameters;
  int current = -1;
  double time = 0;
  /// The state was entered since the last step: events at its very start are due.
  bool entered = true;
  bool ended = false;
  /// The values other states animate are put back at the next step.
  bool restorePending = false;
  /// Counts state changes, so that an event handler's Play is noticed.
  std::uint64_t changes = 0;
  /// Where this animator is in the list of enabled ones (-1: not listed).
  int slot = -1;
};

}  // namespace cb
