#pragma once
// The real classroom, played frame by frame: what its tests share.

#include <string>
#include <vector>

#include "core/camera_controller.h"
#include "core/interactable.h"
#include "locations/classroom_script.h"
#include "locations/room_fixture.h"
#include "platform/ui/image.h"

namespace cb::testing {

inline constexpr const char* kClassroom = "3. Classroom Scene";
inline constexpr const char* kActivityComplete = "3. Classroom Scene Activity Complete";
inline const std::vector<std::string> kTasks = {"PuzzleTask", "AlphabetTask", "PaintingTask"};
inline const std::vector<std::string> kIndicators = {"PuzzleIndicator", "AlphabetIndicator",
                                                     "PaintingIndicator"};
/// From the scene's start until the checklist has flown into its button: 2 s, the flight
/// (0.5 s in, four 0.25 s pulses, 1 s shown, 0.5 s into the button), and a little more.
inline constexpr float kChecklistLanded = 5.2f;
/// The same with the introduction before it: three bubbles up and down (0.35 s each) and the
/// second between.
inline constexpr float kChecklistLandedAfterIntro = kChecklistLanded + 3.1f;

class Classroom : public RoomFixture {
 protected:
  /// The classroom on a visit after the first: the introduction was shown before.
  void OpenAgain() {
    store.SetInt("ShowOnce", 1);
    Open(kClassroom);
  }
  ClassroomScript& Script() const { return *ClassroomScript::instance; }
  float Fill(const std::string& task) const {
    return Object(task)->GetChild(0)->GetChild(0)->GetComponent<Image>()->fillAmount;
  }
  bool ButtonTick(int i) const { return Object("CheckListButton")->GetChild(i)->ActiveSelf(); }
  std::vector<bool> IndicatorsShown() const {
    std::vector<bool> shown;
    for (const auto& name : kIndicators) shown.push_back(Active(name));
    return shown;
  }
  float ScaleOf(const std::string& name) const { return Object(name)->transform.LocalScale().x; }
  Button* CloseButton() const { return Get<Button>("CloseButton"); }
  Image* NextImage() const { return Get<Image>("NextButton"); }
  bool RoomBlocked() const {
    return !CameraController::instance->Enabled() && !Get<Interactable>("RedBook")->isAllowToDrag;
  }
};

}  // namespace cb::testing
