/*
 * Runs the room's introduction and passes pop-up buttons on to the open mini-game. On a first
 * visit StartGame grows the bubbles one by one, DonotShowPops shrinks them the same way, and the
 * checklist follows; later visits go straight to the checklist. Mini-game methods are called by
 * string, so those strings must match the names the mini-games register.
 */
#include "locations/classroom_script.h"

#include "core/camera_controller.h"
#include "core/game_manager.h"
#include "core/instructions.h"
#include "core/progress_keys.h"
#include "core/sound_manager.h"
#include "locations/minigame_catalogue.h"
#include "platform/scene/tween.h"
#include "platform/scene/world.h"
#include "platform/storage/key_value_store.h"

namespace cb {

namespace {
const std::string kShowOnce(ProgressKeys::kShowOnce);

/// The classroom's mini-game open now, by the name the entry set.
Component* OpenMinigame() {
  return LocationScript::OpenMinigameNamed({"PuzzleObject", "AlphabetObject", "PaintObject"});
}
}  // namespace

void ClassroomScript::Awake() {
  LocationScript::Awake();
  instance = this;
}

void ClassroomScript::OnDestroy() {
  // A newer classroom may already have set the pointer in its Awake, and that one must stay.
  if (instance == this) instance = nullptr;
  LocationScript::OnDestroy();
}

void ClassroomScript::StartGame() {
  HoldRoom(Hold::Start);
  if (CameraController::instance) CameraController::instance->SetEnabled(false);
  KeyValueStore& store = KeyValueStore::Current();
  if (store.GetInt(kShowOnce) != 0) {
    ShowCheckList();
    return;
  }
  // The introduction, once per installation.
  store.SetInt(kShowOnce, 1);
  // The flag is already stored here, so an introduction that is cut short does not come back.
  PopBubbles(0, 1, [this] { Invoke("DonotShowPops", 1); });
}

void ClassroomScript::DonotShowPops() {
  PopBubbles(0, 0, [this] { ShowCheckList(); });
}

// Each call handles one bubble, and the tween's completion calls it again with the next index.
// With three bubbles `from` runs through 0, 1 and 2, and the call with 3 only runs `done`; an
// empty list runs it at once.
void ClassroomScript::PopBubbles(std::size_t from, float scale, std::function<void()> done) {
  if (from >= textPops.size()) {
    done();
    return;
  }
  SoundManager::Play(popSound);
  // Bubbles are spoken only while they grow, not when they shrink to 0.
  if (scale > 0) Instructions::SayShown({textPops[from]}, Turn::AfterCurrent);
  // The value stays positive only while gameSpeed is above 0.15.
  Tweens::Scale(textPops[from]->transform, {scale, scale, scale}, GameManager::gameSpeed - 0.15f)
      .OnComplete([this, from, scale, done = std::move(done)]() mutable {
        // The lambda is mutable so that `done` can be moved along the chain; a const capture would
        // be copied.
        PopBubbles(from + 1, scale, std::move(done));
      });
}

void ClassroomScript::CleaningCountReached() {
  KeyValueStore::Current().SetInt(std::string(ProgressKeys::kCleaningComplete), 1);
}

void ClassroomScript::ShowPlayPopUpPicture(SceneObject& temp) {
  int picture = -1;
  if (temp.name == "puzzle") picture = 0;
  if (temp.name == "alphabetLearning") picture = 1;
  if (temp.name == "painting") picture = 2;
  // An unknown name leaves -1, which keeps the old picture, as does a list that is too short: with
  // two sprites, painting (2) is out of range.
  if (picture < 0 || picture >= static_cast<int>(playPopUpSprite.size()) ||
      playPopUp->ChildCount() < 2)
    return;
  if (auto* image = playPopUp->GetChild(1)->GetComponent<Image>()) {
    image->sprite = playPopUpSprite[static_cast<std::size_t>(picture)];
    image->SetNativeSize();
  }
}

void ClassroomScript::StartButtonPressed() {
  if (Component* minigame = OpenMinigame()) minigame->CallMethod("StartGame");
}

void ClassroomScript::BackButtonPressed() {
  if (Component* minigame = OpenMinigame()) minigame->CallMethod("BackButtonPressed");
}

void ClassroomScript::GameoverPressed(bool pressed) {
  if (GameManager::minigameName != "PuzzleObject") return;  // the only one with a clock
  if (Component* puzzle = OpenMinigame()) puzzle->CallMethod("GameoverButtonPressed", pressed);
}

void ClassroomScript::PuzzleNewGame() {
  if (!puzzlePrefab) return;
  SceneObject* clone =
      World::Current().Instantiate(*puzzlePrefab, puzzlePrefab->transform.Position(), Quat());
  clone->name = puzzlePrefab->name;
  clone->SetActive(true);
  // The clone is already active when its controller is asked for the picture choice.
  if (Component* puzzle = MinigameCatalogue::ControllerOn(*clone, "PuzzleScript"))
    puzzle->CallMethod("InitializeSelection");
}

}  // namespace cb
