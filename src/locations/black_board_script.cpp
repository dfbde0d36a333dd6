#include "locations/black_board_script.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/item_mover.h"
#include "platform/physics/collider.h"

namespace cb {

void BlackBoardScript::Start() { lastPosition = TipPosition(); }

void BlackBoardScript::DrawWithChalk() { draw = true; }

void BlackBoardScript::DonotDrawWithChalk() { draw = false; }

bool BlackBoardScript::IsHeld() const { return ItemMover::selectedItem.Get() == Owner(); }

bool BlackBoardScript::IsBoard(const Collider* other) const {
  return other && objectToCollideWith && other->Owner()->tag == objectToCollideWith->tag;
}

Vec3 BlackBoardScript::TipPosition() const {
  SceneObject* tip = Owner()->GetChild(0);
  return (tip ? tip : Owner())->transform.Position();
}

Vec3 BlackBoardScript::OnBoard(Vec3 point) const {
  // A tool that reaches over the board's edge keeps its stroke on the writing area.
  const Collider* board =
      objectToCollideWith ? objectToCollideWith->GetComponent<Collider>() : nullptr;
  if (!board) return point;
  const Bounds area = board->WorldBounds();
  const float margin = lineRenderer ? lineRenderer->startWidth * 0.5f : 0;
  return {std::clamp(point.x, area.min.x + margin, area.max.x - margin),
          std::clamp(point.y, area.min.y + margin, area.max.y - margin), point.z};
}

// A tool lying on the tray may touch the board: only the one in the child's hand draws.
void BlackBoardScript::OnTriggerEnter(Collider* other) {
  if (!IsBoard(other) || !IsHeld()) return;
  draw = true;
  StartStroke();
}

void BlackBoardScript::OnTriggerStay(Collider* other) {
  if (!IsBoard(other)) return;
  // A tool taken up while it already touched the board starts its stroke where it is.
  if (draw && IsHeld()) lineRenderer ? ExtendStroke() : StartStroke();
  lastPosition = TipPosition();
}

// Other contacts (the chalk tray, a desk) leave the stroke alone.
void BlackBoardScript::OnTriggerExit(Collider* other) {
  if (IsBoard(other)) draw = false;
}

void BlackBoardScript::StartStroke() {
  if (!lineObject) return;
  currentLine = World::Current().Instantiate(*lineObject, TipPosition(), Quat{});
  currentLine->SetActive(true);
  lineRenderer = currentLine->GetComponent<LineRenderer>();
  if (!lineRenderer) return;
  const Vec3 tip = OnBoard(TipPosition());
  // The stroke begins where the tip is; a chalk held still there adds nothing to it.
  lastPosition = TipPosition();
  chalkPosition = {tip, tip};
  lineRenderer->SetPositionCount(2);
  lineRenderer->SetPosition(0, chalkPosition[0]);
  lineRenderer->SetPosition(1, chalkPosition[1]);
  // Each stroke draws above every earlier one.
  lineRenderer->sortingOrder = GameManager::sortingOrder++;
}

void BlackBoardScript::ExtendStroke() {
  const Vec3 tip = TipPosition();
  if (!lineRenderer || Vec3::Distance(tip, lastPosition) <= 0) return;
  chalkPosition.push_back(OnBoard(tip));
  int count = static_cast<int>(chalkPosition.size());
  lineRenderer->SetPositionCount(count);
  lineRenderer->SetPosition(count - 1, chalkPosition.back());
}

}  // namespace cb
