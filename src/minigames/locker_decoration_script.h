#pragma once
// The locker room's decoration pop-up: a preview locker beside three categories of decoration.
// Lights are dragged onto one of the preview's two light areas, ornaments onto its ornament
// area, and paints are tapped to colour it. Once each kind has been used, a next arrow appears;
// it puts the decoration on the chosen locker, stores it, and the first time ticks the room's
// decoration task. The pop-up stays in the room and is shown and hidden; it reads the primary
// pointer itself every frame. Durations are seconds of scaled time.

#include <functional>
#include <string>
#include <vector>

#include "platform/content/assets.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/tween.h"

namespace cb {

class LockerDecorationScript : public Behaviour {
 public:
  /// The room's decoration pop-up; set when the object is created.
  static inline LockerDecorationScript* instance = nullptr;

  /// Child 1's child 0 shows `startingPopTextImage`; child 2 is the start button.
  Ref<SceneObject> startingPop;
  SpriteRef startingPopTextImage;
  /// The room's checklist task that the first finish ticks.
  int taskNumber = 1;
  /// The preview panel; slides to local x 2.55 when the game starts.
  Ref<SceneObject> popupObject;
  /// The panel of category buttons; slides to local x -4.56.
  Ref<SceneObject> buttonSlide;
  /// The panel of item groups; slides to local x -2.42. Its child k is category k's group.
  Ref<SceneObject> itemSlide;
  /// The category buttons, each with a collider; button k opens group k.
  std::vector<Ref<SceneObject>> buttons;
  /// Light templates, each with a collider; template k is a locker's light sprite k.
  std::vector<Ref<SceneObject>> lights;
  /// Ornament templates, each with a collider; template k is a locker's ornament sprite k.
  std::vector<Ref<SceneObject>> ornaments;
  /// Paint swatches, each with a collider and named after its colour; swatch k is
  /// `lockerSprite`[k] and a locker's paint sprites k.
  std::vector<Ref<SceneObject>> paints;
  /// The preview's two light areas, each with a collider.
  std::vector<Ref<SceneObject>> lightArea;
  /// The preview's ornament area, with a collider.
  Ref<SceneObject> ornamentArea;
  /// The preview locker.
  Ref<SpriteRenderer> locker;
  /// The preview per paint; entry 1 is the undecorated look shown again on reset.
  std::vector<SpriteRef> lockerSprite;
  /// The room's lockers by locker number, each with an OpenDeorationPopUp.
  std::vector<Ref<SceneObject>> lockers;
  /// Hints over the light areas while a light is held.
  std::vector<Ref<SceneObject>> lightIndicators;
  /// Hint over the ornament area while an ornament is held.
  Ref<SceneObject> ornamentsIndicators;
  AudioClipRef tapSound;
  AudioClipRef completeSound;
  AudioClipRef endSound;
  Ref<ParticleEffect> completePS;
  Ref<ParticleEffect> endPS;
  /// The finish; at scale 0 until every category was used.
  Ref<SceneObject> nextArrow;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  /// A fresh decoration: nothing used yet, the panels' places noted, the start pop-up grows.
  void InitializeGame();
  /// The start pop-up's button: the panels slide in, then the child may decorate.
  void StartGame();
  /// Opens the category chosen while another was open.
  void Proceed();
  /// The decoration goes onto the chosen locker and the room comes back.
  void GoBack();
  /// Shows the next arrow once every category was used.
  void Check();
  /// The finish: sound, sparkles and a cheer.
  void TaskComplete();
  /// Back to the undecorated preview with every panel home.
  void ResetMe();
  void OnTouchBegin();
  void OnTouchMoved();
  void OnTouchEnded();

