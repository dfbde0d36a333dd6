#pragma once
// A laboratory reduced to what its experiments talk to: a camera with the item enabler (blocking
// a desk), the screen fader, the sound player, a radio that the entry silences, a location
// controller whose checklist the experiments tick (its own start-up idle), and an entry object
// whose template is one of the real experiment prefabs, standing at (0, 40) away from the room.
// The experiment is opened the way the laboratory's play pop-up opens it and played with the
// pointer frame by frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_registry.h"
#include "core/game_manager.h"
#include "core/instructions.h"
#include "core/sound_manager.h"
#include "flow/item_enabler.h"
#include "locations/classroom_script.h"
#include "locations/minigame_object_script.h"
#include "platform/animation/animation_library.h"
#include "platform/animation/animation_system.h"
#include "platform/audio/audio_clip_library.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/base/random.h"
#include "platform/input/input.h"
#include "platform/loading/scene_loader.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/type_registry.h"
#include "platform/scene/world.h"
#include "platform/storage/key_value_store.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace cb::testing {

inline constexpr float kFrame = 1.0f / 60.0f;

template <class Experiment>
class LaboratoryBench : public ::testing::Test {
 protected:
  /// `prefab` is the experiment's template, which the entry opens under its own name.
  explicit LaboratoryBench(std::string name) : prefab(std::move(name)) {}

  void SetUp() override {
    Input::Reset();
    Time::SetTimeScale(1);
    Screen::SetSize(1280, 720);
    Random::Seed(3);
    GameManager::soundState = true;
    GameManager::gamePaused = false;
    GameManager::minigameName.clear();
    RegisterEngineTypes();
    RegisterGameTypes();
    SpriteLibrary::SetAssetDir(CHALKBOARD_ASSET_DIR);
    AnimationLibrary::SetFolder(std::filesystem::path(CHALKBOARD_ASSET_DIR) / "animations");
    Instructions::SetAssetDir(CHALKBOARD_ASSET_DIR);
    AudioClipLibrary::SetFolders(
        {std::filesystem::path(CHALKBOARD_BINARY).parent_path() / "sounds"});
    KeyValueStore::SetCurrent(&store);
    world.AddSystem(&ui);
    world.AddSystem(&animation);
    world.AddSystem(&audio);

    SceneObject* cam = world.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform.SetPosition({0, 0, -10});
    camera = cam->AddComponent<Camera>();
    enabler = cam->AddComponent<EnableDisableItems>();
    desk = world.CreateObject("Desk");
    desk->AddComponent<BoxCollider>();
    enabler->tapObject.emplace_back(desk);
    ASSERT_NE(loader.InstantiatePrefab(world, "ScreenFader"), nullptr);
    ASSERT_NE(loader.InstantiatePrefab(world, "SoundManager"), nullptr);
    radio = world.CreateObject("Radio")->AddComponent<AudioSource>();

    SceneObject* room = world.CreateObject("Laboratory");
    room->SetActive(false);
    location = room->AddComponent<ClassroomScript>();
    location->SetEnabled(false);
    for (const char* task : {"VolcanoTask", "SlimeTask", "BalloonTask"})
      location->checkListTask.emplace_back(world.CreateObject(task, &room->transform));
    for (const char* hint : {"VolcanoIndicator", "SlimeIndicator", "BalloonIndicator"})
      location->indicators.emplace_back(world.CreateObject(hint, &room->transform));
    room->SetActive(true);

    experimentTemplate = loader.InstantiatePrefab(world, prefab);
    ASSERT_NE(experimentTemplate, nullptr);
    experimentTemplate->transform.SetPosition({0, 40, 0});
    entry = world.CreateObject("entry")->AddComponent<MinigameObjectScript>();
    entry->objectPopUp = experimentTemplate;
    Frame();
  }
  void TearDown() override {
    world.RemoveSystem(&audio);
    world.RemoveSystem(&animation);
    KeyValueStore::SetCurrent(nullptr);
    Input::Reset();
    GameManager::minigameName.clear();
  }

  void Frame() {
    world.Tick(kFrame);
    Input::BeginFrame();
    Listen();
  }
  void Wait(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) Frame();
  }
  /// Frames until `done` holds, at most `seconds`; whether it held.
  template <class Done>
  bool WaitUntil(Done done, float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n && !done(); ++i) Frame();
    return done();
  }

  Vec2 OnScreen(Vec3 at) const { return camera->WorldToScreenPoint(at); }
  void Down(Vec3 at) {
    Input::PointerDown(OnScreen(at));
    Frame();
  }
  void Move(Vec3 to) {
    Input::PointerMove(OnScreen(to));
    Frame();
  }
  void Up(Vec3 at) {
    Input::PointerUp(OnScreen(at));
    Frame();
  }
  void Tap(Vec3 at) {
    Down(at);
    Up(at);
  }
  void Tap(const SceneObject& object) { Tap(object.transform.Position()); }
  /// A finger that takes `object` where it stands and carries it to `to` in `steps` moves.
  void Drag(const SceneObject& object, Vec3 to, int steps = 12) {
    const Vec3 from = object.transform.Position();
    Down(from);
    for (int i = 1; i <= steps; ++i) Move(Vec3::Lerp(from, to, static_cast<float>(i) / steps));
    Up(to);
  }
  void TapButton(const Button& button) {
    UiSystem::LayoutAll(world);
    const SceneObject& o = *button.Owner();
    const Vec2 at =
        o.transform.TransformPoint(o.GetComponent<RectTransform>()->Rect().Center()).xy();
    Input::PointerDown(at);
    Frame();
    Input::PointerUp(at);
    Frame();
  }

  /// The laboratory's yes to the play pop-up: the entry's opening routine up to the start
  /// pop-up being open, then the start button, handed on as the laboratory does.
  void Open() {
    GameManager::minigameName = prefab;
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
  bool RoomBack() const { return !world.Find(prefab) && !enabler->IsBlocked(); }
  /// The checklist's flag of the task `task` (the task object's name).
  int TaskFlag(int task) const {
    return store.GetInt(location->checkListTask[static_cast<std::size_t>(task)]->name);
  }
  static std::string LayerOf(const SceneObject& object) {
    return object.GetComponent<SpriteRenderer>()->sortingLayerName;
  }
  static float Turn(const SceneObject& object) {
    const float z = object.transform.EulerAngles().z;
    return z > 180 ? z - 360 : z;
  }

  /// Notes what the sound player's sources sound after a frame.
  void Listen() {
    if (!SoundManager::instance) return;
    const SoundManager& player = *SoundManager::instance;
    for (const Ref<AudioSource>& source :
         {player.effectSource, player.loopSource, player.voiceSource})
      if (source)
        for (const auto& s : source->Sounding()) heard.insert(s.clip);
  }

  std::string prefab;
  std::set<std::string> heard;
  KeyValueStore store;
  SceneLoader loader{CHALKBOARD_ASSET_DIR, nullptr};
  World world;
  PhysicsWorld physics{world};
  UiSystem ui;
  AnimationSystem animation;
  AudioSystem audio{AudioSystem::Output::Null};
  Camera* camera = nullptr;
  EnableDisableItems* enabler = nullptr;
  SceneObject* desk = nullptr;
  AudioSource* radio = nullptr;
  ClassroomScript* location = nullptr;
  SceneObject* experimentTemplate = nullptr;
  MinigameObjectScript* entry = nullptr;
};

}  // namespace cb::testing
