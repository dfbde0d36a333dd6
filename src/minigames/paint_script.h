#pragma once
// The classroom's painting: the child picks one of three pictures, dips the brush into a colour
// of the palette and rubs it over the picture's regions; each region that needs that colour
// fills up a little with every stroke until it is fully painted. When every region is painted,
// or earlier with the next button once only a few are left, the room comes back.

#include <string>
#include <vector>

#include "platform/content/assets.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/behaviour.h"
#include "platform/ui/button.h"

namespace cb {

class PaintScript : public Behaviour {
 public:
  /// The live painting; set when the object is created.
  static inline PaintScript* instance = nullptr;

  /// The selection panel; hidden when a game starts.
  Ref<SceneObject> paintSelectionObject;
  /// The selection panel's title; slides in last.
  Ref<SceneObject> paintSelectionTitle;
  /// One button per picture, in picture order, each with a collider (off until they are in).
  std::vector<Ref<SceneObject>> paintButtons;
  /// The painting panel; shown when a game starts.
  Ref<SceneObject> paintObject;
  /// One finished, coloured copy per picture.
  std::vector<Ref<SceneObject>> referenceImage;
  /// One outline per picture, drawn over its regions.
  std::vector<SpriteRef> imageToBePaintedSprite;
  Ref<SpriteRenderer> imageToBePainted;
  /// One palette per picture; its children are the swatches (collider, colour name, colour tag).
  std::vector<Ref<SceneObject>> paintPallet;
  /// One region set per picture; its children are the regions (collider, the tag of the colour
  /// they need, a sprite renderer whose alpha shows how much is painted).
  std::vector<Ref<SceneObject>> paintPicture;
  /// The brush: children 0 to 2 hold each picture's colour overlays (one per swatch, in swatch
  /// order), child 3 is the tip with a collider, tagged with the loaded colour.
  Ref<SceneObject> paintBrush;
  /// Alpha added to a region per paint step.
  float differenceAmount = 0.25f;
  AudioClipRef clickSound;
  AudioClipRef selectionSound;
  AudioClipRef completeSound;
  AudioClipRef endSound;
  /// A gentle answer to the brush rubbing a region that needs another colour.
  AudioClipRef wrongColourSound;
  Ref<ParticleEffect> selectionPS;
  Ref<ParticleEffect> completePS;
  Ref<ParticleEffect> endPS;
  Ref<Button> backButton;
  Ref<Button> nextButton;
  /// Child 1's child 0 shows `startingPopTextImage`; child 2 is the start button.
  Ref<SceneObject> startingPop;
  SpriteRef startingPopTextImage;
  /// The classroom task that the first finish ticks.
  int taskNumber = 2;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  /// The picture choice slides in (the entry calls this on the fresh clone).
  void InitializeSelection();
  /// The start pop-up's button: the brush can be picked up.
  void StartGame();
  void BackButtonPressed();
  /// Finishes early, once only a few regions are left.
  void NextButtonPressed();
  void OnTouchBegin();
  void OnTouchMoved();
  void OnTouchEnded();
  /// Shows the chosen picture with its palette and brush colours, and the start pop-up.
  void InitializeGame();
  /// The finish: sound, sparkles and a cheer.
  void TaskComplete();

  CB_REFLECT(PaintScript) {
    r.Field("paintSelectionObject", &PaintScript::paintSelectionObject);
    r.Field("paintSelectionTitle", &PaintScript::paintSelectionTitle);
    r.Field("paintButtons", &PaintScript::paintButtons).Required();
    r.Field("paintObject", &PaintScript::paintObject);
    r.Field("referenceImage", &PaintScript::referenceImage);
    r.Field("imageToBePaintedSprite", &PaintScript::imageToBePaintedSprite);
    r.Field("imageToBePainted", &PaintScript::imageToBePainted);
    r.Field("paintPallet", &PaintScript::paintPallet);
    r.Field("paintPicture", &PaintScript::paintPicture);
    r.Field("paintBrush", &PaintScript::paintBrush);
    r.Field("differenceAmount", &PaintScript::differenceAmount);
    r.Field("clickSound", &PaintScript::clickSound);
    r.Field("selectionSound", &PaintScript::selectionSound);
    r.Field("completeSound", &PaintScript::completeSound);
    r.Field("endSound", &PaintScript::endSound);
    r.Field("wrongColourSound", &PaintScript::wrongColourSound);
    r.Field("selectionPS", &PaintScript::selectionPS);
    r.Field("completePS", &PaintScript::completePS);
    r.Field("endPS", &PaintScript::endPS);
    r.Field("backButton", &PaintScript::backButton);
    r.Field("nextButton", &PaintScript::nextButton);
    r.Field("startingPop", &PaintScript::startingPop);
    r.Field("startingPopTextImage", &PaintScript::startingPopTextImage);
    r.Field("taskNumber", &PaintScript::taskNumber);
    r.Method("InitializeSelection", &PaintScript::InitializeSelection);
    r.Method("StartGame", &PaintScript::StartGame);
    r.Method("BackButtonPressed", &PaintScript::BackButtonPressed);
    r.Method("NextButtonPressed", &PaintScript::NextButtonPressed);
    r.Method("InitializeGame", &PaintScript::InitializeGame);
    r.Method("TaskComplete", &PaintScript::TaskComplete);
  }

  /// Opening the chosen picture: fade out, fade in over it.
  Routine GoToGame();
  /// The way back to the room.
  Routine GoBack();

 private:
  /// The picture button under `location`, or -1.
  int PictureButtonAt() const;
  void ChoosePicture(int index);
  void PickUpBrush();
  /// Every sprite of the brush to the sorting layer `layer`.
  void SetBrushLayer(const std::string& layer);
  /// The brush's animator on or off.
  void SetBrushAnimated(bool on);
  Collider* Tip() const;
  /// Loads the colour of the swatch under the tip, unless it is loaded already.
  void LoadColour();
  /// Paints the regions under the tip that need the loaded colour; true when one is finished,
  /// which ends the move.
  bool PaintRegions();
  /// Answers the brush meeting a region that needs another colour, once per region it meets.
  void AnswerWrongColour(const std::string& colour);
  void FinishRegion(std::size_t index);
  /// Every region painted: the brush goes home and the game ends.
  void FinishPicture();

  bool stop = true;
  int pictureChoosen = 0;
  /// The brush while it is held.
  Ref<SceneObject> selectedItem;
  /// The pointer in world units, z = 0.
  Vec3 location;
  /// Where the brush was picked up.
  Vec3 previousPosition;
  /// The brush after the previous move.
  Vec3 lastPosition;
  /// Stroke sampling: 0 takes a new sample, 1 holds one in `cpos`; paint lands only at 0, so on
  /// at most every second move.
  int a = 0;
  Vec3 cpos;
  /// The regions not yet full, with their fill at the same index.
  std::vector<Ref<SceneObject>> pictureToPaint;
  std::vector<float> fillAmount;
  /// Regions left at which the next button shows.
  int fillCount = 0;
  std::vector<Ref<SceneObject>> activePalletColor;
  /// The brush overlays of the chosen picture, at the swatches' indices.
  std::vector<Ref<SceneObject>> brushColor;
  bool isColorSelectedFromPallet = false;
  /// The name of the loaded swatch; empty before the first.
  std::string recentColor;
  /// The region of another colour the brush last met; the answer is not repeated over it.
  Ref<SceneObject> wrongRegion;
  int colorIndex = 0;
};

}  // namespace cb
