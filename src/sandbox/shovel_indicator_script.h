#pragma once
// The shovel's hints while the child holds it: an empty shovel lights up the sand pit, a loaded
// one every mold that still has room. Put down, the hints go and the shovel wiggles again while
// there is sand work left.

#include <vector>

#include "platform/scene/behaviour.h"

namespace cb {

class ShovelCollisionScript;

class ShovelIndicatorScript : public Behaviour {
 public:
  /// The sand pit; its child 7 is its hint.
  Ref<SceneObject> sand;
  /// The molds; child 3 of each is its hint.
  std::vector<Ref<SceneObject>> molder;

  /// Called by the drag controller when the shovel is picked up.
  void ShowIndicator();
  /// Called by the drag controller when the shovel is put down.
  void DonotShowIndicator();

  static constexpr int kSandHint = 7;

  CB_REFLECT(ShovelIndicatorScript) {
    r.Field("sand", &ShovelIndicatorScript::sand).Required();
    r.Field("molder", &ShovelIndicatorScript::molder);
    r.Method("ShowIndicator", &ShovelIndicatorScript::ShowIndicator);
    r.Method("DonotShowIndicator", &ShovelIndicatorScript::DonotShowIndicator);
  }

 private:
  /// The scoop's behaviour, on a child of the shovel.
  ShovelCollisionScript* Scoop() const;
};

}  // namespace cb
