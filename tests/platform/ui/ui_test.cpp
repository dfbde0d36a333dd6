/*
 * Builds a small canvas and drives it with a simulated finger and hand-run frames, checking
 * layout, pointer hits, button clicks, scrolling and drawing. A frame is run after a change of
 * screen or content so that the UI system can bring positions and colours up to date before they
 * are read. Expected positions are worked out from anchor, offset and the scale of the canvas. The
 * drawing tests render to a small headless display and look at single pixels, one reference pixel
 * being a fifth of a screen pixel there.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/input/input.h"
#include "platform/render/particle_effect.h"
#include "platform/render/screen.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "platform/window/display.h"
#include "support/finger.h"
#include "support/probe.h"

using namespace cb;
using cb::testing::kFrame;

namespace {

// A 1920 x 1080 screen without a camera: reference pixels are screen pixels, (960, 540) the centre.
class UiTest : public ::testing::Test, protected cb::testing::Finger {
 protected:
  UiTest() : Finger(world) { drawFrames = false; }

  void SetUp() override {
    Screen::SetSize(1920, 1080);
    world.AddSystem(&ui);
    canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    // A panel on the left half, a button on the right, the playfield in between.
    panel = Element("Panel", canvas, {0, 0.5f}, {200, 0}, {300, 600});
    // Centred at (1460, 540), it covers x from 1360 to 1560 and y from 490 to 590.
    button = Element("Play", canvas, {0.5f, 0.5f}, {500, 0}, {200, 100})->AddComponent<Button>();
    button->clicked.AddListener([this] { ++clicks; });
    label = Element("Label", button->Owner(), {0.5f, 0.5f}, {0, 0}, {200, 100}, false);
    label->AddComponent<Text>()->text = "Play";
  }
  // The world holds a pointer to ui, and ui is declared later and so destroyed first; taking it
  // out here keeps that pointer from outliving it.
  void TearDown() override { world.RemoveSystem(&ui); }
  // Makes a child of the given parent whose two anchors are the same point, so its size is exactly
  // the given one and its position is an offset from that point. Without an image it gets no
  // Image, the component that catches the pointer in these tests.
  SceneObject* Element(const char* name, SceneObject* parent, Vec2 anchor, Vec2 at, Vec2 size,
                       bool image = true) {
    SceneObject* o = world.CreateObject(name, &parent->transform);
    auto* r = o->AddComponent<RectTransform>();
    r->anchorMin = r->anchorMax = anchor;
    r->anchoredPosition = at;
    r->sizeDelta = size;
    if (image) o->AddComponent<Image>();
    return o;
  }

  World world;
  UiSystem ui;
  SceneObject* canvas = nullptr;
  SceneObject* panel = nullptr;
  SceneObject* label = nullptr;
  Button* button = nullptr;
  int clicks = 0;
  // The panel is centred at (200, 540) and covers x from 50 to 350 and y from 240 to 840, so (200,
  // 700) is on it. (900, 540) lies in the gap between the panel's right edge at 350 and the
  // button's left edge at 1360.
  static constexpr Vec2 kOnButton{1460, 540}, kOnPanel{200, 700}, kOnPlayfield{900, 540};
};

TEST_F(UiTest, PointerIsOverVisibleRaycastTargetsOnly) {
  Frame();
  // One question to the pointer: apply the change, if there is one, move to the place and compare.
  struct Case {
    const char* name;
    std::function<void()> change;
    Vec2 at;
    bool over;
  };
  const Case cases[] = {
      {"button", nullptr, kOnButton, true},
      {"panel", nullptr, kOnPanel, true},
      {"playfield", nullptr, kOnPlayfield, false},
      {"panel not catching the pointer",
       [this] { panel->GetComponent<Image>()->raycastTarget = false; }, kOnPanel, false},
      {"transparent panel", [this] { panel->GetComponent<Image>()->color.a = 0; }, kOnPanel, false},
      {"hidden panel", [this] { panel->SetActive(false); }, kOnPanel, false},
      {"panel filled to nothing",
       [this] {
         // Both fields are needed: the amount matters for a filled image, and at 0 nothing of it
         // is drawn.
         panel->GetComponent<Image>()->type = Image::Type::Filled;
         panel->GetComponent<Image>()->fillAmount = 0;
       },
       kOnPanel, false},
      {"panel scaled to nothing",
       [this] {
         panel->transform.SetLocalScale({0, 0, 1});
       },
       kOnPanel, false},
      {"disabled button still covers", [this] { button->interactable = false; }, kOnButton, true},
      {"text alone does not catch",
       [this] { button->Owner()->GetComponent<Image>()->SetEnabled(false); }, kOnButton, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.change) c.change();
    // No frame runs between the change and the question, so the answer must come from the fields
    // as they are now.
    Input::PointerMove(c.at);
    EXPECT_EQ(Input::IsPointerOverUi(), c.over);
    // Undo for the next case.
    panel->SetActive(true);
    panel->transform.SetLocalScale({1, 1, 1});
    panel->GetComponent<Image>()->raycastTarget = true;
    panel->GetComponent<Image>()->color.a = 1;
    panel->GetComponent<Image>()->type = Image::Type::Simple;
    panel->GetComponent<Image>()->fillAmount = 1;
    button->interactable = true;
    button->Owner()->GetComponent<Image>()->SetEnabled(true);
  }
}

TEST_F(UiTest, ClickNeedsPressAndReleaseOnAUsableButton) {
  // The clicks field is the number expected from this case alone; the fixture's counter is set
  // back to 0 each time.
  struct Case {
    const char* name;
    Vec2 down, up;
    bool usable;
    int clicks;
  };
  // The first release lands at (1510, 560), away from the press but still on the button: a click
  // needs the same button, not the same point.
  const Case cases[] = {
      {"press and release on it", kOnButton, kOnButton + Vec2{50, 20}, true, 1},
      {"released elsewhere", kOnButton, kOnPlayfield, true, 0},
      {"pressed elsewhere", kOnPlayfield, kOnButton, true, 0},
      {"not usable", kOnButton, kOnButton, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clicks = 0;
    button->interactable = c.usable;
    Frame();
    Down(c.down);
    // The pointer travels before it is released, and a frame passes in between, so the button can
    // notice that it was left.
    Input::PointerMove(c.up);
    Frame();
    Up(c.up);
    EXPECT_EQ(clicks, c.clicks);
  }
}

TEST_F(UiTest, AHeldButtonIsSelectedAndTinted) {
  Image* look = button->Owner()->GetComponent<Image>();
  Down(kOnButton);
  EXPECT_TRUE(UiSystem::IsElementSelected());
  EXPECT_EQ(look->DrawnColor(), button->pressedColor);
  Input::PointerMove(kOnPlayfield);
  Frame();
  // Selection lasts as long as the press, while the pressed colour also needs the pointer to be on
  // the button.
  EXPECT_TRUE(UiSystem::IsElementSelected());
  EXPECT_EQ(look->DrawnColor(), button->normalColor);
  Up(kOnPlayfield);
  EXPECT_FALSE(UiSystem::IsElementSelected());

  // A press on nothing usable selects nothing.
  Down(kOnPlayfield);
  EXPECT_FALSE(UiSystem::IsElementSelected());
  Up(kOnPlayfield);
  button->interactable = false;
  Frame();
  EXPECT_EQ(look->DrawnColor(), button->disabledColor);
}

TEST_F(UiTest, SceneFileHandlersRunWithTheirArgument) {
  auto* target = world.CreateObject("target");
  auto* probe = target->AddComponent<cb::testing::Probe>();
  PersistentCall add;
  add.target = target;
  add.method = "Add";
  add.argument = 3.0f;  // read as a number: given to an int operation as 3
  PersistentCall hide{target, "SceneObject", "SetActive", false};
  // The calls run in order: 3 is added twice, which gives 6, and then the target is deactivated.
  // The listener added in code runs for the same click, so clicks is 1.
  button->onClick = {add, add, hide};
  Down(kOnButton);
  Up(kOnButton);
  EXPECT_EQ(probe->counter, 6);
  EXPECT_FALSE(target->ActiveSelf());
  EXPECT_EQ(clicks, 1);
}

TEST(PersistentCallArgument, ReadsEveryKindASceneFileCanGive) {
  struct Case {
    const char* json;
    CallArgument expected;
  };
  const Case cases[] = {{"null", std::monostate{}},
                        {"2", 2},
                        {"2.5", 2.5f},
                        {"\"red\"", std::string("red")},
                        {"true", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    LoadContext context;
    // Starts from a value none of the cases expects, so a reader that leaves the field alone
    // fails, above all for null, which must clear it.
    CallArgument read = 7;
    FieldTraits<CallArgument>::Read(read, nlohmann::json::parse(c.json), context);
    EXPECT_EQ(read, c.expected);
    EXPECT_TRUE(context.Problems().empty());
  }
  LoadContext context;
  CallArgument read;
  // An array is no kind of argument, so it has to leave exactly one problem in the context.
  FieldTraits<CallArgument>::Read(read, nlohmann::json::parse("[1, 2]"), context);
  ASSERT_EQ(context.Problems().size(), 1u);
  EXPECT_NE(context.Problems()[0].message.find("a number, string, boolean or null"),
            std::string::npos);
}

TEST_F(UiTest, AnchorsKeepTheirOffsetWhenTheScreenChangesShape) {
  SceneObject* corner = Element("Corner", canvas, {1, 1}, {-50, -50}, {100, 100});
  Frame();
  // The anchor is the top right corner at (1920, 1080), less 50 each way.
  EXPECT_EQ(corner->transform.Position().xy(), (Vec2{1870, 1030}));
  Screen::SetSize(2560, 1080);  // wider; the height still matches the reference
  Frame();
  EXPECT_EQ(corner->transform.Position().xy(), (Vec2{2510, 1030}));
  // The button hangs on the centre, now at x = 1280, plus its offset of 500.
  EXPECT_EQ(button->Owner()->transform.Position().xy(), (Vec2{1780, 540}));
  Screen::SetSize(960, 540);  // half: everything scales by one half
  Frame();
  // The offset is halved with everything else: 960 - 25 and 540 - 25.
  EXPECT_EQ(corner->transform.Position().xy(), (Vec2{935, 515}));
  // Size stays in reference pixels, whatever the scale of the canvas.
  EXPECT_EQ(corner->GetComponent<RectTransform>()->Size(), (Vec2{100, 100}));
}

TEST_F(UiTest, AnExpandingCanvasKeepsCornersInTheCornersAndTheMiddleWholeOnAnyShape) {
  SceneObject* corner = Element("Corner", canvas, {1, 1}, {-50, -50}, {100, 100});
  // Centred, its right edge 950 reference pixels right of the middle: inside the reference.
  SceneObject* far = Element("Far", canvas, {0.5f, 0.5f}, {900, 0}, {100, 100});
  // Half of the 100-wide element, brought to screen pixels by the scale.
  auto rightEdge = [far](float scale) { return far->transform.Position().x + 50 * scale; };
  struct Shape {
    int width, height;
    float scale;
  };
  // The scale is the smaller of width / 1920 and height / 1080. For 1024 x 768 those are 0.533 and
  // 0.711, so the width decides; for 2400 x 1080 they are 1.25 and 1, so the height does.
  for (Shape shape : {Shape{1024, 768, 1024.0f / 1920}, Shape{2400, 1080, 1},
                      Shape{2560, 1600, 2560.0f / 1920}}) {
    SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
    Screen::SetSize(shape.width, shape.height);
    Frame();
    const Vec2 at = corner->transform.Position().xy();
    EXPECT_NEAR(at.x, shape.width - 50 * shape.scale, 0.01f);
    EXPECT_NEAR(at.y, shape.height - 50 * shape.scale, 0.01f);
    // The tightest case is 1024 wide: 512 + 950 * 0.533 is about 1019, just inside.
    EXPECT_LE(rightEdge(shape.scale), static_cast<float>(shape.width));
  }
  // Matching the height, a squarer screen cuts it off.
  canvas->GetComponent<Canvas>()->expand = false;
  Screen::SetSize(1024, 768);
  Frame();
  // Scaled by the height, 0.711, the edge is at about 512 + 676 = 1188, past the screen's 1024.
  EXPECT_GT(rightEdge(768.0f / 1080), 1024);
}

TEST_F(UiTest, ScrollListFollowsItsScrollbarAndDrags) {
  // A 400-wide window onto a 1200-wide row of content, with a scrollbar under it.
  SceneObject* view = Element("View", canvas, {0.5f, 0.5f}, {0, -300}, {400, 100});
  view->AddComponent<RectMask>();
  SceneObject* content = Element("Content", view, {0, 0.5f}, {0, 0}, {1200, 100});
  // With the pivot at the left, the content's position is its left edge, which the checks below
  // compare with the window's left edge at 960 - 200 = 760.
  content->GetComponent<RectTransform>()->pivot = {0, 0.5f};
  SceneObject* barObject = Element("Bar", canvas, {0.5f, 0.5f}, {0, -380}, {400, 30});
  SceneObject* handle = Element("Handle", barObject, {0, 0}, {0, 0}, {0, 0});
  auto* bar = barObject->AddComponent<Scrollbar>();
  bar->handleRect = handle->GetComponent<RectTransform>();
  auto* list = view->AddComponent<ScrollRect>();
  list->content = content->GetComponent<RectTransform>();
  list->horizontalScrollbar = bar;
  Frame();
  // The handle's share of the bar is the window's share of the content, 400 of 1200.
  EXPECT_FLOAT_EQ(bar->size, 1.0f / 3);
  EXPECT_FLOAT_EQ(content->transform.Position().x, 760);  // the left end in view

  bar->value = 1;  // straight into the field, as a routine does
  Frame();
  // A value of 1 moves the content left by all that does not fit: 1200 - 400 = 800.
  EXPECT_FLOAT_EQ(content->transform.Position().x, 760 - 800);
  Vec2 handleCorners[4];
  handle->GetComponent<RectTransform>()->ScreenCorners(handleCorners);
  // The bar is 400 wide around x = 960, so its right end is 1160.
  EXPECT_FLOAT_EQ(handleCorners[1].x, 1160);  // the handle sits at the right end

  // Content outside the window is clipped from the pointer too.
  EXPECT_FALSE(UiSystem::IsPointerOverUi({700, 240}));
  EXPECT_TRUE(UiSystem::IsPointerOverUi({900, 240}));

  Down(Vec2{900, 240});
  // The finger ends at 1300, outside the window's right edge at 1160, and the list keeps following
  // it. The first move repeats the point of the press.
  for (int x = 900; x <= 1300; x += 100) {
    Input::PointerMove({static_cast<float>(x), 240});
    Frame();
  }
  Up(Vec2{1300, 240});
  // The content was at -40 and follows the finger's 400 pixels.
  EXPECT_FLOAT_EQ(content->transform.Position().x, 400 - 40);
  // The bar is written back from the drag: the content is 760 - 360 = 400 left of its start, half
  // of the 800 it can travel.
  EXPECT_FLOAT_EQ(bar->value, 0.5f);
}

TEST_F(UiTest, DraggingAListTakesThePressFromItsButton) {
  SceneObject* view = Element("View", canvas, {0.5f, 0.5f}, {0, -300}, {400, 100});
  SceneObject* content = Element("Content", view, {0, 0.5f}, {0, 0}, {1200, 100});
  auto* inner = Element("Inner", content, {0.5f, 0.5f}, {0, 0}, {100, 100})->AddComponent<Button>();
  int innerClicks = 0;
  inner->clicked.AddListener([&] { ++innerClicks; });
  view->AddComponent<ScrollRect>()->content = content->GetComponent<RectTransform>();
  Frame();
  // Taken from the transform after a frame, so the test does not depend on where the list puts its
  // content.
  Vec3 at = inner->Owner()->transform.Position();
  Down(at.xy());
  // Moving 40 pixels with the finger down turns the press into a drag, and the button loses its
  // selection.
  Input::PointerMove(at.xy() + Vec2{40, 0});
  Frame();
  EXPECT_FALSE(UiSystem::IsElementSelected());
  // Released where the button is now, after moving with the list. The missing click is therefore
  // due to the drag and not to letting go elsewhere.
  Up(inner->Owner()->transform.Position().xy());
  EXPECT_EQ(innerClicks, 0);
}

TEST_F(UiTest, ImagesFillTheirPartAndTextsDrawInsideTheirRectangle) {
  // SDL's dummy driver needs no real screen. It is set before the display is opened, and the last
  // argument replaces a value already in the environment.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  auto display = Display::OpenHeadless(384, 216);  // a fifth of the reference resolution
  // With the other elements off, the pixels looked at show the bar or the background.
  panel->SetActive(false);
  button->Owner()->SetActive(false);
  auto* bar = Element("Bar", canvas, {0.5f, 0.5f}, {0, 0}, {1000, 500})->GetComponent<Image>();
  bar->sprite.name = "shape:rect;w=100;h=100;fill=#ff0000";
  bar->type = Image::Type::Filled;
  // The centre of the 384 x 216 picture is (192, 108). Rows count downwards while y points up,
  // hence the minus: (0, -220) is read at pixel (192, 152).
  auto red = [&](float rx, float ry) {  // a point in reference pixels from the centre
    Rgba p = display->Frame().Pixel(static_cast<int>(192 + rx / 5), static_cast<int>(108 - ry / 5));
    return p.r > 200 && p.g < 60;
  };
  struct Case {
    const char* name;
    Image::FillMethod method;
    int origin;
    float amount;
    Vec2 shown, hidden;
  };
  // The bar reaches 500 to each side of the centre and 250 up and down. A fifth of its height is
  // 100, filling y from -250 to -150, so -220 is red and 0 is not. A quarter round from the top
  // runs clockwise and fills the upper right part.
  const Case cases[] = {
      {"half from the left", Image::FillMethod::Horizontal, 0, 0.5f, {-300, 0}, {300, 0}},
      {"half from the right", Image::FillMethod::Horizontal, 1, 0.5f, {300, 0}, {-300, 0}},
      {"a fifth from the bottom", Image::FillMethod::Vertical, 0, 0.2f, {0, -220}, {0, 0}},
      {"a quarter round from the top",
       Image::FillMethod::Radial360,
       2,
       0.25f,
       {200, 150},
       {-200, 150}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bar->fillMethod = c.method;
    bar->fillOrigin = c.origin;
    bar->fillAmount = c.amount;
    display->Render(world);
    EXPECT_TRUE(red(c.shown.x, c.shown.y));
    EXPECT_FALSE(red(c.hidden.x, c.hidden.y));
  }
  bar->Owner()->SetActive(false);
  auto* words =
      Element("Words", canvas, {0.5f, 0.5f}, {0, 0}, {1000, 200}, false)->AddComponent<Text>();
  words->text = "Hello";
  words->fontSize = 150;
  words->color = {0, 0, 0.5f, 1};
  words->alignment = TextAnchor::MiddleLeft;
  display->Render(world);
  // Counts the pixels with visible blue between two columns. Rows 88 to 127 are the text's
  // rectangle, 200 reference pixels high and so 40 here; the low limit also counts the softer
  // edges of the letters.
  auto inkIn = [&](int x0, int x1) {
    int ink = 0;
    for (int y = 88; y < 128; ++y)
      for (int x = x0; x < x1; ++x) ink += display->Frame().Pixel(x, y).b > 60;
    return ink;
  };
  EXPECT_GT(inkIn(92, 192), 100);  // the left half of the rectangle holds the word
  // The rectangle spans columns 92 to 292, and text aligned left must leave the last 60 of them
  // empty.
  EXPECT_EQ(inkIn(232, 292), 0);
}

}  // namespace

// The paper fills the whole screen in red and the effect's squares are white, so the green part of
// the centre pixel tells which of them was drawn last.
TEST_F(UiTest, EffectsInsideACanvasDrawOverTheImagesBeforeThem) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  auto display = Display::OpenHeadless(384, 216);
  panel->SetActive(false);
  button->Owner()->SetActive(false);
  auto* paper = Element("Paper", canvas, {0.5f, 0.5f}, {0, 0}, {1920, 1080})->GetComponent<Image>();
  paper->sprite.name = "shape:rect;w=100;h=100;fill=#ff0000";
  // Sizes of an effect in a canvas are screen pixels; a still cloud of white squares.
  SceneObject* sparkle = world.CreateObject("Sparkle", &canvas->transform);
  auto* fx = sparkle->AddComponent<ParticleEffect>();
  fx->size = {60, 60};
  fx->endSize = 1;
  fx->speed = {0, 0};
  // With no speed, gravity, radius or spin, the squares stay on the centre, where the pixel is
  // read.
  fx->gravity = {0, 0};
  fx->radius = 0;
  fx->spin = {0, 0};
  fx->colors = {Color::White()};
  fx->endTint = Color::White();
  fx->sprite.name = "shape:rect;w=10;h=10;fill=#ffffff";
  sparkle->transform.SetPosition({192, 108, 0});
  fx->Play();
  Frame();
  display->Render(world);
  Rgba centre = display->Frame().Pixel(192, 108);
  EXPECT_GT(centre.g, 150) << "the effect is drawn over the paper";
  sparkle->SetActive(false);
  display->Render(world);
  // With the effect off, the same pixel has little green again, so the white seen before came from
  // the effect.
  EXPECT_LT(display->Frame().Pixel(192, 108).g, 60);
}
