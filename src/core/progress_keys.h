#pragma once
// Every key the game reads or writes in the key-value store, and how each is built. No other
// code spells a key: it asks here. Keys are exact strings, spaces and capitals included; object
// names and scene names double as keys, so renaming an object in a scene changes its key.

#include <algorithm>
#include <string>
#include <string_view>

namespace cb::ProgressKeys {

// ---- keys built from names ----

/// 1 once the scene has been left in order with its state saved: the scene's name.
inline std::string SceneSaved(std::string_view sceneName) { return std::string(sceneName); }
/// A tappable prop's state (1 = door open, switch on, ...): the prop's object name.
inline std::string PropState(std::string_view objectName) { return std::string(objectName); }
/// 1 = that checklist task is done: the task object's name.
inline std::string Task(std::string_view taskObjectName) { return std::string(taskObjectName); }
/// 1 = that hint indicator is no longer shown: the indicator object's name.
inline std::string Indicator(std::string_view indicatorName) { return std::string(indicatorName); }
/// 1 = the mini-game or one-time activity was played through: its object's name.
inline std::string Minigame(std::string_view objectName) { return std::string(objectName); }
/// 1 = the locker was decorated: the locker's name.
inline std::string LockerDecorated(std::string_view lockerName) { return std::string(lockerName); }
/// The six choices of a locker's decoration: the lights in light slots 1 and 2 and the ornament
/// (template indices), the paint (a paint index), and whether light slots 1 and 2 show a light.
enum class LockerPart { LightArea, LightArea1, Ornament, PaintNumber, LightAreaAdd, LightAreaAdd1 };
/// A decoration choice of a locker: the locker's name followed by "LightArea", "LightArea1",
/// "Ornament", "paintNumber", "LightAreaAdd" or "LightAreaAdd1".
inline std::string LockerDecoration(std::string_view lockerName, LockerPart part) {
  constexpr std::string_view kSuffixes[] = {"LightArea",   "LightArea1",   "Ornament",
                                            "paintNumber", "LightAreaAdd", "LightAreaAdd1"};
  return std::string(lockerName) + std::string(kSuffixes[static_cast<int>(part)]);
}
/// 1 = a stain on the locker was wiped away.
inline std::string LockerCleaned(std::string_view lockerName) {
  return std::string(lockerName) + "Indicator";
}
/// 1 = the object has been put away in a locker.
inline std::string InLocker(std::string_view objectName) {
  return std::string(objectName) + "IsInLocker";
}
/// The dress a character was last dressed in, plus one (0: the outfit the room gives it): the
/// character's name followed by "Dress". Characters of one name share it in every room.
inline std::string CharacterDress(std::string_view characterName) {
  return std::string(characterName) + "Dress";
}
/// The same for the character's trousers: the character's name followed by "Pants".
inline std::string CharacterPants(std::string_view characterName) {
  return std::string(characterName) + "Pants";
}
/// 1 = every checklist task of the location is done: the scene's name, one space, two words.
inline std::string ActivityComplete(std::string_view sceneName) {
  return std::string(sceneName) + " Activity Complete";
}

// ---- fixed keys ----

/// 1 = a location's checklist was just completed and the selection scene has not reacted yet.
inline constexpr std::string_view kLevelComplete = "LevelComplete";
/// The index of the newest unlocked level.
inline constexpr std::string_view kCurrentLevel = "CurrentLevel";
/// The index of the level button pressed last.
inline constexpr std::string_view kLevelPlayed = "LevelPlayed";
/// 1 = the classroom's introduction bubbles have been shown.
inline constexpr std::string_view kShowOnce = "ShowOnce";
/// Set when the classroom's and the laboratory's cleaning counts are reached.
inline constexpr std::string_view kCleaningComplete = "CleaningComplete";
inline constexpr std::string_view kCleaningCompleteForLab = "CleaningCompleteForLab";
/// 1 = the laboratory burner burns.
inline constexpr std::string_view kIsBurnerOn = "IsBurnerOn";
/// 1 = the player pressed the rate button.
inline constexpr std::string_view kIsWeRated = "IsWeRated";
/// 1 = the player confirmed the privacy pop-up.
inline constexpr std::string_view kConsent = "Consent";
/// Present once the consent panel was answered (1 accept, 0 decline).
inline constexpr std::string_view kConsentSet = "ConsentSet";
/// 1 = finishing the last location was celebrated and the sticker sheet given: the selection
/// screen shows the sheet's button, and the celebration is never played again.
inline constexpr std::string_view kStickerSheet = "StickerSheet";

// ---- values as they are read ----
// A damaged store may hold any number under a key: each value is read as the nearest one its
// key can hold, so that some level button always works.

/// A level index ("CurrentLevel", "LevelPlayed") among levels 0 to `lastLevel`.
inline int LevelIndex(int stored, int lastLevel) {
  return std::min(std::max(stored, 0), lastLevel);
}
/// A flag: 0 or 1.
inline int Flag(int stored) { return std::clamp(stored, 0, 1); }

}  // namespace cb::ProgressKeys
