#pragma once
// The photo camera prop: its shutter button flashes the screen, renders the scene through the
// camera on this object into a picture, and drops the picture below the button as a new photo
// that the child can then drag like any other object, for instance onto a board.

#include <string>
#include <vector>

#include "platform/content/assets.h"
#include "platform/render/camera.h"
#include "platform/scene/behaviour.h"
#include "platform/ui/button.h"

namespace cb {

class ScreenRecorder : public Behaviour {
 public:
  enum class Format { RAW = 0, JPG = 1, PNG = 2 };
  friend constexpr int EnumCount(Format) { return 3; }

  /// Pixels of the photo.
  int captureWidth = 480;
  int captureHeight = 270;
  /// Hidden while the photo is taken, shown again at once.
  std::vector<Ref<SceneObject>> hideGameObjects;
  /// Scene settings of the camera prop that taking a photo does not need.
  bool optimizeForManyScreenshots = false;
  Format format = Format::PNG;
  std::string folder;
  /// The shutter sound.
  AudioClipRef CameraPicClickSound;
  /// The shutter button.
  Ref<Button> forClicking;
  /// The flash overlay; its animator plays "FlashImageAnimation".
  Ref<SceneObject> Flash;
  int taskNumber = 0;
  /// The areas a photo may be put into, in order of preference.
  std::vector<Ref<SceneObject>> myPlacingObjectArray;
  /// Given to each photo as its pick-up sound.
  AudioClipRef tappingSound;

  void Start() override;
  void OnDestroy() override;

  void takeScreenShot();
  /// Makes the photo object from the last picture.
  void ScreenShotEffect();

  /// The photos taken in this scene, oldest first.
  const std::vector<Ref<SceneObject>>& Photos() const { return photos; }

  CB_REFLECT(ScreenRecorder) {
    r.Field("captureWidth", &ScreenRecorder::captureWidth);
    r.Field("captureHeight", &ScreenRecorder::captureHeight);
    r.Field("hideGameObjects", &ScreenRecorder::hideGameObjects);
    r.Field("optimizeForManyScreenshots", &ScreenRecorder::optimizeForManyScreenshots);
    r.Field("format", &ScreenRecorder::format);
    r.Field("folder", &ScreenRecorder::folder);
    r.Field("CameraPicClickSound", &ScreenRecorder::CameraPicClickSound);
    r.Field("forClicking", &ScreenRecorder::forClicking);
    r.Field("Flash", &ScreenRecorder::Flash);
    r.Field("taskNumber", &ScreenRecorder::taskNumber);
    r.Field("myPlacingObjectArray", &ScreenRecorder::myPlacingObjectArray);
    r.Field("tappingSound", &ScreenRecorder::tappingSound);
    r.Method("takeScreenShot", &ScreenRecorder::takeScreenShot);
  }

 private:
  /// The photo lands: it becomes an ordinary draggable object and the button works again.
  void PhotoLanded(SceneObject& photo);

  Camera* myCamera = nullptr;
  /// The last photo's picture.
  SpriteRef photoTexture;
  int clickListener = 0;
  std::vector<Ref<SceneObject>> photos;
  /// Pictures made in this scene, freed with it.
  std::vector<SpriteRef> pictures;
};

}  // namespace cb
