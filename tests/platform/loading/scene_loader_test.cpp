/*
 * Loads scene files into a World through SceneLoader and checks both what is built and what is
 * refused. The good fixtures show objects, references and prefab instances; each broken scene is
 * matched with the file, object path and message it must be reported with; a third group writes
 * its scenes at run time. A problem keeps the whole scene out of the world, while CheckAll goes
 * through a content folder without needing a world. The component types that scenes name must be
 * registered before loading, which the fixture does.
 */
#include "platform/loading/scene_loader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/animation/animation_library.h"
#include "platform/base/log.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/persistent_call.h"
#include "support/probe.h"

using namespace cb;
using cb::testing::Journal;
using cb::testing::Probe;
using ::testing::HasSubstr;

namespace {

const std::string kFixtures = std::string(CHALKBOARD_FIXTURE_DIR) + "/scene_loader/";

// Answers whether an asset exists. The one animation is "CountAndFly", and a sprite exists if its
// name begins with "emoji:" or "shape:"; rfind with position 0 tests the prefix alone. Assets of
// other kinds do not exist here.
bool FakeAssets(const std::string& kind, const std::string& name) {
  if (kind == "animation") return name == "CountAndFly";
  return kind == "sprite" && (name.rfind("emoji:", 0) == 0 || name.rfind("shape:", 0) == 0);
}

/// Calls held by a struct, the way a behaviour keeps click handlers beside other settings.
struct Detour {
  std::vector<PersistentCall> calls;
  CB_REFLECT_STRUCT(Detour) { r.Field("calls", &Detour::calls); }
};

/// A behaviour whose fields carry rules: it points the way with `arrow` and its `stops`
/// unchecked, and leads to the scene `destination` or to scene numbers.
class Signpost : public Behaviour {
 public:
  Ref<SceneObject> arrow;
  std::vector<Ref<SceneObject>> stops;
  std::string destination;
  int platform = 0;
  std::vector<int> platforms;
  Detour detour;
  // A rule on a list field applies to its entries, so a null second stop is reported as
  // "Signpost.stops[1]" and a bad second number as "Signpost.platforms[1]". `detour` has no rule
  // of its own, but the calls inside it are still checked, under the path "detour.calls[0]".
  CB_REFLECT(Signpost) {
    r.Field("arrow", &Signpost::arrow).Required();
    r.Field("stops", &Signpost::stops).Required();
    r.Field("destination", &Signpost::destination).SceneName();
    r.Field("platform", &Signpost::platform).SceneNumber();
    r.Field("platforms", &Signpost::platforms).SceneNumber();
    r.Field("detour", &Signpost::detour);
  }
};

class SceneLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Scenes name their components by type, and a name that is not registered is reported as an
    // unknown component type.
    RegisterEngineTypes();
    TypeRegistry::Register<Probe>();
    TypeRegistry::Register<Signpost>();
    AnimationLibrary::SetFolder(kFixtures + "broken/animations");
    // The journal is shared between tests, which count and search its lines.
    Journal().clear();
  }
  World world;
};