  CB_REFLECT(LockerDecorationScript) {
    r.Field("startingPop", &LockerDecorationScript::startingPop).Required();
    r.Field("startingPopTextImage", &LockerDecorationScript::startingPopTextImage);
    r.Field("taskNumber", &LockerDecorationScript::taskNumber);
    r.Field("popupObject", &LockerDecorationScript::popupObject).Required();
    r.Field("buttonSlide", &LockerDecorationScript::buttonSlide).Required();
    r.Field("itemSlide", &LockerDecorationScript::itemSlide).Required();
    r.Field("buttons", &LockerDecorationScript::buttons).Required();
    r.Field("lights", &LockerDecorationScript::lights).Required();
    r.Field("ornaments", &LockerDecorationScript::ornaments).Required();
    r.Field("paints", &LockerDecorationScript::paints).Required();
    r.Field("lightArea", &LockerDecorationScript::lightArea).Required();
    r.Field("ornamentArea", &LockerDecorationScript::ornamentArea).Required();
    r.Field("locker", &LockerDecorationScript::locker).Required();
    r.Field("lockerSprite", &LockerDecorationScript::lockerSprite);
    r.Field("lockers", &LockerDecorationScript::lockers);
    r.Field("lightIndicators", &LockerDecorationScript::lightIndicators);
    r.Field("ornamentsIndicators", &LockerDecorationScript::ornamentsIndicators);
    r.Field("tapSound", &LockerDecorationScript::tapSound);
    r.Field("completeSound", &LockerDecorationScript::completeSound);
    r.Field("endSound", &LockerDecorationScript::endSound);
    r.Field("completePS", &LockerDecorationScript::completePS);
    r.Field("endPS", &LockerDecorationScript::endPS);
    r.Field("nextArrow", &LockerDecorationScript::nextArrow).Required();
    r.Method("InitializeGame", &LockerDecorationScript::InitializeGame);
    r.Method("StartGame", &LockerDecorationScript::StartGame);
    r.Method("Proceed", &LockerDecorationScript::Proceed);
    r.Method("GoBack", &LockerDecorationScript::GoBack);
    r.Method("Check", &LockerDecorationScript::Check);
    r.Method("TaskComplete", &LockerDecorationScript::TaskComplete);
    r.Method("ResetMe", &LockerDecorationScript::ResetMe);
  }

 private:
  /// What a held copy is.
  enum class Held { Light, Ornament };
  /// The use marks, one per category.
  enum Category { kLights = 0, kOrnaments = 1, kPaints = 2 };

  /// The first of `list` whose collider's box contains `location`, or -1.
  int HitIn(const std::vector<Ref<SceneObject>>& list) const;
  void OpenCategory(int k);
  /// A copy of template `i` of `templates` follows the finger; its hints show.
  void PickUp(Held kind, const std::vector<Ref<SceneObject>>& templates, int i);
  void ChoosePaint(int i);
  void NextArrowPressed();
  void BouncePreview();
  /// The held light or ornament lands on `area`, replacing what it held; `landed` runs once it
  /// is there, with whether the area was empty.
  void Place(SceneObject& area, std::function<void(bool wasEmpty)> landed);
  /// The held light lands on the first light area it meets; false when it meets none.
  bool TryPlaceLight();
  /// The held ornament lands on the ornament area if it meets it.
  bool TryPlaceOrnament();
  void ShowHints(Held kind, bool shown);
  /// Marks category `category` used, once.
  void MarkUsed(int category);
  /// The item group of category `k`, or null.
  SceneObject* Group(int k) const;
  /// Slides one panel to local x `x` in front of the camera.
  static Tween SlideTo(SceneObject& panel, float x);

  bool stop = true;
  std::string buttonName;
  int previousIndex = 0;
  int index = 0;
  Ref<SceneObject> selectedItem;
  Held selectedKind = Held::Light;
  Vec3 location;
  Vec3 lastPosition;
  std::vector<bool> pressed;
  bool justOnce = false;
  std::vector<int> num;
  std::vector<bool> numAdd;
  int ornamentNum = 0;
  int paintNum = 0;
  Vec3 itemPosition;
  Vec3 buttonPosition;
  bool previewBouncing = false;
};

}  // namespace cb
