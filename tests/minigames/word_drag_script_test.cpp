// The word bar in the sandbox yard (tests/fixtures/sandbox), opened as the sandbox opens it
// after four shapes: words dragged by a finger onto the sand shapes.

#include "minigames/word_drag_script.h"

#include <gtest/gtest.h>

#include "platform/physics/collider.h"
#include "sandbox/sandbox_fixture.h"

namespace cb::testing {
namespace {

const char* const kWords[] = {"Star", "Heart", "Fish", "Moon"};

class WordBar : public SandboxYard {
 protected:
  WordDragScript& Bar() const { return *Object("WordBar")->GetComponent<WordDragScript>(); }
  SceneObject* Word(const std::string& name) const { return Object("WordBar/" + name); }
  bool LabelShown(const std::string& shape) const {
    return ShapeArea(shape)->GetChild(0)->ActiveSelf();
  }
  /// The finger on `word`, carried over `steps` frames onto `to`; it stays down.
  void CarryWord(const std::string& word, Vec3 to, int steps = 15) {
    SceneObject* w = Word(word);
    const Vec3 from = w->transform.Position();
    Down(OnScreen(from));
    for (int i = 1; i <= steps; ++i)
      Move(OnScreen(from + (to - from) * (static_cast<float>(i) / steps)));
  }
  void PlaceWord(const std::string& word) {
    CarryWord(word, ShapeArea(word)->transform.Position());
    Up();
    Wait(0.8f);
  }
  void PlaceEveryWord() {
    for (const char* word : kWords) PlaceWord(word);
    Wait(2);
  }
};

TEST_F(WordBar, NothingMovesBeforeTheSandboxOpensTheBar) {
  // The bar in sight with its words touchable, but not opened by the sandbox.
  Object("WordBar")->transform.SetLocalScale({1, 1, 1});
  for (const char* word : kWords) Word(word)->GetComponent<Collider>()->SetEnabled(true);
  const Vec3 home = Word("Star")->transform.Position();
  CarryWord("Star", ShapeArea("Star")->transform.Position());
  EXPECT_EQ(Bar().SelectedItem(), nullptr);
  Up();
  EXPECT_EQ(Word("Star")->transform.Position(), home);
  EXPECT_FALSE(LabelShown("Star"));
}

TEST_F(WordBar, AWordOffItsShapeGoesBackToItsPlaceInTheBar) {
  MakeFourShapes();
  struct Case {
    const char* what;
    const char* word;
    Vec3 to;
  };
  const Case cases[] = {
      {"on another shape", "Star", ShapeArea("Heart")->transform.Position()},
      {"in the sky", "Fish", {-10, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SceneObject* word = Word(c.word);
    const Vec3 home = word->transform.Position();
    const int index = word->transform.SiblingIndex();
    CarryWord(c.word, c.to);
    EXPECT_EQ(Bar().SelectedItem(), word);
    EXPECT_EQ(word->Parent(), nullptr);
    // Its own shape lights up while it is held.
    EXPECT_TRUE(ShapeArea(c.word)->GetChild(1)->ActiveSelf());
    Up();
    EXPECT_FALSE(ShapeArea(c.word)->GetChild(1)->ActiveSelf());
    EXPECT_EQ(Bar().SelectedItem(), nullptr);
    EXPECT_EQ(word->Parent(), Object("WordBar"));
    EXPECT_EQ(word->transform.SiblingIndex(), index);
    EXPECT_NEAR((word->transform.Position() - home).Length(), 0, 1e-4f);
    EXPECT_TRUE(word->ActiveSelf());
    EXPECT_FALSE(Bar().IsStopped());
  }
  for (const char* shape : kWords) EXPECT_FALSE(LabelShown(shape)) << shape;
}

TEST_F(WordBar, AWordSnapsOntoItsShapeWithoutTheFingerLifting) {
  MakeFourShapes();
  SceneObject* word = Word("Heart");
  const int index = word->transform.SiblingIndex();
  CarryWord("Heart", ShapeArea("Heart")->transform.Position());
  // Taken from the finger at the touch, while it is still down.
  EXPECT_EQ(Bar().SelectedItem(), nullptr);
  EXPECT_TRUE(Bar().IsStopped());
  Wait(0.7f);
  EXPECT_TRUE(LabelShown("Heart"));
  EXPECT_FALSE(word->ActiveSelf());
  EXPECT_EQ(word->Parent(), Object("WordBar"));
  EXPECT_EQ(word->transform.SiblingIndex(), index);
  // The release that follows does nothing, and the placed word cannot be picked up again.
  Up();
  EXPECT_FALSE(Bar().IsStopped());
  EXPECT_EQ(Bar().words.size(), 3u);
  EXPECT_EQ(Bar().indicator.size(), 3u);
  Down(OnScreen(word->transform.Position()));
  EXPECT_EQ(Bar().SelectedItem(), nullptr);
  Up();
}

TEST_F(WordBar, TheLastWordEndsTheRoundTicksTheSandTaskAndClearsTheSandbox) {
  MakeFourShapes();
  PlaceEveryWord();
  // The bar is gone, its words back in it for the next round, the shapes flattened.
  EXPECT_EQ(Object("WordBar")->transform.LocalScale().x, 0);
  for (const char* word : kWords) {
    EXPECT_TRUE(Word(word)->ActiveSelf()) << word;
    EXPECT_EQ(ShapeHeight(word), 0) << word;
    EXPECT_FALSE(LabelShown(word)) << word;
  }
  EXPECT_EQ(Bar().words.size(), 4u);
  EXPECT_EQ(store.GetInt("WordBar"), 1);
  EXPECT_EQ(store.GetInt("YardSandTask"), 1);
  // The room is the child's again, and the sandbox starts over with the shovel.
  EXPECT_FALSE(ItemEnabler::instance->IsBlocked());
  EXPECT_TRUE(Bar().IsStopped());
  EXPECT_EQ(Scoop().moldCount, 0);
  EXPECT_EQ(Pail().pourCount, 0);
  EXPECT_TRUE(Draggable("Shovel"));
  EXPECT_FALSE(Draggable("Pail"));
  for (const char* mold : kMolds) {
    EXPECT_FALSE(Mold(mold).moldCreated) << mold;
    EXPECT_FALSE(Draggable(mold)) << mold;
  }
}

TEST_F(WordBar, ASecondRoundTicksNothing) {
  MakeFourShapes();
  PlaceEveryWord();
  ASSERT_EQ(store.GetInt("YardSandTask"), 1);
  // Cleared by hand: only a second tick would set it again.
  store.SetInt("YardSandTask", 0);
  Wait(6);
  MakeFourShapes();
  ASSERT_FLOAT_EQ(Object("WordBar")->transform.LocalScale().x, 1);
  PlaceEveryWord();
  EXPECT_EQ(Object("WordBar")->transform.LocalScale().x, 0);
  EXPECT_EQ(store.GetInt("YardSandTask"), 0);
  EXPECT_TRUE(Draggable("Shovel"));
}

}  // namespace
}  // namespace cb::testing
