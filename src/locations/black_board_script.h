#pragma once
// Drawing on the blackboard: the behaviour sits on a chalk or a duster (the duster's line is
// drawn in the board's colour, which wipes). While the child holds it against the board, its
// tip (child 0) leaves a stroke; each new stroke draws above the earlier ones.

#include <vector>

#include "platform/render/line_renderer.h"
#include "platform/scene/behaviour.h"

namespace cb {

class BlackBoardScript : public Behaviour {
 public:
  /// The stroke template: an object with a line renderer (in world space).
  Ref<SceneObject> lineObject;
  /// The board; only its tag is used.
  Ref<SceneObject> objectToCollideWith;

  void Start() override;
  /// The drag controller calls these when the chalk is picked up and put down.
  void DrawWithChalk();
  void DonotDrawWithChalk();
  void OnTriggerEnter(Collider* other) override;
  void OnTriggerStay(Collider* other) override;
  void OnTriggerExit(Collider* other) override;

  CB_REFLECT(BlackBoardScript) {
    r.Field("lineObject", &BlackBoardScript::lineObject);
    r.Field("objectToCollideWith", &BlackBoardScript::objectToCollideWith);
    r.Method("DrawWithChalk", &BlackBoardScript::DrawWithChalk);
    r.Method("DonotDrawWithChalk", &BlackBoardScript::DonotDrawWithChalk);
  }

 private:
  bool IsBoard(const Collider* other) const;
  Vec3 TipPosition() const;
  /// `point` moved onto the board's writing area (its collider), the stroke's width inside.
  Vec3 OnBoard(Vec3 point) const;
  void StartStroke();
  void ExtendStroke();

  Ref<SceneObject> currentLine;
  Ref<LineRenderer> lineRenderer;
  /// The points of the stroke being drawn, world units.
  std::vector<Vec3> chalkPosition;
  /// Where the tip was at the last contact step.
  Vec3 lastPosition;
  bool draw = false;
  /// Whether the child holds this tool.
  bool IsHeld() const;
};

}  // namespace cb
