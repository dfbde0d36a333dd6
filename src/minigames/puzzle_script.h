#pragma once
// The classroom's jigsaw puzzle: the child picks one of three pictures, its pieces are shuffled
// and fed a few at a time into a bar, and each piece dragged from the bar locks into place as
// soon as it touches its own slot on the board. A clock counts down from `maxMinute` minutes;
// finishing in time celebrates (and the first time ticks the classroom task `taskNumber`), time
// running out offers a new game or the way back. The puzzle polls the pointer itself.
// Durations are seconds of scaled time unless they say real time.

#include <vector>

#include "platform/content/assets.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/behaviour.h"
#include "platform/ui/button.h"

namespace cb {

class PuzzleScript : public Behaviour {
 public:
  static inline PuzzleScript* instance = nullptr;

  /// The picture choice, hidden when a game starts.
  Ref<SceneObject> puzzleSelectionObject;
  /// The picture choice's title; slides to local y 2.33.
  Ref<SceneObject> puzzleSelectionTitle;
  /// One button (with a collider) per picture, in picture order.
  std::vector<Ref<SceneObject>> puzzleButtons;
  /// The playing panel, shown when a game starts.
  Ref<SceneObject> puzzleObject;
  /// One board per picture; its children are the slots, each named like its piece.
  std::vector<Ref<SceneObject>> puzzles;
  /// One bar content per picture; its children are the pieces (collider and sprite each).
  std::vector<Ref<SceneObject>> puzzleBarContent;
  /// One whole-picture overlay (a sprite renderer) per picture, faded in on completion.
  std::vector<Ref<SceneObject>> completePuzzleImage;
  /// The clock display (a text).
  Ref<SceneObject> timer;
  /// Minutes on the clock at the start.
  int maxMinute = 2;
  /// Pieces the bar shows at once.
  int puzzleCount = 3;
  /// World rectangle a dragged piece is kept in.
  float minX = -8, maxX = 8, minY = -4, maxY = 4;
  AudioClipRef selectionSound, tappingSound, clickSound, correctSound, gameoverSound, endSound;
  /// A gentle answer to a piece let go over the board in a place that is not its own.
  AudioClipRef wrongSound;
  Ref<ParticleEffect> selectionPS, endPS, correctPS;
  Ref<Button> backButton;
  /// Child 1's child 0 shows `startingPopTextImage`; child 2 is the start button.
  Ref<SceneObject> startingPop;
  SpriteRef startingPopTextImage;
  /// Children 2 and 3 are its two buttons.
  Ref<SceneObject> gameoverPopUp;
  int taskNumber = 0;
  /// Seconds of scaled time per clock tick.
  float timerSpeed = 1;
  /// Local positions of the bar slots (in the bar content), slot 0 first.
  std::vector<Vec3> initialPosition;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  /// Shows the picture choice: the buttons slide in, then they can be pressed.
  void InitializeSelection();
  /// The start pop-up's button: the pieces enter the bar and the clock starts.
  void StartGame();
  /// Leaves for the classroom.
  void BackButtonPressed();
  /// The game-over pop-up: true starts a new game at the picture choice, false goes back.
  void GameoverButtonPressed(bool condition);

  void OnTouchBegin();
  void OnTouchMoved();
  void OnTouchEnded();
  /// Lays out the chosen picture's board and bar and opens the start pop-up.
  void InitializeGame();
  /// Puts the waiting pieces in a uniformly random order.
  void ShufflePuzzle();
  /// Closes the gap a placed piece left in the bar, one slot at a time, and refills the last.
  void UpdateArray();
  void PuzzleComplete();
  void TaskComplete();

  Routine GoToGame();
  Routine StartTimer();
  Routine GoBack();
  Routine BackToSelection();

  /// The pieces in the bar by slot (none where a piece was just placed).
  const std::vector<Ref<SceneObject>>& PiecesInBar() const { return puzzleToDrag; }
  /// The piece being held, or null.
  SceneObject* HeldPiece() const { return selectedItem.Get(); }

