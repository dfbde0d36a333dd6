#pragma once
// The classroom's controller: the checklist of its three mini-games (the puzzle, the alphabet
// quiz and the painting), the introduction bubbles shown once per installation, the play
// pop-up that asks before a mini-game opens, and the buttons of the mini-games' pop-ups, which
// it hands on to the mini-game that is open.

#include <vector>

#include "locations/location_script.h"

namespace cb {

class ClassroomScript : public LocationScript {
 public:
  static inline ClassroomScript* instance = nullptr;

  /// The three introduction bubbles, at scale 0 in the scene.
  std::vector<Ref<SceneObject>> textPops;
  /// Pictures of the play pop-up: 0 puzzle, 1 alphabet, 2 painting.
  std::vector<SpriteRef> playPopUpSprite;
  /// The puzzle template, cloned for a new game.
  Ref<SceneObject> puzzlePrefab;

  void Awake() override;
  void OnDestroy() override;

  /// The start, back and game-over buttons of the mini-games' pop-ups, handed on to the
  /// mini-game that is open.
  void StartButtonPressed();
  void BackButtonPressed();
  void GameoverPressed(bool pressed);
  /// A fresh puzzle from the template, at its picture choice.
  void PuzzleNewGame();
  /// Hides the introduction bubbles one after another, then shows the checklist.
  void DonotShowPops();

  CB_REFLECT(ClassroomScript) {
    ReflectChecklist(r);
    r.Field("textPops", &ClassroomScript::textPops).Required();
    r.Field("playPopUpSprite", &ClassroomScript::playPopUpSprite);
    r.Field("puzzlePrefab", &ClassroomScript::puzzlePrefab);
    r.Method("StartButtonPressed", &ClassroomScript::StartButtonPressed);
    r.Method("BackButtonPressed", &ClassroomScript::BackButtonPressed);
    r.Method("GameoverPressed", &ClassroomScript::GameoverPressed);
    r.Method("PuzzleNewGame", &ClassroomScript::PuzzleNewGame);
    r.Method("DonotShowPops", &ClassroomScript::DonotShowPops);
  }

 protected:
  void StartGame() override;
  void CleaningCountReached() override;
  void ShowPlayPopUpPicture(SceneObject& temp) override;

 private:
  /// Pops bubbles `from` onwards to `scale` one after another, then runs `done`.
  void PopBubbles(std::size_t from, float scale, std::function<void()> done);
};

}  // namespace cb
