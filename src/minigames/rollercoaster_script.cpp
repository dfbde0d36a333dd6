#include "minigames/rollercoaster_script.h"

#include <algorithm>
#include <string>

#include "core/camera_controller.h"
#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "flow/item_enabler.h"
#include "flow/screen_fader.h"
#include "locations/location_script.h"
#include "locations/minigame_room.h"
#include "platform/animation/animator.h"
#include "platform/base/random.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/tween.h"
#include "platform/scene/world.h"
#include "platform/ui/text.h"

namespace cb {

namespace {
/// The playground's task that the rollercoaster ticks.
constexpr int kTaskNumber = 2;
/// Where a rider sits in the car, drawn between the car's back and its front.
constexpr int kSeatedOrder = 7;
constexpr int kSeatedBadgeOrder = 8;
/// Left of this camera x the template's own hint points at the car, right of it the room's.
constexpr float kHintSwitchX = -2;

void SetLayer(SceneObject& object, const char* layer) {
  for (Renderer* renderer : object.GetComponentsInChildren<Renderer>(true))
    renderer->sortingLayerName = layer;
}
SpriteRenderer* SpriteOf(SceneObject* object) {
  return object ? object->GetComponent<SpriteRenderer>() : nullptr;
}
SceneObject* BadgeOf(SceneObject& rider) {
  return rider.ChildCount() > 0 ? rider.GetChild(0) : nullptr;
}
void SetShown(const Ref<SceneObject>& object, bool shown) {
  if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}
void SwitchAnimator(SceneObject& object, bool on) {
  if (auto* animator = object.GetComponent<Animator>()) animator->SetEnabled(on);
}
CameraController* Panning() { return CameraController::instance; }
}  // namespace

void RollercoasterScript::Awake() { instance = this; }

void RollercoasterScript::Start() {
  stop = true;
  count = 0;
  touchCount = false;
  previousPosition.clear();
  previousScale.clear();
  for (const Ref<SceneObject>& rider : myCharacter) {
    previousPosition.push_back(rider->transform.Position());
    previousScale.push_back(rider->transform.LocalScale());
  }
  // The arrow outlives this object; its listener goes with it (OnDestroy), so a press only
  // ever reaches the live rollercoaster.
  if (nextButton)
    nextButtonListener = nextButton->clicked.AddListener([this] { NextButtonPressed(); });
}

void RollercoasterScript::Update() {
  if (!GameManager::gamePaused) MinigameRoom::HandPointerTo(*this);
  ShowHints();
}

void RollercoasterScript::OnDestroy() {
  if (nextButton && nextButtonListener) nextButton->clicked.RemoveListener(nextButtonListener);
  // A rider still in the finger must not leave the room's panning locked or its hint up.
  if (touchCount) {
    CameraController::stop = false;
    SetShown(indicator1, false);
  }
  if (instance == this) instance = nullptr;
}

void RollercoasterScript::TakeRoomControls(SceneObject* counter, SceneObject* hint,
                                           SceneObject* arrow) {
  numberOfRidesText = counter;
  indicator1 = hint;
  nextButton = arrow ? arrow->GetComponent<Button>() : nullptr;
}

void RollercoasterScript::InitializeGame() {
  count = 0;
  if (startingPop) MinigameRoom::OpenStartingPop(*startingPop, startingPopTextImage);
}

void RollercoasterScript::StartGame() {
  SoundManager::Play(clickSound);
  auto begin = [this] {
    if (CameraController* camera = Panning()) {
      camera->PanWithin(background.Get());
      camera->SetEnabled(true);
    }
    CameraController::stop = false;
    // A child who has ridden before may leave whenever it likes.
    if (MinigameRoom::IsPlayedThrough(*Owner())) OfferNextButton(false);
    ChooseCar();
    count = 0;
    // Once the task is done the rides are counted without an end: a bare count.
    SetCounterText(IsTaskDone() ? std::to_string(count)
                                : std::to_string(count) + " / " + std::to_string(maxRides));
    ShowCounter(true);
    if (!leaving) stop = false;
  };
  if (startingPop)
    MinigameRoom::CloseStartingPop(*startingPop, begin);
  else
    begin();
}

void RollercoasterScript::OnTouchBegin() {
  location = MinigameRoom::PointerInWorld();
  if (stop) return;
  for (std::size_t i = 0; i < myCharacter.size(); ++i) {
    SceneObject& rider = *myCharacter[i];
    const Collider* collider = rider.GetComponent<Collider>();
    if (!collider || !collider->BoundsContain(location.xy())) continue;
    stop = true;
    selectedItem = &rider;
    offset = rider.transform.Position() - location;
    SoundManager::Play(tapSound);
    SetLayer(rider, "Drag_Layer");
    index = static_cast<int>(i);
    touchCount = true;
    CameraController::stop = true;
    lastPosition = rider.transform.Position();
    return;
  }
}

void RollercoasterScript::OnTouchMoved() {
  if (!selectedItem) return;
  SceneObject& rider = *selectedItem;
  // The rectangle is the mini-game's own, wherever its template sits in the room.
  const Vec3 origin = Owner()->transform.Position();
  const Vec3 pointer = MinigameRoom::PointerInWorld() + offset - origin;
  const Vec3 to = Vec3{std::clamp(pointer.x, minX, maxX), std::clamp(pointer.y, minY, maxY), 0} +
                  Vec3{origin.x, origin.y, 0};
  rider.transform.SetPosition(to);
  const Collider* riderBox = rider.GetComponent<Collider>();
  const Collider* carBox = car->GetComponent<Collider>();
  const SceneObject* badge = BadgeOf(rider);
  if (to != lastPosition && riderBox && carBox && riderBox->BoundsIntersect(*carBox) && badge &&
      badge->name == car->name) {
    Board(rider);
    return;
  }
  lastPosition = to;
}

void RollercoasterScript::Board(SceneObject& rider) {
  selectedItem = nullptr;
  touchCount = false;
  CameraController::stop = false;
  SceneObject* seat = car->ChildCount() > 0 ? car->GetChild(0) : car.Get();
  const Vec3 at = seat->transform.Position();
  Transform& t = rider.transform;
  Tweens::Scale(t, 0.35f, GameManager::gameSpeed);
  Ref<SceneObject> held = &rider;
  Tweens::Move(t, {at.x, at.y + 1, 0}, GameManager::gameSpeed)
      .Then([this, held, &t, seat] {
        // Seated, the rider is drawn behind the car's front and in front of its back.
        if (held) {
          SetLayer(*held, "Default_Layer");
          SpriteRenderer* own = SpriteOf(held.Get());
          SpriteRenderer* badge = SpriteOf(BadgeOf(*held));
          characterSortingOrder = own ? own->sortingOrder : 0;
          medalSortingOrder = badge ? badge->sortingOrder : 0;
          if (own) own->sortingOrder = kSeatedOrder;
          if (badge) badge->sortingOrder = kSeatedBadgeOrder;
        }
        return Tweens::Move(t, seat->transform.Position(), GameManager::gameSpeed);
      })
      .OnComplete([this, held] {
        if (!held || leaving) return;
        held->transform.SetParent(&car->transform, true);
        tmpCharacter = held;
        if (SoundManager::instance) SoundManager::instance->PlayLoop(coasterSound);
        SwitchAnimator(*car, true);
      });
}

void RollercoasterScript::OnTouchEnded() {
  if (!selectedItem) return;
  SceneObject& rider = *selectedItem;
  CameraController::stop = false;
  selectedItem = nullptr;
  touchCount = false;
  Ref<SceneObject> dropped = &rider;
  const Vec3 at = rider.transform.Position();
  Tweens::Move(rider.transform, {at.x, ground->transform.Position().y, 0}, GameManager::gameSpeed)
      .OnComplete([this, dropped] {
        if (dropped) SetLayer(*dropped, "Default_Layer");
        if (SoundManager::instance) SoundManager::instance->StopLoop();
        if (!leaving) stop = false;
      });
}

void RollercoasterScript::RideComplete() {
  if (!tmpCharacter) return;
  SceneObject& rider = *tmpCharacter;
  tmpCharacter = nullptr;
  // The ride is over: its sound stops and the rider's arrival is celebrated.
  if (SoundManager::instance) SoundManager::instance->StopLoop();
  MinigameRoom::PlayAt(completePS.Get(), rider.transform.Position());
  SoundManager::Play(completeSound);
  // The car back at the start of the track, at rest.
  if (auto* animator = car->GetComponent<Animator>()) {
    animator->SetEnabled(false);
    animator->Rebind();
  }
  // The rider back at its own place, as it was.
  const auto at = static_cast<std::size_t>(index);
  rider.transform.SetParent(&Owner()->transform, true);
  rider.transform.SetPosition(previousPosition[at]);
  rider.transform.SetRotation(Quat());
  rider.transform.SetLocalScale(previousScale[at]);
  if (SpriteRenderer* own = SpriteOf(&rider)) own->sortingOrder = characterSortingOrder;
  if (SpriteRenderer* badge = SpriteOf(BadgeOf(rider))) badge->sortingOrder = medalSortingOrder;
  ++count;
  if (IsTaskDone()) {
    SetCounterText(std::to_string(count));
    NextCar();
    return;
  }
  // The count after the slash is what was asked; the text stops once that is reached.
  if (count <= maxRides) SetCounterText(std::to_string(count) + " / " + std::to_string(maxRides));
  if (count == playCount)
    StartRoutine(Finish());
  else
    NextCar();
}

void RollercoasterScript::NextCar() {
  ChooseCar();
  if (!leaving) stop = false;
}

void RollercoasterScript::ChooseCar() {
  if (carSprite.empty()) return;
  const int colour = Random::Range(0, static_cast<int>(carSprite.size()));
  if (SpriteRenderer* body = SpriteOf(car.Get()))
    body->sprite = carSprite[static_cast<std::size_t>(colour)];
  car->name = std::to_string(colour);
  car->SetActive(true);
}

Routine RollercoasterScript::Finish() {
  co_await WaitSeconds(1);
  if (leaving) co_return;
  ShowCounter(false);
  TaskComplete();
  OfferNextButton(true);
  NextCar();
}

void RollercoasterScript::TaskComplete() { MinigameRoom::Celebrate(endSound, endPS.Get()); }

void RollercoasterScript::NextButtonPressed() {
  if (leaving) return;
  leaving = true;
  stop = true;
  if (CameraController* camera = Panning()) camera->SetEnabled(false);
  CameraController::stop = false;
  if (SoundManager::instance) SoundManager::instance->StopLoop();
  SoundManager::Play(clickSound);
  if (nextButton) {
    SwitchAnimator(*nextButton->Owner(), false);
    nextButton->interactable = false;
    Tweens::Scale(nextButton->Owner()->transform, Vec3{}, GameManager::gameSpeed)
        .OnComplete([this] { StartRoutine(GoBack()); });
  } else {
    StartRoutine(GoBack());
  }
}

Routine RollercoasterScript::GoBack() {
  // The screen covers, the camera goes back to the room and the counter goes.
  co_await ScreenFader::FadeThrough([this] {
    if (Camera* camera = Camera::Main())
      camera->Owner()->transform.SetPosition(GameManager::cameraPreviousPosition);
    if (CameraController* panning = Panning()) panning->PanWithin(nullptr);
    ShowCounter(false);
  });
  // The entry silenced the room when the ride opened; it would stay silent.
  if (GameManager::soundState) MinigameRoom::RestoreRoomSounds();
  // The first exit ticks the task; a later one brings back the room's other hints, which the
  // entry hid.
  LocationScript* room = LocationScript::current;
  if (MinigameRoom::IsPlayedThrough(*Owner())) {
    if (room) room->EnableMinigameIndicator();
  } else {
    MinigameRoom::MarkPlayedThrough(*Owner());
    if (room) room->ShowNextIndicator(kTaskNumber);
  }
  if (EnableDisableItems::instance) EnableDisableItems::instance->EnableInteractiveItems();
  World::Current().Destroy(Owner());
}

void RollercoasterScript::ShowHints() {
  const Camera* camera = Camera::Main();
  const bool right = camera && camera->Owner()->transform.Position().x > kHintSwitchX;
  SetShown(indicator1, touchCount && right);
  SetShown(indicator2, touchCount && !right);
}

void RollercoasterScript::ShowCounter(bool shown) { SetShown(numberOfRidesText, shown); }

void RollercoasterScript::SetCounterText(const std::string& text) {
  if (!numberOfRidesText || numberOfRidesText->ChildCount() == 0) return;
  if (auto* label = numberOfRidesText->GetChild(0)->GetComponent<Text>()) label->text = text;
}

void RollercoasterScript::OfferNextButton(bool grow) {
  if (!nextButton) return;
  Ref<Button> arrow = nextButton;
  auto ready = [arrow] {
    if (!arrow) return;
    SwitchAnimator(*arrow->Owner(), true);
    arrow->interactable = true;
  };
  if (grow) {
    Tweens::Scale(arrow->Owner()->transform, Vec3::One(), GameManager::gameSpeed).OnComplete(ready);
  } else {
    arrow->Owner()->transform.SetLocalScale(Vec3::One());
    ready();
  }
}

bool RollercoasterScript::IsTaskDone() {
  return LocationScript::current && LocationScript::current->CheckTheCheckList(kTaskNumber);
}

}  // namespace cb
