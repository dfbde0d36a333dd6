#pragma once
// Remembers how the child left a location: writes the scene's save file when the scene is left
// and restores it one second after the scene is entered again. The file stores values by their
// position in the configured lists, never by name, so it only fits the scene configuration that
// wrote it; a file that does not fit (or cannot be read) is set aside and the scene starts as on
// a first visit.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/interactable.h"
#include "core/my_level_data.h"
#include "core/object_generator.h"
#include "core/placing_object_data.h"
#include "core/state_changer_object.h"
#include "core/switcher_object.h"
#include "platform/behaviour.h"
#include "platform/camera.h"

namespace cb {

class StateSaverAndLoader : public Behaviour {
 public:
  static inline StateSaverAndLoader* instance = nullptr;

  /// Objects whose local position, scale, sorting, drag permission and visibility are saved.
  std::vector<Ref<Interactable>> arrayOfObjectStateToSave;
  /// Every object whose parent is saved; a parent is stored as a position in this list.
  std::vector<Ref<SceneObject>> arrayOfAllObjects;
  /// Areas whose contents are settled again at scene start.
  std::vector<Ref<PlacingObjectData>> arrayOfPlacingObjectsToRefresh;
  std::vector<Ref<ObjectGenerator>> arrayOfGeneratorsObjects;
  std::vector<Ref<SwitcherObject>> arrayOfSwitcherObjects;
  std::vector<Ref<StateChangerObject>> arrayOfStateChangerObjects;
  /// Objects given the height-based sorting when the scene starts without a save file.
  std::vector<Ref<SceneObject>> arrayOfInteractableForInitStoringOrder;
  /// The active scene's name, set at start.
  std::string savingFileName;
  /// The save file's full path, set at start.
  std::string pathName;
  /// The main camera, taken at start.
  Ref<Camera> myCamera;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  /// Collects the scene's state and writes it to the save file (replacing the earlier one).
  void SaveTheState();

  CB_REFLECT(StateSaverAndLoader) {
    r.Field("arrayOfObjectStateToSave", &StateSaverAndLoader::arrayOfObjectStateToSave);
    r.Field("arrayOfAllObjects", &StateSaverAndLoader::arrayOfAllObjects);
    r.Field("arrayOfPlacingObjectsToRefresh", &StateSaverAndLoader::arrayOfPlacingObjectsToRefresh);
    r.Field("arrayOfGeneratorsObjects", &StateSaverAndLoader::arrayOfGeneratorsObjects);
    r.Field("arrayOfSwitcherObjects", &StateSaverAndLoader::arrayOfSwitcherObjects);
    r.Field("arrayOfStateChangerObjects", &StateSaverAndLoader::arrayOfStateChangerObjects);
    r.Field("arrayOfInteractableForInitStoringOrder",
            &StateSaverAndLoader::arrayOfInteractableForInitStoringOrder);
    r.Method("SaveTheState", &StateSaverAndLoader::SaveTheState);
  }

};

}  // namespace cb
