#pragma once
// A laboratory reduced to what its experiments talk to (support/minigame_room.h): its checklist
// holds the three experiments' tasks, and the entry's template is one of the real experiment
// prefabs, standing at (0, 40) away from the room. The experiment is opened the way the
// laboratory's play pop-up opens it and played with the pointer frame by frame.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "locations/location_script.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "support/minigame_room.h"

namespace cb::testing {

template <class Experiment>
class LaboratoryBench : public MinigameRoom {
 protected:
  /// `prefab` is the experiment's template, which the entry opens under its own name.
  explicit LaboratoryBench(std::string prefab)
      : MinigameRoom({.room = "Laboratory",
                      .tasks = {"VolcanoTask", "SlimeTask", "BalloonTask"},
                      .indicators = {"VolcanoIndicator", "SlimeIndicator", "BalloonIndicator"},
                      .prefab = std::move(prefab),
                      .place = {0, 40, 0}}) {}

  /// A finger that takes `object` where it stands and carries it to `to` in `steps` moves.
  void Drag(const SceneObject& object, Vec3 to, int steps = 12) {
    Finger::Drag(object.transform.Position(), to, steps);
  }
  using Finger::Tap;
  void Tap(const SceneObject& object) { Tap(object.transform.Position()); }

  /// The laboratory's yes to the play pop-up: the entry's opening routine up to the start
  /// pop-up being open, then the start button, handed on as the laboratory does.
  void Open() {
    GameManager::minigameName = plan.prefab;
    GameManager::cameraPreviousPosition = {0, 0, -10};
    enabler->DisableInteractiveItems();
    entry->OpenGame();
    ASSERT_TRUE(WaitUntil([this] { return Experiment::instance != nullptr; }, 3));
    Wait(1);
    ASSERT_TRUE(StartButton()->interactable);
    // What the laboratory's start button does.
    LocationScript::StartOpenExperiment();
  }
  /// The experiment on the camera's view: the template's clone.
  Experiment& Script() const { return *Experiment::instance; }
  SceneObject* Clone() const {
    return Experiment::instance ? Experiment::instance->Owner() : nullptr;
  }
  Button* StartButton() const {
    for (Button* b : Clone()->template GetComponentsInChildren<Button>(true))
      if (b->Owner()->name == "StartButton") return b;
    return nullptr;
  }
  Button* BackButton() const {
    for (Button* b : Clone()->template GetComponentsInChildren<Button>(true))
      if (b->Owner()->name == "BackButton") return b;
    return nullptr;
  }
  float BackButtonAlpha() const {
    return BackButton()->Owner()->template GetComponent<Image>()->color.a;
  }

  /// What the sound player has played since the last Forget: effects, loops and the voice's
  /// clips, each noted once.
  bool Played(std::string_view clip) const { return heard.contains(std::string(clip)); }
  /// Whether the voice said the instruction clip `clip`.
  bool Said(std::string_view clip) const { return Played(clip); }
  void Forget() { heard.clear(); }
  /// The clip the loop source plays, empty when none.
  std::string Loop() const {
    const auto sounding = SoundManager::instance->loopSource->Sounding();
    return sounding.empty() ? std::string() : sounding.front().clip;
  }
  bool Cheered() const {
    for (const AudioClipRef& cheer : SoundManager::instance->arrayOfCheerUps)
      if (Played(cheer.name)) return true;
    return false;
  }
  /// The room given back: the experiment's clone gone, the desk answering again.
  bool RoomBack() const { return !world.Find(plan.prefab) && !enabler->IsBlocked(); }
  static std::string LayerOf(const SceneObject& object) {
    return object.GetComponent<SpriteRenderer>()->sortingLayerName;
  }
  static float Turn(const SceneObject& object) {
    const float z = object.transform.EulerAngles().z;
    return z > 180 ? z - 360 : z;
  }

  /// Notes what the sound player's sources sound after a frame.
  void AfterFrame() override {
    if (!SoundManager::instance) return;
    const SoundManager& player = *SoundManager::instance;
    for (const Ref<AudioSource>& source :
         {player.effectSource, player.loopSource, player.voiceSource})
      if (source)
        for (const auto& s : source->Sounding()) heard.insert(s.clip);
  }

  std::set<std::string> heard;
};

}  // namespace cb::testing