TEST_F(SceneLoaderTest, BuildsObjectsFieldsReferencesAndPrefabInstances) {
  SceneLoader loader(kFixtures + "good", FakeAssets);
  std::vector<SceneProblem> problems;
  ASSERT_TRUE(loader.LoadScene(world, "Room", &problems))
      << (problems.empty() ? "" : problems[0].ToString());

  SceneObject* shelf = world.Find("Shelf");
  ASSERT_NE(shelf, nullptr);
  EXPECT_EQ(shelf->layer, 8);
  EXPECT_NEAR(shelf->transform.EulerAngles().z, 90, 1e-3);
  EXPECT_EQ(shelf->transform.LocalScale(), Vec3(2, 2, 2));
  auto* probe = shelf->GetComponent<Probe>();
  EXPECT_EQ(probe->counter, 3);
  EXPECT_EQ(probe->target.Get(), shelf->FindChild("Book"));
  auto* sprite = shelf->GetComponent<SpriteRenderer>();
  EXPECT_FALSE(sprite->Enabled());
  EXPECT_NEAR(sprite->color.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(shelf->FindChild("Book")->transform.LocalPosition(), Vec3(1, 2, 0));

  // The instance overrides the prefab root, merges into its component, and changes insides.
  SceneObject* kid = world.Find("Kid");
  ASSERT_NE(kid, nullptr);
  EXPECT_EQ(kid->tag, "Character");
  // A second Probe here would mean that the instance's override was added beside the prefab's
  // component instead of merged into it.
  EXPECT_EQ(kid->GetComponents<Probe>().size(), 1u);
  EXPECT_EQ(kid->GetComponent<Probe>()->counter, 9);
  EXPECT_EQ(kid->GetComponent<Probe>()->label, "pupil");
  // A list of references given again by the instance replaces the prefab's.
  ASSERT_EQ(kid->GetComponent<Probe>()->friends.size(), 1u);
  EXPECT_EQ(kid->GetComponent<Probe>()->friends[0].Get(), shelf);
  SceneObject* hand = kid->FindChild("RightHand");
  ASSERT_NE(hand, nullptr);
  EXPECT_FALSE(hand->ActiveSelf());
  // The references inside the prefab point both ways, from the root to the hand and back, and must
  // land in this same instance.
  EXPECT_EQ(kid->GetComponent<Probe>()->target.Get(), hand);
  EXPECT_EQ(hand->GetComponent<Probe>()->target.Get(), kid);
  EXPECT_EQ(kid->FindChild("Face")->GetComponent<SpriteRenderer>()->sortingOrder, 5);
  EXPECT_EQ(world.Find("watcher")->GetComponent<Probe>()->target.Get(), hand);

  // A second instance refers to its own insides.
  SceneObject* kid2 = world.Roots()[3] ? &world.Roots()[3]->Owner() : nullptr;
  ASSERT_NE(kid2, nullptr);
  // This pupil was taken by its place as the fourth root, so a change in the order of the roots
  // breaks the checks from here on.
  EXPECT_EQ(kid2->name, "Pupil");
  EXPECT_EQ(kid2->GetComponent<Probe>()->target.Get(), kid2->FindChild("LeftHand"));
  // The first instance has 5 here: an override changes its own instance and leaves the others as
  // they were.
  EXPECT_EQ(kid2->FindChild("Face")->GetComponent<SpriteRenderer>()->sortingOrder, 2);
  // Two friends here against one in the first instance show that the list given there replaced the
  // prefab's and did not extend it.
  ASSERT_EQ(kid2->GetComponent<Probe>()->friends.size(), 2u);
  EXPECT_EQ(kid2->GetComponent<Probe>()->friends[1].Get(), kid2->FindChild("Face"));
}

TEST_F(SceneLoaderTest, LifecycleCallsComeOnlyAfterEveryFieldAndReferenceIsSet) {
  SceneLoader loader(kFixtures + "good", FakeAssets);
  // The journal shows the labels from the file, so fields were read before Awake.
  ASSERT_TRUE(loader.LoadScene(world, "Room"));
  EXPECT_THAT(Journal(), ::testing::Contains("shelf.Awake"));
  EXPECT_THAT(Journal(), ::testing::Not(::testing::Contains("probe.Awake")));
  // Only the second pupil's hand wakes: the first one's was switched off by its override.
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "hand.Awake"), 1);
}

// `objectPath` is empty if the fault belongs to the file as a whole, such as a duplicate id or
// invalid JSON. The scene's name also serves as the test's name, so it must be made of letters,
// digits or underscores.
struct BrokenCase {
  const char* scene;
  const char* objectPath;
  const char* message;
};

void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.scene; }

class BrokenScene : public SceneLoaderTest, public ::testing::WithParamInterface<BrokenCase> {};

