/*
 * Draws small worlds into an off-screen 320 x 180 frame and checks single pixels, bounds and input
 * state against values worked out by hand. The fixture opens a new display, world and camera for
 * each test, while one scratch folder of sprite definitions serves the whole suite. A typical test
 * creates sprites, renders, then turns a world point into a frame pixel through the camera and
 * compares its colour. Input, app lifecycle notices, the shared picture cache and the sprite
 * library are reached through statics that outlive a test, so tests that change the first three
 * put them back before they end.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/font_library.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/png_writer.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/screen.h"
#include "platform/render/shape.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/world.h"
#include "platform/window/app_lifecycle.h"
#include "platform/window/display.h"
#include "platform/window/immediate_draw.h"
#include "support/finger.h"

using namespace cb;
using cb::testing::kFrame;

namespace {

// The camera sees 10 units of height, so 180 / 10 = 18 pixels per unit, and 320 / 18 gives about
// 17.8 units of width: x runs from about -8.9 to 8.9 when the camera is centred.
constexpr int kWidth = 320, kHeight = 180;  // 18 pixels per unit through a size-5 camera
// These strings are complete sprite names that describe their own picture. At unit scale 100
// pixels cover one world unit, so a local scale of {4, 1, 1} makes a bar 4 units by 1.
constexpr const char* kRed = "shape:rect;w=100;h=100;fill=#ff0000";
constexpr const char* kBlue = "shape:rect;w=100;h=100;fill=#0000ff";

/// A scratch asset folder with sprite definitions and a PNG made by the test itself.
class ArtFolder {
 public:
  ArtFolder() {
    // The process id in the folder name keeps test processes that run at the same time from
    // writing over, or deleting, each other's files.
    root = std::filesystem::temp_directory_path() / ("cb_render_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "sprites");
    // A 30 x 30 picture: a green frame 10 pixels wide around a red middle.
    Bitmap framed(30, 30);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 30; ++x) {
        // Pixels 10 to 19 in both directions form the red middle; the other 20 columns and rows
        // are green. The crop and slicing checks further down count on these exact edges.
        bool edge = x < 10 || x >= 20 || y < 10 || y >= 20;
        framed.SetPixel(x, y, edge ? Rgba{0, 255, 0, 255} : Rgba{255, 0, 0, 255});
      }
    std::string error;
    EXPECT_TRUE(PngWriter::Write(framed, (root / "sprites" / "framed.png").string(),
                                 PngCompression::Small, &error))
        << error;
    // Crops and layer positions count pixels from the top left, as x, y, width, height. Some
    // entries are meant to fail when used: Broken and LostLayer are well-formed definitions whose
    // source cannot be drawn. FrameEdge starts at 25 in a 30-pixel picture, so only its first 5
    // rows and columns have anything to copy.
    Write("defs.json", R"({
      "Frame": { "source": "framed", "pixelsPerUnit": 10, "border": [10, 10, 10, 10] },
      "Apple": "emoji:🍎",
      "Broken": { "source": "shape:hexagon" },
      "Base": { "source": "shape:circle;w=50;fill=#00ff00", "pivot": [0.5, 0] },
      "Quad": { "size": [20, 20], "layers": [
        { "source": "shape:rect;w=10;h=10;fill=#ff0000", "size": [20, 20] },
        { "source": "shape:rect;w=10;h=10;fill=#0000ff", "at": [10, 10] },
        { "source": "shape:rect;w=10;h=10;fill=#0000ff80", "at": [0, 10] } ] },
      "QuadCorner": { "source": "Quad", "crop": [10, 10, 10, 10], "pixelsPerUnit": 10 },
      "Pair": { "size": [20, 20], "layers": [
        { "source": "shape:rect;w=20;h=20;fill=#00ff00" },
        { "source": "shape:rect;w=10;h=10;fill=#ff0000", "at": [10, 0] } ] },
      "PairCorner": { "source": "Pair", "crop": [10, 0, 10, 10] },
      "OtherPair": { "size": [20, 20], "layers": [
        { "source": "shape:rect;w=20;h=20;fill=#0000ff" } ] },
      "OtherPairCorner": { "source": "OtherPair", "crop": [0, 0, 10, 10] },
      "Corners": { "size": [20, 10], "layers": [ { "source": "OtherPairCorner" },
                                                 { "source": "PairCorner", "at": [10, 0] } ] },
      "FrameMiddle": { "source": "framed", "crop": [5, 5, 10, 10] },
      "FrameEdge": { "source": "framed", "crop": [25, 25, 10, 10] },
      "LostLayer": { "size": [10, 10], "layers": [ { "source": "shape:hexagon" } ] }
    })");
    // These three entries are faulty as definitions, not just in what they refer to, and should
    // each give one definition problem. They sit in their own file so that the messages can be
    // checked for the file name.
    Write("bad.json", R"({ "Odd": { "pivot": "middle" },
      "BadCrop": { "source": "framed", "crop": [0, 0, 0, 5] },
      "NoSize": { "layers": [ { "source": "framed" } ] } })");
    // Comes last so that the files are complete before the library is pointed at the folder.
    SpriteLibrary::SetAssetDir(root);
  }
  // Also clears away what tests add to the folder later, such as the saved screenshot.
  ~ArtFolder() { std::filesystem::remove_all(root); }
  void Write(const std::string& name, const std::string& text) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file can be read straight away.
    std::ofstream(root / "sprites" / name) << text;
  }
  std::filesystem::path root;
};

// Members are built anew for each test, so objects and sorting from one test cannot show up in
// another. Only the art folder is shared.
class RenderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // SDL looks at this variable when its video part starts, so it has to be set before a test
    // opens a real window. With the dummy driver no screen is needed.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    art = new ArtFolder();
  }
  static void TearDownTestSuite() { delete art; }
  void SetUp() override {
    display = Display::OpenHeadless(kWidth, kHeight);
    camera = world.CreateObject("Main Camera")->AddComponent<Camera>();
    // White marks "nothing drawn here": probes that expect kWhitePixel check that a sprite or line
    // does not reach that point.
    camera->backgroundColor = {1, 1, 1, 1};
  }
  // The name is both the object's name and the picture to show. The world owns the object, so the
  // returned pointer must not be deleted. Inside the tests this method hides the type of the same
  // name, which is why they write cb::Sprite in full.
  SpriteRenderer* Sprite(const std::string& name, Vec3 at, std::string layer = "Default",
                         int order = 0) {
    auto* r = world.CreateObject(name)->AddComponent<SpriteRenderer>();
    r->sprite.name = name;
    r->Owner()->transform.SetPosition(at);
    r->sortingLayerName = std::move(layer);
    r->sortingOrder = order;
    return r;
  }
  /// The frame's pixel under a world point.
  Rgba At(Vec3 worldPoint) {
    Vec2 s = camera->WorldToScreenPoint(worldPoint);
    // Screen points count up from the bottom while frame rows count down from the top, hence the
    // flip. With the camera at the origin, world {0, 0, 0} is screen (160, 90) and so frame row
    // 180 - 1 - 90 = 89.
    return display->Frame().Pixel(static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y));
  }
  void Render() { display->Render(world); }

  static inline ArtFolder* art = nullptr;
  // Members are destroyed in reverse order, so the display goes before the world. The test that
  // adds the display to the world as a system takes it out again before it ends.
  World world;
  std::unique_ptr<Display> display;
  Camera* camera = nullptr;
};

// Compares red, green and blue and leaves alpha out. The default slack of 3 absorbs rounding in
// blends; unblended colours are compared exactly instead.
bool Near(Rgba a, Rgba b, int slack = 3) {
  return std::abs(a.r - b.r) <= slack && std::abs(a.g - b.g) <= slack &&
         std::abs(a.b - b.b) <= slack;
}

const Rgba kRedPixel{255, 0, 0, 255}, kBluePixel{0, 0, 255, 255}, kGreenPixel{0, 255, 0, 255},
    kWhitePixel{255, 255, 255, 255}, kBlackPixel{0, 0, 0, 255};

TEST_F(RenderTest, HigherLayerOrderOrLaterCreationDrawsOnTop) {
  struct Case {
    const char* name;
    std::string redLayer, blueLayer;
    int redOrder, blueOrder;
    Rgba top;
  };
  const Case cases[] = {
      {"higher layer wins over order", "Drag_Layer", "Default_Layer", 0, 50, kRedPixel},
      {"higher order within a layer", "Default_Layer", "Default_Layer", 3, 2, kRedPixel},
      {"equal: created later on top", "Default_Layer", "Default_Layer", 1, 1, kBluePixel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* red = Sprite(kRed, {0, 0, 0}, c.redLayer, c.redOrder);
    // Red covers x from -0.5 to 0.5 and blue from -0.3 to 0.7, so the probe at 0.1 lies in both
    // and shows whichever was drawn last.
    auto* blue = Sprite(kBlue, {0.2f, 0, 0}, c.blueLayer, c.blueOrder);
    Render();
    EXPECT_EQ(At({0.1f, 0, 0}), c.top);
    // The cases share one world. A sprite left active would still be drawn in the next case and
    // could cover the pair under test.
    red->Owner()->SetActive(false);
    blue->Owner()->SetActive(false);
  }
}

TEST_F(RenderTest, SlicedSpriteKeepsItsBorderWhenResized) {
  auto* sliced = Sprite("Frame", {0, 0, 0});
  sliced->drawMode = DrawMode::Sliced;
  // The sprite now spans x from -4 to 4 and y from -1.5 to 1.5. With a fixed 1-unit border the
  // left green strip ends at -3 and the top one begins at 0.5, which places the probes at -3.5,
  // -2.5 and 1.2.
  sliced->size = {8, 3};  // the frame is 3 x 3 units with a 1-unit border
  Render();
  EXPECT_EQ(At({-3.5f, 0, 0}), kGreenPixel);  // within the left border
  EXPECT_EQ(At({-2.5f, 0, 0}), kRedPixel);    // stretched would still be green here
  EXPECT_EQ(At({0, 1.2f, 0}), kGreenPixel);   // the top border keeps its height
  EXPECT_EQ(At({0, 0, 0}), kRedPixel);
  EXPECT_EQ(sliced->WorldBounds().Size().x, 8);

  sliced->drawMode = DrawMode::Simple;
  // The same 8-unit width reached by scaling: 3 x 8/3. The border stretches too, to about 2.67
  // units, so green now reaches from -4 to about -1.33 and the probe at -2.5 changes from red to
  // green.
  sliced->Owner()->transform.SetLocalScale({8.0f / 3, 1, 1});
  Render();
  EXPECT_EQ(At({-2.5f, 0, 0}), kGreenPixel);
}

TEST_F(RenderTest, MaskClipsInsideAndOutside) {
  auto* mask = world.CreateObject("mask")->AddComponent<SpriteMask>();
  // The mask covers -1 to 1 both ways. The red strip spans y from 0.5 to 1.5 and x from -3 to 3,
  // so at y = 0.8 the point x = 0 is inside the mask and x = 2 is outside. The blue strip mirrors
  // this below.
  mask->size = {2, 2};
  auto* inside = Sprite(kRed, {0, 1, 0});
  inside->Owner()->transform.SetLocalScale({6, 1, 1});
  inside->maskInteraction = MaskInteraction::VisibleInsideMask;
  auto* outside = Sprite(kBlue, {0, -1, 0});
  outside->Owner()->transform.SetLocalScale({6, 1, 1});
  outside->maskInteraction = MaskInteraction::VisibleOutsideMask;
  Render();
  EXPECT_EQ(At({0, 0.8f, 0}), kRedPixel);
  EXPECT_EQ(At({2, 0.8f, 0}), kWhitePixel);
  EXPECT_EQ(At({0, -0.8f, 0}), kWhitePixel);
  EXPECT_EQ(At({2, -0.8f, 0}), kBluePixel);

  mask->Owner()->SetActive(false);  // no mask: nothing is inside one
  Render();
  EXPECT_EQ(At({0, 0.8f, 0}), kWhitePixel);
  EXPECT_EQ(At({0, -0.8f, 0}), kBluePixel);
}

TEST_F(RenderTest, MaskRegionsNeverOverlap) {
  // Cutting a 2 x 2 hole from a 10 x 10 square leaves 100 - 4 = 96. Checking the area as well as
  // the hole catches parts that overlap each other, which would count some pixels twice, and parts
  // that were dropped.
  std::vector<SDL_Rect> parts = SceneRenderer::Subtract({{0, 0, 10, 10}}, {3, 4, 2, 2});
  int area = 0;
  for (const SDL_Rect& r : parts) {
    area += r.w * r.h;
    SDL_Rect hole{3, 4, 2, 2}, overlap;
    EXPECT_FALSE(SDL_IntersectRect(&r, &hole, &overlap));
  }
  EXPECT_EQ(area, 96);
}

TEST_F(RenderTest, ForcedAspectLetterboxesWithBlackBars) {
  // A square picture in a 320 x 180 frame is 180 wide and starts at x = (320 - 180) / 2 = 70.
  // Columns 10 and 310 therefore fall in the bars, and 160 - 88 = 72 is just inside the picture.
  camera->forcedAspect = 1;
  // Thirty units is larger than the view in both directions, so a black pixel can only come from
  // the bars and not from the sprite ending early.
  Sprite(kRed, {0, 0, 0})->Owner()->transform.SetLocalScale({30, 30, 1});
  Render();
  EXPECT_EQ(display->Frame().Pixel(10, 90), kBlackPixel);
  EXPECT_EQ(display->Frame().Pixel(kWidth - 10, 90), kBlackPixel);
  EXPECT_EQ(display->Frame().Pixel(160, 90), kRedPixel);
  EXPECT_EQ(display->Frame().Pixel(160 - 88, 90), kRedPixel);  // the picture is 180 wide
}

TEST_F(RenderTest, ScreenToWorldRoundTripsThroughLetterboxAndMatchesDrawing) {
  // The screen's own aspect is about 1.78, so 1 is narrower and 3 is wider than it: the round trip
  // is tried with the picture limited from either direction.
  for (float aspect : {0.0f, 1.0f, 3.0f}) {
    SCOPED_TRACE(aspect);
    camera->forcedAspect = aspect;
    // An off-centre camera exposes a mapping that forgets the camera's position, which would
    // cancel out at the origin.
    camera->Owner()->transform.SetPosition({2, -1, -10});
    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{3.5f, 2, 0}, Vec3{-1, -4, 0}}) {
      Vec3 back = camera->ScreenToWorldPoint(camera->WorldToScreenPoint(p));
      EXPECT_NEAR(back.x, p.x, 1e-4);
      EXPECT_NEAR(back.y, p.y, 1e-4);
    }
    // The left edge of the picture is the camera's half width left of it.
    PixelRect v = camera->Viewport();
    EXPECT_NEAR(camera->ScreenToWorldPoint({v.x, v.y + v.height / 2}).x, 2 - camera->HalfWidth(),
                1e-4);
  }
  // A small square drawn at a world point lands on the pixel the camera maps it to.
  camera->forcedAspect = 1;
  auto* dot = Sprite(kBlue, {3, 1, 0});
  // The dot spans x from 2.85 to 3.15, about 5 pixels, so a mapping that is off by a few pixels
  // misses it. The camera is still at x = 2 with a half width of 5, so the probe at 3.4 lies
  // within the picture and reads white, not bar black.
  dot->Owner()->transform.SetLocalScale({0.3f, 0.3f, 1});
  Render();
  EXPECT_EQ(At({3, 1, 0}), kBluePixel);
  EXPECT_EQ(At({3.4f, 1, 0}), kWhitePixel);
}

TEST_F(RenderTest, ACameraThatFillsTheScreenShowsItsForcedBoxAndMoreAroundItWithoutBars) {
  camera->forcedAspect = 1;
  camera->fillScreen = true;
  camera->Owner()->transform.SetPosition({0, 0, -10});
  Sprite(kRed, {0, 0, 0})->Owner()->transform.SetLocalScale({30, 30, 1});
  Render();
  // The screen is wider than the box: its height is the box's, and the sides show more world.
  EXPECT_EQ(display->Frame().Pixel(2, 90), kRedPixel);
  EXPECT_EQ(display->Frame().Pixel(kWidth - 2, 90), kRedPixel);
  EXPECT_FLOAT_EQ(camera->HalfHeight(), camera->orthographicSize);
  // 5 x 320 / 180 is about 8.89 units, more than the 5 units that the forced square box alone
  // would give.
  EXPECT_FLOAT_EQ(camera->HalfWidth(), camera->orthographicSize * kWidth / kHeight);
  // Forced wider than the screen, the box's width fits and the height grows.
  camera->forcedAspect = 3;
  // The half width is 5 x 3 = 15 units. At the screen's own shape the half height becomes 15 x 180
  // / 320, about 8.4, so the point at y = -6 used below is on screen although it lies outside the
  // forced box.
  EXPECT_FLOAT_EQ(camera->HalfWidth(), camera->orthographicSize * 3);
  EXPECT_GT(camera->HalfHeight(), camera->orthographicSize);
  for (Vec3 p : {Vec3{0, 0, 0}, Vec3{3.5f, 2, 0}, Vec3{-1, -6, 0}}) {
    Vec3 back = camera->ScreenToWorldPoint(camera->WorldToScreenPoint(p));
    EXPECT_NEAR(back.x, p.x, 1e-4);
    EXPECT_NEAR(back.y, p.y, 1e-4);
  }
  // Screen y = 0 is the bottom row, and with the camera at y = 0 that is exactly one half height
  // below the origin.
  EXPECT_NEAR(camera->ScreenToWorldPoint({0, 0}).y, -camera->HalfHeight(), 1e-4);
}

TEST_F(RenderTest, AlphaBlendsOverWhatIsBelow) {
  Sprite(kRed, {0, 0, 0})->color = {1, 1, 1, 0.5f};
  auto* faded = Sprite(kBlue, {3, 0, 0});
  faded->color = {1, 1, 1, 0.25f};
  Render();
  // Half red over white keeps red at 255 and halves the others to about 128. A quarter blue leaves
  // 255 x 0.75 = 191 of red and green. The cast prints a number, since an 8-bit value would be
  // streamed as a character.
  EXPECT_TRUE(Near(At({0, 0, 0}), {255, 128, 128, 255})) << int(At({0, 0, 0}).g);
  EXPECT_TRUE(Near(At({3, 0, 0}), {191, 191, 255, 255}));
}

TEST_F(RenderTest, TurnedAndFlippedSpritesKeepTheirShape) {
  // A 4 x 1 bar turned a quarter: tall, not wide.
  auto* bar = Sprite(kRed, {0, 0, 0});
  bar->Owner()->transform.SetLocalScale({4, 1, 1});
  // The bar now reaches y = 2 and -2 but only 0.5 to each side, so the two probes at a distance of
  // 1.5 tell a turned bar from an unturned one.
  bar->Owner()->transform.SetEulerAngles({0, 0, 90});
  // A circle held at its bottom, flipped upside down: it hangs below its position.
  auto* base = Sprite("Base", {4, 0, 0});
  base->flipY = true;
  Render();
  EXPECT_EQ(At({0, 1.5f, 0}), kRedPixel);
  EXPECT_EQ(At({1.5f, 0, 0}), kWhitePixel);
  EXPECT_EQ(At({4, -0.25f, 0}), kGreenPixel);
  EXPECT_EQ(At({4, 0.25f, 0}), kWhitePixel);
  // The circle is 50 pixels, or half a unit, across and its pivot is at its lowest point. Flipping
  // mirrors it about that pivot, not about its own centre, so the bounds run from -0.5 up to 0.
  EXPECT_NEAR(base->WorldBounds().max.y, 0, 1e-5);
  EXPECT_NEAR(base->WorldBounds().min.y, -0.5f, 1e-5);
}

TEST_F(RenderTest, LineRunsItsColourFromStartToEnd) {
  auto* line = world.CreateObject("line")->AddComponent<LineRenderer>();
  // The second stretch rises half a unit per unit, so {3.9, 1.95} lies on its centre line close to
  // the end.
  line->positions = {{-4, 0, 0}, {0, 0, 0}, {4, 2, 0}};
  line->SetWidth(0.4f);
  line->SetColors({1, 0, 0, 1}, {0, 0, 1, 1});
  Render();
  // The probes sit slightly in from the ends, where a little of the other end's colour may already
  // be mixed in, hence the wide slack.
  EXPECT_TRUE(Near(At({-3.9f, 0, 0}), kRedPixel, 30));
  EXPECT_TRUE(Near(At({3.9f, 1.95f, 0}), kBluePixel, 30));
  EXPECT_EQ(At({-2, 0.5f, 0}), kWhitePixel);
  // The highest point is y = 2 and half the line's width is 0.2, so the bounds reach 2.2.
  EXPECT_NEAR(line->WorldBounds().max.y, 2.2f, 1e-5);
}

TEST_F(RenderTest, ParticleBurstsLiveOutAndRepeatWithTheSeed) {
  auto run = [&](std::uint64_t seed) {
    // Seeding comes before the effect exists, so whatever random numbers it draws, at creation or
    // later, follow from this seed.
    Random::Seed(seed);
    auto* fx = world.CreateObject("fx")->AddComponent<ParticleEffect>();
    fx->bursts = {{0, 30}, {0.5f, 10}};
    fx->lifetime = {0.5f, 0.8f};
    fx->Play();
    EXPECT_TRUE(fx->IsPlaying());
    // The burst due at time 0 has come out by the time Play returns, before the first Simulate.
    EXPECT_EQ(fx->ParticleCount(), 30);
    for (int i = 0; i < 10; ++i) fx->Simulate(0.1f);  // 1 s: the second burst came and all died
    // At 1 s the first burst is over, since its particles last at most 0.8 s. The second came at
    // about 0.5 s and its particles end between about 1.0 and 1.3 s, so some are alive for the
    // bounds taken next. After another second none can be left.
    EXPECT_GT(fx->ParticleCount(), 0);
    Bounds spread = fx->WorldBounds();
    for (int i = 0; i < 10; ++i) fx->Simulate(0.1f);
    EXPECT_EQ(fx->ParticleCount(), 0);
    EXPECT_FALSE(fx->IsPlaying());
    world.Destroy(fx->Owner());
    world.Tick(0.01f, false);
    // One edge of the cloud stands for the whole run. It is compared exactly, so the same seed has
    // to give the same random numbers in the same order.
    return spread.max.x;
  };
  float first = run(7);
  EXPECT_EQ(run(7), first);
  EXPECT_NE(run(8), first);

  auto* rain = world.CreateObject("rain")->AddComponent<ParticleEffect>();
  rain->looping = true;
  rain->bursts.clear();
  rain->emissionRate = 50;
  rain->Play();
  // Five seconds is several lifetimes, long enough for births and deaths to balance, at about 50 x
  // 1.6 = 80 particles.
  for (int i = 0; i < 100; ++i) rain->Simulate(0.05f);
  EXPECT_TRUE(rain->IsPlaying());
  EXPECT_NEAR(rain->ParticleCount(), 50 * 1.6f, 20);  // about rate x lifetime alive
  rain->Stop();
  // Stopping ends new particles; those in the air still need time to run out, and 2.5 s is enough
  // for that.
  for (int i = 0; i < 50; ++i) rain->Simulate(0.05f);
  EXPECT_EQ(rain->ParticleCount(), 0);
}

TEST_F(RenderTest, CameraRendersIntoAPhotoThatBecomesASprite) {
  Sprite(kRed, {0, 0, 0})->Owner()->transform.SetLocalScale({2, 2, 1});
  // The photo has its own scale: 10 units of height in 50 pixels is 5 pixels per unit. The 2-unit
  // red square is thus 10 pixels wide around the centre (50, 25), and column 5 shows background.
  Bitmap photo = SceneRenderer::RenderToImage(world, *camera, 100, 50);
  ASSERT_EQ(photo.Width(), 100);
  EXPECT_EQ(photo.Pixel(50, 25), kRedPixel);
  EXPECT_EQ(photo.Pixel(5, 25), kWhitePixel);
  // The bitmap is moved into the library and must not be used afterwards. The returned reference
  // names the new sprite until it is released.
  SpriteRef ref = SpriteLibrary::Create(std::move(photo));
  auto* shown = world.CreateObject("photo")->AddComponent<SpriteRenderer>();
  shown->sprite = ref;
  EXPECT_NEAR(shown->WorldBounds().Size().x, 1.0f, 1e-5);
  EXPECT_TRUE(SpriteExists(ref.name));
  SpriteLibrary::Release(ref);
  EXPECT_FALSE(SpriteExists(ref.name));
}

TEST_F(RenderTest, SpriteNamesAreCheckedWithoutMakingThem) {
  struct Case {
    std::string name;
    bool exists;
    const char* why;
  };
  const Case cases[] = {
      {"emoji:🍎", true, ""},
      {"emoji:", false, "empty"},
      {"text:Hello;size=40;color=#ffffff", true, ""},
      {"text:Hello;size=big", false, "size=big"},
      {"text:Hello;shadow=1", false, "shadow"},
      {"shape:roundrect;w=200;h=100;r=20;fill=#ffcc00;outline=#000000;ow=4;grad=#ffffff", true, ""},
      {"shape:polygon;n=5;inner=0.45", true, ""},
      {"shape:polygon;pts=0,0,1,0,0.5,1", true, ""},
      {"shape:hexagon", false, "hexagon"},
      {"shape:rect;w=-3", false, "w"},
      {"shape:rect;w=100000", false, "w"},
      {"shape:rect;fill=yellow", false, "yellow"},
      {"shape:circle;w=10;h=20", false, "ellipse"},
      {"Frame", true, ""},
      {"framed", true, ""},
      {"Broken", false, "hexagon"},
      {"QuadCorner", true, ""},
      {"LostLayer", false, "layer 'shape:hexagon'"},
      {"nothing/here", false, "no file"},
      {"../outside", false, "not a sprite name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    EXPECT_EQ(SpriteLibrary::Exists(c.name, &why), c.exists);
    // Searching for an empty string succeeds at position 0, so rows that expect success pass this
    // check without a reason to look for.
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
  }
  const auto& problems = SpriteLibrary::DefinitionProblems();
  // This has to stop the test on a mismatch, because the loop below uses the position of each
  // problem as an index into the three names.
  ASSERT_EQ(problems.size(), 3u);
  // The expected order is alphabetical, not the order of the entries in bad.json, where Odd comes
  // first.
  const char* named[] = {"'BadCrop'", "'NoSize': has layers but no size", "'Odd'"};
  for (std::size_t i = 0; i < problems.size(); ++i) {
    EXPECT_NE(problems[i].find("bad.json"), std::string::npos) << problems[i];
    EXPECT_NE(problems[i].find(named[i]), std::string::npos) << problems[i];
  }
}

TEST_F(RenderTest, LayersComposeAPictureAndCropCutsPartOfOne) {
  const cb::Sprite* quad = SpriteLibrary::Get("Quad");
  ASSERT_NE(quad, nullptr);
  EXPECT_EQ(quad->Width(), 20);
  EXPECT_EQ(quad->Height(), 20);
  EXPECT_EQ(quad->image.Pixel(2, 2), kRedPixel) << "the first layer stretched to its size";
  EXPECT_EQ(quad->image.Pixel(15, 15), kBluePixel) << "a later layer over it at its own size";
  // The third layer has alpha 0x80, about one half, so blue over the stretched red gives roughly
  // 128 of each.
  EXPECT_TRUE(Near(quad->image.Pixel(5, 15), {128, 0, 128, 255}))
      << "a see-through layer mixes with what is below";

  struct Case {
    const char* name;
    int x, y;
    Rgba pixel;
  };
  // A crop's pixel is the source pixel shifted by the crop's start. FrameMiddle starts at (5, 5),
  // so its (0, 0) is green border and its (9, 9) is framed (14, 14), in the red. FrameEdge (7, 7)
  // would be (32, 32), past the 30-pixel picture, and so is fully empty, yet the crop keeps its
  // full 10 x 10 size.
  const Case cases[] = {
      {"QuadCorner", 0, 0, kBluePixel},   {"QuadCorner", 9, 9, kBluePixel},
      {"FrameMiddle", 0, 0, kGreenPixel}, {"FrameMiddle", 9, 9, kRedPixel},
      {"FrameEdge", 2, 2, kGreenPixel},   {"FrameEdge", 7, 7, Rgba{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.x) + "," + std::to_string(c.y));
    const cb::Sprite* cut = SpriteLibrary::Get(c.name);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->Width(), 10);
    EXPECT_EQ(cut->Height(), 10);
    EXPECT_EQ(cut->image.Pixel(c.x, c.y), c.pixel);
  }
  const cb::Sprite* corner = SpriteLibrary::Get("QuadCorner");
  // The corner happens to be one even blue, but it was cut from a composed picture and so must not
  // be described as a plain shape.
  EXPECT_FALSE(corner->shape.has_value());
  EXPECT_FLOAT_EQ(corner->SizeInUnits().x, 1) << "its own pixels per unit";
}

TEST_F(RenderTest, EmojiAreInColourAndTextFollowsItsSize) {
  const cb::Sprite* apple = SpriteLibrary::Get("Apple");
  ASSERT_NE(apple, nullptr);
  int coloured = 0;
  for (int y = 0; y < apple->Height(); ++y)
    for (int x = 0; x < apple->Width(); ++x) {
      Rgba p = apple->image.Pixel(x, y);
      if (p.a > 200 && p.r > 180 && p.g < 90) ++coloured;  // the apple's red
    }
  // An emoji drawn in one flat text colour would give no red at all. An eighth of the picture is a
  // low bar that leaves room for the stalk, the leaf and the empty corners.
  EXPECT_GT(coloured, apple->Width() * apple->Height() / 8);
  const cb::Sprite* words = SpriteLibrary::Get("text:Hi");
  ASSERT_NE(words, nullptr);
  // Text that gives no size must come out as high as text that asks for 64.
  EXPECT_EQ(words->Height(), SpriteLibrary::Get("text:Hi;size=64")->Height());
  EXPECT_GT(SpriteLibrary::Get("text:Hi;size=128")->Height(), words->Height());
}

TEST(FontLibrary, AWordTooLongForItsLineIsSetSmallerRatherThanBroken) {
  TextStyle style;
  style.size = 48;
  style.wrapWidth = 600;
  EXPECT_EQ(FontLibrary::SizeFittingEveryWord("Sand shapes and more", style), 48)
      << "words that fit keep their size; the line wraps between them";
  style.wrapWidth = 200;
  // The long word alone forces the smaller size, since the short one would fit. The lower limit of
  // 10 catches a search that shrinks far more than needed.
  const int smaller = FontLibrary::SizeFittingEveryWord("the Rollercoaster", style);
  EXPECT_LT(smaller, 48);
  EXPECT_GT(smaller, 10);
  style.size = smaller;
  EXPECT_LE(FontLibrary::RenderText("Rollercoaster", style, nullptr).Width(), 200);
  style.wrapWidth = 0;
  // The style's size was set to the smaller value above, so that is what must come back unchanged,
  // not 48. A wrap width of 0 stands for no wrapping, which leaves no line for the word to
  // overflow.
  EXPECT_EQ(FontLibrary::SizeFittingEveryWord("Rollercoaster", style), smaller)
      << "a text that does not wrap keeps its size";
}

TEST_F(RenderTest, FastScreenshotsDecodeToTheSameFrame) {
  Sprite("Apple", {-2, 0, 0});
  Sprite("shape:circle;w=150;fill=#3366ff;grad=#ffcc00;outline=#222222", {2, 0, 0});
  Render();
  std::string path = (art->root / "shot.png").string(), error;
  ASSERT_TRUE(display->SaveScreenshot(path, &error)) << error;
  // The file is read back by SDL_image rather than by the project's own code, so an error shared
  // by a writer and its matching reader could not hide.
  Bitmap back = Bitmap::Adopt(IMG_Load(path.c_str()));
  ASSERT_EQ(back.Width(), kWidth);
  ASSERT_EQ(back.Height(), kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      Rgba a = display->Frame().Pixel(x, y), b = back.Pixel(x, y);
      ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b) << x << "," << y;
    }
  // The folder in this path does not exist, so saving has to report failure, and the message must
  // name the path.
  EXPECT_FALSE(display->SaveScreenshot((art->root / "no/such/dir.png").string(), &error));
  EXPECT_NE(error.find("no/such/dir.png"), std::string::npos);
}

TEST_F(RenderTest, WindowEventsBecomeInputWithTheOriginAtTheBottom) {
  // Input is global, so it is cleared here and again at the end, to keep buttons and fingers from
  // passing between tests.
  Input::Reset();
  auto send = [&](SDL_Event e) { display->HandleEvent(e); };
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 10, e.button.y = 20;
  send(e);
  EXPECT_TRUE(Input::GetMouseButtonDown());
  // Window events count y from the top: row 20 becomes 180 - 1 - 20 = 159 from the bottom.
  EXPECT_EQ(Input::MousePosition(), (Vec2{10, kHeight - 1 - 20}));
  e.type = SDL_MOUSEBUTTONUP;
  send(e);
  Input::BeginFrame();

  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  f.tfinger.fingerId = 77;
  // SDL gives finger positions as fractions of the window, so 0.5 is column 160 and 0 is the top
  // row, which is y = 179 counted from the bottom.
  f.tfinger.x = 0.5f, f.tfinger.y = 0;
  send(f);
  f.tfinger.fingerId = 78;
  send(f);
  ASSERT_EQ(Input::TouchCount(), 2);
  // The ids 77 and 78 from the system are replaced by the small numbers 0 and 1, in order of
  // arrival.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);  // the first finger drives the pointer
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::MousePosition(), (Vec2{160, kHeight - 1}));
  f.type = SDL_FINGERUP;
  // The event still carries id 78, so this lifts the second finger while the first stays down.
  send(f);
  EXPECT_TRUE(Input::GetMouseButton());  // lifting the second finger leaves the pointer down

  SDL_Event k{};
  k.type = SDL_KEYDOWN;
  k.key.keysym.sym = SDLK_ESCAPE;
  send(k);
  EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
  // The system's background event is a notice the game plays on after; the window's close
  // ends the run.
  std::vector<AppLifecycle::Moment> told;
  struct Listener {
    std::vector<AppLifecycle::Moment>* told;
    void On(AppLifecycle::Moment m) { told->push_back(m); }
  } listener{&told};
  AppLifecycle::Notices().Add(&listener, &Listener::On);
  SDL_Event background{};
  background.type = SDL_APP_WILLENTERBACKGROUND;
  send(background);
  EXPECT_FALSE(AppLifecycle::EndsRunNow());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  send(quit);
  EXPECT_TRUE(AppLifecycle::EndsRunNow());
  EXPECT_EQ(told, (std::vector{AppLifecycle::Moment::ToBackground, AppLifecycle::Moment::Closing}));
  // The listener is a local object registered by address, so it must be taken out before it goes
  // out of scope. The reset that follows clears the request to end the run, which would otherwise
  // carry over.
  AppLifecycle::Notices().Remove(&listener, &Listener::On);
  AppLifecycle::Reset();
  Input::Reset();
}

TEST_F(RenderTest, DrawnCopiesStayBoundedAndTheSlowWayDrawsTheSame) {
  const cb::Sprite* apple = SpriteLibrary::Get("Apple");
  ASSERT_NE(apple, nullptr);
  // Upright and mirrored, from a drawn copy and (with no budget left) straight from the sprite.
  for (bool mirrored : {false, true}) {
    SCOPED_TRACE(mirrored);
    Bitmap fast(80, 80), slow(80, 80);
    PictureCache roomy, spent;
    spent.framePixelBudget = 1;
    Painter a(fast, roomy), b(slow, spent);
    const cb::Sprite* first = SpriteLibrary::Get(kRed);
    // This draw also leaves a red mark in the top left pixel of the slow picture alone, which is
    // why the comparison below starts at column 2.
    b.DrawSprite(*first, {0, 0}, {1, 0}, {0, 1}, Color::White());  // spends the budget
    Vec2 left{10, 10}, right{70, 10};
    // The three points are the picture's top left, top right and bottom left corners. Swapping the
    // first two makes its x axis run leftwards, which mirrors it in the same place.
    if (mirrored) std::swap(left, right);
    a.DrawSprite(*apple, left, right, {left.x, 70}, Color::White());
    EXPECT_EQ(roomy.Bytes(), 0u);  // kept only once a second frame draws it
    roomy.BeginFrame();
    a.DrawSprite(*apple, left, right, {left.x, 70}, Color::White());
    b.DrawSprite(*apple, left, right, {left.x, 70}, Color::White());
    long difference = 0;
    for (int y = 0; y < 80; ++y)
      for (int x = 2; x < 80; ++x) {
        Rgba p = fast.Pixel(x, y), q = slow.Pixel(x, y);
        difference += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.a - q.a);
      }
    // An average over the 78 x 80 compared pixels of the summed red, green and alpha differences.
    // The two ways need not agree pixel by pixel: sampling can differ at edges, and the fast
    // picture has the apple drawn over itself twice.
    EXPECT_LT(difference / (78 * 80), 12);
    EXPECT_GT(roomy.Bytes(), 0u);
  }
  PictureCache small;
  small.capacityBytes = 64 * 1024;
  Bitmap target(200, 200);
  Painter p(target, small);
  for (int size = 20; size <= 120; size += 4) {
    small.BeginFrame();
    p.DrawSprite(*apple, {0, 0}, {static_cast<float>(size), 0}, {0, static_cast<float>(size)},
                 Color::White());
    // The limit may be passed by the size of two of the largest copies: 120 x 120 pixels at 4
    // bytes each, twice, is 115200 bytes on top of the 65536 allowed.
    EXPECT_LE(small.Bytes(), small.capacityBytes + 120u * 120u * 4u * 2u);
  }
}

// A picture filled all the way is the plain picture, drawn the same fast way whatever the fill.
TEST_F(RenderTest, APictureFilledAllTheWayDrawsAsThePlainPicture) {
  const cb::Sprite* apple = SpriteLibrary::Get("Apple");
  ASSERT_NE(apple, nullptr);
  PictureCache cache;
  Bitmap plain(80, 80);
  Painter(plain, cache).DrawSprite(*apple, {10, 10}, {70, 10}, {10, 70}, Color::White());
  for (auto method : {PictureFill::Method::Horizontal, PictureFill::Method::Radial}) {
    Bitmap filled(80, 80);
    PictureFill fill;
    fill.method = method;
    fill.amount = 1;
    Painter(filled, cache)
        .DrawSprite(*apple, {10, 10}, {70, 10}, {10, 70}, Color::White(), 0, fill);
    // The comparison is exact, without slack, because a full fill has to take the same route as
    // the plain picture and not merely look like it.
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 80; ++x)
        ASSERT_EQ(filled.Pixel(x, y), plain.Pixel(x, y))
            << static_cast<int>(method) << " at " << x << "," << y;
  }
}

// A veil is blended several pixels at a time with the odd ones at a row's end one by one: every
// pixel must come out as the blend says, whatever lies below it and wherever it is in the row.
TEST_F(RenderTest, AVeilBlendsEveryPixelOfARowAsItsOwn) {
  // The pattern differs from pixel to pixel, so a blend that mixes up neighbours shows. Values
  // wrap at 256: x = 12, y = 1 gives 278, stored as 22. Each third column has alpha 0 in the first
  // row and 40 in the second, so the ground is not opaque throughout.
  auto below = [](int x, int y) {
    return Rgba{static_cast<std::uint8_t>(x * 19 + y * 50), static_cast<std::uint8_t>(255 - x * 7),
                static_cast<std::uint8_t>(x * 3), static_cast<std::uint8_t>(x % 3 ? 255 : 40 * y)};
  };
  // The widths mix rows with and without leftovers. With blocks of four, for example, 1 is only a
  // leftover, 4 is one full block, 7 leaves three over and 13 leaves one.
  for (int width : {1, 4, 7, 13}) {
    SCOPED_TRACE(std::to_string(width) + " wide");
    Bitmap target(width, 2);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < width; ++x) target.SetPixel(x, y, below(x, y));
    const float a = 0.6f;
    Painter(target).FillRect({0, 0, static_cast<float>(width), 2}, {0.2f, 0.4f, 1, a});
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < width; ++x) {
        const Rgba b = below(x, y);
        // The plain blend is veil x 0.6 + ground x 0.4. At x = 0, y = 0 the ground's green is 255,
        // so the result is 0.4 x 255 x 0.6 + 255 x 0.4, about 163. The cast cuts off fractions,
        // which the slack of 2 allows for.
        const Rgba expected{static_cast<std::uint8_t>(0.2f * 255 * a + b.r * (1 - a)),
                            static_cast<std::uint8_t>(0.4f * 255 * a + b.g * (1 - a)),
                            static_cast<std::uint8_t>(255 * a + b.b * (1 - a)),
                            static_cast<std::uint8_t>(255 * a + b.a * (1 - a))};
        EXPECT_TRUE(Near(target.Pixel(x, y), expected, 2)) << x << ", " << y;
      }
  }
}

TEST_F(RenderTest, PassingLooksAreNotKeptAndPlainFillsNeedNoCopy) {
  const cb::Sprite* apple = SpriteLibrary::Get("Apple");
  const cb::Sprite* red = SpriteLibrary::Get(kRed);
  ASSERT_NE(apple, nullptr);
  ASSERT_NE(red, nullptr);
  PictureCache cache;
  Bitmap target(100, 100);
  Painter p(target, cache);
  // A growing apple: a new size every frame, none of which stays.
  for (int size = 20; size < 60; ++size) {
    // Copies are judged frame by frame, so each size needs a frame of its own. Drawing two sizes
    // in one frame would not show that a size seen in a single frame is dropped.
    cache.BeginFrame();
    p.DrawSprite(*apple, {0, 0}, {static_cast<float>(size), 0}, {0, static_cast<float>(size)},
                 Color::White());
  }
  EXPECT_EQ(cache.Bytes(), 0u);
  // A fade over the screen of a plain fill, at every step, blends and keeps nothing.
  p.Clear({0, 0, 1, 1});
  for (float a : {0.25f, 0.5f, 0.75f}) {
    cache.BeginFrame();
    // Clearing to blue at each step keeps the fades from adding up. At a = 0.25 the red is 64 and
    // the blue 255 - 64 = 191.
    p.Clear({0, 0, 1, 1});
    p.DrawSprite(*red, {0, 0}, {100, 0}, {0, 100}, {1, 1, 1, a});
    const int r = static_cast<int>(255 * a + 0.5f);
    EXPECT_TRUE(Near(target.Pixel(50, 50),
                     {static_cast<std::uint8_t>(r), 0, static_cast<std::uint8_t>(255 - r), 255}))
        << a;
  }
  EXPECT_EQ(cache.Bytes(), 0u);
  // A look drawn again in the next frame is kept.
  for (int frame = 0; frame < 2; ++frame) {
    cache.BeginFrame();
    p.DrawSprite(*apple, {0, 0}, {40, 0}, {0, 40}, Color::White());
  }
  EXPECT_GT(cache.Bytes(), 0u);
}

TEST_F(RenderTest, AHugelyScaledSpriteDrawsOnlyWhatIsSeen) {
  auto* giant = Sprite("Apple", {0, 0, 0});
  giant->Owner()->transform.SetLocalScale({5000, 5000, 1});
  auto* far = Sprite(kBlue, {0, 0, 0});
  // At 18 pixels per unit this is 1.8e10 pixels wide, more than a 32-bit integer can hold, so the
  // drawing has to cut it to the screen before using whole pixel positions. It is only one unit
  // high, which leaves the apple visible at y = 3.
  far->Owner()->transform.SetLocalScale({1e9f, 1, 1});
  Render();
  EXPECT_EQ(At({0, 0.2f, 0}), kBluePixel);
  EXPECT_NE(At({0, 3, 0}), kWhitePixel);  // the apple fills the view
}

TEST_F(RenderTest, ImmediateDrawingCoversTheWholeScreenAfterTheFrame) {
  camera->forcedAspect = 1;
  Render();
  // The rectangle is in whole-screen coordinates and ignores the forced square picture. Half blue
  // over a black bar gives 128 of blue, and over the white picture it leaves 128 of red and green.
  ImmediateDraw::FillRect({0, 0, kWidth, kHeight}, {0, 0, 1, 0.5f});
  EXPECT_TRUE(Near(display->Frame().Pixel(5, 5), {0, 0, 128, 255}));         // over a bar
  EXPECT_TRUE(Near(display->Frame().Pixel(160, 90), {128, 128, 255, 255}));  // over the picture
  // Immediate drawing counts y from the bottom, so this 10 x 10 rectangle fills frame rows 170 to
  // 179, and the probe at row 175 falls inside it.
  ImmediateDraw::Texture({0, 0, 10, 10}, SpriteRef{{kRed}}, Color::White());
  EXPECT_EQ(display->Frame().Pixel(5, kHeight - 5), kRedPixel);  // the bottom left corner
}

/// Covers the screen in every frame it is enabled, as a screen fader does, and keeps the answer.
class TestCover : public Behaviour {
 public:
  bool ready = false;
  // A cover holds for one frame, so it is asked for again on each update. The answer tells whether
  // the pictures beneath are ready to be shown.
  void Update() override { ready = ImmediateDraw::CoverScreen({}, {0, 0, 0, 1}); }
  CB_REFLECT(TestCover) { r.Field("ready", &TestCover::ready); }
};

// Under an opaque cover the world is not drawn: its sprites are made a share a frame, then their
// copies, so that the first frame shown after the cover makes nothing.
TEST_F(RenderTest, ACoverMakesThePicturesUnderItAShareAFrameAndTheFirstFrameShownMakesNone) {
  LogCapture log;
  PictureCache& cache = PictureCache::Shared();
  // The cache is shared by the whole process, so its budget is remembered here and put back on the
  // last line. The lower budget makes the work stretch over several frames.
  const std::size_t budget = cache.coverPixelBudget;
  cache.coverPixelBudget = 3000;
  // As a system of the world the display takes part in each tick, and the tick's second argument
  // says whether that frame is drawn.
  world.AddSystem(display.get());
  // No other test uses these emoji, so none of them has been made before and the cover has real
  // work to share out.
  const char* animals[] = {"🦒", "🦓", "🦔", "🦕", "🦖",
                           "🦘", "🦙", "🦚", "🦛", "🦜"};
  for (int i = 0; i < 10; ++i)
    Sprite(std::string("emoji:") + animals[i], {-4.0f + static_cast<float>(i), 1.5f, 0})
        ->Owner()
        ->transform.SetLocalScale({2, 2, 1});
  auto* red = Sprite(kRed, {0, -1, 0});
  red->Owner()->transform.SetLocalScale({1.3f, 1.3f, 1});
  auto* cover = world.CreateObject("Cover")->AddComponent<TestCover>();
  display->Canvas().Clear({0, 0, 0, 1});
  int covered = 0;
  // The limit of 40 frames turns a cover that never becomes ready into a failed check instead of
  // an endless loop.
  for (; !cover->ready && covered < 40; ++covered) {
    world.Tick(kFrame, true);
    EXPECT_EQ(At({0, -1, 0}), kBlackPixel) << "nothing is drawn under the cover";
  }
  EXPECT_TRUE(cover->ready);
  EXPECT_GT(covered, 3) << "made over several frames";
  cover->SetEnabled(false);
  // Taken after the last covered frame and compared after the first open one: an equal size shows
  // that the copies were already there when the world appeared.
  const std::size_t made = cache.Bytes();
  world.Tick(kFrame, true);
  EXPECT_EQ(cache.Bytes(), made) << "the first frame shown makes no copy";
  EXPECT_EQ(At({0, -1, 0}), kRedPixel);
  EXPECT_NE(At({-4, 1.5f, 0}), kWhitePixel);
  EXPECT_FALSE(log.Contains("cannot be made")) << "a sprite left for later is not a broken one";
  // A frame that is not drawn makes nothing and is ready at once, as is a see-through cover.
  cover->SetEnabled(true);
  // A sprite that has not been made yet gives a covered frame something to wait for. The cover
  // must still report ready, since a frame that is not drawn cannot make progress and waiting on
  // it would never end.
  Sprite("emoji:🦝", {3, -1, 0});
  world.Tick(kFrame, false);
  EXPECT_TRUE(cover->ready);
  EXPECT_TRUE(ImmediateDraw::CoverScreen({}, {0, 0, 0, 0.9f}));
  // A cover lasts for its own frame only, also on a display the world does not draw through.
  world.RemoveSystem(display.get());
  // Here the cover is requested but no display in the world draws this frame. The next tick, with
  // the cover off, must drop the request, or the direct render below would hide the world.
  world.Tick(kFrame, true);
  cover->SetEnabled(false);
  world.Tick(kFrame, true);
  display->Canvas().Clear({0, 0, 0, 1});
  Render();
  EXPECT_EQ(At({0, -1, 0}), kRedPixel);
  cache.coverPixelBudget = budget;
}

// Making pictures ahead leaves new sprites for later once its share is spent, but a sprite that
// has begun is made whole, however many sources it makes on its way.
TEST_F(RenderTest, AnAllowanceLeavesSpritesForLaterButFinishesOneBegun) {
  LogCapture log;
  {
    // The allowance acts while this object lives; the closing brace ends it, and the same emoji
    // that is refused inside the block can then be made.
    SpriteLibrary::Allowance allowance(1);
    // Corners needs two crops, each cut from a layered picture of its own. An allowance of 1 is
    // spent at once, yet these inner sources must not be refused or the picture would be left half
    // made.
    EXPECT_NE(SpriteLibrary::Get("Corners"), nullptr) << "the first is made whatever its size";
    EXPECT_EQ(SpriteLibrary::Get("emoji:🦦"), nullptr);
    EXPECT_EQ(allowance.Refused(), 1);
  }
  const cb::Sprite* corners = SpriteLibrary::Get("Corners");
  ASSERT_NE(corners, nullptr);
  EXPECT_EQ(corners->image.Pixel(5, 5), kBluePixel);
  // Column 15 falls in the second layer, placed at x = 10, so it is PairCorner (5, 5), which was
  // cut from Pair (15, 5), in the red layer.
  EXPECT_EQ(corners->image.Pixel(15, 5), kRedPixel);
  EXPECT_NE(SpriteLibrary::Get("emoji:🦦"), nullptr) << "made once no allowance holds it back";
  EXPECT_FALSE(log.Contains("cannot be made"));
}

TEST_F(RenderTest, AWindowOpensAndPresentsOnTheDummyDriver) {
  std::string error;
  // This second display takes over as the current one while the fixture's stays open. Destroying
  // it has to hand that role back, and the screen size with it, as the last two checks show.
  auto window = Display::OpenWindow(200, 100, "test", &error);
  ASSERT_NE(window, nullptr) << error;
  EXPECT_FALSE(window->IsHeadless());
  EXPECT_EQ(Display::Current(), window.get());
  window->Render(world);
  window->Present();
  window->PollEvents();
  EXPECT_EQ(Screen::Width(), 200);
  EXPECT_EQ(Screen::Height(), 100);
  window->SetFullscreen(true);
  window.reset();
  EXPECT_EQ(Display::Current(), display.get());
  EXPECT_EQ(Screen::Width(), kWidth);
}

TEST_F(RenderTest, HeadlessTargetSetsTheScreenSizeAndRefusesBadSizes) {
  EXPECT_EQ(Screen::Width(), kWidth);
  EXPECT_EQ(Screen::Height(), kHeight);
  std::string error;
  // A refused size returns null and a message with width and height, here 0x720.
  EXPECT_EQ(Display::OpenHeadless(0, 720, &error), nullptr);
  EXPECT_NE(error.find("0x720"), std::string::npos);
}

}  // namespace
