// The photo camera: what the photo shows, how it lands, and its button.

#include "core/screen_recorder.h"

#include <gtest/gtest.h>

#include "platform/physics/polygon_collider.h"
#include "platform/render/sprite_library.h"
#include "props_fixture.h"

namespace cb::testing {
namespace {

// Clicks a camera button and checks the photo that results: its pixels, its way into the room and
// what can be done with it afterwards. SetUp wires a recorder to the button, a board that accepts
// the photo, one red square listed as hidden and one that is not. Each test clicks first and takes
// the photo from the recorder's list, then reads its pixels at once or lets time pass until it has
// landed.
class PhotoCamera : public PropsFixture {
 protected:
  void SetUp() override {
    PropsFixture::SetUp();
    SceneObject* shutter = world.CreateObject("ShutterButton");
    shutter->transform.SetPosition({640, 600, 0});
    button = shutter->AddComponent<Button>();
    SceneObject* rig = Make("PhotoCamera", {0, 0, 0}, camera->Owner());
    rig->AddComponent<Camera>()->SetEnabled(false);
    recorder = rig->AddComponent<ScreenRecorder>();
    recorder->captureWidth = 128;
    recorder->captureHeight = 72;
    recorder->forClicking = button;
    board = Area("Board", {-5, 2, 0}, 1, {3, 2});
    recorder->myPlacingObjectArray.emplace_back(board->Owner());
    recorder->hideGameObjects.emplace_back(Square("Hidden", {-3, 0, 0}));
    Square("Shown", {3, 0, 0});
    rig->SetActive(true);
    Frame();
  }
  SceneObject* Square(const std::string& name, Vec3 at) {
    SceneObject* o = Make(name, at);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite.name = "shape:rect;fill=#ff0000";
    r->drawMode = DrawMode::Sliced;
    r->size = {2, 2};
    r->sortingLayerName = "Default_Layer";
    o->SetActive(true);
    return o;
  }
  /// The photo's pixel under world point `at` (the photo shows the camera's 17.8 x 10 view).
  Rgba PhotoPixel(const SceneObject& photo, Vec3 at) const {
    const Sprite* sprite = SpriteLibrary::Get(photo.GetComponent<SpriteRenderer>()->sprite.name);
    const Bitmap& image = sprite->Native();
    // The view is centred on the origin, so x = -3 in a width of 17.8 gives u of about 0.33,
    // column 42 of a 128-pixel image. v is flipped because world y grows upwards while rows count
    // from the top. Points must lie inside the view: u or v of 1 would index one past the last
    // pixel.
    float u = 0.5f + at.x / (2 * camera->HalfWidth());
    float v = 0.5f - at.y / (2 * camera->orthographicSize);
    return image.Pixel(static_cast<int>(u * image.Width()), static_cast<int>(v * image.Height()));
  }
  static bool IsRed(Rgba c) { return c.r > 200 && c.g < 60 && c.b < 60; }

  Button* button = nullptr;
  ScreenRecorder* recorder = nullptr;
  PlacingObjectData* board = nullptr;
};

TEST_F(PhotoCamera, ThePhotoLeavesOutTheHiddenObjectsWhichComeBackAtOnce) {
  button->Click();
  ASSERT_EQ(recorder->Photos().size(), 1u);
  SceneObject* photo = recorder->Photos()[0].Get();
  EXPECT_FALSE(IsRed(PhotoPixel(*photo, {-3, 0, 0})));
  EXPECT_TRUE(IsRed(PhotoPixel(*photo, {3, 0, 0}))) << "what is not hidden is on the photo";
  EXPECT_TRUE(world.Find("Hidden")) << "visible again straight away";
  EXPECT_EQ(photo->GetComponent<SpriteRenderer>()->sortingOrder, 1000);
}

TEST_F(PhotoCamera, TheButtonWaitsUntilThePhotoHasLanded) {
  button->Click();
  EXPECT_FALSE(button->IsInteractable());
  SceneObject* photo = recorder->Photos()[0].Get();
  // The button is at y = 600 on a 720-pixel-high screen, 240 pixels above the middle. Ten units
  // fill the 720 pixels, so 72 pixels are one unit and the photo starts at about 3.33.
  EXPECT_NEAR(photo->transform.Position().y, 240.0f / 72.0f, 1e-3f) << "it starts under the button";
  EXPECT_EQ(photo->GetComponent<Interactable>(), nullptr);
  Wait(0.4f);
  EXPECT_FALSE(button->IsInteractable());
  // The two waits bracket the landing: still under way at 0.4 s, over by 0.55 s.
  Wait(0.15f);
  EXPECT_TRUE(button->IsInteractable());
  EXPECT_NEAR(photo->transform.Position().y, -2.42f, 1e-3f);
  auto* item = photo->GetComponent<Interactable>();
  ASSERT_NE(item, nullptr);
  EXPECT_NE(photo->GetComponent<PolygonCollider>(), nullptr);
  ASSERT_EQ(item->arrayOfAreasToCollideWith.size(), 1u);
  EXPECT_EQ(item->arrayOfAreasToCollideWith[0].Get(), board->Owner()->GetComponent<Collider>());
}

TEST_F(PhotoCamera, APhotoDroppedOnNothingGoesBackWhereItLanded) {
  // With the floor off, nothing at (4, 2) can catch the photo.
  floor->SetActive(false);
  button->Click();
  Wait(1.1f);
  SceneObject* photo = recorder->Photos()[0].Get();
  Vec3 landed = photo->transform.Position();
  DragWorld(landed, {4, 2, 0});
  Wait(0.1f);
  ExpectNear(photo->transform.Position(), landed);
  ExpectNear(photo->transform.LocalScale(), {1, 1, 1});
  // Starts from `landed` again, so it can only pick up the photo if that really went back.
  DragWorld(landed, board->Owner()->transform.Position());
  Wait(0.4f);
  EXPECT_EQ(photo->Parent(), board->arrayOfPoints[0].Get()) << "and it can be pinned to the board";
}

}  // namespace
}  // namespace cb::testing