/// Scene 0 exists, scene 1 does not.
const std::vector<std::string> kNumberedScenes = {"BadJson", "Elsewhere"};

TEST_P(BrokenScene, IsRefusedWithFileObjectAndReason) {
  SceneLoader loader(kFixtures + "broken", FakeAssets);
  // The list fixes the range of scene numbers: with two names, 0 and 1 are allowed. So 99 and -1
  // are refused for their range, and 1 because it opens "Elsewhere", which has no scene.
  loader.NumberScenes(kNumberedScenes);
  std::vector<SceneProblem> problems;
  LogCapture log;
  EXPECT_FALSE(loader.LoadScene(world, GetParam().scene, &problems));
  EXPECT_TRUE(log.Contains(GetParam().message));
  EXPECT_TRUE(world.Roots().empty()) << "nothing of a broken scene is kept";
  ASSERT_FALSE(problems.empty());
  EXPECT_THAT(problems[0].file, HasSubstr(std::string("scenes/") + GetParam().scene + ".json"));
  // The path must match exactly, an empty one included; file and message are matched by a part.
  EXPECT_EQ(problems[0].objectPath, GetParam().objectPath);
  EXPECT_THAT(problems[0].message, HasSubstr(GetParam().message));
  EXPECT_THAT(problems[0].ToString(), HasSubstr(GetParam().message));
}

// Numbers can fail at different stages. 1e400 exceeds a double and stops the parser, so no object
// is named; 1e+300 is a valid double but too large for a scale; 3000000000 is a whole number above
// 2147483647, the largest 32-bit int. "RequiredNull" and "RequiredLeftOut" expect the same words,
// because a required field that is left out refers to nothing as well.
INSTANTIATE_TEST_SUITE_P(
    SceneLoader, BrokenScene,
    ::testing::Values(
        BrokenCase{"UnknownType", "Desk", "unknown component type 'Flubber'"},
        BrokenCase{"UnknownField", "Desk/Drawer", "unknown field 'colour' of Probe"},
        BrokenCase{"WrongType", "Desk",
                   "Probe.counter: wrong type: expected a whole number, found a string"},
        BrokenCase{"EnumOutOfRange", "Ball",
                   "RigidBody.bodyType: out of range: 7 is not one of 0 to 2"},
        BrokenCase{"Dangling", "Desk", "Probe.target: dangling reference to id 'nobody'"},
        BrokenCase{"MissingAsset", "Desk", "missing sprite asset 'desk-art-that-is-not-there'"},
        BrokenCase{"DuplicateId", "", "duplicate id 'a'"},
        BrokenCase{"BadJson", "", "invalid JSON"},
        BrokenCase{"WrongComponent", "Chair", "reference to id 'a': the object has no Probe"},
        BrokenCase{"SelfPrefab", "Loop", "prefab 'loop' contains itself"},
        BrokenCase{"NoSuchScene", "", "no such scene 'NoSuchScene'"},
        BrokenCase{"NumberOverflow", "", "number overflow parsing '1e400'"},
        BrokenCase{"WholeOutOfRange", "Desk",
                   "Probe.counter: out of range: 3000000000 does not fit"},
        BrokenCase{"RealOutOfRange", "Desk", "scale: out of range: 1e+300"},
        BrokenCase{"IdNotAString", "", "\"id\" must be a string"},
        BrokenCase{"NameNotAString", "desk", "\"name\" must be a string"},
        BrokenCase{"RequiredNull", "Signpost", "Signpost.arrow: required, but refers to nothing"},
        BrokenCase{"RequiredLeftOut", "Signpost",
                   "Signpost.arrow: required, but refers to nothing"},
        BrokenCase{"RequiredEntryNull", "Signpost",
                   "Signpost.stops[1]: required, but refers to nothing"},
        BrokenCase{"SceneNameNowhere", "Signpost",
                   "Signpost.destination: names the scene 'Nowhere', which does "
                   "not exist"},
        BrokenCase{"SceneNameLeftOut", "Signpost", "Signpost.destination: names no scene"},
        BrokenCase{"SceneNumberTooLarge", "Signpost",
                   "Signpost.platform: scene number 99 is not one of 0 to 1"},
        BrokenCase{"SceneNumberNegative", "Signpost",
                   "Signpost.platforms[1]: scene number -1 is not one of 0 to 1"},
        BrokenCase{"SceneNumberOfAMissingScene", "Signpost",
                   "Signpost.platform: scene number 1 opens 'Elsewhere', which "
                   "does not exist"},
        BrokenCase{"ClickWithoutOperation", "Button",
                   "Button.onClick[1]: no Probe of 'Desk' has the operation 'Fly'"},
        BrokenCase{"ClickWithoutTarget", "Button", "Button.onClick[0]: calls Count on no target"},
        BrokenCase{"CallInsideAStructWithoutOperation", "Signpost",
                   "Signpost.detour.calls[0]: no Probe of 'Desk' has the "
                   "operation 'Fly'"},
        BrokenCase{"EventWithoutOperation", "Dancer",
                   "Animator: clip 'CountAndFly' calls 'Fly', which nothing on the "
                   "object has"}),
    [](const auto& p) { return std::string(p.param.scene); });

