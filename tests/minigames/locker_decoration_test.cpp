// The locker decoration in a small locker room of its own (tests/fixtures/locker_decoration):
// two cleaned lockers, the decoration button, the decoration pop-up, the checklist and the play
// pop-up, built from the game's own prefabs and played frame by frame with a finger.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "flow/flow_fixture.h"
#include "locations/locker_room_script.h"
#include "minigames/locker_decoration_script.h"
#include "platform/audio/audio_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/pointer_dispatch.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"

namespace cb::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLockerRoom = "4. LockerRoom Scene";
/// The room's start: two seconds, then the checklist's flight into its button.
constexpr float kRoomStarted = 5.5f;
/// The start pop-up growing.
constexpr float kPopGrown = 0.6f;
/// The start pop-up shrinking, then the three panels one after another.
constexpr float kPanelsIn = 2.2f;
/// A decoration landing on its area.
constexpr float kLanded = 0.6f;
/// The arrow shrinking, the pause, and the room back.
constexpr float kRoomBack = 1.7f;

enum class Kind { Light, Ornament, Paint };
void PrintTo(Kind kind, std::ostream* out) {
  *out << (kind == Kind::Light ? "Light" : kind == Kind::Ornament ? "Ornament" : "Paint");
}

class LockerDecorationTest : public FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    // The fixture's room with the game's own prefabs.
    assets = fs::path(::testing::TempDir()) /
             ("chalkboard_locker_decoration_" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(assets);
    fs::create_directories(assets);
    fs::create_directory_symlink(fs::path(CHALKBOARD_FIXTURE_DIR) / "locker_decoration" / "scenes",
                                 assets / "scenes");
    fs::create_directory_symlink(fs::path(CHALKBOARD_ASSET_DIR) / "prefabs", assets / "prefabs");
    world.sceneBuilder = [this](World& w, const std::string& name) {
      return SceneLoader(assets, nullptr).LoadScene(w, name);
    };
    // The room was cleaned on an earlier visit, both lockers' stains with it.
    store.SetInt("CleanTheLockerRoom", 1);
    store.SetInt("Locker1Indicator", 1);
    store.SetInt("Locker2Indicator", 1);
  }
  void TearDown() override {
    fs::remove_all(assets);
    FlowFixture::TearDown();
  }

  void OpenRoom() {
    Open(kLockerRoom);
    Wait(kRoomStarted);
    ASSERT_TRUE(LockerRoomScript::instance->IsInFreePlay());
  }

  SceneObject* Decoration() const { return Object("LockerDecoration"); }
  SceneObject* In(const std::string& path) const {
    SceneObject* o = Decoration()->FindChild(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  Vec3 At(SceneObject* o) const { return o->transform.Position(); }

  /// Choose-a-locker mode, then a tap on `locker`.
  void ChooseLocker(const std::string& locker) {
    Tap(At(Object("DecorationButton")));
    Tap(At(Object(locker)));
  }
  /// The pop-up for `locker` opened straight from it, started, and its panels in.
  void Decorate(const std::string& locker = "Locker1") {
    ChooseLocker(locker);
    ASSERT_TRUE(Decoration()->ActiveSelf());
    Wait(kPopGrown);
    Tap("StartButton");
    Wait(kPanelsIn);
  }
  /// Opens category `kind` and waits out a switch from another.
  void OpenCategory(Kind kind) {
    Tap(At(In("ButtonSlide/" + std::string(kButtons[static_cast<int>(kind)]))));
    Wait(1.1f);
  }
  static constexpr const char* kButtons[] = {"LightsButton", "OrnamentsButton", "PaintsButton"};

  SceneObject* LightTemplate(int k) const {
    return In("ItemSlide/Lights/Light" + std::to_string(k));
  }
  SceneObject* OrnamentTemplate(int k) const {
    return In("ItemSlide/Ornaments")->GetChild(k + 1);  // child 0 is the board
  }
  SceneObject* Paint(int k) const { return In("ItemSlide/Paints")->GetChild(k + 1); }
  SceneObject* LightArea(int a) const { return In("Preview/LightArea" + std::to_string(a)); }
  SceneObject* OrnamentArea() const { return In("Preview/OrnamentArea"); }

  /// A finger on `from`, carried in small steps through `path`, lifted at its end.
  void Drag(SceneObject* from, std::vector<Vec3> path) {
    Vec3 at = At(from);
    Down(at);
    for (Vec3 to : path) {
      const Vec3 step = (to - at) * (1.0f / 20);
      for (int i = 0; i < 20; ++i) {
        at = at + step;
        Move(at);
      }
    }
    Up(at);
    Wait(kLanded);
  }
  /// Light `k` carried down the items' side, then across to light area `a`.
  void PlaceLight(int k, int a) {
    Drag(LightTemplate(k), {Vec3{At(LightTemplate(k)).x, At(LightArea(a)).y, 0}, At(LightArea(a))});
  }
  void PlaceOrnament(int k) {
    Drag(OrnamentTemplate(k),
         {Vec3{At(OrnamentTemplate(k)).x, At(OrnamentArea()).y, 0}, At(OrnamentArea())});
  }
  /// Uses one kind of decoration the ordinary way.
  void Use(Kind kind) {
    OpenCategory(kind);
    if (kind == Kind::Light) PlaceLight(0, 0);
    if (kind == Kind::Ornament) PlaceOrnament(0);
    if (kind == Kind::Paint) Tap(At(Paint(0)));
  }
  float ArrowScale() const { return In("NextArrow")->transform.LocalScale().x; }
  /// Waits for the arrow to grow and taps it.
  void Finish() {
    Wait(0.6f);
    ASSERT_FLOAT_EQ(ArrowScale(), 1);
    Tap(At(In("NextArrow")));
    Wait(kRoomBack);
  }
  /// The checklist opened for a tick: waits for its close button and closes it.
  void CloseTick() {
    Wait(2.5f);
    ASSERT_TRUE(Active("CheckList"));
    Tap("CloseButton");
    Wait(1.5f);
  }

  std::string SpriteOf(SceneObject* o) const {
    return o->GetComponent<SpriteRenderer>()->sprite.name;
  }
  SceneObject* Door(const std::string& locker) const { return Object(locker)->GetChild(0); }
  /// Slot 0, 1 (lights) or 2 (the ornament) of `locker`'s door, after the stain.
  SceneObject* Slot(const std::string& locker, int slot) const {
    return Door(locker)->GetChild(slot + 1);
  }
  /// What `locker` shows: door paint, the two light slots (sprite or "off"), the ornament slot.
  std::vector<std::string> Looks(const std::string& locker) const {
    std::vector<std::string> looks{SpriteOf(Door(locker)), SpriteOf(Object(locker)->GetChild(1)),
                                   SpriteOf(Object(locker))};
    for (int s = 0; s < 3; ++s)
      looks.push_back(Slot(locker, s)->ActiveSelf() ? SpriteOf(Slot(locker, s)) : "off");
    return looks;
  }
  int HeldCopies() const {
    int n = 0;
    for (auto* sprite : Decoration()->GetComponentsInChildren<SpriteRenderer>(true))
      if (sprite->sortingLayerName == "Drag_Layer" && !sprite->Owner()->IsDestroyed()) ++n;
    return n;
  }

  fs::path assets;
  PointerDispatch presses{world, physics};
};

TEST_F(LockerDecorationTest, ASecondLightOnAnAreaReplacesTheFirst) {
  OpenRoom();
  Decorate();
  OpenCategory(Kind::Light);
  PlaceLight(0, 0);
  PlaceLight(2, 0);
  ASSERT_EQ(LightArea(0)->ChildCount(), 1);
  EXPECT_EQ(LightArea(0)->GetChild(0)->name, "Light2");
  EXPECT_EQ(LightArea(0)->GetChild(0)->GetComponent<SpriteRenderer>()->sortingLayerName,
            "Default_Layer");
  Use(Kind::Ornament);
  Use(Kind::Paint);
  Finish();
  // The light on the locker is the last one placed, and its slot counts as lit.
  EXPECT_EQ(Read("Locker1LightArea"), 2);
  EXPECT_EQ(Read("Locker1LightAreaAdd"), 1);
  EXPECT_EQ(Read("Locker1LightAreaAdd1"), 0);
  EXPECT_EQ(SpriteOf(Slot("Locker1", 0)), "deco_light_hearts");
}

struct Drop {
  const char* name;
  Kind kind;
  /// Where the finger lets go, in the preview: 0 light area 0, 1 the ornament area, 2 below the
  /// locker.
  int where;
};

void PrintTo(const Drop& c, std::ostream* out) { *out << c.name; }

class DroppedOutside : public LockerDecorationTest, public ::testing::WithParamInterface<Drop> {};

TEST_P(DroppedOutside, VanishesAndCountsForNothing) {
  const Drop drop = GetParam();
  OpenRoom();
  Decorate();
  OpenCategory(drop.kind);
  SceneObject* item = drop.kind == Kind::Light ? LightTemplate(1) : OrnamentTemplate(1);
  const Vec3 targets[] = {At(LightArea(0)), At(OrnamentArea()),
                          At(In("Preview/PreviewLocker")) + Vec3{0, -4.6f, 0}};
  const Vec3 to = targets[drop.where];
  // Down the items' side, then straight across: no other area on the way.
  Drag(item, {Vec3{At(item).x, to.y, 0}, to});
  EXPECT_EQ(HeldCopies(), 0);
  for (SceneObject* area : {LightArea(0), LightArea(1), OrnamentArea()})
    EXPECT_EQ(area->ChildCount(), 0) << area->name;
  EXPECT_FALSE(In("Preview/LightHint0")->ActiveSelf());
  EXPECT_FALSE(In("Preview/OrnamentHint")->ActiveSelf());
  // The other two kinds used: the lost one still has to be used for the arrow.
  for (Kind other : {Kind::Light, Kind::Ornament, Kind::Paint})
    if (other != drop.kind) Use(other);
  Wait(0.6f);
  EXPECT_FLOAT_EQ(ArrowScale(), 0);
}

INSTANTIATE_TEST_SUITE_P(LockerDecoration, DroppedOutside,
                         ::testing::Values(Drop{"LightOnTheOrnamentArea", Kind::Light, 1},
                                           Drop{"LightBelowTheLocker", Kind::Light, 2},
                                           Drop{"OrnamentOnALightArea", Kind::Ornament, 0},
                                           Drop{"OrnamentBelowTheLocker", Kind::Ornament, 2}),
                         [](const auto& param) { return std::string(param.param.name); });

class UseOrder : public LockerDecorationTest,
                 public ::testing::WithParamInterface<std::vector<Kind>> {};

TEST_P(UseOrder, TheNextArrowComesOnlyOnceEveryKindWasUsed) {
  OpenRoom();
  Decorate();
  const std::vector<Kind> order = GetParam();
  for (std::size_t i = 0; i < order.size(); ++i) {
    Use(order[i]);
    // A second use of the same kind adds nothing.
    Use(order[i]);
    Wait(0.6f);
    EXPECT_FLOAT_EQ(ArrowScale(), i + 1 == order.size() ? 1 : 0) << "after kind " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    LockerDecoration, UseOrder,
    ::testing::Values(std::vector<Kind>{Kind::Light, Kind::Ornament, Kind::Paint},
                      std::vector<Kind>{Kind::Paint, Kind::Light, Kind::Ornament},
                      std::vector<Kind>{Kind::Ornament, Kind::Paint, Kind::Light}),
    [](const auto& param) {
      std::string name;
      for (Kind k : param.param)
        name += k == Kind::Light ? "Light" : k == Kind::Ornament ? "Ornament" : "Paint";
      return name;
    });

TEST_F(LockerDecorationTest, TheDecorationIsDrawnOnItsLockerAndAgainWhenTheRoomStartsAgain) {
  OpenRoom();
  const std::vector<std::string> undecorated = Looks("Locker2");
  Decorate("Locker1");
  OpenCategory(Kind::Light);
  PlaceLight(3, 1);
  OpenCategory(Kind::Ornament);
  PlaceOrnament(4);
  OpenCategory(Kind::Paint);
  Tap(At(Paint(2)));
  Tap(At(Paint(4)));  // only the last paint counts
  Finish();
  const std::vector<std::string> decorated = {"deco_door_orange",    "deco_open_orange",
                                              "deco_inside_orange",  "off",
                                              "deco_light_lanterns", "deco_sticker_ball"};
  EXPECT_EQ(Looks("Locker1"), decorated);
  EXPECT_EQ(Looks("Locker2"), undecorated);
  EXPECT_EQ(Read("Locker1"), 1);
  EXPECT_EQ(Read("Locker1paintNumber"), 4);
  EXPECT_EQ(Read("Locker1Ornament"), 4);
  // The pop-up is ready for the next locker: undecorated preview, panels home, areas empty.
  EXPECT_FALSE(Decoration()->ActiveSelf());
  EXPECT_EQ(SpriteOf(In("Preview/PreviewLocker")), "deco_preview_blue");
  Wait(0.1f);
  EXPECT_EQ(LightArea(1)->ChildCount(), 0);
  EXPECT_EQ(OrnamentArea()->ChildCount(), 0);

  Open(kLockerRoom);
  Wait(kRoomStarted);
  EXPECT_EQ(Looks("Locker1"), decorated);
  EXPECT_EQ(Looks("Locker2"), undecorated);
}

TEST_F(LockerDecorationTest, SwitchingCategoryLocksTouchesForASecond) {
  OpenRoom();
  Decorate();
  for (Kind kind : {Kind::Light, Kind::Ornament, Kind::Paint}) Use(kind);
  Wait(0.6f);
  Tap(At(In("ButtonSlide/LightsButton")));
  Wait(0.5f);
  Tap(At(In("NextArrow")));
  Wait(kRoomBack);
  EXPECT_TRUE(Decoration()->ActiveSelf());
  EXPECT_TRUE(In("ItemSlide/Lights")->ActiveSelf());
  Tap(At(In("NextArrow")));
  Wait(kRoomBack);
  EXPECT_FALSE(Decoration()->ActiveSelf());
}

struct Stored {
  const char* name;
  bool decorationDone;
  bool decorated;
  int paint;
  /// What Locker1 shows once the room has started.
  std::vector<std::string> looks;
};

void PrintTo(const Stored& c, std::ostream* out) { *out << c.name; }

class StoredDecoration : public LockerDecorationTest,
                         public ::testing::WithParamInterface<Stored> {};

TEST_P(StoredDecoration, IsDrawnAtTheRoomStartOnlyOnceTheTaskIsDone) {
  const Stored stored = GetParam();
  store.SetInt("DecorateALocker", stored.decorationDone ? 1 : 0);
  store.SetInt("Locker1", stored.decorated ? 1 : 0);
  store.SetInt("Locker1LightArea", 1);
  store.SetInt("Locker1LightAreaAdd", 1);
  store.SetInt("Locker1LightAreaAdd1", 0);
  store.SetInt("Locker1Ornament", 2);
  store.SetInt("Locker1paintNumber", stored.paint);
  OpenRoom();
  EXPECT_EQ(Looks("Locker1"), stored.looks);
  EXPECT_EQ(log.Contains("Locker decoration of Locker1: paint 99 is none of its 6"),
            stored.paint == 99);
}

const std::vector<std::string> kUndecorated = {
    "deco_door_blue", "deco_open_blue", "deco_inside_blue", "off", "off", "off"};

INSTANTIATE_TEST_SUITE_P(
    LockerDecoration, StoredDecoration,
    ::testing::Values(Stored{"Decorated",
                             true,
                             true,
                             3,
                             {"deco_door_green", "deco_open_green", "deco_inside_green",
                              "deco_light_stars", "off", "deco_sticker_rocket"}},
                      Stored{"BeforeTheTaskIsDone", false, true, 3, kUndecorated},
                      Stored{"NeverDecorated", true, false, 3, kUndecorated},
                      // A paint number no paint has keeps the locker's paint; the rest is drawn.
                      Stored{"DamagedPaint",
                             true,
                             true,
                             99,
                             {"deco_door_blue", "deco_open_blue", "deco_inside_blue",
                              "deco_light_stars", "off", "deco_sticker_rocket"}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(LockerDecorationTest, OnlyTheFirstFinishTicksTheTaskAndLaterOnesAskFirst) {
  OpenRoom();
  Decorate("Locker1");
  for (Kind kind : {Kind::Light, Kind::Ornament, Kind::Paint}) Use(kind);
  Finish();
  EXPECT_EQ(Read("DecorateALocker"), 1);
  EXPECT_EQ(Read("LockerDecoration"), 1);
  CloseTick();
  ASSERT_TRUE(LockerRoomScript::instance->IsInFreePlay());

  // A later decoration asks through the play pop-up, and its finish ticks nothing. The room
  // keeps its decoration button off once a locker is decorated; it is switched on here to
  // reach the lockers again.
  Object("DecorationButton")->GetComponent<Collider>()->SetEnabled(true);
  ChooseLocker("Locker2");
  EXPECT_FALSE(Decoration()->ActiveSelf());
  Wait(0.6f);
  Tap("YesButton");
  Wait(1.2f);
  ASSERT_TRUE(Decoration()->ActiveSelf());
  Tap("StartButton");
  Wait(kPanelsIn);
  for (Kind kind : {Kind::Paint, Kind::Ornament, Kind::Light}) Use(kind);
  Finish();
  EXPECT_FALSE(Active("CheckList"));
  EXPECT_TRUE(LockerRoomScript::instance->IsInFreePlay());
  EXPECT_EQ(Read("Locker2"), 1);
  EXPECT_EQ(Looks("Locker2")[0], "deco_door_red");
}

TEST_F(LockerDecorationTest, WildTappingWhileThePanelsComeAndGoChangesNothing) {
  OpenRoom();
  ChooseLocker("Locker1");
  Wait(kPopGrown);
  // Every spot of the pop-up, over and over, while the panels slide in.
  auto tapEverywhere = [this] {
    for (float x = -8; x <= 8; x += 2)
      for (float y = -4; y <= 4; y += 2) Tap(Vec3{x, y, 0});
  };
  Tap("StartButton");
  tapEverywhere();
  Wait(kPanelsIn);
  EXPECT_EQ(HeldCopies(), 0);
  for (int k = 0; k < 3; ++k) EXPECT_FALSE(In("ItemSlide")->GetChild(k)->ActiveSelf()) << k;
  EXPECT_EQ(SpriteOf(In("Preview/PreviewLocker")), "deco_preview_blue");
  // Now the preview answers a tap with a bounce.
  Tap(At(In("Preview/PreviewLocker")));
  EXPECT_GT(In("Preview")->transform.LocalScale().x, 1);
  Wait(0.3f);
  EXPECT_FLOAT_EQ(In("Preview")->transform.LocalScale().x, 1);

  // The finish: taps on every paint and category while the arrow shrinks change nothing.
  for (Kind kind : {Kind::Light, Kind::Ornament, Kind::Paint}) Use(kind);
  Wait(0.6f);
  Tap(At(In("NextArrow")));
  for (int k = 0; k < 6; ++k) Tap(At(Paint(k)));
  for (int k = 0; k < 3; ++k) Tap(At(In("ButtonSlide")->GetChild(k)));
  Wait(kRoomBack);
  EXPECT_EQ(Read("Locker1paintNumber"), 0);
  EXPECT_EQ(Looks("Locker1")[0], "deco_door_red");
}

class SpokenDecoration : public LockerDecorationTest {
 protected:
  void SetUp() override {
    LockerDecorationTest::SetUp();
    world.AddSystem(&audio);
  }
  void TearDown() override {
    world.RemoveSystem(&audio);
    LockerDecorationTest::TearDown();
  }
  /// The clips the voice starts within `seconds`.
  std::vector<std::string> Listen(float seconds) {
    std::vector<std::string> heard;
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) {
      Frame();
      for (const auto& sound : SoundManager::instance->voiceSource->Sounding())
        if (heard.empty() || heard.back() != sound.clip) heard.push_back(sound.clip);
    }
    return heard;
  }

  AudioSystem audio{AudioSystem::Output::Null};
};

TEST_F(SpokenDecoration, SaysItsInstructionTheCategoriesAndThePaintsTapped) {
  using ::testing::Contains;
  OpenRoom();
  ChooseLocker("Locker1");
  EXPECT_THAT(Listen(kPopGrown), Contains("say_lets_decorate_your_locker"));
  Tap("StartButton");
  Wait(kPanelsIn);
  Tap(At(In("ButtonSlide/PaintsButton")));
  EXPECT_THAT(Listen(0.6f), Contains("say_paint"));
  const std::vector<std::string> colours = {"red", "blue", "yellow", "green", "orange", "purple"};
  for (int k = 0; k < 6; ++k) {
    Tap(At(Paint(k)));
    EXPECT_THAT(Listen(0.4f), Contains("color_" + colours[static_cast<std::size_t>(k)]));
  }
  Tap(At(In("ButtonSlide/LightsButton")));
  EXPECT_THAT(Listen(0.6f), Contains("say_lights"));
}

}  // namespace
}  // namespace cb::testing
