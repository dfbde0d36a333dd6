/*
 * Ask opens the gate for one action, KeyPressed checks digits as they come, and Close ends every
 * try, passed or not. The index asked doubles as the open flag.
 */
#include "flow/grown_up_gate.h"

#include "core/instructions.h"
#include "flow/room_blocker.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/time/time.h"

namespace cb {

void GrownUpGate::Ask(std::string action) {
  if (IsOpen()) return;
  // No early exit: of two actions with the same name the later one wins.
  for (std::size_t i = 0; i < guardedActions.size(); ++i)
    if (guardedActions[i].name == action) asked = static_cast<int>(i);
  if (!IsOpen()) {
    Log("GrownUpGate: no action named " + action);
    return;
  }
  NewSum();
  // Read before the pause below, or Close would restore 0.
  timeScaleBefore = Time::TimeScale();
  RoomBlocker::Block();
  gatePopUp->SetActive(true);
  Time::SetTimeScale(0);
  Instructions::SayShown({heading});
}

void GrownUpGate::KeyPressed(int digit) {
  if (!IsOpen()) return;
  // Expects 0 to 9. For 68 + 57 = 125, 1 then 2 gives 12, a prefix, and goes on; 1 then 3 closes.
  typed += static_cast<char>('0' + digit);
  // A wrong digit ends the try at once, so that trying keys one after another never helps.
  if (answer.compare(0, typed.size(), typed) != 0) return Close();
  ShowTyped();
  if (typed.size() < answer.size()) return;
  // A copy, taken before Close sets asked to -1; closing first lets the calls run with the time
  // scale restored.
  const auto calls = guardedActions[static_cast<std::size_t>(asked)].onPassed;
  Close();
  for (const PersistentCall& call : calls) call.Invoke();
}

void GrownUpGate::Cancel() {
  if (IsOpen()) Close();
}

void GrownUpGate::NewSum() {
  // Never the question of the last opening: a child who saw it answered cannot repeat it.
  std::string question = questionText->text;
  int a = 0, b = 0;
  while (question == questionText->text) {
    a = Random::Range(kLowestTerm, kHighestTerm + 1);
    b = Random::Range(kLowestTerm, kHighestTerm + 1);
    question = std::to_string(a) + " + " + std::to_string(b) + " = ?";
  }
  questionText->text = question;
  answer = std::to_string(a + b);
  typed.clear();
  ShowTyped();
}

void GrownUpGate::ShowTyped() {
  std::string shown;
  // After the first digit of 125 this shows 1 _ _.
  for (std::size_t i = 0; i < answer.size(); ++i) {
    if (i > 0) shown += ' ';
    shown += i < typed.size() ? typed[i] : '_';
  }
  answerText->text = shown;
}

void GrownUpGate::Close() {
  asked = -1;
  typed.clear();
  gatePopUp->SetActive(false);
  Time::SetTimeScale(timeScaleBefore);
  RoomBlocker::Restore();
}

}  // namespace cb