TEST_F(SceneLoaderTest, CheckAllReportsEveryProblemOfEveryFile) {
  SceneLoader loader(kFixtures + "broken", FakeAssets);
  loader.NumberScenes(kNumberedScenes);
  auto problems = loader.CheckAll();
  std::set<std::string> files;
  // A set of file names, since one file may have several problems.
  for (const auto& p : problems) files.insert(std::filesystem::path(p.file).filename().string());
  // Of the 28 cases above all but "NoSuchScene" have a scene file, which makes 27;
  // "RequiredDangling", loaded by a test below, is the 28th and the prefab the 29th. Another
  // broken scene raises the number.
  EXPECT_EQ(files.size(), 29u);  // twenty-eight scenes and the prefab that contains itself
  EXPECT_TRUE(SceneLoader(kFixtures + "good", FakeAssets).CheckAll().empty());
}

// ---- content that is not what it seems ------------------------------------------------------

/// `depth` objects, each the only child of the one before.
std::string ObjectChain(int depth) {
  // A depth of 2 gives an object "a" whose only child is an "a" with an empty list of children. An
  // object adds two levels of JSON nesting, itself and its list, and the outermost object and list
  // add two more.
  std::string chain;
  for (int i = 0; i < depth; ++i) chain += R"({"name": "a", "children": [)";
  for (int i = 0; i < depth; ++i) chain += "]}";
  return R"({"objects": [)" + chain + "]}";
}

// `objectPath` is just the beginning of the expected path, so an empty one fits any path.
struct HostileCase {
  const char* name;
  /// Puts the scene file "Extra" (or something in its place) into the scenes folder.
  std::function<void(const std::filesystem::path& file)> make;
  const char* objectPath;
  const char* message;
};

void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }

