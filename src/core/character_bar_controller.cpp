/*
 * Runs the bar as a small state machine around `stop`, which is true from the start of closing
 * until the next opening has finished. Start lays the bar out, records its closed height and then
 * closes it. Both slides lock the button and the room's panning, and their completion callbacks
 * release them. Between slides, the touch events from MainScript either scroll the bar or, while a
 * character is carried over it, shift the standing ones aside; on release the character is
 * parented to a free point. Parenthood is the sole record of who stands where, so code that moves
 * a character must reparent it.
 */
#include "core/character_bar_controller.h"

#include "core/attacher_objects.h"
#include "core/camera_controller.h"
#include "core/character_manager.h"
#include "core/item_mover.h"
#include "core/main_script.h"
#include "platform/animation/animator.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_mesh_renderer.h"
#include "platform/scene/tween.h"
#include "platform/ui/button.h"

namespace cb {

namespace {
constexpr float kSlideSeconds = 0.8f;
constexpr float kMakeRoomSeconds = 0.25f;
constexpr const char* kCharacterTag = "Character";
constexpr const char* kCharacterLayer = "Character_Layer";

// Looks at child 0 alone, so a point counts as empty here when its first child is something other
// than a character.
CharacterManager* CharacterOn(const SceneObject* point) {
  if (!point || point->ChildCount() == 0) return nullptr;
  return point->GetChild(0)->GetComponent<CharacterManager>();
}
}  // namespace

void CharacterBarController::Awake() { instance = this; }

void CharacterBarController::OnDestroy() {
  if (instance == this) instance = nullptr;
  if (characterPanelTransform)
    if (auto* button = characterPanelTransform->GetComponent<Button>())
      button->clicked.RemoveListener(buttonListener);
}

void CharacterBarController::OnEnable() {
  MainScript::OnMouseDown.Add(this, &CharacterBarController::OnTouchBegin);
  MainScript::OnMouseMoved.Add(this, &CharacterBarController::OnTouchMoved);
  MainScript::OnMouseEnded.Add(this, &CharacterBarController::OnTouchEnded);
}

void CharacterBarController::OnDisable() {
  MainScript::OnMouseDown.Remove(this, &CharacterBarController::OnTouchBegin);
  MainScript::OnMouseMoved.Remove(this, &CharacterBarController::OnTouchMoved);
  MainScript::OnMouseEnded.Remove(this, &CharacterBarController::OnTouchEnded);
}

// The order matters. The layout moves the bar vertically, so the closed height is recorded after
// it; the standing points must be gathered before the loops that look for characters, including
// those inside ClosePanel.
void CharacterBarController::Start() {
  myCamera = Camera::Main();
  if (!myBarRenderer) myBarRenderer = Owner()->GetComponent<SpriteRenderer>();
  SetPanelRelatedSettings();
  CalculatePositionsData();
  // Standing points not listed in the scene are the bar's own children.
  if (isAutoGetStandingPoints) {
    arrayOfStandingPoints.clear();
    for (int i = 0; i < Owner()->ChildCount(); ++i)
      arrayOfStandingPoints.emplace_back(Owner()->GetChild(i));
  }
  // Characters standing in the bar take the bar's scale as their own.
  if (MakeScalingUpFactor_CharacterScale)
    for (CharacterManager* c : StandingCharacters())
      c->originalScale = {CharacterScalingUpFactor, CharacterScalingUpFactor, 1};
  // Tapping the panel opens or closes the bar.
  if (characterPanelTransform)
    if (auto* button = characterPanelTransform->GetComponent<Button>()) {
      // The listener outlives this call, so it holds a Ref and checks it instead of capturing
      // `this`.
      Ref<CharacterBarController> self = this;
      buttonListener = button->clicked.AddListener([self] {
        if (self) self->PanelButtonFunction();
      });
    }
  ClosePanel();
}

// ---- layout --------------------------------------------------------------------------------

void CharacterBarController::SetPanelRelatedSettings() {
  if (!myBarRenderer || !myCamera) return;
  Transform& bar = Owner()->transform;
  panelHeight = myBarRenderer->WorldBounds().Size().y;
  Vec3 p = bar.Position();
  float cameraY = myCamera->Owner()->transform.Position().y;
  // Puts the bar's top edge at the lower end of the playfield, for a sprite centred on its pivot.
  // With the camera at 0, a half height of 5 and a bar 2 high, y becomes -6 and the bar spans -7
  // to -5.
  bar.SetPosition({p.x, cameraY - MainScript::maxHeightFromCenter - panelHeight * 0.5f, p.z});
  float w = myCamera->orthographicSize * static_cast<float>(Screen::Width()) /
            static_cast<float>(Screen::Height());
  float x = bar.LocalPosition().x;
  float width = myBarRenderer->WorldBounds().Size().x;
  // These bound the bar's local x, not the camera's. With a half view of 8 and a bar 20 wide at x
  // 0 they are -2 and 2.
  minimum_CameraX = w + (x - width * 0.5f);
  maximum_CameraX = x + width * 0.5f - w;
  if (!isScrollingOff) return;
  // Cleared before the call below, which would otherwise recurse without end. That second pass
  // computes the limits again for the new width: a bar 12 wide in a half view of 8 has a minimum
  // of 2, grows to 12 + 4 = 16, and both limits become 0 (bar at x 0, unscaled).
  isScrollingOff = false;
  Vec2 size = myBarRenderer->drawMode == DrawMode::Sliced ? myBarRenderer->size
                                                          : myBarRenderer->SpriteSize();
  myBarRenderer->drawMode = DrawMode::Sliced;
  myBarRenderer->size = {size.x + 2 * minimum_CameraX, size.y};
  SetPanelRelatedSettings();
}

void CharacterBarController::CalculatePositionsData() {
  // The heights both slides are measured from, so this must run while the bar is in its closed
  // place and the camera in its normal one.
  originalPositionY = Owner()->transform.LocalPosition().y;
  if (myCamera) cameraInitPositionY = myCamera->Owner()->transform.Position().y;
}

std::vector<CharacterManager*> CharacterBarController::StandingCharacters() const {
  std::vector<CharacterManager*> standing;
  for (const auto& point : arrayOfStandingPoints)
    if (CharacterManager* c = CharacterOn(point.Get())) standing.push_back(c);
  return standing;
}

// ---- opening and closing -------------------------------------------------------------------

void CharacterBarController::SetButtonInteractable(bool interactable) {
  if (!characterPanelTransform) return;
  if (auto* button = characterPanelTransform->GetComponent<Button>())
    button->SetInteractable(interactable);
}

void CharacterBarController::SetStandingCharactersDraggable(bool allowed) {
  for (CharacterManager* c : StandingCharacters()) c->isAllowToDrag = allowed;
}

void CharacterBarController::SlidePanel(float buttonY, float barY, float cameraY,
                                        std::function<void()> done) {
  if (characterPanelTransform)
    Tweens::LocalMoveY(characterPanelTransform->transform, buttonY, kSlideSeconds);
  Tweens::LocalMoveY(Owner()->transform, barY, kSlideSeconds);
  // Completion hangs on the camera's tween. Without a camera it runs at once, while the button and
  // bar are still sliding.
  if (!myCamera) return done();
  Tweens::MoveY(myCamera->Owner()->transform, cameraY, kSlideSeconds).OnComplete(std::move(done));
}

void CharacterBarController::PanelButtonFunction() {
  // Ends a drag in progress first, so a character held over the bar is taken in before the slide
  // begins.
  if (ItemMover::selectedItem) OnTouchEnded();
  if (stop)
    OpenPanel();
  else
    ClosePanel();
}

void CharacterBarController::OpenPanel() {
  // The button stays locked until the slide is over, so a second tap cannot start the opposite
  // slide halfway. `stop` also stays true until then, which keeps touches on the moving bar
  // ignored.
  SetButtonInteractable(false);
  CameraController::stop = true;
  // Closing left the bar inactive.
  Owner()->SetActive(true);
  if (nextButton) nextButton->SetActive(false);
  ScaleUpCharacter();
  Ref<CharacterBarController> self = this;
  // With a closed height of -6, a bar 2 high and the camera at 0, the bar goes to local y -4 and
  // the camera to -2.
  SlidePanel(ButtonYPositionWithShowingPanel, originalPositionY + panelHeight,
             cameraInitPositionY - panelHeight, [self] {
               if (!self) return;
               CameraController::stop = false;
               self->stop = false;
               self->SetButtonInteractable(true);
               self->isCharacterPanelOpen = true;
               self->SetStandingCharactersDraggable(true);
             });
}

void CharacterBarController::ClosePanel() {
  if (nextButton) nextButton->SetActive(true);
  SetButtonInteractable(false);
  CameraController::stop = true;
  // Set at once, unlike in OpenPanel, where it is cleared on arrival: the bar ignores touches
  // during both slides.
  stop = true;
  SetStandingCharactersDraggable(false);
  for (AttacherObjects* attacher : Owner()->GetComponentsInChildren<AttacherObjects>(true))
    attacher->ResetAttacherObject();
  ScaleDownCharacter();
  Ref<CharacterBarController> self = this;
  SlidePanel(ButtonYPositionWithHiddenPanel, originalPositionY, cameraInitPositionY, [self] {
    if (!self) return;
    CameraController::stop = false;
    // Deactivated on arrival and not earlier, so that the bar is seen sliding away.
    self->Owner()->SetActive(false);
    self->SetButtonInteractable(true);
    self->isCharacterPanelOpen = false;
  });
}

void CharacterBarController::ScaleUpCharacter() {
  float up = CharacterScalingUpFactor;
  for (CharacterManager* c : StandingCharacters()) {
    Tweens::Scale(c->Owner()->transform, {up, up, 1}, kSlideSeconds);
    c->EnableOwnArea(false);
    c->ShowHands(false);
  }
}

void CharacterBarController::ScaleDownCharacter() {
  float down = CharacterScalingDownFactor;
  for (CharacterManager* c : StandingCharacters())
    Tweens::Scale(c->Owner()->transform, {down, down, 1}, kSlideSeconds);
}

// ---- standing points -----------------------------------------------------------------------

int CharacterBarController::NearestPoint(const SceneObject* object, bool skipOccupied) const {
  // Also the answer for an empty list, so callers must check that the list has entries before
  // indexing with it.
  int nearest = 0;
  float best = 0;
  Vec3 p = object->transform.Position();
  for (std::size_t i = 0; i < arrayOfStandingPoints.size(); ++i) {
    const SceneObject* point = arrayOfStandingPoints[i].Get();
    if (!point) continue;
    // An occupied point is pushed back, not excluded: with an occupied point at distance 1 and a
    // free one at 3, the distances compared are 100 and 3 and the free one wins. When all are
    // occupied they tie at 100, and the strict comparison keeps the first.
    bool far = skipOccupied && point->ChildCount() > 0;
    float d = far ? 100.0f : Vec3::Distance(point->transform.Position(), p);
    if (i == 0 || d < best) {
      nearest = static_cast<int>(i);
      best = d;
    }
  }
  return nearest;
}

int CharacterBarController::FindTheNearestChildPoint(SceneObject* object) const {
  return NearestPoint(object, false);
}

int CharacterBarController::FindTheNearestChild_WithoutParent(SceneObject* object) const {
  return NearestPoint(object, true);
}

void CharacterBarController::TakeIntoStandingPoint(SceneObject& character) {
  if (arrayOfStandingPoints.empty()) return;
  // Detached before the search, so the point the character came from has lost its child and counts
  // as free again.
  character.transform.SetParent(nullptr, true);
  SceneObject* point =
      arrayOfStandingPoints[static_cast<std::size_t>(FindTheNearestChild_WithoutParent(&character))]
          .Get();
  if (!point) return;
  character.transform.SetParent(&point->transform, true);
  character.transform.SetLocalPosition({0, 0, 0});
}

// ---- touches -------------------------------------------------------------------------------

Vec3 CharacterBarController::WorldPoint(Vec2 screen) const {
  // Without a camera, screen pixels pass through unconverted. The z is dropped so that points
  // compare on the scene's plane.
  Vec3 p = myCamera ? myCamera->ScreenToWorldPoint(screen) : Vec3{screen.x, screen.y, 0};
  return {p.x, p.y, 0};
}

bool CharacterBarController::InsideBar(Vec3 world) const {
  return myBarRenderer && myBarRenderer->WorldBounds().Contains(world.xy());
}

void CharacterBarController::OnTouchBegin(Vec3 screenPosition) {
  Vec3 world = WorldPoint(screenPosition.xy());
  if (stop || !InsideBar(world)) return;
  // Keeps the same swipe from panning the room too; OnTouchEnded gives panning back.
  CameraController::stop = true;
  Vec2 pointer = Input::MousePosition();
  TouchStartingPosition = {pointer.x, pointer.y, 0};
  PanelStartingPostion = Owner()->transform.LocalPosition();
  onTouchMove = true;
}

void CharacterBarController::OnTouchMoved() {
  if (stop || !onTouchMove) return;
  Vec3 pointer = WorldPoint(Input::MousePosition());
  // A carried object takes precedence: the bar does not scroll under it, whether or not it is a
  // character.
  if (SceneObject* dragged = ItemMover::selectedItem.Get()) {
    if (dragged->tag == kCharacterTag && InsideBar(dragged->transform.Position()))
      MakeRoom(*dragged);
    return;
  }
  if (!InsideBar(pointer)) return;
  float dx = pointer.x - WorldPoint(TouchStartingPosition.xy()).x;
  Vec3 local = Owner()->transform.LocalPosition();
  // Measured from where the bar stood when the touch began, so the bar stays under the finger.
  // From local x 1, a swipe of 3 with limits -2 and 2 stops at 2.
  local.x = mathf::Clamp(PanelStartingPostion.x + dx, minimum_CameraX, maximum_CameraX);
  Owner()->transform.SetLocalPosition(local);
}

bool CharacterBarController::CanScrollTowards(int side) const {
  // Half a character's width of slack: a bar that only just overflows has nothing to show.
  constexpr float kSlack = 0.3f;
  const float x = Owner()->transform.LocalPosition().x;
  // A larger x means the bar has moved right and shows more of its left part. With limits -2 and
  // 2, x 1.8 has nothing left to show on the left (1.8 is not below 1.7) but can still scroll
  // towards the right part.
  return side < 0 ? x < maximum_CameraX - kSlack : x > minimum_CameraX + kSlack;
}

void CharacterBarController::MakeRoom(SceneObject& dragged) {
  int a = FindTheNearestChildPoint(&dragged);
  int f = 0;
  for (std::size_t i = 0; i < arrayOfStandingPoints.size(); ++i)
    if (arrayOfStandingPoints[i] && arrayOfStandingPoints[i]->ChildCount() == 0) {
      f = static_cast<int>(i);
      break;
    }
  // With the nearest point 1 and the gap at 3, the occupant of 1 goes to 2, then that of 2 goes to
  // 3, which leaves 1 free. Point 2 briefly has two children; keeping the characters in order
  // relies on the newcomer being placed after the one already there.
  for (; a < f; ++a) ShiftOccupant(a, a + 1);
  for (; a > f; --a) ShiftOccupant(a, a - 1);
}

void CharacterBarController::ShiftOccupant(int from, int to) {
  SceneObject* source = arrayOfStandingPoints[static_cast<std::size_t>(from)].Get();
  SceneObject* target = arrayOfStandingPoints[static_cast<std::size_t>(to)].Get();
  if (!source || !target || source->ChildCount() == 0) return;
  SceneObject* occupant = source->GetChild(0);
  // The new parent counts at once and the slide is just for show. The next move event therefore
  // finds the gap already at the nearest point and shifts nobody.
  occupant->transform.SetParent(&target->transform, true);
  Tweens::LocalMoveX(occupant->transform, 0, kMakeRoomSeconds);
}

void CharacterBarController::OnTouchEnded() {
  // Released for a touch that ends anywhere, so that one leaving the bar does not keep the room's
  // panning blocked.
  onTouchMove = false;
  CameraController::stop = false;
  SceneObject* dragged = ItemMover::selectedItem.Get();
  if (dragged && dragged->tag == kCharacterTag && InsideBar(dragged->transform.Position()))
    TakeCharacter(*dragged);
}

void CharacterBarController::TakeCharacter(SceneObject& character) {
  // Whatever the child was dragging is let go.
  ItemMover::selectedItem = nullptr;
  auto* manager = character.GetComponent<CharacterManager>();
  // Every part drawn on the bar's layer, in its place in the bar.
  for (auto* r : character.GetComponentsInChildren<SpriteRenderer>())
    r->sortingLayerName = kCharacterLayer;
  for (auto* r : character.GetComponentsInChildren<SpriteMeshRenderer>())
    r->sortingLayerName = kCharacterLayer;
  if (manager) manager->ResetToCharacterBar();
  TakeIntoStandingPoint(character);
  // Local scale is relative to the parent, so it is set once the character hangs under its
  // standing point.
  character.transform.SetLocalScale({CharacterScalingUpFactor, CharacterScalingUpFactor, 1});
  // The character stands still again, its loop sound stopped.
  if (auto* animator = character.GetComponent<Animator>())
    animator->Play(animator->DefaultStateName());
  // An object without a manager has been placed and scaled by now; the rest concerns the manager's
  // sound, hands and area.
  if (!manager) return;
  manager->StopLoopSound();
  // Anything held goes back to its own place and the hands are hidden.
  for (int hand = 0; hand < static_cast<int>(manager->arrayOfHands.size()); ++hand) {
    if (SceneObject* held = manager->HeldObject(hand))
      if (auto* item = held->GetComponent<Interactable>()) {
        item->StopLoopSound();
        item->ResetMe();
      }
    if (SceneObject* handObject = manager->arrayOfHands[static_cast<std::size_t>(hand)].Get())
      handObject->SetActive(false);
  }
  // A character in the bar is no place to drop things.
  manager->EnableOwnArea(false);
}

}  // namespace cb
