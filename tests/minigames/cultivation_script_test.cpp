// Growing plants, opened from its entry in a small playground and played with the finger frame
// by frame: the seed bag and the pail carried to the patches in the child's order, dropped away
// from them, and the game left early.

#include "minigames/cultivation_script.h"

#include "platform/animation/animator.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "playground_room.h"

namespace cb::testing {
namespace {

/// A tool to its patch and tipped (two tweens).
constexpr float kToPatch = 2 * 0.5f + 0.05f;
/// Seeding: the tool there, the seeds' two seconds and the bag upright again.
constexpr float kSeeding = kToPatch + 2 + 0.5f + 0.1f;
/// Watering: the tool there, four seconds of shower and pause, the pail upright again.
constexpr float kWatering = kToPatch + 4 + 0.5f + 0.1f;
/// After the last patch of a round: back, out, and the next tool in (three tweens).
constexpr float kRoundOver = 3 * 0.5f + 0.1f;
/// The way back: the control shrinks, the fade out and in.
constexpr float kGoBack = 0.5f + 0.8f + 1.5f + 0.8f + 0.2f;

class Cultivation : public PlaygroundRoom {
 protected:
  void OpenGarden() {
    Open("PlaygroundGames");
    roomAspect = camera->Aspect();
    TapEntry("planting");
    EXPECT_NEAR(camera->Aspect(), GameManager::cameraAspect, 1e-5f) << "the pop-up's own shape";
    ASSERT_NE(Game(), nullptr);
    EXPECT_EQ(Said(), "say_sow_then_water") << "the title says what to do";
  }
  /// The clone: its controller's instance (the clone is not renamed).
  CultivationScript* Game() const { return CultivationScript::instance; }
  SceneObject& Bag() const { return *Game()->seedBag; }
  SceneObject& Pail() const { return *Game()->waterPail; }
  SceneObject& Patch(int i) const { return *world.Find("Soil" + std::to_string(i)); }
  /// The tool carried from where it rests over the garden's sky and down onto `to`.
  void CarryTo(SceneObject& tool, Vec3 to) {
    Down(At(tool));
    MoveAlong({At(tool).x, -42, 0}, 8);
    MoveAlong({to.x, -42, 0}, 8);
    MoveAlong(to, 8);
    Up();
  }
  /// An object of the open game (the template has one of each name too).
  SceneObject* InGame(std::string_view name) const {
    SceneObject* found = Below(*Game()->Owner(), name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  static SceneObject* Below(const SceneObject& root, std::string_view name) {
    for (int i = 0; i < root.ChildCount(); ++i) {
      SceneObject* child = root.GetChild(i);
      if (child->name == name) return child;
      if (SceneObject* deeper = Below(*child, name)) return deeper;
    }
    return nullptr;
  }
  void Sow(int patch) {
    CarryTo(Bag(), At(Patch(patch)));
    Wait(kSeeding);
  }
  void Water(int patch) {
    CarryTo(Pail(), At(Patch(patch)));
    Wait(kWatering);
  }
  bool Shown(const char* name) const { return InGame(name)->ActiveInHierarchy(); }
  /// Seeds in the bag's holder.
  int SeedsInBag() const { return Bag().GetChild(0)->GetChild(0)->ChildCount(); }
  /// Whether nothing reached the store from the garden: no flag of its own, no task.
  bool NothingStored() const {
    for (const char* key :
         {"PlantingPopUp", "GamesSlideTask", "GamesSandTask", "GamesRollerCoasterTask",
          "SlideIndicator", "SandIndicator", "RollerCoasterIndicator"})
      if (store.GetInt(key) != 0) return false;
    return true;
  }
  void ExpectRoomBack() {
    EXPECT_EQ(CultivationScript::instance, nullptr);
    EXPECT_EQ(world.Find("PlantingPopUp"), nullptr);
    EXPECT_TRUE(NothingStored());
    EXPECT_FALSE(RoomBlocked());
    EXPECT_EQ(RadioVolume(), 1);
    EXPECT_EQ(camera->Owner()->transform.Position().y, 0);
    EXPECT_NEAR(camera->Aspect(), roomAspect, 1e-5f);
  }

  float roomAspect = 0;
};

TEST_F(Cultivation, EachPatchIsSownAndWateredOnceInTheOrderTheChildVisitsThem) {
  OpenGarden();
  EXPECT_EQ(SeedsInBag(), 3);
  EXPECT_NEAR(Bag().transform.LocalPosition().x, -5, 1e-3f);
  EXPECT_LT(Pail().transform.LocalPosition().x, -9) << "out of view while seeds are sown";
  EXPECT_TRUE(Bag().GetComponent<Animator>()->Enabled()) << "the bag wiggles to be picked";

  // Patch 2 first: the bag tips beside it and the seeds land on it.
  Down(At(Bag()));
  EXPECT_TRUE(Shown("PatchHint0") && Shown("PatchHint1") && Shown("PatchHint2"));
  MoveAlong({-5, -42, 0}, 8);
  MoveAlong({6.5f, -42, 0}, 8);
  MoveAlong(At(Patch(2)), 8);
  Up();
  EXPECT_FALSE(Shown("PatchHint2"));
  Wait(kToPatch + 1.5f);
  const Vec3 p2 = At(Patch(2));
  EXPECT_NEAR(At(Bag()).x, p2.x - 0.7f, 1e-3f);
  EXPECT_NEAR(Bag().transform.EulerAngles().z, 220, 0.5f) << "tipped by 140 degrees";
  for (RigidBody* seed : Bag().GetComponentsInChildren<RigidBody>()) {
    const Vec3 at = At(*seed->Owner());
    EXPECT_TRUE(at.y > p2.y && at.y < p2.y + 1) << "landed on the patch, at " << at.y;
    EXPECT_NEAR(at.x, p2.x, 1.35f);
  }
  Wait(kSeeding - kToPatch - 1.5f);
  EXPECT_EQ(TimesPlayed("chime"), 1);
  EXPECT_EQ(SeedsInBag(), 3) << "filled again";
  EXPECT_NEAR(At(Bag()).x, p2.x - 0.7f, 1e-3f) << "resting beside the patch it sowed";

  // Over the sown patch again nothing happens; the child goes on to patch 0, then 1.
  Down(At(Bag()));
  EXPECT_FALSE(Shown("PatchHint2")) << "its hint has gone with it";
  MoveAlong(At(Patch(2)), 8);
  MoveAlong(At(Patch(2)) + Vec3{0.3f, 0, 0}, 8);
  EXPECT_NEAR(Vec3::Distance(At(Bag()), At(Patch(2)) + Vec3{0.3f, 0, 0}), 0, 1e-3f);
  MoveAlong({6.8f, -42, 0}, 8);
  MoveAlong({At(Patch(0)).x, -42, 0}, 8);
  MoveAlong(At(Patch(0)), 8);
  Up();
  Wait(kSeeding);
  EXPECT_EQ(TimesPlayed("chime"), 2);
  Sow(1);
  EXPECT_EQ(TimesPlayed("chime"), 3);
  Wait(kRoundOver);
  EXPECT_LT(Bag().transform.LocalPosition().x, -9) << "the bag has gone";
  EXPECT_NEAR(Pail().transform.LocalPosition().x, -5, 1e-3f) << "and the pail has come";

  // Watering in another order; the pail showers each patch once.
  CarryTo(Pail(), At(Patch(1)));
  Wait(kToPatch + 1.5f);
  EXPECT_EQ(Loop(), "water_loop");
  EXPECT_TRUE(Pail().GetComponentInChildren<ParticleEffect>()->IsPlaying());
  Wait(kWatering - kToPatch - 1.5f);
  EXPECT_EQ(Loop(), "");
  EXPECT_EQ(TimesPlayed("chime"), 4);
  Down(At(Pail()));
  MoveAlong(At(Patch(1)), 8);
  MoveAlong({At(Patch(1)).x, -42, 0}, 8);
  MoveAlong({At(Patch(0)).x, -42, 0}, 8);
  MoveAlong(At(Patch(0)), 8);
  Up();
  Wait(kWatering);
  EXPECT_EQ(TimesPlayed("chime"), 5);
  EXPECT_FALSE(Shown("Plant0"));
  Water(2);
  Wait(kRoundOver);
  // The plants grow: a sprout first, then the stem, then the flower.
  for (const char* plant : {"Plant0", "Plant1", "Plant2"}) EXPECT_TRUE(Shown(plant));
  SceneObject* plant = InGame("Plant0");
  Wait(0.6f);
  EXPECT_GT(plant->FindChild("Sprout")->transform.LocalScale().x, 0.3f);
  EXPECT_LT(plant->FindChild("Flower")->transform.LocalScale().x, 0.01f);
  Wait(1.4f);
  EXPECT_GT(plant->FindChild("Stem")->transform.LocalScale().y, 0.5f);
  Wait(1.6f);
  EXPECT_GT(plant->FindChild("Flower")->transform.LocalScale().x, 1.5f);
  Wait(4 - 3.6f + 1 + 0.1f);
  EXPECT_EQ(TimesPlayed("fanfare"), 1);
  Wait(kGoBack);
  ExpectRoomBack();
}

TEST_F(Cultivation, AToolDroppedAwayFromThePatchesGoesBackToWhereItWasPickedUp) {
  OpenGarden();
  const Vec3 start = At(Bag());
  CarryTo(Bag(), {0, -42, 0});
  Wait(0.6f);
  EXPECT_EQ(At(Bag()), start);
  EXPECT_EQ(SeedsInBag(), 3) << "nothing was sown";
  Sow(0);
  const Vec3 beside = At(Bag());
  CarryTo(Bag(), {-3, -42, 0});
  Wait(0.6f);
  EXPECT_EQ(At(Bag()), beside) << "back beside the patch it sowed last";
  EXPECT_EQ(TimesPlayed("chime"), 1);
}

struct LeaveCase {
  const char* name;
  int sown, watered;
};

void PrintTo(const LeaveCase& c, std::ostream* out) { *out << c.name; }

class LeavingTheGarden : public Cultivation, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingTheGarden, EarlyStoresNothingAndGivesTheRoomBack) {
  OpenGarden();
  for (int i = 0; i < GetParam().sown; ++i) Sow(i);
  if (GetParam().sown == 3) Wait(kRoundOver);
  for (int i = 0; i < GetParam().watered; ++i) Water(i);
  Tap(At(*Game()->nextButton));
  EXPECT_EQ(TimesPlayed("pop"), 1 + GetParam().sown + GetParam().watered + 1);
  // Once leaving, the tools stay where they are.
  const Vec3 bag = At(Bag());
  CarryTo(Bag(), {0, -42, 0});
  EXPECT_EQ(At(Bag()), bag);
  Wait(kGoBack);
  ExpectRoomBack();
}

INSTANTIATE_TEST_SUITE_P(Cultivation, LeavingTheGarden,
                         ::testing::Values(LeaveCase{"BeforeSowing", 0, 0},
                                           LeaveCase{"WhileSowing", 1, 0},
                                           LeaveCase{"WhileWatering", 3, 2}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(Cultivation, TheNextControlGoesOnceTheLastPatchIsBeingWatered) {
  OpenGarden();
  for (int i = 0; i < 3; ++i) Sow(i);
  Wait(kRoundOver);
  Water(0);
  Water(1);
  CarryTo(Pail(), At(Patch(2)));
  Wait(0.6f);
  SceneObject& next = *Game()->nextButton;
  EXPECT_LT(next.transform.LocalScale().x, 0.01f);
  EXPECT_FALSE(next.GetComponent<Collider>()->Enabled());
  Tap(At(next));
  Wait(kWatering + kRoundOver);
  EXPECT_TRUE(Shown("Plant2")) << "the game finishes by itself";
}

}  // namespace
}  // namespace cb::testing
