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

#include "core/character_manager.h"
#include "core/interactable.h"
#include "core/my_level_data.h"
#include "core/object_generator.h"
#include "core/placing_object_data.h"
#include "core/state_changer_object.h"
#include "core/switcher_object.h"
#include "platform/render/camera.h"
#include "platform/scene/behaviour.h"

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
  /// Writes the save file, and the sign that the scene has saved state, when the room is at
  /// rest and differs from what was last written: a game killed in the middle of a visit loses
  /// only its last moments. The room itself is left as it is.
  void SaveWhenAtRest();
  /// Whether nothing in the room is carried, on its way, or open to be closed by a save: the
  /// restored room was loaded, no object is held or moving, the character bar and every locker
  /// are shut.
  bool IsAtRest() const;
  /// The start-up height sorting of one object, on the engine's "Default" layer.
  void ChangeMySortingOrder(SceneObject* object);
  /// Sorts `object` by place with `order` on `layer`, one frame from now.
  Routine ChangeSortingOrder(Ref<Interactable> object, int order, std::string layer);

  /// Whether the saved room is still to be restored (the scene's first second).
  bool IsRestoring() const { return pending.has_value(); }

  /// The record SaveTheState writes, collected from the scene as it is now.
  MyLevelData CollectTheState();
  /// Why `data` cannot be applied to this scene's lists; nothing when it fits.
  std::optional<std::string> WhyItDoesNotFit(const MyLevelData& data) const;
  /// Puts the scene into the state `data` describes (steps 3 to 9 of loading).
  void ApplyTheState(const MyLevelData& data);
  /// Brings the room to rest, as a save records it: what the finger held lands, whatever is on
  /// its way arrives (and what its arrival does is done), and what still cannot rest where it
  /// is goes back to where it rested before.
  void SettleTheRoom();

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

 private:
  /// The loading routine: the authored layout for a second, then the saved one.
  Routine LoadTheState();
  /// The first-visit layout: height sorting, then the areas settle what they hold.
  void FirstVisitLayout();
  void RefreshPlacingObjects(bool logThem);
  /// Reads the save file; a file that cannot be read or does not fit is set aside.
  std::optional<MyLevelData> ReadUsableFile();
  /// Moves a save file that cannot be used out of the way, reporting it once.
  void SetAside(const std::string& reason);
  /// Whether `data` was saved while a pop-up blocked the room, by an earlier version of the
  /// game: nothing may be dragged in it.
  bool SavedFrozen(const MyLevelData& data) const;
  static constexpr int kFewestObjectsOfAFrozenRoom = 3;
  /// The drag permission `item` gets back from a frozen save.
  static bool HealedAllowToDrag(const Interactable& item);
  /// The sorting layer saved for `object`.
  static std::optional<std::string> SavedLayerOf(const SceneObject& object);
  /// Step 8.2: what a restored character holds takes its hand's sorting, then it settles.
  static void SettleCharacter(CharacterManager& character);
  /// Whether `item` is caught in a moment rather than at rest: drawn on the drag layer in the
  /// room (only what is carried or flying is), carried along by a draggable thing under a part
  /// the file cannot name, or held still in the open though the room lets it be dragged.
  /// Nothing but its flight holds it: the character bar's characters, a generator's objects and
  /// what sits in a locker or box keep their locks.
  bool CaughtInAMoment(const Interactable& item) const;
  /// Whether `object` hangs under a part of a draggable thing that is not among the objects
  /// whose parent is saved.
  bool RidesOnAnUnlistedPart(const SceneObject& object) const;
  /// Puts `item` at rest: a character lands where it is and can be dragged again, anything else
  /// goes back to where it started, touchable again.
  static void BringToRest(Interactable& item);

  /// Writes `data` unless it is what the file already holds; whether the file holds it now.
  bool Write(const MyLevelData& data);

  /// The saved state read at start and not restored yet.
  std::optional<MyLevelData> pending;
  /// What the file holds since this scene last wrote it.
  std::optional<MyLevelData> lastWritten;
};

}  // namespace cb
