/*
 * A carried seat that touches a faded placeholder is hidden, and the placeholder turns opaque in
 * its stead. Contact and the restoring of a saved room both end in TakePlace, which also shortens
 * the list RetakeSavedPlace searches.
 */
#include "core/seat_arrangment_handler.h"

#include "core/interactable.h"
#include "core/item_mover.h"
#include "core/sound_manager.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/render/sprite_renderer.h"

namespace cb {

void SeatArrangmentHandler::OnCollisionEnter(const Collision& collision) {
  if (!collision.collider) return;
  SceneObject& placeholder = *collision.collider->Owner();
  auto* look = placeholder.GetComponent<SpriteRenderer>();
  // Alpha below 1 marks an open placeholder; once TakePlace has painted it white, another touch
  // ends here.
  if (placeholder.tag != "seat" || !look || look->color.a >= 1) return;
  // A seat only takes its place while the child carries it.
  SceneObject* carried = ItemMover::selectedItem.Get();
  if (!carried) return;
  // With the selection cleared, a further contact during the same drag finds nothing carried and
  // returns.
  ItemMover::selectedItem = nullptr;
  if (auto* item = carried->GetComponent<Interactable>()) item->isAllowToDrag = false;
  carried->SetActive(false);
  TakePlace(placeholder);
  if (correctPS) {
    correctPS->Owner()->transform.SetPosition(placeholder.transform.Position());
    correctPS->Play();
  }
  SoundManager::Play(correctSound);
}

void SeatArrangmentHandler::RetakeSavedPlace() {
  const Vec3 vanishedAt = Owner()->transform.Position();
  SceneObject* nearest = nullptr;
  float nearestDistance = 0;
  for (const Ref<SceneObject>& seat : seats) {
    if (!seat) continue;
    const float d = Vec3::Distance(seat->transform.Position(), vanishedAt);
    // On a tie the earlier seat stays: of distances 3, 2, 2 the second wins.
    if (nearest && d >= nearestDistance) continue;
    nearest = seat.Get();
    nearestDistance = d;
  }
  // Waits until the loop is over, because TakePlace erases from the list being walked.
  if (nearest) TakePlace(*nearest);
}

void SeatArrangmentHandler::TakePlace(SceneObject& placeholder) {
  placeholder.SetActive(true);
  if (auto* look = placeholder.GetComponent<SpriteRenderer>()) look->color = Color::White();
  if (placeholder.ChildCount() > 0)
    if (auto* c = placeholder.GetChild(0)->GetComponent<Collider>()) c->SetEnabled(true);
  std::erase_if(seats, [&](const Ref<SceneObject>& s) { return s.Get() == &placeholder; });
}

}  // namespace cb