  CB_REFLECT(PuzzleScript) {
    r.Field("puzzleSelectionObject", &PuzzleScript::puzzleSelectionObject);
    r.Field("puzzleSelectionTitle", &PuzzleScript::puzzleSelectionTitle).Required();
    r.Field("puzzleButtons", &PuzzleScript::puzzleButtons).Required();
    r.Field("puzzleObject", &PuzzleScript::puzzleObject);
    r.Field("puzzles", &PuzzleScript::puzzles).Required();
    r.Field("puzzleBarContent", &PuzzleScript::puzzleBarContent).Required();
    r.Field("completePuzzleImage", &PuzzleScript::completePuzzleImage).Required();
    r.Field("timer", &PuzzleScript::timer);
    r.Field("maxMinute", &PuzzleScript::maxMinute);
    r.Field("puzzleCount", &PuzzleScript::puzzleCount);
    r.Field("minX", &PuzzleScript::minX);
    r.Field("maxX", &PuzzleScript::maxX);
    r.Field("minY", &PuzzleScript::minY);
    r.Field("maxY", &PuzzleScript::maxY);
    r.Field("selectionSound", &PuzzleScript::selectionSound);
    r.Field("tappingSound", &PuzzleScript::tappingSound);
    r.Field("clickSound", &PuzzleScript::clickSound);
    r.Field("correctSound", &PuzzleScript::correctSound);
    r.Field("wrongSound", &PuzzleScript::wrongSound);
    r.Field("gameoverSound", &PuzzleScript::gameoverSound);
    r.Field("endSound", &PuzzleScript::endSound);
    r.Field("selectionPS", &PuzzleScript::selectionPS);
    r.Field("endPS", &PuzzleScript::endPS);
    r.Field("correctPS", &PuzzleScript::correctPS);
    r.Field("backButton", &PuzzleScript::backButton);
    r.Field("startingPop", &PuzzleScript::startingPop).Required();
    r.Field("startingPopTextImage", &PuzzleScript::startingPopTextImage);
    r.Field("gameoverPopUp", &PuzzleScript::gameoverPopUp).Required();
    r.Field("taskNumber", &PuzzleScript::taskNumber);
    r.Field("timerSpeed", &PuzzleScript::timerSpeed);
    r.Field("initialPosition", &PuzzleScript::initialPosition);
    r.Method("InitializeSelection", &PuzzleScript::InitializeSelection);
    r.Method("StartGame", &PuzzleScript::StartGame);
    r.Method("BackButtonPressed", &PuzzleScript::BackButtonPressed);
    r.Method("GameoverButtonPressed", &PuzzleScript::GameoverButtonPressed);
    r.Method("InitializeGame", &PuzzleScript::InitializeGame);
    r.Method("UpdateArray", &PuzzleScript::UpdateArray);
    r.Method("PuzzleComplete", &PuzzleScript::PuzzleComplete);
    r.Method("TaskComplete", &PuzzleScript::TaskComplete);
  }

 private:
  /// A press on picture button `button`: it bounces, then the game opens.
  void ChooseButton(std::size_t button);
  /// A press on the piece in bar slot `slot`: it is lifted out of the bar.
  void PickUp(std::size_t slot);
  /// Bar pieces from `slot` on slide into their places one after another; then play begins.
  void SlideIntoBar(std::size_t slot);
  /// The pieces become touchable and the clock starts.
  void BeginPlay();
  /// The piece locks into `slot`: it slides there, then is placed.
  void Snap(SceneObject& piece, SceneObject& slot);
  void Place(SceneObject& piece, SceneObject& slot);
  /// The piece goes back to where it was taken from the bar, drawn only inside the bar again;
  /// on "Default_Layer" again when `toRestingLayer`.
  void ReturnToBar(SceneObject& piece, bool toRestingLayer);
  /// The clock ran out.
  void TimeUp();
  void ShowClock();
  void EnableBarColliders();
  /// The piece lies over one of the open slots of its own name.
  SceneObject* MatchingSlot(const SceneObject& piece) const;
  /// Whether `piece` lies over any open slot of the board.
  bool OverBoard(const SceneObject& piece) const;

  /// A press does nothing while set; the puzzle starts locked until its choice has slid in.
  bool stop = true;
  bool isGameOver = false;
  int minute = 0, timeCount = 0;
  std::size_t puzzleNumber = 0;
  std::size_t index = 0;
  Ref<SceneObject> selectedItem;
  Vec3 location;
  Vec3 previousPosition;
  Vec3 lastPosition;
  std::vector<Ref<SceneObject>> puzzlePieces;
  std::vector<Ref<SceneObject>> puzzleContainer;
  std::vector<Ref<SceneObject>> puzzleToDrag;
};

}  // namespace cb
