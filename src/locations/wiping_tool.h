#pragma once
// A tool that wipes dirt away by rubbing: the wiping child of a broom or a cobweb brush, and the
// cloth. Each contact step in which the tool moved enough fades the dirt it touches a little,
// with a wiping sound looping meanwhile; fully faded dirt is gone, and once the tool's list is
// clean the tool leaves. What differs between the tools (how far a rub must move, how much it
// fades, which list and which tool) is in the virtual steps.

#include <string>
#include <vector>

#include "platform/content/assets.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/behaviour.h"

namespace cb {

class WipingTool : public Behaviour {
 public:
  /// The tag of the dirt this tool wipes.
  std::string objectTag;
  /// Loops while the tool wipes.
  AudioClipRef cleaningSound;
  AudioClipRef completeSound;
  /// Played where a piece of dirt disappears.
  Ref<ParticleEffect> completePS;

  void OnTriggerEnter(Collider* other) override;
  void OnTriggerStay(Collider* other) override;
  void OnTriggerExit(Collider* other) override;

  /// Reflects the fields every wiping tool has; each tool's hook calls it.
  template <class R>
  static void ReflectWiping(R& r);

 protected:
  /// Whether the tool is being held so that it may wipe.
  virtual bool MayWipe() const = 0;
  /// The position whose change between contact steps counts as rubbing.
  virtual Vec3 RubbingPosition() const = 0;
  /// Whether a move of `distance` world units since the last step is a rub.
  virtual bool IsRub(float distance) const = 0;
  /// How much alpha one rub takes off.
  virtual float FadePerRub() const = 0;
  /// Whether leaving a contact stops the wiping sound.
  virtual bool StopsSoundOnLeaving() const = 0;
  /// The dirt this tool must clean.
  virtual std::vector<Ref<SceneObject>>& Dirt() = 0;
  /// The object that leaves when the list is clean.
  virtual SceneObject& Tool() = 0;

 private:
  bool IsDirt(const Collider* other) const;
  void Rub(SceneObject& dirt);
  void Cleaned(SceneObject& dirt);
  /// A stain wiped off a locker in the locker room lights up the locker's indicator.
  static void MarkLockerCleaned(SceneObject& stain);

  /// The rubbing position at the previous contact step.
  Vec3 myPosition;
};

template <class R>
void WipingTool::ReflectWiping(R& r) {
  r.Field("objectTag", &WipingTool::objectTag);
  r.Field("cleaningSound", &WipingTool::cleaningSound);
  r.Field("completeSound", &WipingTool::completeSound);
  r.Field("completePS", &WipingTool::completePS);
}

}  // namespace cb
