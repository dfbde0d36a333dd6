/*
 * Plays one painting from the picture choice to the return to the room. InitializeSelection slides
 * the buttons in, a tap leads through GoToGame to InitializeGame, and StartGame frees the brush;
 * touch moves then load colours and fill regions until FinishPicture or NextButtonPressed
 * celebrates and GoBack destroys the object. The flag stop gates OnTouchBegin during transitions
 * and while the brush is held, whereas selectedItem decides whether moves and releases count.
 * Pictures, palettes and overlays are matched by index, colours by tag.
 */
#include "minigames/paint_script.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "flow/flow_tweens.h"
#include "flow/item_enabler.h"
#include "flow/screen_fader.h"
#include "locations/classroom_script.h"
#include "locations/minigame_room.h"
#include "platform/animation/animator.h"
#include "platform/physics/collider.h"
#include "platform/scene/tween.h"
#include "platform/scene/world.h"

namespace cb {

namespace {
// The children below this index are overlays picked by picture number, so there is room for three
// pictures before the tip's place is reached.
constexpr int kTipChild = 3;
/// Seconds an overlay of the brush takes to show or hide its colour.
constexpr float kColourFadeSeconds = 0.25f;

// Takes a snapshot: dropping an entry from the list later leaves the object in the scene.
std::vector<Ref<SceneObject>> ChildrenOf(const SceneObject& parent) {
  std::vector<Ref<SceneObject>> children;
  for (int i = 0; i < parent.ChildCount(); ++i) children.emplace_back(parent.GetChild(i));
  return children;
}

void SetActive(const Ref<SceneObject>& object, bool active) {
  if (object) object->SetActive(active);
}

// Treats an index past the end like an empty entry, so callers need just one null check.
template <class T>
T* At(const std::vector<Ref<T>>& list, std::size_t index) {
  return index < list.size() ? list[index].Get() : nullptr;
}

Collider* ColliderOf(const SceneObject* object) {
  return object ? object->GetComponent<Collider>() : nullptr;
}

void FadeOverlay(const Ref<SceneObject>& overlay, float alpha) {
  if (!overlay) return;
  if (auto* sprite = overlay->GetComponent<SpriteRenderer>())
    FlowTweens::Fade(*sprite, alpha, kColourFadeSeconds);
}
}  // namespace

void PaintScript::Awake() { instance = this; }

void PaintScript::Start() {
  isColorSelectedFromPallet = false;
  stop = true;
}

void PaintScript::OnDestroy() {
  // A painting destroyed after a newer one woke must not wipe the newer one's pointer.
  if (instance == this) instance = nullptr;
}

void PaintScript::Update() { MinigameRoom::HandPointerTo(*this); }

void PaintScript::InitializeSelection() {
  if (SoundManager::instance)
    SoundManager::instance->Say({SoundManager::instance->LetsGetCreative});
  // Offered only after an earlier finish; on a first visit the way out is to paint.
  if (backButton && MinigameRoom::IsPlayedThrough(*Owner())) MinigameRoom::ShowButton(*backButton);
  if (!paintSelectionTitle) return;
  MinigameRoom::SlideInSelection(paintButtons, *paintSelectionTitle, [this] {
    for (const Ref<SceneObject>& button : paintButtons)
      if (Collider* c = ColliderOf(button.Get())) c->SetEnabled(true);
    stop = false;
  });
}

void PaintScript::OnTouchBegin() {
  location = MinigameRoom::PointerInWorld();
  if (stop) return;
  // A tap chooses a picture, or picks up the brush.
  if (int button = PictureButtonAt(); button >= 0) ChoosePicture(button);
  if (Collider* brush = ColliderOf(paintBrush.Get()); brush && brush->BoundsContain(location.xy()))
    PickUpBrush();
}

int PaintScript::PictureButtonAt() const {
  // Where bounds overlap, the first button in list order wins.
  for (std::size_t i = 0; i < paintButtons.size(); ++i)
    if (Collider* c = ColliderOf(paintButtons[i].Get()); c && c->BoundsContain(location.xy()))
      return static_cast<int>(i);
  return -1;
}

void PaintScript::ChoosePicture(int index) {
  SceneObject& button = *paintButtons[static_cast<std::size_t>(index)];
  // Blocks a second choice during the pulse and the fade; StartGame's callback lifts it.
  stop = true;
  MinigameRoom::PlayAt(selectionPS.Get(), button.transform.Position());
  SoundManager::Play(selectionSound);
  if (backButton) MinigameRoom::FadeOutButton(*backButton);
  // Length of each half of the pulse: a gameSpeed of 0.5 gives 0.35 to grow and 0.35 to shrink
  // back.
  const float pulse = GameManager::gameSpeed - 0.15f;
  Transform& t = button.transform;
  // The callback outlives this call; t refers to the button's own transform, so the capture holds
  // as long as the button exists.
  Tweens::Scale(t, 1.05f, pulse).Then([&t, pulse] { return Tweens::Scale(t, 1.0f, pulse); });
  pictureChoosen = index;
  StartRoutine(GoToGame());
}

void PaintScript::PickUpBrush() {
  stop = true;
  selectedItem = paintBrush;
  if (SoundManager::instance) SoundManager::Play(SoundManager::instance->buttonClick);
  SetBrushAnimated(false);
  paintBrush->transform.SetLocalScale({0.5f, 0.5f, 0});
  SetBrushLayer("Drag_Layer");
  // Taken before the first move, as OnTouchEnded and FinishPicture bring the brush back here.
  previousPosition = paintBrush->transform.Position();
}

void PaintScript::SetBrushLayer(const std::string& layer) {
  for (SpriteRenderer* sprite : paintBrush->GetComponentsInChildren<SpriteRenderer>(true))
    sprite->sortingLayerName = layer;
}

void PaintScript::SetBrushAnimated(bool on) {
  if (!paintBrush) return;
  if (auto* animator = paintBrush->GetComponent<Animator>()) animator->SetEnabled(on);
}

Routine PaintScript::GoToGame() {
  co_await ScreenFader::FadeThrough();
  InitializeGame();
}

void PaintScript::InitializeGame() {
  const auto p = static_cast<std::size_t>(pictureChoosen);
  SceneObject* pallet = At(paintPallet, p);
  SceneObject* picture = At(paintPicture, p);
  // Palette, region set, brush and overlays must all exist before anything is shown; the reference
  // image and the outline are optional.
  if (!pallet || !picture || !paintBrush || p >= static_cast<std::size_t>(paintBrush->ChildCount()))
    return;
  SceneObject* overlays = paintBrush->GetChild(static_cast<int>(p));
  // The chosen picture's panel, palette and brush colours are shown; the choice is hidden.
  if (SceneObject* reference = At(referenceImage, p)) reference->SetActive(true);
  if (imageToBePainted && p < imageToBePaintedSprite.size())
    imageToBePainted->sprite = imageToBePaintedSprite[p];
  pallet->SetActive(true);
  SetActive(paintSelectionObject, false);
  SetActive(paintObject, true);
  overlays->SetActive(true);
  picture->SetActive(true);
  // Every region starts unpainted; the next button comes once only a quarter are left.
  pictureToPaint = ChildrenOf(*picture);
  fillAmount.assign(pictureToPaint.size(), 0);
  // Integer division: 10 regions give 2. Fewer than 4 give 0, and then the next button does not
  // appear, because the picture finishes first.
  fillCount = static_cast<int>(pictureToPaint.size()) / 4;
  activePalletColor = ChildrenOf(*pallet);
  brushColor = ChildrenOf(*overlays);
  if (startingPop) MinigameRoom::OpenStartingPop(*startingPop, startingPopTextImage);
}

void PaintScript::StartGame() {
  SoundManager::Play(clickSound);
  if (!startingPop) return;
  // The brush becomes usable in the callback, once the pop-up has closed, not at the press.
  MinigameRoom::CloseStartingPop(*startingPop, [this] {
    if (backButton && MinigameRoom::IsPlayedThrough(*Owner()))
      MinigameRoom::FadeInButton(*backButton);
    SetBrushAnimated(true);
    stop = false;
  });
}

void PaintScript::OnTouchMoved() {
  if (!selectedItem) return;
  Transform& brush = selectedItem->transform;
  location = MinigameRoom::PointerInWorld();
  // Paint lands only on every second move: a held sample is dropped once the brush moves on.
  if (a == 0) {
    cpos = brush.Position();
    a = 1;
  }
  // Compares with where the previous move left the brush, as the new position is set below. Move 1
  // samples and holds 1, so nothing is painted; move 2 finds the brush away from cpos, drops to 0
  // and may paint; move 3 samples again.
  if (cpos != brush.Position()) a = 0;
  // The brush follows the finger.
  brush.SetPosition(location);
  // Only a moved brush paints.
  if (brush.Position() == lastPosition || selectedItem->name != "paintBrush") return;
  // Touching a swatch loads its colour.
  LoadColour();
  if (isColorSelectedFromPallet && PaintRegions()) return;
  lastPosition = brush.Position();
}

Collider* PaintScript::Tip() const {
  return paintBrush && paintBrush->ChildCount() > kTipChild
             ? ColliderOf(paintBrush->GetChild(kTipChild))
             : nullptr;
}

void PaintScript::LoadColour() {
  Collider* tip = Tip();
  if (!tip) return;
  // The first swatch touched in palette order decides; if it is already loaded, the search ends
  // there.
  for (std::size_t i = 0; i < activePalletColor.size(); ++i) {
    SceneObject* swatch = activePalletColor[i].Get();
    Collider* c = ColliderOf(swatch);
    if (!c || !c->BoundsIntersect(*tip)) continue;
    if (swatch->name == recentColor) return;
    // colorIndex still names the previous swatch here, so its overlay must fade before the index
    // changes below.
    if (!recentColor.empty()) FadeOverlay(At(brushColor, static_cast<std::size_t>(colorIndex)), 0);
    FadeOverlay(At(brushColor, i), 1);
    recentColor = swatch->name;
    // Swatches are named after their colours, as the voice's colour clips are.
    if (SoundManager::instance)
      SoundManager::instance->Say({AudioClipRef{{"color_" + swatch->name}}});
    colorIndex = static_cast<int>(i);
    // The tip carries the colour as its tag, which PaintRegions compares with the regions' tags;
    // the swatch's name serves only the repeat check and the voice.
    tip->Owner()->tag = swatch->tag;
    isColorSelectedFromPallet = true;
    return;
  }
}

bool PaintScript::PaintRegions() {
  Collider* tip = Tip();
  if (!tip || a != 0) return false;
  const std::string& colour = tip->Owner()->tag;
  AnswerWrongColour(colour);
  for (std::size_t i = 0; i < pictureToPaint.size(); ++i) {
    SceneObject* region = pictureToPaint[i].Get();
    Collider* c = ColliderOf(region);
    if (!c || region->tag != colour || !c->BoundsIntersect(*tip)) continue;
    // A step of 0.25 fills a region in four paint steps. A step of 0.3 also takes four and ends
    // near 1.2, which the clamp keeps out of the alpha.
    fillAmount[i] += differenceAmount;
    if (auto* sprite = region->GetComponent<SpriteRenderer>())
      sprite->color = {1, 1, 1, std::min(fillAmount[i], 1.0f)};
    if (fillAmount[i] >= 1) {
      // The loop must end here, since FinishRegion erases from the lists being walked. Regions
      // later in the list gain nothing in this step.
      FinishRegion(i);
      return true;
    }
  }
  return false;
}

// Relies on PaintRegions having checked that the tip exists. If several wrong regions are touched,
// the last in the list counts.
void PaintScript::AnswerWrongColour(const std::string& colour) {
  Collider* tip = Tip();
  SceneObject* met = nullptr;
  for (const auto& region : pictureToPaint) {
    Collider* c = ColliderOf(region.Get());
    if (c && region->tag != colour && c->BoundsIntersect(*tip)) met = region.Get();
  }
  if (met && met != wrongRegion.Get()) SoundManager::Play(wrongColourSound);
  // Becomes null when no wrong region is met, so leaving a region and returning plays the sound
  // again.
  wrongRegion = met;
}

void PaintScript::FinishRegion(std::size_t index) {
  SceneObject* region = pictureToPaint[index].Get();
  // Both lists lose the same index to stay paired; the region object itself stays in the picture,
  // fully opaque.
  pictureToPaint.erase(pictureToPaint.begin() + static_cast<std::ptrdiff_t>(index));
  fillAmount.erase(fillAmount.begin() + static_cast<std::ptrdiff_t>(index));
  MinigameRoom::PlayAt(completePS.Get(), region->transform.Position());
  SoundManager::Play(completeSound);
  const int left = static_cast<int>(pictureToPaint.size());
  // Each call removes one region, so the count passes fillCount once: with 8 regions the next
  // button fades in when 2 are left.
  if (left == 0) {
    FinishPicture();
  } else if (left == fillCount) {
    if (backButton) MinigameRoom::HideButton(*backButton);
    if (nextButton) MinigameRoom::FadeInButton(*nextButton);
  }
}

void PaintScript::FinishPicture() {
  // Makes OnTouchEnded return early, so lifting the finger neither snaps the brush home nor clears
  // stop during the flight.
  selectedItem = nullptr;
  // Inert at once: a press while the brush flies home would leave the room a second time.
  if (backButton) backButton->interactable = false;
  if (nextButton) nextButton->interactable = false;
  Tweens::Move(paintBrush->transform, previousPosition, GameManager::gameSpeed - 0.25f)
      .OnComplete([this] {
        if (backButton) MinigameRoom::HideButton(*backButton);
        if (nextButton) MinigameRoom::HideButton(*nextButton);
        TaskComplete();
        StartRoutine(GoBack());
      });
}

void PaintScript::OnTouchEnded() {
  if (!selectedItem) return;
  SetBrushLayer("Default_Layer");
  paintBrush->transform.SetPosition(previousPosition);
  SetBrushAnimated(true);
  if (SoundManager::instance) SoundManager::instance->StopLoop();
  selectedItem = nullptr;
  stop = false;
}

void PaintScript::NextButtonPressed() {
  SoundManager::Play(clickSound);
  stop = true;
  // Must come before GoBack is started, or it would stop that routine too.
  StopAllRoutines();
  if (nextButton) MinigameRoom::FadeOutButton(*nextButton);
  SetBrushAnimated(false);
  if (paintBrush) paintBrush->transform.SetLocalScale({0.5f, 0.5f, 0});
  TaskComplete();
  StartRoutine(GoBack());
}

// Celebrates only; the classroom task is ticked in GoBack.
void PaintScript::TaskComplete() { MinigameRoom::Celebrate(endSound, endPS.Get()); }

// Leaves without celebrating. The button is brought in only for a painting already played through,
// so GoBack then has no task to tick.
void PaintScript::BackButtonPressed() {
  SoundManager::Play(clickSound);
  stop = true;
  StopAllRoutines();
  if (backButton) MinigameRoom::FadeOutButton(*backButton);
  StartRoutine(GoBack());
}

Routine PaintScript::GoBack() {
  // The room comes back behind a fade, its camera and sounds as they were.
  co_await ScreenFader::FadeThrough(MinigameRoom::RestoreCamera);
  MinigameRoom::RestoreRoomSounds();
  // The first finish ticks the task.
  if (!MinigameRoom::IsPlayedThrough(*Owner())) {
    MinigameRoom::MarkPlayedThrough(*Owner());
    if (ClassroomScript::instance) ClassroomScript::instance->ShowNextIndicator(taskNumber);
  }
  if (EnableDisableItems::instance) EnableDisableItems::instance->EnableInteractiveItems();
  // Comes last because it destroys the object this routine belongs to.
  World::Current().Destroy(Owner());
}

}  // namespace cb
