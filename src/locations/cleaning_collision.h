#pragma once
// The wiping part of a broom or a cobweb brush, on a child of the tool with a trigger collider:
// every contact step in which the held tool moved at all fades the touched dirt by a hundredth.

#include "locations/wiping_tool.h"

namespace cb {

class CleaningIndicatorScript;

class CleaningCollision : public WipingTool {
 public:
  CB_REFLECT(CleaningCollision) { ReflectWiping(r); }

 protected:
  bool MayWipe() const override;
  Vec3 RubbingPosition() const override;
  bool IsRub(float distance) const override { return distance != 0; }
  float FadePerRub() const override { return 0.01f; }
  bool StopsSoundOnLeaving() const override;
  std::vector<Ref<SceneObject>>& Dirt() override;
  SceneObject& Tool() override;

 private:
  /// The tool's behaviour, on this object's parent.
  CleaningIndicatorScript* Indicator() const;
};

}  // namespace cb
