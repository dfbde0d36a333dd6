#pragma once
// Growing plants in the playground, a drag game in two rounds. First the child carries the seed
// bag over each soil patch, in any order: the bag tips, three seeds fall onto the patch, and the
// bag is filled again and waits beside that patch. When every patch has its seeds the bag leaves
// and the watering pail comes in, and the child showers each patch. When every patch is watered
// the plants grow, a celebration plays and the room comes back. A next control leaves early.
// Nothing is stored and no task is ticked.
//
// The pop-up is a template in the playground; the room's entry clones it (inactive, as the
// template is) and calls InitializeGame on the clone, which shows it. Positions off screen and
// in the pop-up are in the pop-up's own units, so that the template may sit anywhere in the
// room. Durations are seconds of scaled time.

#include <vector>

#include "platform/content/assets.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/behaviour.h"

namespace cb {

class CultivationScript : public Behaviour {
 public:
  static inline CultivationScript* instance = nullptr;

  /// The seed bag, with a collider and an idle animator. Its child 0's child 0 holds the seeds.
  Ref<SceneObject> seedBag;
  /// One seed (inactive), with a rigid body that is kinematic until the bag tips.
  Ref<SceneObject> seedPrefab;
  /// The soil patches, each with a collider; a patch's child 0 has the collider the seeds land
  /// on, switched on only while seeds fall there.
  std::vector<Ref<SceneObject>> soil;
  /// The plants (inactive), each with an animator that grows it.
  std::vector<Ref<SceneObject>> plant;
  /// The watering pail, with a collider and an idle animator; its particle effects are the
  /// shower. It waits off screen while the seeds are sown.
  Ref<SceneObject> waterPail;
  /// Pick-up and the next control; the shower's loop; a patch done; the game done.
  AudioClipRef tappingSound, waterShowerSound, completeSound, endSound;
  Ref<ParticleEffect> completePS, endPS;
  /// One hint per soil patch, in the order of `soil`, shown while the bag or pail is held.
  std::vector<Ref<SceneObject>> indicators;
  /// The leave-early control, with a collider.
  Ref<SceneObject> nextButton;
  /// The words that say what to do, said when the game opens.
  Ref<SceneObject> title;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  /// From the room's entry: the pop-up shows and the bag comes in.
  void InitializeGame();
  /// The pointer this frame: went down, is held and moving, went up.
  void OnTouchBegin();
  void OnTouchMoved();
  void OnTouchEnded();

  CB_REFLECT(CultivationScript) {
    r.Field("seedBag", &CultivationScript::seedBag).Required();
    r.Field("seedPrefab", &CultivationScript::seedPrefab).Required();
    r.Field("soil", &CultivationScript::soil).Required();
    r.Field("plant", &CultivationScript::plant).Required();
    r.Field("waterPail", &CultivationScript::waterPail).Required();
    r.Field("tappingSound", &CultivationScript::tappingSound);
    r.Field("waterShowerSound", &CultivationScript::waterShowerSound);
    r.Field("completeSound", &CultivationScript::completeSound);
    r.Field("endSound", &CultivationScript::endSound);
    r.Field("completePS", &CultivationScript::completePS);
    r.Field("endPS", &CultivationScript::endPS);
    r.Field("indicators", &CultivationScript::indicators).Required();
    r.Field("nextButton", &CultivationScript::nextButton);
    r.Field("title", &CultivationScript::title);
    r.Method("InitializeGame", &CultivationScript::InitializeGame);
  }

 private:
  /// Fills the empty seed holder with three seeds.
  void GenerateSeeds();
  /// Every patch and its hint back for the next round.
  void ResetMe();
  /// The finish: end sound, end effect and a cheer.
  void TaskComplete();
  Routine PutSeed(Ref<SceneObject> bag, Ref<SceneObject> patch);
  Routine PourWater(Ref<SceneObject> pail, Ref<SceneObject> patch);
  Routine GrowPlant();
  /// Gives the room back and destroys the pop-up.
  Routine GoBack();

  void PickUp(SceneObject& tool);
  /// The held tool over patch `i`: it goes to the patch and does its work there.
  void UseOn(SceneObject& tool, std::size_t i);
  void ShowIndicators(bool shown);
  /// The patch's landing collider for the seeds.
  static void SetLanding(SceneObject& patch, bool on);
  /// The tool ready to be carried again where it is: drawn at rest, wiggling, touches open.
  void Rest(SceneObject& tool);
  /// Moves the tool to x `x` of the pop-up, keeping its height.
  Tween MoveOut(SceneObject& tool, float x);
  SceneObject* SeedHolder() const;
  void RemoveFromSoil(const SceneObject& patch);

  bool stop = false;
  Ref<SceneObject> selectedItem;
  Vec3 previousPosition;
  Vec3 location, lastPosition;
  std::vector<Ref<SceneObject>> indicatorsR, soilR;
  /// The way back to the room has begun: nothing opens touches again.
  bool leaving = false;
};

}  // namespace cb
