#pragma once
// The grown-up gate: what leaves the game or asks a grown-up's decision (a store page, the
// privacy text, quitting) waits behind a written sum whose three-digit answer is typed on number
// keys. The game follows one finger, so the task is one a reader does and a pre-reader cannot
// do by chance: a wrong key, or a tap anywhere on the gate but a key, closes it, and the next
// try asks a new sum. Only the line that sends the child for a grown-up is spoken, never the
// sum. While it asks, the game is paused and the room behind it is blocked.

#include <string>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/ui/persistent_call.h"
#include "platform/ui/text.h"

namespace cb {

/// One action behind the gate, asked for by its name.
struct GuardedAction {
  std::string name;
  /// Runs once the gate is passed.
  std::vector<PersistentCall> onPassed;

  CB_REFLECT_STRUCT(GuardedAction) {
    r.Field("name", &GuardedAction::name);
    r.Field("onPassed", &GuardedAction::onPassed);
  }
};

class GrownUpGate : public Behaviour {
 public:
  /// Both terms of a sum lie in [kLowestTerm, kHighestTerm], so every answer has three digits:
  /// random taps find each next key about one time in forty, the whole answer almost never.
  static constexpr int kLowestTerm = 51, kHighestTerm = 99;

  /// The pop-up, shown while the gate asks.
  Ref<SceneObject> gatePopUp;
  /// The line that sends the child for a grown-up; spoken when the gate opens.
  Ref<SceneObject> heading;
  /// Shows the sum: "68 + 57 = ?".
  Ref<Text> questionText;
  /// Shows the digits typed so far.
  Ref<Text> answerText;
  std::vector<GuardedAction> guardedActions;

  /// Opens with a new sum in front of the action named `action`; an unknown name is logged.
  void Ask(std::string action);
  /// A number key: the next digit of the answer.
  void KeyPressed(int digit);
  /// The cross, or a tap beside the keys: the action does not run.
  void Cancel();
  bool IsOpen() const { return asked >= 0; }

  CB_REFLECT(GrownUpGate) {
    r.Field("gatePopUp", &GrownUpGate::gatePopUp).Required();
    r.Field("heading", &GrownUpGate::heading);
    r.Field("questionText", &GrownUpGate::questionText).Required();
    r.Field("answerText", &GrownUpGate::answerText).Required();
    r.Field("guardedActions", &GrownUpGate::guardedActions);
    r.Method("Ask", &GrownUpGate::Ask);
    r.Method("KeyPressed", &GrownUpGate::KeyPressed);
    r.Method("Cancel", &GrownUpGate::Cancel);
  }

 private:
  void NewSum();
  void ShowTyped();
  /// Hides the pop-up and gives the game and the room back as they were.
  void Close();

  /// The position in guardedActions of the action asked for; -1 while closed.
  int asked = -1;
  std::string answer;
  std::string typed;
  float timeScaleBefore = 1;
};

}  // namespace cb
