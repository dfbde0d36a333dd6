#pragma once
// Animation clips and animator controllers by name: assets/animations/<name>.json, read on first
// use and kept. A file holding "states" is a controller, any other a clip; both share one name
// space. Problems are logged once, naming the file and the place in it.
//
// A clip:
//   { "loop": false,                     plays once and holds its last keys (default), or loops
//     "length": 1.5,                     seconds; default: the last key or event
//     "tracks": [
//       { "path": "Arm/Hand",            the animated object: child names below the animator's
//                                        object, "/"-separated; "" or absent: the object itself
//         "property": "rotation.z",
//         "curve": "linear",             between keys: linear (default), smooth (eased), step
//         "keys": [[0, 0], [0.25, 12], [0.5, 0]] } ],      [seconds, value], times never go back
//     "events": [ { "time": 1.5, "call": "RideEnd", "argument": 1 } ] }
// Properties and their key values:
//   position [x, y] or [x, y, z]; position.x, .y, .z: local, world units
//   rotation z or [x, y, z]; rotation.x, .y, .z: local Euler degrees, not wrapped (0 to 360 turns
//     once round); an axis no track animates stays at its resting angle
//   scale s (all axes) or [x, y] or [x, y, z]; scale.x, .y, .z
//   color [r, g, b(, a)] in 0..1 or "#rrggbb(aa)"; alpha 0..1: the object's renderer's colour
//   active true/false; sprite "<sprite name>": the object's flag and its sprite renderer's
//     sprite; these two always step
// An event calls the named operation, with the optional argument (a number, string or boolean),
// on every behaviour of the animator's object that has it, once each time the clip passes its
// time.
//
// A controller:
//   { "states": ["Idle", "Wave", { "name": "Jump", "clip": "JumpClip" }],
//     "transitions": [
//       { "from": "Idle", "to": "Wave", "trigger": "wave" },
//       { "from": "*",    "to": "Idle", "bool": "tired", "value": true },
//       { "from": "Wave", "to": "Idle", "end": true } ] }
// A state is a clip's name, or a name with the clip it plays. The first state is the resting
// state. A transition fires on a trigger (which it uses up), on a bool parameter having
// `value` (default true), or when the state's once-clip reaches its end; "*" leaves any state.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/animation/animator_controller.h"

namespace cb {

class AnimationLibrary {
 public:
  /// The folder of the files (assets/animations); forgets what was read before.
  static void SetFolder(std::filesystem::path folder);
  /// The clip named `name`; null (logged once) when there is none or its file is wrong.
  static std::shared_ptr<const AnimationClip> Clip(const std::string& name);
  /// The controller named `name`; null (logged once) when there is none or its file is wrong.
  static std::shared_ptr<const AnimatorController> Controller(const std::string& name);
  /// Every problem of every file in the folder, each naming its file.
  static std::vector<std::string> CheckAll();

 private:
  struct Entry;
  struct Files;
  /// The folder and what was read from it.
  static Files& TheFiles();
  static Entry& Read(const std::string& name);
  /// Logs, once per name, why the animation cannot be had as a `kind`.
  static void ReportUnusable(Entry& entry, const std::string& name, const char* kind,
                             bool isOtherKind);
  friend bool AnimationExists(const std::string& name);
};

/// True when a clip or controller named `name` exists and reads without problems.
bool AnimationExists(const std::string& name);

}  // namespace cb
