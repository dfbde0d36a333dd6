#pragma once
// Tells a grown-up that saved progress was lost or could not be read at start: a small badge
// on the main menu shows there is something to read, and the words are behind the grown-up
// gate, so that a child meets no worrying text. The log says the same in detail, but the next
// launch writes a new log.

#include "platform/scene/behaviour.h"
#include "platform/ui/text.h"

namespace cb {

class ProgressNotice : public Behaviour {
 public:
  /// Shown while there is something to tell; asks the gate for the notice when tapped.
  Ref<SceneObject> badge;
  /// The notice itself, opened once the gate is passed.
  Ref<SceneObject> panel;
  /// Where the panel says what happened.
  Ref<Text> message;

  void Start() override;

  /// Opens the notice (the gate's action).
  void Show();
  /// Closes it; the badge goes, the grown-up has read it.
  void Okay();

  CB_REFLECT(ProgressNotice) {
    r.Field("badge", &ProgressNotice::badge).Required();
    r.Field("panel", &ProgressNotice::panel).Required();
    r.Field("message", &ProgressNotice::message).Required();
    r.Method("Show", &ProgressNotice::Show);
    r.Method("Okay", &ProgressNotice::Okay);
  }
};

}  // namespace cb
