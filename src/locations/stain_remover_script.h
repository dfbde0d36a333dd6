#pragma once
// A cloth: wipes stains away quickly, a tenth per contact step in which the held cloth moved at
// least a tenth of a unit; picked up, it lights up the stains it still has to clean.

#include <vector>

#include "locations/wiping_tool.h"

namespace cb {

class StainRemoverScript : public WipingTool {
 public:
  /// The stains this cloth must clean; shrinks as stains disappear.
  std::vector<Ref<SceneObject>> objectsToClean;

  /// Called by the drag controller when the cloth is picked up.
  void ShowIndicator();
  /// Called by the drag controller when the cloth is put down.
  void DonotShowIndicator();

  CB_REFLECT(StainRemoverScript) {
    ReflectWiping(r);
    r.Field("objectsToClean", &StainRemoverScript::objectsToClean);
    r.Method("ShowIndicator", &StainRemoverScript::ShowIndicator);
    r.Method("DonotShowIndicator", &StainRemoverScript::DonotShowIndicator);
  }

 protected:
  bool MayWipe() const override;
  Vec3 RubbingPosition() const override;
  bool IsRub(float distance) const override { return distance >= kShortestRub; }
  float FadePerRub() const override { return 0.1f; }
  bool StopsSoundOnLeaving() const override { return true; }
  std::vector<Ref<SceneObject>>& Dirt() override { return objectsToClean; }
  SceneObject& Tool() override { return *Owner(); }

 private:
  /// World units the cloth must move between two steps to rub.
  static constexpr float kShortestRub = 0.1f;
};

}  // namespace cb