class HostileScene : public SceneLoaderTest, public ::testing::WithParamInterface<HostileCase> {
 protected:
  void SetUp() override {
    // This override replaces the base set-up, which registers the types and so must still be
    // called.
    SceneLoaderTest::SetUp();
    folder = std::filesystem::path(::testing::TempDir()) /
             (std::string("chalkboard_hostile_") + GetParam().name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "scenes");
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::filesystem::path folder;
};

TEST_P(HostileScene, IsRefusedWithAMessageByTheLoaderAndTheChecker) {
  GetParam().make(folder / "scenes" / "Extra.json");
  SceneLoader loader(folder, FakeAssets);
  std::vector<SceneProblem> problems;
  LogCapture log;
  EXPECT_FALSE(loader.LoadScene(world, "Extra", &problems));
  EXPECT_TRUE(world.Roots().empty());
  ASSERT_FALSE(problems.empty());
  EXPECT_THAT(problems[0].file, HasSubstr("scenes/Extra.json"));
  EXPECT_THAT(problems[0].objectPath, ::testing::StartsWith(GetParam().objectPath));
  EXPECT_THAT(problems[0].message, HasSubstr(GetParam().message));

  // The checker must find the same fault by itself, without a world to load into. It may report
  // others beside it, so the message is looked for among all its problems.
  const auto checked = loader.CheckAll();
  EXPECT_THAT(checked, ::testing::Contains(::testing::Field(&SceneProblem::message,
                                                            HasSubstr(GetParam().message))));
}

INSTANTIATE_TEST_SUITE_P(
    SceneLoader, HostileScene,
    ::testing::Values(
        HostileCase{"Folder",
                    [](const std::filesystem::path& f) { std::filesystem::create_directory(f); },
                    "", "can't be read: it is a folder, not a file"},
        HostileCase{"NamedPipe",
                    [](const std::filesystem::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
                    "", "can't be read: it is a FIFO, not a file"},
        HostileCase{"ThirtyThousandObjectsDeep",
                    [](const std::filesystem::path& f) { std::ofstream(f) << ObjectChain(30000); },
                    "", "nest deeper than 200 levels"},
        HostileCase{"ObjectsDeeperThanTheLimit",
                    [](const std::filesystem::path& f) {
                      // 65 objects make 65 * 2 + 2 = 132 levels of JSON, which stays below the 200
                      // that the reader allows, so it is the limit of 64 objects that refuses
                      // them.
                      std::ofstream(f) << ObjectChain(SceneLoader::kMaxObjectDepth + 1);
                    },
                    "a/a/a", "objects nest deeper than 64 levels"},
        HostileCase{"PrefabWithAnOverlongName",
                    [](const std::filesystem::path& f) {
                      std::ofstream(f)
                          << R"({"objects": [{"prefab": ")" << std::string(5000, 'p') << R"("}]})";
                    },
                    "", "no prefab can be named 'pppp"},
        // Beyond what the physics holds: placed there, carried there by a parent, or reaching
        // there by size or by a parent's scale.
        HostileCase{"ObjectAt2e19",
                    [](const std::filesystem::path& f) {
                      // 2e19 fits a float, so the range check on numbers lets it pass and the
                      // limit on world positions has to refuse it.
                      std::ofstream(f) << R"({"objects": [{"name": "Far", "position": [2e19, 0, 0],
                          "components": [{"type": "BoxCollider"}]}]})";
                    },
                    "Far",
                    "lies at (2e+19, 0) in the world, beyond the 10000 units from the "
                    "origin that the physics holds"},
        HostileCase{"ChildCarriedBeyondByItsParent",
                    [](const std::filesystem::path& f) {
                      // Both offsets are within 10000, but they add up to -12000 at Book. Page
                      // inherits that position, yet the first problem must name Book, where the
                      // limit is first crossed.
                      std::ofstream(f)
                          << R"({"objects": [{"name": "Shelf", "position": [0, -6000, 0],
                          "children": [{"name": "Book", "position": [0, -6000, 0],
                            "children": [{"name": "Page"}]}]}]})";
                    },
                    "Shelf/Book", "lies at (0, -12000) in the world, beyond the 10000 units"},
        HostileCase{"ShapeWiderThanThePhysicsHolds",
                    [](const std::filesystem::path& f) {
                      // The wall's centre is at the origin, but half its width of 30000 reaches
                      // 15000 to either side, so the extent of a shape is checked and not just its
                      // position.
                      std::ofstream(f) << R"({"objects": [{"name": "Wall", "components": [
                          {"type": "BoxCollider", "size": [30000, 1]}]}]})";
                    },
                    "Wall",
                    "BoxCollider: the shape spans (-15000, -0.5) to (15000, 0.5) in the "
                    "world, beyond the 10000 units"},
        HostileCase{"ShapeGrownByItsParentsScale",
                    [](const std::filesystem::path& f) {
                      // Neither the radius nor the ball's position is out of range by itself: 0.5
                      // * 1e16 gives the 5e+15 of the message.
                      std::ofstream(f) << R"({"objects": [{"name": "Stage", "scale": 1e16,
                          "children": [{"name": "Ball", "components": [
                            {"type": "CircleCollider", "radius": 0.5}]}]}]})";
                    },
                    "Stage/Ball",
                    "CircleCollider: the shape spans (-5e+15, -5e+15) to (5e+15, "
                    "5e+15) in the world, beyond the 10000 units"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(SceneLoaderTest, AnOverlongOrPathLikeSceneNameIsRefusedWithoutTouchingTheDisk) {
  SceneLoader loader(kFixtures + "good", FakeAssets);
  // The first name is longer than file systems usually allow, and the second would lead out of the
  // scenes folder if it were joined to it.
  for (const std::string& name : {std::string(5000, 's'), std::string("../prefabs/pupil")}) {
    std::vector<SceneProblem> problems;
    LogCapture log;
    EXPECT_FALSE(loader.LoadScene(world, name, &problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_THAT(problems[0].message, HasSubstr("no scene can be named"));
    EXPECT_LT(problems[0].ToString().size(), 300u) << "a long name is shown cut short";
    EXPECT_FALSE(loader.HasScene(name));
  }
}

TEST_F(SceneLoaderTest, ARequiredReferenceThatDanglesIsReportedOnce) {
  SceneLoader loader(kFixtures + "broken", FakeAssets);
  std::vector<SceneProblem> problems;
  LogCapture log;
  EXPECT_FALSE(loader.LoadScene(world, "RequiredDangling", &problems));
  // A dangling reference also leaves the required field without a target; a single problem shows
  // that this is not reported a second time.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_THAT(problems[0].message, HasSubstr("Signpost.arrow: dangling reference to id 'nobody'"));
}

TEST_F(SceneLoaderTest, CheckAllReportsContentWithoutScenes) {
  const auto folder = std::filesystem::path(::testing::TempDir()) / "chalkboard_no_scenes";
  std::filesystem::remove_all(folder);
  // Builds a new loader for each step, so that it looks at the folder as it is by then, and gives
  // the first problem as text.
  auto firstProblem = [&] {
    auto problems = SceneLoader(folder, FakeAssets).CheckAll();
    return problems.empty() ? std::string() : problems[0].ToString();
  };
  EXPECT_THAT(firstProblem(), HasSubstr("chalkboard_no_scenes: the content folder does not exist"));
  std::filesystem::create_directories(folder / "prefabs");
  EXPECT_THAT(firstProblem(), HasSubstr("scenes: the folder of scenes does not exist"));
  // A folder named like a scene file does not count as a scene.
  std::filesystem::create_directories(folder / "scenes" / "Extra.json");
  EXPECT_THAT(firstProblem(), HasSubstr("scenes: the folder holds no scenes"));
  std::filesystem::remove_all(folder);
}

TEST_F(SceneLoaderTest, ThereAreOnlyScenesWhereThereAreRegularFiles) {
  const auto folder = std::filesystem::path(::testing::TempDir()) / "chalkboard_scene_names";
  std::filesystem::remove_all(folder);
  // The folder named Extra.json must be left out by SceneNames and HasScene alike, so that a
  // listed scene is also one that exists.
  std::filesystem::create_directories(folder / "scenes" / "Extra.json");
  std::ofstream(folder / "scenes" / "Room.json") << R"({"objects": []})";
  SceneLoader loader(folder, FakeAssets);
  EXPECT_EQ(loader.SceneNames(), std::vector<std::string>{"Room"});
  EXPECT_TRUE(loader.HasScene("Room"));
  EXPECT_FALSE(loader.HasScene("Extra"));
  std::filesystem::remove_all(folder);
}

}  // namespace
