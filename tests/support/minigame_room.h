#pragma once
// A room reduced to what a mini-game talks to, built from a small description: a camera with the
// item enabler (blocking a desk), the screen fader, the sound player, a radio that an entry
// silences, the room's location controller (its own start-up idle) holding the checklist's tasks
// and the mini-games' indicators, and the mini-game's template (one of the game's prefabs) with
// the entry object that opens it. The game's own content; the finger plays frame by frame.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "flow/item_enabler.h"
#include "locations/classroom_script.h"
#include "locations/minigame_object_script.h"
#include "platform/animation/animation_system.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/base/random.h"
#include "platform/loading/scene_loader.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"
#include "platform/storage/key_value_store.h"
#include "platform/ui/ui_system.h"
#include "support/finger.h"
#include "support/game_content.h"

namespace cb::testing {

struct RoomPlan {
  /// The location controller's object (none: no room), and what stands under it.
  std::string room{};
  std::vector<std::string> tasks{};
  std::vector<std::string> indicators{};
  /// The mini-game's template (none: no template and no entry), where it stands, and the entry
  /// object that opens it.
  std::string prefab{};
  Vec3 place{};
  std::string entry = "entry";
  /// Where the camera stands, and whether it has the mini-games' aspect from the start.
  Vec3 camera{0, 0, -10};
  bool minigameAspect = false;
  std::uint64_t seed = 3;
  /// The engine's systems beside the scene tree and the physics: without the audio system no
  /// sound ever ends, so everything played stays listed.
  bool ui = true, animation = true, audio = true;
};

class MinigameRoom : public ::testing::Test, protected Finger {
 protected:
  explicit MinigameRoom(RoomPlan description) : Finger(world), plan(std::move(description)) {}

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(BuildRoom());
    Frame();
  }
  void TearDown() override {
    for (EngineSystem* system : std::initializer_list<EngineSystem*>{&audio, &animation, &ui})
      world.RemoveSystem(system);
    KeyValueStore::SetCurrent(nullptr);
  }

  /// The room of the plan, not yet started.
  void BuildRoom() {
    Random::Seed(plan.seed);
    UseGameContent();
    KeyValueStore::SetCurrent(&store);
    if (plan.ui) world.AddSystem(&ui);
    if (plan.animation) world.AddSystem(&animation);
    if (plan.audio) world.AddSystem(&audio);

    SceneObject* cam = world.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform.SetPosition(plan.camera);
    camera = cam->AddComponent<Camera>();
    if (plan.minigameAspect) camera->SetAspect(GameManager::cameraAspect);
    enabler = cam->AddComponent<EnableDisableItems>();
    desk = world.CreateObject("Desk");
    desk->AddComponent<BoxCollider>();
    enabler->tapObject.emplace_back(desk);
    ASSERT_NE(loader.InstantiatePrefab(world, "ScreenFader"), nullptr);
    ASSERT_NE(loader.InstantiatePrefab(world, "SoundManager"), nullptr);
    radio = world.CreateObject("Radio")->AddComponent<AudioSource>();

    if (!plan.room.empty()) {
      SceneObject* room = world.CreateObject(plan.room);
      room->SetActive(false);
      location = room->AddComponent<ClassroomScript>();
      location->SetEnabled(false);
      for (const std::string& task : plan.tasks)
        location->checkListTask.emplace_back(world.CreateObject(task, &room->transform));
      for (const std::string& hint : plan.indicators)
        location->indicators.emplace_back(world.CreateObject(hint, &room->transform));
      room->SetActive(true);
    }

    if (plan.prefab.empty()) return;
    minigameTemplate = loader.InstantiatePrefab(world, plan.prefab);
    ASSERT_NE(minigameTemplate, nullptr) << plan.prefab;
    minigameTemplate->transform.SetPosition(plan.place);
    entry = world.CreateObject(plan.entry)->AddComponent<MinigameObjectScript>();
    entry->objectPopUp = minigameTemplate;
  }

  /// The checklist's flag of task `task` (the task object's name) in the store.
  int TaskFlag(int task) const {
    return store.GetInt(location->checkListTask[static_cast<std::size_t>(task)]->name);
  }

  RoomPlan plan;
  KeyValueStore store;
  SceneLoader loader{CHALKBOARD_ASSET_DIR, nullptr};
  World world;
  PhysicsWorld physics{world};
  UiSystem ui;
  AnimationSystem animation;
  AudioSystem audio{AudioSystem::Output::Null};
  EnableDisableItems* enabler = nullptr;
  SceneObject* desk = nullptr;
  AudioSource* radio = nullptr;
  ClassroomScript* location = nullptr;
  SceneObject* minigameTemplate = nullptr;
  MinigameObjectScript* entry = nullptr;
};

}  // namespace cb::testing
