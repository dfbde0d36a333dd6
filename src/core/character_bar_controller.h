#pragma once
// The character bar: a strip of standing points below the playfield, one character on each. A
// button slides it up into view while the camera moves down by its height; the child scrolls it
// sideways, drags characters out into the room and back in, where room is made for them.

#include <vector>

#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/behaviour.h"

namespace cb {

class CharacterManager;

class CharacterBarController : public Behaviour {
 public:
  static inline CharacterBarController* instance = nullptr;

  /// Widen the bar once at start so that it fills the view and does not scroll.
  bool isScrollingOff = false;
  bool isCharacterPanelOpen = false;
  /// At start, the standing points are the bar's direct children in order.
  bool isAutoGetStandingPoints = false;
  /// A point holds at most one character, as its child.
  std::vector<Ref<SceneObject>> arrayOfStandingPoints;
  /// Uniform scale of characters standing in the open bar.
  float CharacterScalingUpFactor = 0.7f;
  /// Scale they shrink to when the bar closes.
  float CharacterScalingDownFactor = 0.1f;
  /// At start, the standing characters' original scale becomes the up factor.
  bool MakeScalingUpFactor_CharacterScale = false;
  /// The open/close button.
  Ref<SceneObject> characterPanelTransform;
  /// Local y of the button with the bar closed and open.
  float ButtonYPositionWithHiddenPanel = 0;
  float ButtonYPositionWithShowingPanel = 0;
  /// Hidden while the bar is open.
  Ref<SceneObject> nextButton;
  /// The bar's own sprite; its bounds are the bar's area.
  Ref<SpriteRenderer> myBarRenderer;
  /// A touch on the bar, or a character drag, is in progress.
  bool onTouchMove = false;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void OnTouchBegin(Vec3 screenPosition);
  void OnTouchMoved();
  void OnTouchEnded();
  void PanelButtonFunction();
  void OpenPanel();
  void ClosePanel();
  /// The standing point nearest to `object`, occupied or not; ties go to the earlier point.
  int FindTheNearestChildPoint(SceneObject* object) const;
  /// The same, with occupied points counting as distance 100.
  int FindTheNearestChild_WithoutParent(SceneObject* object) const;
  void ScaleUpCharacter();
  void ScaleDownCharacter();
  void SetPanelRelatedSettings();
  void CalculatePositionsData();

  /// Puts `character` on the nearest free standing point at local position 0.
  void TakeIntoStandingPoint(SceneObject& character);
  /// The characters standing in the bar, in point order.
  std::vector<CharacterManager*> StandingCharacters() const;
  /// The bar is closed (or closing): touches on it are ignored.
  bool IsStopped() const { return stop; }
  float MinimumX() const { return minimum_CameraX; }
  float MaximumX() const { return maximum_CameraX; }
  /// Whether a swipe can bring more of the bar into view from the left (-1) or right (+1).
  bool CanScrollTowards(int side) const;

  CB_REFLECT(CharacterBarController) {
    r.Field("isScrollingOff", &CharacterBarController::isScrollingOff);
    r.Field("isCharacterPanelOpen", &CharacterBarController::isCharacterPanelOpen);
    r.Field("isAutoGetStandingPoints", &CharacterBarController::isAutoGetStandingPoints);
    r.Field("arrayOfStandingPoints", &CharacterBarController::arrayOfStandingPoints);
    r.Field("CharacterScalingUpFactor", &CharacterBarController::CharacterScalingUpFactor);
    r.Field("CharacterScalingDownFactor", &CharacterBarController::CharacterScalingDownFactor);
    r.Field("MakeScalingUpFactor_CharacterScale",
            &CharacterBarController::MakeScalingUpFactor_CharacterScale);
    r.Field("characterPanelTransform", &CharacterBarController::characterPanelTransform);
    r.Field("ButtonYPositionWithHiddenPanel",
            &CharacterBarController::ButtonYPositionWithHiddenPanel);
    r.Field("ButtonYPositionWithShowingPanel",
            &CharacterBarController::ButtonYPositionWithShowingPanel);
    r.Field("nextButton", &CharacterBarController::nextButton);
    r.Field("myBarRenderer", &CharacterBarController::myBarRenderer);
    r.Method("PanelButtonFunction", &CharacterBarController::PanelButtonFunction);
    r.Method("OpenPanel", &CharacterBarController::OpenPanel);
    r.Method("ClosePanel", &CharacterBarController::ClosePanel);
  }

 private:
  /// The standing point nearest to `object`; occupied ones count as distance 100 when asked.
  int NearestPoint(const SceneObject* object, bool skipOccupied) const;
  Vec3 WorldPoint(Vec2 screen) const;
  bool InsideBar(Vec3 world) const;
  /// Slides the occupants between the nearest point and the first gap one place toward the gap.
  void MakeRoom(SceneObject& dragged);
  void ShiftOccupant(int from, int to);
  void TakeCharacter(SceneObject& character);
  void SetButtonInteractable(bool interactable);
  void SetStandingCharactersDraggable(bool allowed);
  /// Moves the button, the bar and the camera together in 0.8 s; `done` runs when the camera
  /// arrives.
  void SlidePanel(float buttonY, float barY, float cameraY, std::function<void()> done);

  bool stop = true;
  Camera* myCamera = nullptr;
  float panelHeight = 0;
  float originalPositionY = 0;
  float cameraInitPositionY = 0;
  float minimum_CameraX = 0, maximum_CameraX = 0;
  Vec3 TouchStartingPosition, PanelStartingPostion;
  int buttonListener = 0;
};

}  // namespace cb
