/*
 * Plays a garden game in two rounds over the same patches: a bag sows each patch, then a pail
 * waters each one, and the plants grow. A touch picks up a tool, dragging it onto a patch hands it
 * to UseOn, and from there tweens and the routines PutSeed or PourWater finish the patch. `soil`
 * and `indicators` shrink as patches are done, and ResetMe refills them from the copies made in
 * InitializeGame. `stop` keeps touches out while a tool is held or moving by itself, and `leaving`
 * prevents later callbacks from opening them again.
 */
#include "minigames/cultivation_script.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/instructions.h"
#include "core/sound_manager.h"
#include "flow/item_enabler.h"
#include "flow/screen_fader.h"
#include "locations/location_script.h"
#include "locations/minigame_room.h"
#include "platform/animation/animator.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/renderer.h"
#include "platform/scene/tween.h"
#include "platform/scene/world.h"

namespace cb {

namespace {
/// Seeds the bag tips onto a patch.
constexpr int kSeedsPerPatch = 3;
/// Where the tools wait, in the pop-up's x: in view at the left, and out of view.
constexpr float kWaitingX = -5;
constexpr float kOutOfViewX = -10;
/// Where a tool works above a patch, from the patch's middle.
constexpr Vec3 kBagAtPatch{-0.7f, 2, 0};
constexpr Vec3 kPailAtPatch{-1.9f, 2, 0};
/// How far each tool tips to pour, in degrees.
constexpr float kBagTip = -140;
constexpr float kPailTip = -60;

void SetLayer(SceneObject& object, const char* layer) {
  // The renderers of child objects change too, so the parts of a tool stay together in the drawing
  // order.
  for (Renderer* renderer : object.GetComponentsInChildren<Renderer>(true))
    renderer->sortingLayerName = layer;
}
void SwitchAnimator(SceneObject& object, bool on) {
  if (auto* animator = object.GetComponent<Animator>()) animator->SetEnabled(on);
}
bool BoxContains(const SceneObject& object, Vec2 point) {
  const Collider* box = object.GetComponent<Collider>();
  // An object without a collider counts as not hit.
  return box && box->BoundsContain(point);
}
bool BoxesMeet(const SceneObject& a, const SceneObject& b) {
  const Collider* first = a.GetComponent<Collider>();
  const Collider* second = b.GetComponent<Collider>();
  return first && second && first->BoundsIntersect(*second);
}
Tween TurnTo(SceneObject& tool, float degrees) {
  return Tweens::Rotate(tool.transform, {0, 0, degrees}, GameManager::gameSpeed);
}
}  // namespace

void CultivationScript::Awake() { instance = this; }

void CultivationScript::Update() {
  if (!GameManager::gamePaused) MinigameRoom::HandPointerTo(*this);
}

void CultivationScript::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void CultivationScript::InitializeGame() {
  // The entry leaves the clone as inactive as the template; the game shows itself.
  Owner()->SetActive(true);
  if (title) Instructions::SayShown({title});
  // Both lists lose entries during a round, so the full ones are kept for ResetMe.
  indicatorsR = indicators;
  soilR = soil;
  GenerateSeeds();
  // The pail waits out of view until every patch has its seeds.
  waterPail->transform.SetLocalPosition({kOutOfViewX, waterPail->transform.LocalPosition().y, 0});
  stop = true;
  // Touches open only when the bag has arrived at its waiting place.
  MoveOut(*seedBag, kWaitingX).OnComplete([this] {
    SwitchAnimator(*seedBag, true);
    if (!leaving) stop = false;
  });
}

void CultivationScript::GenerateSeeds() {
  SceneObject* holder = SeedHolder();
  // A holder that still has seeds is left alone. PourWater calls this too: after the first watered
  // patch it fills the emptied bag with three seeds, and after the next it finds them and adds
  // none.
  if (!holder || holder->ChildCount() > 0) return;
  for (int i = 0; i < kSeedsPerPatch; ++i) {
    SceneObject* seed = World::Current().Instantiate(*seedPrefab, &holder->transform);
    seed->transform.SetPosition(holder->transform.Position());
    seed->SetActive(true);
  }
}

void CultivationScript::ResetMe() {
  // Called between the rounds, so that the pail meets the full set of patches again, and once more
  // after the last watering.
  indicators = indicatorsR;
  soil = soilR;
}

void CultivationScript::OnTouchBegin() {
  location = MinigameRoom::PointerInWorld();
  if (stop) return;
  // The later hit wins when both tools are under the finger.
  SceneObject* picked = nullptr;
  for (SceneObject* tool : {seedBag.Get(), waterPail.Get()})
    if (BoxContains(*tool, location.xy())) picked = tool;
  if (picked) {
    PickUp(*picked);
    return;
  }
  if (!nextButton || !BoxContains(*nextButton, location.xy())) return;
  stop = true;
  // Set before the tween below, so that no callback reopens touches on the way out.
  leaving = true;
  SoundManager::Play(tappingSound);
  for (SceneObject* tool : {seedBag.Get(), waterPail.Get()}) {
    SwitchAnimator(*tool, false);
    tool->transform.SetRotation(Quat());
  }
  Tweens::Scale(nextButton->transform, Vec3{}, GameManager::gameSpeed).OnComplete([this] {
    StartRoutine(GoBack());
  });
}

void CultivationScript::PickUp(SceneObject& tool) {
  stop = true;
  selectedItem = &tool;
  SoundManager::Play(tappingSound);
  ShowIndicators(true);
  // The animator goes off before the rotation is reset, leaving the tool upright and its pose to
  // the drag and the tweens.
  SwitchAnimator(tool, false);
  tool.transform.SetRotation(Quat());
  SetLayer(tool, "Drag_Layer");
  // The place the tool returns to when it is let go away from a patch, or after the last patch of
  // a round.
  previousPosition = tool.transform.Position();
  lastPosition = previousPosition;
}

void CultivationScript::OnTouchMoved() {
  if (!selectedItem) return;
  SceneObject& tool = *selectedItem;
  const Vec3 to = MinigameRoom::PointerInWorld();
  tool.transform.SetPosition(to);
  // A pointer that has not moved since the last step needs no new test against the patches.
  if (to == lastPosition) return;
  // The first patch in list order wins when the tool touches two; finished patches have left the
  // list.
  for (std::size_t i = 0; i < soil.size(); ++i)
    if (BoxesMeet(tool, *soil[i])) {
      UseOn(tool, i);
      return;
    }
  lastPosition = to;
}

void CultivationScript::UseOn(SceneObject& tool, std::size_t i) {
  // The tool leaves the child's hand here: later moves and the release find nothing selected and
  // cannot disturb the pouring.
  selectedItem = nullptr;
  // Hidden before the erase below, since a hint already out of the list would stay on screen.
  ShowIndicators(false);
  // Hint i belongs to patch i. The patch itself leaves `soil` only after the pouring, and touches
  // stay closed until both lists match again.
  if (i < indicators.size()) indicators.erase(indicators.begin() + static_cast<std::ptrdiff_t>(i));
  // Held by value, as the tweens and the routine go on after this call has returned.
  Ref<SceneObject> patch = soil[i];
  Ref<SceneObject> held = &tool;
  const Vec3 at = patch->transform.Position();
  if (&tool == seedBag.Get()) {
    // For a patch at (3, -1, 0) the bag tips at (2.3, 1, 0), up and to the left of it.
    Tweens::Move(tool.transform, at + kBagAtPatch, GameManager::gameSpeed)
        .Then([patch, &tool] {
          // The patch's landing collider is on before the bag tips, ready for the seeds.
          SetLanding(*patch, true);
          return TurnTo(tool, kBagTip);
        })
        .OnComplete([this, held, patch] {
          if (SceneObject* holder = SeedHolder())
            for (RigidBody* seed : holder->GetComponentsInChildren<RigidBody>())
              seed->bodyType = BodyType::Dynamic;
          StartRoutine(PutSeed(held, patch));
        });
    return;
  }
  // Watering the last patch is the end: from here the game finishes by itself.
  if (soil.size() == 1 && nextButton) {
    // The button takes no more touches while it shrinks.
    if (auto* box = nextButton->GetComponent<Collider>()) box->SetEnabled(false);
    Tweens::Scale(nextButton->transform, Vec3{}, GameManager::gameSpeed);
  }
  Tweens::Move(tool.transform, at + kPailAtPatch, GameManager::gameSpeed)
      .Then([&tool] { return TurnTo(tool, kPailTip); })
      .OnComplete([this, held, patch] {
        for (ParticleEffect* shower : held->GetComponentsInChildren<ParticleEffect>())
          shower->Play();
        StartRoutine(PourWater(held, patch));
      });
}

void CultivationScript::OnTouchEnded() {
  // Nothing is selected if the tool has already reached a patch; otherwise it goes home unused.
  if (!selectedItem) return;
  SceneObject& tool = *selectedItem;
  selectedItem = nullptr;
  SetLayer(tool, "Default_Layer");
  ShowIndicators(false);
  SwitchAnimator(tool, true);
  if (SoundManager::instance) SoundManager::instance->StopLoop();
  // Touches open once it is back, so that the way home is not pulled at halfway.
  Tweens::Move(tool.transform, previousPosition, GameManager::gameSpeed).OnComplete([this] {
    if (!leaving) stop = false;
  });
}

Routine CultivationScript::PutSeed(Ref<SceneObject> bag, Ref<SceneObject> patch) {
  // Gives the seeds time to fall before they are removed.
  co_await WaitSeconds(2);
  // The seeds have landed and sink into the soil.
  if (SceneObject* holder = SeedHolder())
    while (holder->ChildCount() > 0) {
      SceneObject* seed = holder->GetChild(0);
      // Detaching lowers ChildCount at once, which is what ends this loop, whenever the
      // destruction itself takes place.
      seed->transform.SetParent(nullptr);
      World::Current().Destroy(seed);
    }
  MinigameRoom::PlayAt(completePS.Get(), patch->transform.Position());
  SoundManager::Play(completeSound);
  TurnTo(*bag, 0).OnComplete([this, bag, patch] {
    SetLayer(*bag, "Drag_Layer");
    // Removed before the test below, which decides between another patch and the end of the round.
    RemoveFromSoil(*patch);
    if (!soil.empty()) {
      // The bag stays beside this patch, filled again.
      SetLanding(*patch, false);
      // Refilled before Rest, so that the new seeds get the default layer along with the bag.
      GenerateSeeds();
      Rest(*bag);
      return;
    }
    // Every patch is sown: the bag goes and the pail comes in.
    Tweens::Move(bag->transform, previousPosition, GameManager::gameSpeed)
        .Then([this, bag, patch] {
          SetLanding(*patch, false);
          SetLayer(*bag, "Default_Layer");
          return MoveOut(*bag, kOutOfViewX);
        })
        .Then([this] { return MoveOut(*waterPail, kWaitingX); })
        .OnComplete([this] {
          // The patches have to be back in the list before touches open for the pail.
          ResetMe();
          SwitchAnimator(*waterPail, true);
          if (!leaving) stop = false;
        });
  });
}

Routine CultivationScript::PourWater(Ref<SceneObject> pail, Ref<SceneObject> patch) {
  // The shower runs for three seconds, the last two with sound, and one quiet second follows
  // before the patch counts as watered.
  co_await WaitSeconds(1);
  if (SoundManager::instance) SoundManager::instance->PlayLoop(waterShowerSound);
  co_await WaitSeconds(2);
  if (SoundManager::instance) SoundManager::instance->StopLoop();
  for (ParticleEffect* shower : pail->GetComponentsInChildren<ParticleEffect>()) shower->Stop();
  co_await WaitSeconds(1);
  MinigameRoom::PlayAt(completePS.Get(), patch->transform.Position());
  SoundManager::Play(completeSound);
  RemoveFromSoil(*patch);
  TurnTo(*pail, 0).OnComplete([this, pail, patch] {
    SetLayer(*pail, "Drag_Layer");
    // While patches remain, the pail rests beside this one and can be picked up from there.
    if (!soil.empty()) {
      SetLanding(*patch, false);
      GenerateSeeds();
      Rest(*pail);
      return;
    }
    // Every patch is watered: the pail goes and the plants grow.
    Tweens::Move(pail->transform, previousPosition, GameManager::gameSpeed)
        .Then([this, pail, patch] {
          SetLanding(*patch, false);
          SetLayer(*pail, "Default_Layer");
          return MoveOut(*pail, kOutOfViewX);
        })
        .OnComplete([this] {
          ResetMe();
          // Touches have been closed since the pail was last picked up and stay so while the
          // plants grow.
          for (const Ref<SceneObject>& grown : plant) {
            grown->SetActive(true);
            SwitchAnimator(*grown, true);
          }
          StartRoutine(GrowPlant());
        });
  });
}

Routine CultivationScript::GrowPlant() {
  // Four seconds for the growing animation, then one more for the effect before the finish.
  co_await WaitSeconds(4);
  // Over the grown garden, in the middle of the pop-up.
  MinigameRoom::PlayAt(completePS.Get(), Owner()->transform.Position());
  SoundManager::Play(completeSound);
  co_await WaitSeconds(1);
  TaskComplete();
  leaving = true;
  StartRoutine(GoBack());
}

void CultivationScript::TaskComplete() { MinigameRoom::Celebrate(endSound, endPS.Get()); }

Routine CultivationScript::GoBack() {
  // Reached from the next button or after the plants have grown; either way the room's camera
  // returns behind the fade.
  co_await ScreenFader::FadeThrough(MinigameRoom::RestoreCamera);
  if (GameManager::soundState) MinigameRoom::RestoreRoomSounds();
  // The entry hid the room's hints when the game opened; nothing was ticked, so they come back
  // as they were.
  if (LocationScript::current) LocationScript::current->EnableMinigameIndicator();
  if (EnableDisableItems::instance) EnableDisableItems::instance->EnableInteractiveItems();
  Owner()->SetActive(false);
  World::Current().Destroy(Owner());
}

void CultivationScript::ShowIndicators(bool shown) {
  // Patches already served have no entry here, so their hints stay hidden.
  for (const Ref<SceneObject>& hint : indicators)
    if (hint) hint->SetActive(shown);
}

void CultivationScript::SetLanding(SceneObject& patch, bool on) {
  // The landing collider sits on the patch's first child; a patch without one is left as it is.
  if (patch.ChildCount() == 0) return;
  if (auto* landing = patch.GetChild(0)->GetComponent<Collider>()) landing->SetEnabled(on);
}

// Ends a tool's turn where it stands and opens touches for the next patch.
void CultivationScript::Rest(SceneObject& tool) {
  SetLayer(tool, "Default_Layer");
  SwitchAnimator(tool, true);
  if (!leaving) stop = false;
}

Tween CultivationScript::MoveOut(SceneObject& tool, float x) {
  // Used both ways: x -5 brings a tool into view and -10 takes it out, at its own height.
  const Vec3 local = tool.transform.LocalPosition();
  return Tweens::LocalMove(tool.transform, {x, local.y, 0}, GameManager::gameSpeed);
}

SceneObject* CultivationScript::SeedHolder() const {
  // The seeds hang two levels down, under the first child of the bag's first child; null if either
  // level is absent.
  if (seedBag->ChildCount() == 0) return nullptr;
  SceneObject* mouth = seedBag->GetChild(0);
  return mouth->ChildCount() > 0 ? mouth->GetChild(0) : nullptr;
}

void CultivationScript::RemoveFromSoil(const SceneObject& patch) {
  // Matches the object itself, not its position, so it works whatever the index has become; the
  // copy in soilR keeps the patch.
  std::erase_if(soil, [&patch](const Ref<SceneObject>& p) { return p.Get() == &patch; });
}

}  // namespace cb
